#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "core/events/BaseEventVo.h"

// Work handed over from other threads (HTTP answers, ad callbacks) to the main thread.
// Any thread may enqueue; the root behaviour calls ExecuteTasks once a frame. Tasks run in
// FIFO order, and tasks enqueued while executing run in the same call.
class MainThreadTaskQueue {
 public:
  using Action = std::function<void(BaseEventVo*)>;

  static void EnqueueTask(Action action, std::shared_ptr<BaseEventVo> data = nullptr);
  static void EnqueueTask(std::function<void()> action) {
    EnqueueTask([a = std::move(action)](BaseEventVo*) { a(); });
  }
  // Runs every queued task on the calling (main) thread; returns how many were taken.
  static int ExecuteTasks();
  static size_t Size();
  static void Clear();

 private:
  struct Task {
    Action action;
    std::shared_ptr<BaseEventVo> data;
  };
  static std::mutex queueLock;
  static std::deque<Task> tasks;
};
