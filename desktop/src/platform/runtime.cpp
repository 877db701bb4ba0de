/*
 * Moves closures between threads: one path hands a heap-allocated task to the GLib main context,
 * the other queues it for a small pool of detached workers. Neither path reports completion or a
 * result, so a caller has to arrange that inside the task itself.
 */
#include "platform/runtime.h"

#include <glib.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace quorvanta::platform {

namespace {

// Takes back ownership of the closure allocated in post_to_main, so it is freed after its single
// run; G_SOURCE_REMOVE keeps GLib from calling again with the freed pointer.
gboolean run_posted(gpointer data) {
  std::unique_ptr<std::function<void()>> task(static_cast<std::function<void()>*>(data));
  (*task)();
  return G_SOURCE_REMOVE;
}

// Detached tasks side by side; threads live for the process, like the loop itself.
class WorkerPool {
 public:
  WorkerPool() {
    // hardware_concurrency() may return 0 when the count is unknown; the clamp still gives two
    // workers then.
    unsigned count = std::clamp(std::thread::hardware_concurrency(), 2u, 8u);
    for (unsigned i = 0; i < count; ++i) std::thread([this] { work(); }).detach();
  }

  void push(std::function<void()> task) {
    {
      std::lock_guard lock(mutex_);
      tasks_.push_back(std::move(task));
    }
    ready_.notify_one();
  }

 private:
  void work() {
    for (;;) {
      std::function<void()> task;
      {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [this] { return !tasks_.empty(); });
        task = std::move(tasks_.front());
        tasks_.pop_front();
      }
      // Runs outside the lock, so other workers can dequeue meanwhile and the task itself may
      // push.
      task();
    }
  }

  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> tasks_;
};

}  // namespace

void post_to_main(std::function<void()> task) {
  // If the calling thread already owns the default context, GLib runs the task at once, before
  // this call returns, instead of queueing it.
  g_main_context_invoke_full(nullptr, G_PRIORITY_DEFAULT, run_posted, new std::function<void()>(std::move(task)),
                             nullptr);
}

void spawn(std::function<void()> task) {
  static WorkerPool* pool = new WorkerPool();  // started at the first task, never torn down
  pool->push(std::move(task));
}

}  // namespace quorvanta::platform
