#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

#include "support/host/main_thread_runner.h"

namespace vantrel {

// The main thread's message loop for tests and benchmarks, without a window. Other threads queue work with RunInMainThread and wait; the thread that
// created the loop serves the queue in Run (or ProcessMessages) until Terminate.
class MainThreadLoop : public MainThreadRunner {
 public:
  void ProcessMessages() override {
    std::unique_lock lock(mutex_);
    RunQueued(lock);
  }

  void RunInMainThread(const std::function<void()>& work) override {
    if (std::this_thread::get_id() == main_thread_) {
      work();
      return;
    }
    Task task{work, false, nullptr};
    std::unique_lock lock(mutex_);
    queue_.push_back(&task);
    changed_.notify_all();
    changed_.wait(lock, [&] { return task.done; });
    if (task.failure) {
      std::rethrow_exception(task.failure);
    }
  }

  void Terminate() {
    const std::lock_guard lock(mutex_);
    terminated_ = true;
    changed_.notify_all();
  }

  // Serves queued work until Terminate; false if `limit` passes first. Clears
  // the request to terminate, so the loop can run again.
  bool Run(std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::unique_lock lock(mutex_);
    while (!terminated_) {
      RunQueued(lock);
      if (terminated_) {
        break;
      }
      if (!changed_.wait_until(lock, deadline, [&] { return terminated_ || !queue_.empty(); })) {
        return false;
      }
    }
    terminated_ = false;
    return true;
  }

  bool IsMainThread() const { return std::this_thread::get_id() == main_thread_; }

 private:
  struct Task {
    const std::function<void()>& work;
    bool done = false;
    std::exception_ptr failure;
  };

  void RunQueued(std::unique_lock<std::mutex>& lock) {
    while (!queue_.empty()) {
      Task* task = queue_.front();
      queue_.pop_front();
      lock.unlock();
      try {
        task->work();
      } catch (...) {
        task->failure = std::current_exception();
      }
      lock.lock();
      task->done = true;
      changed_.notify_all();
    }
  }

  const std::thread::id main_thread_ = std::this_thread::get_id();
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Task*> queue_;
  bool terminated_ = false;
};

}  // namespace vantrel
