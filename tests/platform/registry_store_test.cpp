/*
 * Exercises RegistryStore against a real file: values go in through WriteString and WriteDword and
 * are checked both through the read calls and against the raw bytes on disk. The fixture gives
 * each test a folder and a store path of its own, and its Store and Content helpers go round the
 * class, so a test can plant damaged text or see exactly what was written. The tests pin down
 * three outcomes of a read: nullopt for what is absent or unreadable, a VantrelError for a value
 * of another type, and "missing" for a store that cannot be used.
 */
#include "platform/registry_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/support/unprivileged_process.h"
#include "support/error.h"
#include "support/text/text_codec.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using RK = RootKey;

// Two levels deep, so the first write here must also create the parent key SOFTWARE, which then
// shows up as a header of its own.
constexpr char kMaker[] = "SOFTWARE\\Quill Mark";

class RegistryStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) /
              (std::string("registry_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an aborted run may have left; a leftover store would break the tests that start
    // from an absent one.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // Only the path is set here. No file exists until a test calls Store or writes a value.
    path_ = (folder_ / "registry.reg").string();
  }
  void TearDown() override {
    // One test takes the write permission off this folder. Without giving it back first, an
    // ordinary user could not delete the entries in it.
    fs::permissions(folder_, fs::perms::owner_all);
    fs::remove_all(folder_);
  }

  // Reads in binary mode so that line ends are compared as they are on disk. A file that does not
  // exist gives an empty string.
  std::string Content() const {
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Replaces the whole file. The stream is a temporary, closed at the end of the statement, so the
  // bytes are in place before a test builds its RegistryStore.
  void Store(const std::string& content) const { std::ofstream(path_, std::ios::binary) << content; }

  fs::path folder_;
  std::string path_;
};

TEST_F(RegistryStoreTest, WritesTheExportFormatAndReadsItBack) {
  RegistryStore store(path_);
  EXPECT_FALSE(store.KeyExists(RK::LocalMachine, kMaker));
  ASSERT_TRUE(store.WriteString(RK::LocalMachine, kMaker, "InstallPath0", "/opt/quill mark/"));
  ASSERT_TRUE(store.WriteString(RK::ClassesRoot, ".qvr", "", "Quillmark.Vantrel"));
  ASSERT_TRUE(store.WriteDword(RK::ClassesRoot, "Quillmark.Vantrel", "BrowserFlags", 10));
  ASSERT_TRUE(store.WriteString(RK::LocalMachine, kMaker, "InstallPath13", "/opt/quill mark/vantrel"));
  // The value keeps its place ahead of InstallPath13 but takes the new spelling of its name, as
  // the expected text below shows.
  ASSERT_TRUE(store.WriteString(RK::LocalMachine, kMaker, "installpath0", "/srv/qm/"));  // replaces, whatever the case

  // Keys stand in order of creation, and a blank line closes each block. InstallPath13 was written
  // after the two HKEY_CLASSES_ROOT keys, yet it joins the block its key already has. The empty
  // value name is written as @, and the number 10 as eight hex digits, 0000000a.
  EXPECT_EQ(Content(),
            "Windows Registry Editor Version 5.00\r\n"
            "\r\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE]\r\n"
            "\r\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quill Mark]\r\n"
            "\"installpath0\"=\"/srv/qm/\"\r\n"
            "\"InstallPath13\"=\"/opt/quill mark/vantrel\"\r\n"
            "\r\n"
            "[HKEY_CLASSES_ROOT\\.qvr]\r\n"
            "@=\"Quillmark.Vantrel\"\r\n"
            "\r\n"
            "[HKEY_CLASSES_ROOT\\Quillmark.Vantrel]\r\n"
            "\"BrowserFlags\"=dword:0000000a\r\n"
            "\r\n");

  // Key paths, the empty-named value and ordinary names are all found whatever the case of the
  // request.
  EXPECT_EQ(store.ReadString(RK::LocalMachine, "software\\QUILL MARK", "InstallPath0"), "/srv/qm/");
  EXPECT_EQ(store.ReadString(RK::ClassesRoot, ".QVR", ""), "Quillmark.Vantrel");
  EXPECT_EQ(store.ReadDword(RK::ClassesRoot, "Quillmark.Vantrel", "browserflags"), 10u);
  EXPECT_TRUE(store.KeyExists(RK::LocalMachine, "SOFTWARE"));
  // Backslashes at either end of a key path do not count.
  EXPECT_TRUE(store.KeyExists(RK::LocalMachine, "\\SOFTWARE\\Quill Mark\\"));
  // Key names match by whole components: "Quill" is only the beginning of "Quill Mark", so it is
  // no key.
  EXPECT_FALSE(store.KeyExists(RK::LocalMachine, "SOFTWARE\\Quill"));
  EXPECT_FALSE(store.KeyExists(RK::ClassesRoot, kMaker));
  // A missing name, an unset default value and a missing key all read as nullopt, with no error.
  EXPECT_EQ(store.ReadString(RK::LocalMachine, kMaker, "InstallPath9"), std::nullopt);
  EXPECT_EQ(store.ReadString(RK::LocalMachine, kMaker, ""), std::nullopt);
  EXPECT_EQ(store.ReadString(RK::LocalMachine, "SOFTWARE\\Other", "InstallPath0"), std::nullopt);
  // A write must leave nothing but the store itself in the folder, such as a temporary file.
  for (const auto& entry : fs::directory_iterator(folder_)) EXPECT_EQ(entry.path().filename(), "registry.reg");
}

TEST_F(RegistryStoreTest, EscapesQuotesAndBackslashesAndKeepsWindows1251Bytes) {
  RegistryStore store(path_);
  // Twelve letters, hence twelve bytes in Windows-1251. They must reach the file as they are, not
  // as UTF-8.
  const std::string cyrillic = Utf8ToAnsi("Счетоводство");
  const std::string text = "C:\\Program Files\\\"Q\"\\" + cyrillic;
  ASSERT_TRUE(store.WriteString(RK::LocalMachine, kMaker + std::string("\\") + cyrillic, "a\"b\\c", text));
  // Each quote and each backslash gets a backslash in front, in names as well as in data: a"b\c is
  // stored as a\"b\\c.
  EXPECT_NE(Content().find("\"a\\\"b\\\\c\"=\"C:\\\\Program Files\\\\\\\"Q\\\"\\\\" + cyrillic + "\""), std::string::npos)
      << Content();
  // The key is asked for in upper case, so ignoring case has to work for Cyrillic bytes too, not
  // just for ASCII.
  EXPECT_EQ(store.ReadString(RK::LocalMachine, kMaker + std::string("\\") + AnsiUpperCase(cyrillic), "A\"B\\C"), text);

  // A line break inside a value is refused with an error, and the read that follows shows that no
  // part of it was stored.
  EXPECT_THROW(store.WriteString(RK::LocalMachine, kMaker, "x", "two\r\nlines"), VantrelError);
  EXPECT_EQ(store.ReadString(RK::LocalMachine, kMaker, "x"), std::nullopt);
}

TEST_F(RegistryStoreTest, ValueOfAnotherTypeRaisesOnRead) {
  // Lines end in a bare \n here, which the reader must accept as well as \r\n. The Blob value runs
  // over two lines, joined by the backslash at the end of the first.
  Store("Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quill Mark]\n"
        "\"Flags\"=dword:00000001\n\"Text\"=\"1\"\n\"Blob\"=hex:01,02,\\\n  03,04\n\"Expand\"=hex(2):41,00,00,00\n");
  RegistryStore store(path_);
  // The values exist, so nullopt would be misleading: a read of the wrong type raises. Even
  // hex(2), the export form of an expandable string, is not taken as a string.
  EXPECT_THROW(store.ReadString(RK::LocalMachine, kMaker, "Flags"), VantrelError);
  EXPECT_THROW(store.ReadString(RK::LocalMachine, kMaker, "Blob"), VantrelError);
  EXPECT_THROW(store.ReadString(RK::LocalMachine, kMaker, "Expand"), VantrelError);
  EXPECT_THROW(store.ReadDword(RK::LocalMachine, kMaker, "Text"), VantrelError);
  EXPECT_EQ(store.ReadDword(RK::LocalMachine, kMaker, "Flags"), 1u);
}

TEST_F(RegistryStoreTest, DamagedStoreKeepsWhatItCannotReadAndNeverCrashes) {
  // The version line is absent, and most lines are broken in a way of their own. BadEscape, for
  // instance, holds a single backslash before the D, which is no valid escape.
  const std::string damaged =
      "garbage before the header\r\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quill Mark]\r\n"
      "\"InstallPath0\"=\"/opt/qm/\"\r\n"
      "\"Unterminated\"=\"/opt\r\n"
      "\"BadEscape\"=\"C:\\Data\"\r\n"
      "\"BadDword\"=dword:xyz\r\n"
      "\"Trailing\"=\"a\" junk\r\n"
      "; a comment\r\n"
      "\"Blob\"=hex:01,\\\r\n"
      "  02\r\n"
      "[HKEY_CURRENT_USER\\Software]\r\n"
      "\"Other\"=\"kept\"\r\n"
      "[unclosed\r\n"
      "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Gone]\r\n"
      "\"Deleted\"=-\r\n"
      "\xff\xfe\x80 binary junk\r\n"
      "\"InstallPath9\"=\"/opt/qm/nine/\"\r\n";
  Store(damaged);
  RegistryStore store(path_);
  EXPECT_EQ(store.ReadString(RK::LocalMachine, kMaker, "InstallPath0"), "/opt/qm/");
  // Other and InstallPath9 are well formed but stand under later headers, so they must not be
  // credited to the maker key. The rest are unreadable and count as missing, without an error.
  for (const char* name : {"Unterminated", "BadEscape", "BadDword", "Trailing", "Deleted", "Other", "InstallPath9"}) {
    EXPECT_EQ(store.ReadString(RK::LocalMachine, kMaker, name), std::nullopt) << name;
    EXPECT_EQ(store.ReadDword(RK::LocalMachine, kMaker, name), std::nullopt) << name;
  }

  // One write adds a value and the other replaces a broken one, so both ways of editing are tried
  // on damaged text.
  ASSERT_TRUE(store.WriteString(RK::LocalMachine, kMaker, "InstallPath13", "/opt/qm/vantrel"));
  ASSERT_TRUE(store.WriteString(RK::LocalMachine, kMaker, "BadDword", "fixed"));
  const std::string written = Content();
  EXPECT_TRUE(written.starts_with("Windows Registry Editor Version 5.00\r\n\r\ngarbage before the header\r\n"));
  // The first line is left out because the check above covers it. The rest must equal the damaged
  // text with just two edits, which proves that every unreadable line survived.
  std::string expected_rest = damaged.substr(damaged.find('\n') + 1);
  // The 20 is the length of the old text, 11 characters for "BadDword"= and 9 for dword:xyz. Its
  // line break stays.
  expected_rest.replace(expected_rest.find("\"BadDword\"=dword:xyz"), 20, "\"BadDword\"=\"fixed\"");
  // The new value belongs at the end of the maker block, after the second line of Blob and right
  // before the next header.
  expected_rest.insert(expected_rest.find("[HKEY_CURRENT_USER"), "\"InstallPath13\"=\"/opt/qm/vantrel\"\r\n");
  EXPECT_TRUE(written.ends_with(expected_rest)) << written;
  EXPECT_EQ(store.ReadString(RK::LocalMachine, kMaker, "InstallPath0"), "/opt/qm/");
  EXPECT_EQ(store.ReadString(RK::LocalMachine, kMaker, "InstallPath13"), "/opt/qm/vantrel");
}

// Whatever the store held before, a write is read back, and so is every value
// and key that could be read before it: a hex value whose last line still asks
// for a continuation takes no header or value line after it.
TEST_F(RegistryStoreTest, WhatIsWrittenIsReadBackAfterAnUnfinishedHexValue) {
  const char* const endings[] = {
      "\"Bin\"=hex:01,02,\\",                  // the last line of the store
      "\"Bin\"=hex:01,02,\\\r\n",              // ... with its line break
      "\"Bin\"=hex:01,02,\\\r\n  03,\\\r\n",     // over two lines
      "\"Bin\"=hex(2):41,00,\\\r\n\r\n",         // then a blank line
  };
  for (const char* ending : endings) {
    // The unfinished value closes the maker block, which is where InstallPath13 is added. Put
    // directly behind the backslash, the new line would be read as more hex data and be lost.
    Store(std::string("Windows Registry Editor Version 5.00\r\n\r\n"
                      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quill Mark]\r\n"
                      "\"InstallPath0\"=\"/opt/qm/\"\r\n") + ending);
    RegistryStore store(path_);
    ASSERT_TRUE(store.WriteString(RK::LocalMachine, kMaker, "InstallPath13", "/opt/qm/vantrel")) << ending;
    // This adds new headers after the unfinished value, and the next write edits the maker block
    // again once the store has been rewritten.
    ASSERT_TRUE(store.WriteDword(RK::ClassesRoot, "Quillmark.Vantrel", "EditFlags", 7)) << ending;
    ASSERT_TRUE(store.WriteString(RK::LocalMachine, kMaker, "InstallPath9", "/opt/qm/nine/")) << ending;
    EXPECT_EQ(store.ReadString(RK::LocalMachine, kMaker, "InstallPath13"), "/opt/qm/vantrel") << ending;
    EXPECT_EQ(store.ReadString(RK::LocalMachine, kMaker, "InstallPath9"), "/opt/qm/nine/") << ending;
    EXPECT_EQ(store.ReadString(RK::LocalMachine, kMaker, "InstallPath0"), "/opt/qm/") << ending;
    EXPECT_TRUE(store.KeyExists(RK::ClassesRoot, "Quillmark.Vantrel")) << ending;
    EXPECT_EQ(store.ReadDword(RK::ClassesRoot, "Quillmark.Vantrel", "EditFlags"), 7u) << ending;
    // Takes the first line of the ending. The first case has no \r, so find gives npos and substr
    // keeps the whole text.
    const std::string_view damaged_line = std::string_view(ending).substr(0, std::string_view(ending).find('\r'));
    EXPECT_NE(Content().find(damaged_line), std::string::npos) << ending;  // the damaged value stays as it was
  }
}

