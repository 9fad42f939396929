/*
 * Prints captions and boxes to a stream and runs work for other threads on the main thread.
 * Another thread queues a pointer to a task on its own stack and blocks until the loop marks it
 * done. One mutex guards the queue and the flags, and one condition variable wakes both the loop
 * and the waiting callers, hence notify_all throughout.
 */
#include "ui/console_host.h"

#include "support/text/text_codec.h"
#include "support/text/texts.h"
#include "ui/escaped_exception.h"

namespace vantrel {
namespace {

// The program's texts end their lines with CR LF; a terminal wants LF alone.
std::string ConsoleText(const std::string& ansi) {
  std::string text = AnsiToUtf8(ansi);
  std::string lines;
  lines.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Only a CR directly before an LF is dropped; a lone CR stays.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    lines += text[i];
  }
  return lines;
}

}  // namespace

// The constructing thread counts as the main thread, so Run belongs on that same thread.
ConsoleHost::ConsoleHost(std::ostream& out) : out_(out), main_thread_(std::this_thread::get_id()) {}

void ConsoleHost::SetStatusCaption(const std::string& text) {
  out_ << ConsoleText(text) << std::endl;
}

void ConsoleHost::ProcessMessages() { RunQueued(false); }

void ConsoleHost::ShowInfoMessage(const std::string& text) {
  ShowBox(Text(TextId::CaptionInformation), text);
}

void ConsoleHost::ShowErrorMessage(const std::string& text) {
  ShowBox(Text(TextId::ErrorWord), text);
}

void ConsoleHost::ShowBox(const std::string& caption, const std::string& text) {
  out_ << "[" << ConsoleText(caption) << "] " << ConsoleText(text) << std::endl;
}

void ConsoleHost::RunInMainThread(const std::function<void()>& work) {
  // Queueing from the main thread would wait for a loop that this very call is holding up.
  if (std::this_thread::get_id() == main_thread_) {
    work();
    return;
  }
  Task task{&work};
  std::unique_lock lock(mutex_);
  // Once the loop has ended nobody is left to run the work; the caller goes on.
  if (loop_ended_) return;
  queue_.push_back(&task);
  changed_.notify_all();
  changed_.wait(lock, [&] { return task.done; });
}

void ConsoleHost::Terminate() {
  std::lock_guard lock(mutex_);
  terminated_ = true;
  changed_.notify_all();
}

void ConsoleHost::Run(const std::function<void()>& on_first_show) {
  // The flag is copied so that the lock is free while the first work runs, as that work may call
  // Terminate. A Terminate before Run skips the first work altogether.
  bool terminated;
  {
    std::lock_guard lock(mutex_);
    terminated = terminated_;
  }
  if (!terminated) RunReportingEscapes(*this, on_first_show);
  RunQueued(true);
  std::lock_guard lock(mutex_);
  loop_ended_ = true;
  // Work that arrived too late is released unrun.
  for (Task* task : queue_) task->done = true;
  queue_.clear();
  changed_.notify_all();
}

void ConsoleHost::RunQueued(bool wait) {
  std::unique_lock lock(mutex_);
  while (true) {
    if (wait) changed_.wait(lock, [&] { return terminated_ || !queue_.empty(); });
    // Termination wins over queued work in the main loop, while ProcessMessages still empties the
    // queue.
    if (terminated_ && wait) return;
    if (queue_.empty()) return;
    Task* task = queue_.front();
    queue_.pop_front();
    // The task is off the queue and the mutex free while it runs, so the work may itself process
    // messages or call Terminate.
    lock.unlock();
    RunReportingEscapes(*this, *task->work);
    lock.lock();
    // Once this is set and the lock released, the caller may return and its task is gone.
    task->done = true;
    changed_.notify_all();
  }
}

}  // namespace vantrel
