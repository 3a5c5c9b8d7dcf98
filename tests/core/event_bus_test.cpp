#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/events/EventBus.h"
#include "core/events/GameEvent.h"
#include "core/tasks/MainThreadTaskQueue.h"
#include "support/FreshGame.h"

namespace {

class EventBusTest : public ::testing::Test, protected FreshGame {
 protected:
  EventBus& bus = game.bus();
};

TEST_F(EventBusTest, HandlersRegisterByTheEventTexts) {
  int calls = 0;
  bus.addListener("updateBuy", [&](const BaseEventVo*) { ++calls; });
  bus.addListener("tan_guo", [&](const BaseEventVo*) { ++calls; });
  bus.post(GameEvent::update_buy);
  bus.post(GameEvent::Tan_guo);
  EXPECT_EQ(calls, 2);
}

TEST_F(EventBusTest, PostingANameNobodyRegisteredForDoesNothing) {
  bus.post("nobody_listens");
  EXPECT_EQ(bus.listenerCount("nobody_listens"), 0u);
}

TEST_F(EventBusTest, HandlersRunInRegistrationOrderAndTwiceWhenAddedTwice) {
  std::vector<std::string> calls;
  auto a = [&](const BaseEventVo*) { calls.push_back("a"); };
  bus.addListener("updateBuy", a);
  bus.addListener("updateBuy", [&](const BaseEventVo*) { calls.push_back("b"); });
  bus.addListener("updateBuy", a);
  bus.post("updateBuy");
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));
}

TEST_F(EventBusTest, HandlerAddedDuringAPostIsCalledInThatPost) {
  int late = 0;
  bus.addListener("tan_guo", [&](const BaseEventVo*) {
    bus.addListener("tan_guo", [&](const BaseEventVo*) { ++late; });
  });
  bus.post("tan_guo");
  EXPECT_EQ(late, 1);
}

TEST_F(EventBusTest, PayloadReachesHandlers) {
  int seen = -1;
  bus.addListener("open_naodong", [&](const BaseEventVo* msg) { seen = msg ? msg->valint : -2; });
  bus.post("open_naodong", std::make_shared<BaseEventVo>(1006));
  EXPECT_EQ(seen, 1006);
  bus.post("open_naodong");
  EXPECT_EQ(seen, -2);
}

TEST_F(EventBusTest, RemovedHandlersAreNotCalledEvenWhenRemovedMidPost) {
  int first = 0, second = 0;
  EventBus::ListenerId secondId = 0;
  bus.addListener("x", [&](const BaseEventVo*) {
    ++first;
    bus.removeListener(secondId);
  });
  secondId = bus.addListener("x", [&](const BaseEventVo*) { ++second; });
  bus.post("x");
  bus.post("x");
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(bus.listenerCount("x"), 1u);
}

// A view that closes on an event drops its own handler while the bus walks the list: the
// handlers behind it must neither be skipped nor run twice, in this post or the next.
TEST_F(EventBusTest, HandlerRemovingItselfMidPostLeavesTheOthersRunningOnceInOrder) {
  std::vector<std::string> calls;
  bus.addListener("update_base", [&](const BaseEventVo*) { calls.push_back("a"); });
  EventBus::ListenerId selfId = 0;
  selfId = bus.addListener("update_base", [&](const BaseEventVo*) {
    calls.push_back("self");
    bus.removeListener(selfId);
  });
  bus.addListener("update_base", [&](const BaseEventVo*) { calls.push_back("c"); });
  bus.addListener("update_base", [&](const BaseEventVo*) { calls.push_back("d"); });

  bus.post("update_base");
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "self", "c", "d"}));
  calls.clear();
  bus.post("update_base");
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "c", "d"}));
  EXPECT_EQ(bus.listenerCount("update_base"), 3u);
}

