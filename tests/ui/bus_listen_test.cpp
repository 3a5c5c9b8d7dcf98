// A view's bus subscriptions go with the view: a handler capturing `this` never runs after
// the view is destroyed, while the views that stay keep hearing the event.
#include <gtest/gtest.h>

#include "core/events/EventBus.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneTree.h"
#include "ui/frame/BusListen.h"

namespace {

class Listening : public Behaviour {
 public:
  int* heard = nullptr;
  int own = 0;

 protected:
  void Start() override {
    BusListen(this, "gold_fly", [this](const BaseEventVo*) {
      ++own;
      ++*heard;
    });
  }
};

TEST(BusListenTest, TheSubscriptionEndsWithItsView) {
  EventBus::Instance().clear();
  SceneTree tree;
  int heard = 0;
  auto open = [&](const char* name) {
    auto* view = tree.Root()->CreateChild(name)->AddComponent<Listening>();
    view->heard = &heard;
    return view;
  };
  Listening* stays = open("GameView");
  Listening* goes = open("GK1001");
  tree.Step(1 / 30.f);
  EventBus::Instance().post("gold_fly");
  EXPECT_EQ(heard, 2);

  goes->GetNode()->Destroy();
  EventBus::Instance().post("gold_fly");  // same frame: already cut off
  tree.Step(1 / 30.f);                    // freed
  EventBus::Instance().post("gold_fly");
  EXPECT_EQ(heard, 4);
  EXPECT_EQ(stays->own, 3);
  EXPECT_EQ(EventBus::Instance().listenerCount("gold_fly"), 1u);
  EXPECT_FALSE(BusListen(nullptr, "gold_fly", [](const BaseEventVo*) {}));
  EventBus::Instance().clear();
}

}  // namespace