TEST_F(RegistryStoreTest, StoreThatIsNoEightBitTextIsMissingAndNeverOverwritten) {
  // The length is given because the text contains zero bytes; without it the string would stop
  // after the W.
  const std::string utf16("\xff\xfeW\0i\0n\0", 8);
  Store(utf16);
  RegistryStore store(path_);
  EXPECT_FALSE(store.KeyExists(RK::LocalMachine, kMaker));
  // The write reports false instead of raising, and the file keeps its bytes.
  EXPECT_FALSE(store.WriteString(RK::LocalMachine, kMaker, "InstallPath13", "/x"));
  EXPECT_EQ(Content(), utf16);
}

TEST_F(RegistryStoreTest, CreatesMissingFoldersAndKeepsPermissions) {
  // Two folder levels are missing, and the write has to create both.
  const std::string nested = (folder_ / "etc" / "quillmark" / "registry.reg").string();
  ASSERT_TRUE(RegistryStore(nested).WriteDword(RK::ClassesRoot, "Quillmark.Vantrel", "EditFlags", 0));
  EXPECT_EQ(fs::status(nested).permissions(), fs::perms(0644));
  // Differs from the 0644 of a new store, so a rewrite that created the file afresh with default
  // permissions would be noticed.
  fs::permissions(nested, fs::perms(0640));
  ASSERT_TRUE(RegistryStore(nested).WriteDword(RK::ClassesRoot, "Quillmark.Vantrel", "EditFlags", 1));
  EXPECT_EQ(fs::status(nested).permissions(), fs::perms(0640));
  EXPECT_EQ(RegistryStore(nested).ReadDword(RK::ClassesRoot, "Quillmark.Vantrel", "EditFlags"), 1u);
}

