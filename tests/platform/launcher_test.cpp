#include "platform/launcher.h"

#include "common/support/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace vantrel {
namespace {

namespace fs = std::filesystem;

class LauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test gets a folder of its own: ctest runs them side by side.
    folder_ = temp_.path();
    fs::create_directories(folder_ / "work dir");
    record_ = folder_ / "record.txt";
    script_ = folder_ / "record args.sh";
    // Writes its working folder and then one argument a line, and renames the
    // file into place only when complete.
    std::ofstream(script_) << "#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"[$a]\"; done; } > '" << record_.string()
                           << ".part' && mv '" << record_.string() << ".part' '" << record_.string() << "'\n";
    fs::permissions(script_, fs::perms::owner_all);
  }

  // What the script recorded; empty if it has not run within a generous wait.
  std::string Record() const {
    for (int i = 0; i < 200 && !fs::exists(record_); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(record_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  testing::TempFolder temp_;
  fs::path folder_, record_, script_;
};

TEST_F(LauncherTest, StartsWithArgumentsSplitAtBlanksInTheWorkingFolder) {
  LaunchProgram(script_.string(), "start  min *;$HOME", (folder_ / "work dir").string());
  // The intermediate child is already reaped; the program is no child of ours.
  errno = 0;
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
  EXPECT_EQ(Record(), (folder_ / "work dir").string() + "\n[start]\n[min]\n[*;$HOME]\n");
}

TEST_F(LauncherTest, FailuresToStartAreIgnored) {
  LaunchProgram((folder_ / "missing").string(), "quit", folder_.string());
  LaunchProgram(script_.string(), "quit", (folder_ / "no such folder").string());
  LaunchProgram(script_.string(), "", folder_.string());  // proves the two above started nothing
  EXPECT_EQ(Record(), folder_.string() + "\n");
}

}  // namespace
}  // namespace vantrel
