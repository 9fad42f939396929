#include "ui/console_host.h"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "support/text/text_codec.h"

namespace vantrel {
namespace {

TEST(ConsoleHost, PrintsCaptionsAndBoxesAsUtf8Lines) {
  std::ostringstream out;
  ConsoleHost host(out);
  host.SetStatusCaption(Utf8ToAnsi("Актуализиране на базите"));
  host.StopProgressBar();
  host.HideBottomNote();
  host.ShowErrorMessage(Utf8ToAnsi("Първи ред\r\nГрешка: втори"));
  host.ShowInfoMessage(Utf8ToAnsi("Актуализирането завърши успешно!"));
  EXPECT_EQ(out.str(),
            "Актуализиране на базите\n"
            "[Грешка] Първи ред\nГрешка: втори\n"
            "[Информация] Актуализирането завърши успешно!\n");
}

TEST(ConsoleHost, WorkFromAnotherThreadRunsOnTheMainThreadAndItsCallerWaits) {
  std::ostringstream out;
  ConsoleHost host(out);
  const auto main_thread = std::this_thread::get_id();
  std::thread::id ran_on;
  bool caller_saw_it_done = false;
  std::thread worker;
  host.Run([&] {
    // As a download does: start the worker and unwind back to the loop.
    worker = std::thread([&] {
      host.RunInMainThread([&] {
        ran_on = std::this_thread::get_id();
        host.RunInMainThread([&] { host.SetStatusCaption("nested"); });  // at once: same thread
        host.Terminate();
      });
      caller_saw_it_done = ran_on == main_thread;
    });
  });
  worker.join();
  EXPECT_EQ(ran_on, main_thread);
  EXPECT_TRUE(caller_saw_it_done);
  EXPECT_EQ(out.str(), "nested\n");
  // After the loop, work from other threads is no longer run and does not block.
  std::thread late([&] { host.RunInMainThread([&] { host.SetStatusCaption("late"); }); });
  late.join();
  EXPECT_EQ(out.str(), "nested\n");
}

TEST(ConsoleHost, ARunTerminatedBeforeTheLoopNeverShows) {
  std::ostringstream out;
  ConsoleHost host(out);
  host.Terminate();
  bool shown = false;
  host.Run([&] { shown = true; });
  EXPECT_FALSE(shown);
}

TEST(ConsoleHost, AnExceptionEscapingTheRunIsShownAndEndsTheLoop) {
  std::ostringstream out;
  ConsoleHost host(out);
  host.Run([] { throw std::runtime_error("lost"); });
  EXPECT_EQ(out.str(), "[Грешка] lost\n");
}

}  // namespace
}  // namespace vantrel
