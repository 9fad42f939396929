/*
 * Checks which leftovers of staged writing are cleaned up: regular files whose name carries the id
 * of a process that no longer exists. The table pairs each name with its expected fate, using one
 * ended and one running process, and a live StagedFile shows that work in progress survives.
 */
#include "support/files/staged_file_names.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "common/support/temp_folder.h"
#include "support/files/file_writing.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using testing::WriteFileBytes;

// The id of a process that has ended (and been waited for).
pid_t EndedProcess() {
  // The child leaves through _exit so that it neither runs the test program's exit handlers nor
  // flushes its copied output buffers. Without the wait it would remain a zombie, whose id still
  // counts as existing.
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return child;
}

TEST(StagedFileNames, OnlyFilesOfWritersThatHaveEndedAreRemoved) {
  TempFolder folder;
  const std::string ended = std::to_string(EndedProcess());
  const std::string running = std::to_string(getpid());
  enum Kind { kFile, kFolder, kLink };
  const struct {
    std::string name;
    Kind kind;
    bool removed;
  } cases[] = {
      {"Tillora.exe.vantrel-" + ended + "-a1B2c3", kFile, true},
      {"Halvard.ini.vantrel-" + ended + "-ZZZZZZ", kFile, true},
      {"Tillora.exe.vantrel-" + running + "-a1B2c3", kFile, false},  // its writer may still be at it
      {"Tillora.exe.vantrel-" + ended + "-a1B2c", kFile, false},
      {"Tillora.exe.vantrel-0" + ended + "-a1B2c3", kFile, false},
      {"Tillora.exe.vantrel-" + ended + "-a1B2c3.exe", kFile, false},
      {"Tillora.exe.vantrel--a1B2c3", kFile, false},
      {".vantrel-" + ended + "-a1B2c3", kFile, false},
      {"Tillora.exe.a1B2c3", kFile, false},  // nothing says whose it is
      {"Tillora.exe.vantrel-99999999999-a1B2c3", kFile, false},
      {"sub.vantrel-" + ended + "-a1B2c3", kFolder, false},
      {"link.vantrel-" + ended + "-a1B2c3", kLink, false},
  };
  WriteFileBytes(folder / "target", "a file a link may lead to");
  for (const auto& c : cases) {
    if (c.kind == kFile) WriteFileBytes(folder / c.name, "partial");
    if (c.kind == kFolder) fs::create_directory(folder / c.name);
    if (c.kind == kLink) fs::create_symlink(folder / "target", folder / c.name);
  }
  {
    // A staged file of this process, as it is being written.
    StagedFile staged((folder / "Rennix.exe").string());
    // Only the first two table entries qualify; the second call finds nothing left to remove.
    EXPECT_EQ(RemoveAbandonedStagedFiles(folder.path().string()), 2u);
    EXPECT_EQ(RemoveAbandonedStagedFiles(folder.path().string()), 0u);
    std::size_t own = 0;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
      // The comparison adds 1 or 0, so this counts the entries named after this process.
      own += entry.path().filename().string().starts_with("Rennix.exe.vantrel-" + running + "-");
    }
    EXPECT_EQ(own, 1u);
  }
  // symlink_status looks at the link itself, so a removed link is told apart from a removed
  // target.
  for (const auto& c : cases) EXPECT_EQ(fs::exists(fs::symlink_status(folder / c.name)), !c.removed) << c.name;
  EXPECT_TRUE(fs::exists(folder / "target"));
  EXPECT_EQ(RemoveAbandonedStagedFiles((folder / "missing").string()), 0u);
}

}  // namespace
}  // namespace vantrel
