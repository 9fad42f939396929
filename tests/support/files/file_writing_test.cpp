#include "support/files/file_writing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "common/support/temp_folder.h"
#include "support/error.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::TempFolder;
using testing::WriteFileBytes;

std::size_t EntriesIn(const fs::path& folder) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(ChangeFileExt, ReplacesOrAddsTheExtensionOfTheFileName) {
  EXPECT_EQ(ChangeFileExt("/opt/qm/Halvard.exe", ".tmp"), "/opt/qm/Halvard.tmp");
  EXPECT_EQ(ChangeFileExt("/opt/qm/a.b.EXE", ".tmp"), "/opt/qm/a.b.tmp");
  EXPECT_EQ(ChangeFileExt("/opt/q.m/server", ".tmp"), "/opt/q.m/server.tmp");  // a dot in a folder is no extension
  EXPECT_EQ(ChangeFileExt("server", ".ini"), "server.ini");
}

TEST(StagedFile, ReplacesOnlyOnCommitAndKeepsPermissions) {
  TempFolder folder;
  const std::string path = (folder / "Halvard.exe").string();
  WriteFileBytes(path, "old");
  ASSERT_EQ(::chmod(path.c_str(), 0750), 0);
  {
    StagedFile staged(path);
    staged.Append("aband");
    staged.Append("oned");
    EXPECT_EQ(ReadFileBytes(path), "old");
    EXPECT_EQ(EntriesIn(folder.path()), 2u);
  }
  EXPECT_EQ(EntriesIn(folder.path()), 1u);  // the staged file is gone with it

  WriteFileReplacing(path, "new");
  EXPECT_EQ(ReadFileBytes(path), "new");
  EXPECT_EQ(fs::status(path).permissions(), fs::perms(0750));
  EXPECT_EQ(EntriesIn(folder.path()), 1u);

  WriteFileReplacing((folder / "fresh.exe").string(), "");
  EXPECT_EQ(fs::status(folder / "fresh.exe").permissions(), fs::perms(0644));
  EXPECT_EQ(fs::file_size(folder / "fresh.exe"), 0u);
}

TEST(StagedFile, MissingFolderRaisesWithThePath) {
  TempFolder folder;
  const std::string path = (folder / "missing" / "x.exe").string();
  try {
    WriteFileReplacing(path, "x");
    ADD_FAILURE() << "no error";
  } catch (const VantrelError& error) {
    EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
  }
}

TEST(RenameWithoutReplacing, LeavesAnExistingTargetAlone) {
  TempFolder folder;
  const std::string a = (folder / "a.exe").string(), b = (folder / "a.tmp").string();
  EXPECT_FALSE(RenameWithoutReplacing(a, b));  // nothing to rename
  WriteFileBytes(a, "new");
  WriteFileBytes(b, "waiting for deletion");
  EXPECT_FALSE(RenameWithoutReplacing(a, b));
  EXPECT_EQ(ReadFileBytes(b), "waiting for deletion");
  fs::remove(b);
  EXPECT_TRUE(RenameWithoutReplacing(a, b));
  EXPECT_EQ(ReadFileBytes(b), "new");
  EXPECT_FALSE(fs::exists(a));
}

// A second copy made from a staged file holds every byte written to it, and a
// commit that must not replace leaves an existing file alone.
TEST(StagedFile, CopiesAnotherStagedFileAndCommitsWithoutReplacing) {
  TempFolder folder;
  std::string bytes(3 << 20, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 % 251);
  {
    StagedFile first((folder / "first.exe").string());
    first.Append(bytes);
    StagedFile second((folder / "second.exe").string());
    second.Append("head ");
    second.AppendCopyOf(first);
    first.Commit();
    second.Commit();
  }
  EXPECT_EQ(ReadFileBytes(folder / "first.exe"), bytes);
  EXPECT_EQ(ReadFileBytes(folder / "second.exe"), "head " + bytes);

  {
    StagedFile taken((folder / "first.exe").string());
    taken.Append("new");
    EXPECT_FALSE(taken.CommitWithoutReplacing());
    StagedFile free((folder / "third.exe").string());
    free.Append("third");
    EXPECT_TRUE(free.CommitWithoutReplacing());
  }
  EXPECT_EQ(ReadFileBytes(folder / "first.exe"), bytes);
  EXPECT_EQ(ReadFileBytes(folder / "third.exe"), "third");
  EXPECT_EQ(EntriesIn(folder.path()), 3u);
}

// The installed file keeps its name and content and gains a second name; a
// name that is taken, or nothing to name, changes nothing.
TEST(LinkWithoutReplacing, GivesASecondNameOnlyWhenItIsFree) {
  TempFolder folder;
  const std::string exe = (folder / "a.exe").string(), tmp = (folder / "a.tmp").string();
  EXPECT_FALSE(LinkWithoutReplacing(exe, tmp));  // nothing to name
  WriteFileBytes(exe, "installed");
  EXPECT_TRUE(LinkWithoutReplacing(exe, tmp));
  EXPECT_EQ(ReadFileBytes(exe), "installed");
  EXPECT_EQ(ReadFileBytes(tmp), "installed");
  EXPECT_TRUE(fs::equivalent(exe, tmp));

  WriteFileReplacing(exe, "newer");
  EXPECT_FALSE(LinkWithoutReplacing(exe, tmp));  // still waiting for deletion
  EXPECT_EQ(ReadFileBytes(tmp), "installed");

  // A folder has no second name and cannot be copied: the error names the new name.
  fs::create_directory(folder / "dir.exe");
  try {
    LinkWithoutReplacing((folder / "dir.exe").string(), (folder / "dir.tmp").string());
    ADD_FAILURE() << "no error";
  } catch (const VantrelError& error) {
    EXPECT_NE(std::string(error.what()).find((folder / "dir.tmp").string()), std::string::npos) << error.what();
  }
  EXPECT_EQ(EntriesIn(folder.path()), 3u);
}

}  // namespace
}  // namespace vantrel