TEST_F(RegistryStoreTest, StoreThisProcessMayNotWriteCountsAsMissing) {
  // The value is really there, so the child can find it missing only because of the permissions.
  ASSERT_TRUE(RegistryStore(path_).WriteString(RK::LocalMachine, kMaker, "InstallPath0", "/opt/qm/"));
  const std::string before = Content();
  const std::string absent = (folder_ / "absent" / "registry.reg").string();
  // The file stays readable, yet the child expects reads to find nothing: a store that may not be
  // written counts as missing for reading too.
  fs::permissions(path_, fs::perms(0444));
  fs::permissions(folder_, fs::perms(0555));
  // Root passes every permission check; the child runs as nobody instead.
  EXPECT_EXIT(
      {
        if (!testing::DropRootPrivileges()) std::_Exit(2);
        RegistryStore store(path_);
        const bool missing = !store.KeyExists(RK::LocalMachine, kMaker) &&
                             !store.ReadString(RK::LocalMachine, kMaker, "InstallPath0") &&
                             !store.WriteString(RK::LocalMachine, kMaker, "InstallPath13", "/x") &&
                             !RegistryStore(absent).WriteString(RK::LocalMachine, kMaker, "InstallPath13", "/x");
        std::_Exit(missing ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  // Checked in the parent after the child has ended: the refused writes changed nothing and
  // created nothing.
  EXPECT_EQ(Content(), before);
  EXPECT_FALSE(fs::exists(absent));
}

TEST(RegistryStore, DefaultPathFollowsEnvironment) {
  // A value inherited from the surrounding environment would hide the built-in default.
  unsetenv("VANTREL_REGISTRY");
  EXPECT_EQ(RegistryStore::DefaultPath(), "/etc/quillmark/registry.reg");
  setenv("VANTREL_REGISTRY", "/tmp/r.reg", 1);
  EXPECT_EQ(RegistryStore::DefaultPath(), "/tmp/r.reg");
  unsetenv("VANTREL_REGISTRY");
}

}  // namespace
}  // namespace vantrel