// A handler that posts again (another name, then its own name) from inside a post: the inner
// post runs all of its handlers first, then the outer post carries on where it was; nobody
// is skipped or called twice for one post.
TEST_F(EventBusTest, PostFromInsideAPostRunsEveryHandlerOncePerPostInOrder) {
  std::vector<std::string> calls;
  bool nested = false;
  bus.addListener("gold_fly", [&](const BaseEventVo*) { calls.push_back("gold1"); });
  bus.addListener("gold_fly", [&](const BaseEventVo*) {
    calls.push_back("gold2");
    if (nested) return;
    nested = true;
    bus.post("update_base");
    bus.post("gold_fly");
  });
  bus.addListener("gold_fly", [&](const BaseEventVo*) { calls.push_back("gold3"); });
  bus.addListener("update_base", [&](const BaseEventVo*) { calls.push_back("base"); });

  bus.post("gold_fly");
  EXPECT_EQ(calls, (std::vector<std::string>{"gold1", "gold2", "base", "gold1", "gold2", "gold3",
                                             "gold3"}));
}

// Handlers removed inside an inner post, one behind the outer post's place and one ahead of
// it: the one ahead is not called, the one behind does not make the outer post skip the
// next handler (empty slots are tidied only once every post has ended).
TEST_F(EventBusTest, HandlersRemovedInsideAnInnerPost) {
  std::vector<std::string> calls;
  EventBus::ListenerId firstId = 0, aheadId = 0;
  firstId = bus.addListener("gold_fly", [&](const BaseEventVo*) { calls.push_back("first"); });
  bus.addListener("gold_fly", [&](const BaseEventVo*) {
    calls.push_back("poster");
    bus.post("update_base");
  });
  aheadId = bus.addListener("gold_fly", [&](const BaseEventVo*) { calls.push_back("ahead"); });
  bus.addListener("gold_fly", [&](const BaseEventVo*) { calls.push_back("last"); });
  bus.addListener("update_base", [&](const BaseEventVo*) {
    calls.push_back("base");
    bus.removeListener(firstId);
    bus.removeListener(aheadId);
  });

  bus.post("gold_fly");
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "poster", "base", "last"}));
  EXPECT_EQ(bus.listenerCount("gold_fly"), 2u);
}

TEST_F(EventBusTest, SubscriptionUnregistersWhenDestroyed) {
  int calls = 0;
  {
    EventSubscription sub("update_base", [&](const BaseEventVo*) { ++calls; });
    bus.post("update_base");
  }
  bus.post("update_base");
  EXPECT_EQ(calls, 1);
}

TEST(MainThreadTaskQueueTest, RunsInOrderIncludingTasksEnqueuedWhileRunning) {
  MainThreadTaskQueue::Clear();
  std::vector<int> order;
  MainThreadTaskQueue::EnqueueTask([&] { order.push_back(1); });
  MainThreadTaskQueue::EnqueueTask([&] {
    order.push_back(2);
    MainThreadTaskQueue::EnqueueTask([&] { order.push_back(4); });
  });
  MainThreadTaskQueue::EnqueueTask(nullptr, std::make_shared<BaseEventVo>(9));
  MainThreadTaskQueue::EnqueueTask([&] { order.push_back(3); });
  EXPECT_EQ(MainThreadTaskQueue::ExecuteTasks(), 5);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(MainThreadTaskQueue::Size(), 0u);
}

TEST(MainThreadTaskQueueTest, TaskFromAnotherThreadRunsOnTheDrainingThread) {
  MainThreadTaskQueue::Clear();
  std::thread::id ranOn;
  std::thread producer([&] {
    MainThreadTaskQueue::EnqueueTask(
        [&](BaseEventVo* data) {
          ranOn = data && data->valint == 7 ? std::this_thread::get_id() : std::thread::id{};
        },
        std::make_shared<BaseEventVo>(7));
  });
  producer.join();
  EXPECT_EQ(ranOn, std::thread::id{});  // nothing runs until the main thread drains
  MainThreadTaskQueue::ExecuteTasks();
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

}  // namespace
