// The browser build has no threads: posted jobs run on the main thread from a zero-delay
// timer, so a callback still never runs inside the call that asked for it.
#include "services/ads/AdWorker.h"

#include <emscripten.h>

struct AdWorker::Queue {
  std::deque<std::function<void()>> jobs;
  bool scheduled = false;
  bool stopping = false;

  void RunAll() {
    while (!stopping && !jobs.empty()) {
      auto job = std::move(jobs.front());
      jobs.pop_front();
      job();
    }
  }
  // The timer holds the queue, so a worker destroyed before it fires leaves nothing dangling.
  static void Drain(void* held) {
    auto* queue = static_cast<std::shared_ptr<Queue>*>(held);
    (*queue)->scheduled = false;
    (*queue)->RunAll();
    delete queue;
  }
};

AdWorker::AdWorker() : queue_(std::make_shared<Queue>()) {}

AdWorker::~AdWorker() { queue_->stopping = true; }

void AdWorker::Post(std::function<void()> job) {
  queue_->jobs.push_back(std::move(job));
  if (queue_->scheduled) return;
  queue_->scheduled = true;
  emscripten_async_call(&Queue::Drain, new std::shared_ptr<Queue>(queue_), 0);
}

void AdWorker::WaitIdle() { queue_->RunAll(); }

std::thread::id AdWorker::Id() const { return std::this_thread::get_id(); }
