#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// Where the desktop ad provider makes its SDK callbacks: jobs run one after the other, in the
// order posted, never inside Post. Natively that is the provider's own thread, as a phone SDK
// does it; in the browser build (no threads) the jobs run on the main thread soon after.
class AdWorker {
 public:
  AdWorker();
  ~AdWorker();
  AdWorker(const AdWorker&) = delete;
  AdWorker& operator=(const AdWorker&) = delete;

  void Post(std::function<void()> job);
  // Returns once every job posted so far has run.
  void WaitIdle();
  // The thread the jobs run on.
  std::thread::id Id() const;

 private:
  struct Queue;
  std::shared_ptr<Queue> queue_;
  std::thread thread_;
};
