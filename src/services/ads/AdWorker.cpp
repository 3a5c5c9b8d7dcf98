/*
 * Runs posted jobs one at a time on a thread that shares ownership of the queue. pending counts
 * jobs waiting and running, so WaitIdle must not be called from a job. Destruction drops jobs not
 * yet started and waits for the running one.
 */
#include "services/ads/AdWorker.h"

struct AdWorker::Queue {
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  std::deque<std::function<void()>> jobs;
  size_t pending = 0;
  bool stopping = false;

  void Run() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [this] { return stopping || !jobs.empty(); });
        if (stopping) return;
        job = std::move(jobs.front());
        jobs.pop_front();
      }
      job();
      // What the job captured is released before pending drops, so it is gone by the time WaitIdle
      // returns.
      job = nullptr;
      std::lock_guard lock(mutex);
      if (--pending == 0) idle.notify_all();
    }
  }
};

AdWorker::AdWorker()
    : queue_(std::make_shared<Queue>()), thread_([queue = queue_] { queue->Run(); }) {}

AdWorker::~AdWorker() {
  {
    std::lock_guard lock(queue_->mutex);
    queue_->stopping = true;
  }
  queue_->wake.notify_all();
  thread_.join();
}

void AdWorker::Post(std::function<void()> job) {
  {
    std::lock_guard lock(queue_->mutex);
    queue_->jobs.push_back(std::move(job));
    ++queue_->pending;
  }
  queue_->wake.notify_all();
}

void AdWorker::WaitIdle() {
  std::unique_lock lock(queue_->mutex);
  queue_->idle.wait(lock, [this] { return queue_->pending == 0; });
}

std::thread::id AdWorker::Id() const { return thread_.get_id(); }
