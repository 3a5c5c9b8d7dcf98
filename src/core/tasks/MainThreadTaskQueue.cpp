#include "core/tasks/MainThreadTaskQueue.h"

std::mutex MainThreadTaskQueue::queueLock;
std::deque<MainThreadTaskQueue::Task> MainThreadTaskQueue::tasks;

void MainThreadTaskQueue::EnqueueTask(Action action, std::shared_ptr<BaseEventVo> data) {
  std::lock_guard lock(queueLock);
  tasks.push_back({std::move(action), std::move(data)});
}

int MainThreadTaskQueue::ExecuteTasks() {
  int taken = 0;
  for (;;) {
    Task task;
    {
      std::lock_guard lock(queueLock);
      if (tasks.empty()) break;
      task = std::move(tasks.front());
      tasks.pop_front();
    }
    // The action runs outside the lock, so a producer thread never waits on game work and an
    // action may enqueue more (it then runs in this same call).
    ++taken;
    if (task.action) task.action(task.data.get());
  }
  return taken;
}

size_t MainThreadTaskQueue::Size() {
  std::lock_guard lock(queueLock);
  return tasks.size();
}

void MainThreadTaskQueue::Clear() {
  std::lock_guard lock(queueLock);
  tasks.clear();
}
