/*
 * Runs ArchiveReader against real 7z archives and a real 7-Zip library, covering listing,
 * extraction, passwords, damage and misuse. One list of members serves both sides: MakeArchive
 * writes it to disk and packs it, and the tests compare what the reader returns with the same
 * list. A reader is given its password first, then opens bytes held in memory, and then hands out
 * paths and contents by member index. Failures are told apart by a part of the VantrelError
 * message, except an error thrown by the caller's own writer, which must pass through untouched.
 */
#include "platform/sevenzip/archive_reader.h"

#include <dlfcn.h>
#include <gnu/libc-version.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/support/seven_zip_tool.h"
#include "common/support/temp_folder.h"
#include "common/support/test_bytes.h"
#include "support/error.h"
#include "support/text/text_codec.h"

namespace vantrel {
namespace {

using testing::kArchiveLibraryPath;
using testing::ReadFileBytes;
using testing::TempFolder;
using testing::WriteFileBytes;

// Plain ASCII, so its bytes are the same in UTF-8 for the 7z command and in Windows-1251 for the
// reader. The Cyrillic password has a test of its own.
constexpr const char* kPassword = "Secret-1";

// Data that does not compress keeps the archive about as large as its members, so big.bin fills
// nearly all of it.
std::string PseudoRandomBytes(std::size_t size) { return testing::IncompressibleBytes(size, 12345); }

struct Member {
  std::string file;     // name on disk and on the 7z command line, UTF-8
  std::string path;     // path as the reader gives it, Windows-1251
  std::string content;
};

// What the archives made below hold. The folder "sub" is a member of its own.
const std::vector<Member>& ExpectedMembers() {
  static const std::vector<Member> members = {
      {"readme.txt", "readme.txt", "Hello, archive!\r\n"},
      {"empty.txt", "empty.txt", ""},
      {"sub", "sub", ""},
      {"sub/inner.sql", "sub/inner.sql", "SELECT 1 FROM RDB$DATABASE;\r\n"},
      {"big.bin", "big.bin", PseudoRandomBytes(3 << 20)},
      {"Отчет.sql", Utf8ToAnsi("Отчет.sql"), Utf8ToAnsi("-- Отчет\r\n")},
      {"日本.txt", "??.txt", "no Windows-1251 form for this name\r\n"},
  };
  return members;
}

// Looks up by the path the reader gives, not by the name on disk.
const std::string& ContentOf(std::string_view path) {
  for (const Member& member : ExpectedMembers()) {
    if (member.path == path) return member.content;
  }
  // Not a VantrelError, so a mistyped path in a test cannot pass for the failure that ExpectError
  // waits for.
  throw std::logic_error("no such member in the test archives");
}

// The archives are made with the 7z command when a test first needs them, and
// shared by the tests that follow.
class ArchiveReaderTest : public ::testing::Test {
 protected:
  // The folder belongs to the suite, not to a single test, so an archive made for one test is
  // still there for the next.
  static void SetUpTestSuite() { folder_ = std::make_unique<TempFolder>(); }
  static void TearDownTestSuite() { folder_.reset(); }

  // The bytes of one of the archives "plain.7z", "locked.7z" (encrypted data),
  // "hidden.7z" (encrypted data and names) or "cyrillic.7z" (one member under
  // a Cyrillic password).
  static std::string Package(const std::string& name) {
    const auto archive = *folder_ / name;
    if (!std::filesystem::exists(archive)) MakeArchive(name, archive);
    // Each call reads the file anew, so a test may damage its copy without spoiling the shared
    // archive.
    return ReadFileBytes(archive);
  }

  static void MakeArchive(const std::string& name, const std::filesystem::path& archive) {
    const auto source = *folder_ / "source";
    std::vector<std::string> files;
    for (const Member& member : ExpectedMembers()) {
      // The folder has no bytes to write; it comes into being on disk through sub/inner.sql.
      if (member.file == "sub") continue;
      WriteFileBytes(source / member.file, member.content);
      // Files inside the folder are left off the command line, because naming "sub" brings them
      // in.
      if (!member.file.starts_with("sub/")) files.push_back(member.file);
    }
    files.push_back("sub");  // the folder and what is in it
    if (name == "plain.7z") testing::Make7zArchive(archive, source, files);
    // The flag beside the password tells whether member names are encrypted as well. A name other
    // than these four makes no archive.
    if (name == "locked.7z") testing::Make7zArchive(archive, source, files, {kPassword, false});
    if (name == "hidden.7z") testing::Make7zArchive(archive, source, files, {kPassword, true});
    if (name == "cyrillic.7z") {
      // The password is UTF-8 here, while the test that opens this archive gives the reader the
      // same word in Windows-1251.
      testing::Make7zArchive(archive, source, {"readme.txt"}, {"парола", true});
    }
  }

  // Member paths -> indices of the open archive.
  static std::map<std::string, std::uint32_t> IndexByPath(const ArchiveReader& reader) {
    std::map<std::string, std::uint32_t> indices;
    // Indices follow the order inside the archive, which need not be that of ExpectedMembers. Two
    // members with one path would collapse into a single entry, so the listing test also compares
    // the sizes.
    for (std::uint32_t i = 0; i < reader.MemberCount(); ++i) indices[reader.MemberPath(i)] = i;
    return indices;
  }

  static std::unique_ptr<TempFolder> folder_;
};

std::unique_ptr<TempFolder> ArchiveReaderTest::folder_;

// Runs `action` and expects a VantrelError whose message contains `part`.
void ExpectError(const std::function<void()>& action, const std::string& part) {
  // An exception of any other type is not caught here and fails the test.
  try {
    action();
    ADD_FAILURE() << "no error; expected one mentioning \"" << part << "\"";
  } catch (const VantrelError& error) {
    EXPECT_NE(std::string(error.what()).find(part), std::string::npos) << error.what();
  }
}

TEST_F(ArchiveReaderTest, ListsAndExtractsEveryMemberByteForByte) {
  for (const char* name : {"plain.7z", "locked.7z", "hidden.7z"}) {
    SCOPED_TRACE(name);
    const std::string package = Package(name);
    ArchiveReader reader(kArchiveLibraryPath);
    // Set for plain.7z too, which must open and extract just the same with a password it does not
    // need.
    reader.SetPassword(kPassword);
    reader.Open(package);
    ASSERT_EQ(reader.MemberCount(), ExpectedMembers().size());
    const auto indices = IndexByPath(reader);
    ASSERT_EQ(indices.size(), ExpectedMembers().size());
    // The same string is used for all members and starts out filled: extraction must replace the
    // content, not append to it. The empty file and the folder would show the difference at once.
    std::string content = "left over from before";
    for (const Member& member : ExpectedMembers()) {
      ASSERT_TRUE(indices.contains(member.path)) << member.path;
      reader.ExtractMember(indices.at(member.path), content);
      // Compared inside EXPECT_TRUE so that a mismatch prints the size and not 3 MiB of binary
      // data.
      EXPECT_TRUE(content == member.content) << member.path << ": " << content.size() << " bytes";
    }
  }
}

TEST_F(ArchiveReaderTest, ExtractsChosenMembersInOneCallChunkByChunk) {
  const std::string package = Package("locked.7z");
  ArchiveReader reader(kArchiveLibraryPath);
  reader.SetPassword(kPassword);
  reader.Open(package);
  const auto indices = IndexByPath(reader);
  const std::uint32_t big = indices.at("big.bin");
  const std::uint32_t inner = indices.at("sub/inner.sql");

  std::map<std::uint32_t, std::string> received;
  std::map<std::uint32_t, int> chunks;
  // The big member is asked for twice but must be delivered once; a second delivery would double
  // what is collected and fail the comparison below.
  const std::vector<std::uint32_t> chosen = {big, inner, big};
  // The index tells which member a chunk belongs to, so the pieces are gathered per member.
  reader.Extract(chosen, [&](std::uint32_t index, std::string_view chunk) {
    received[index].append(chunk);
    ++chunks[index];
  });

  ASSERT_EQ(received.size(), 2u);
  EXPECT_TRUE(received[big] == ContentOf("big.bin"));
  EXPECT_EQ(received[inner], ContentOf("sub/inner.sql"));
  EXPECT_GT(chunks[big], 1) << "a large member should arrive in several chunks";
}

TEST_F(ArchiveReaderTest, TakesTheWindows1251PasswordAsUnicode) {
  const std::string package = Package("cyrillic.7z");
  ArchiveReader reader(kArchiveLibraryPath);
  // The names in this archive are encrypted, so a password converted wrongly already fails in
  // Open.
  reader.SetPassword(Utf8ToAnsi("парола"));
  reader.Open(package);
  ASSERT_EQ(reader.MemberCount(), 1u);
  std::string content;
  reader.ExtractMember(0, content);
  EXPECT_EQ(content, ContentOf("readme.txt"));
}

TEST_F(ArchiveReaderTest, WrongOrMissingPasswordFails) {
  struct Case {
    const char* archive;
    const char* password;
    bool fails_at_open;  // only when the member names are encrypted too
  };
  for (const Case& c : {Case{"hidden.7z", "wrong", true}, Case{"hidden.7z", "", true},
                        Case{"locked.7z", "wrong", false}, Case{"locked.7z", "", false}}) {
    SCOPED_TRACE(std::string(c.archive) + " with password \"" + c.password + "\"");
    const std::string package = Package(c.archive);
    ArchiveReader reader(kArchiveLibraryPath);
    reader.SetPassword(c.password);
    if (c.fails_at_open) {
      ExpectError([&] { reader.Open(package); }, "wrong password");
      // A failed open must leave the reader closed, not half open.
      EXPECT_FALSE(reader.is_open());
      continue;
    }
    // With only the data encrypted, opening and listing work under a wrong password, and the error
    // comes at extraction.
    reader.Open(package);
    const auto indices = IndexByPath(reader);
    // A tiny member and one of 3 MiB, tried in turn on the same reader: the second attempt must
    // report the password again after the first has failed.
    for (const char* path : {"readme.txt", "big.bin"}) {
      std::string content;
      ExpectError([&] { reader.ExtractMember(indices.at(path), content); }, "wrong password");
    }
  }
}

TEST_F(ArchiveReaderTest, DamagedArchiveFailsAtOpenOrExtraction) {
  struct Case {
    const char* name;
    const char* archive;
    std::function<void(std::string&)> damage;
  };
  // Inverts four bytes at `from_end` bytes before the end, or in the middle.
  const auto flip = [](std::size_t from_end) {
    // Captures by value, because the returned function runs long after the parameter of flip is
    // gone.
    return [from_end](std::string& bytes) {
      // Zero stands for the middle, which lies in the packed data since big.bin takes up nearly
      // the whole archive.
      const std::size_t at = from_end == 0 ? bytes.size() / 2 : bytes.size() - from_end;
      // Inverting is sure to change each byte, whereas a fixed value might happen to equal the one
      // already there.
      for (std::size_t i = at; i < at + 4; ++i) bytes[i] = static_cast<char>(~bytes[i]);
    };
  };
  const std::vector<Case> cases = {
      {"packed data flipped", "plain.7z", flip(0)},
      {"packed data flipped, encrypted", "locked.7z", flip(0)},
      {"header flipped", "plain.7z", flip(40)},  // the header sits at the end
      {"encrypted header flipped", "hidden.7z", flip(40)},
      {"cut in half", "plain.7z", [](std::string& bytes) { bytes.resize(bytes.size() / 2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string package = Package(c.archive);
    c.damage(package);
    ArchiveReader reader(kArchiveLibraryPath);
    reader.SetPassword(kPassword);
    // Opening and extracting share one check, since damage may show at either step. Every member
    // is extracted so that the damaged bytes are certain to be read.
    EXPECT_THROW(
        {
          reader.Open(package);
          std::vector<std::uint32_t> all(reader.MemberCount());
          for (std::uint32_t i = 0; i < all.size(); ++i) all[i] = i;
          reader.Extract(all, [](std::uint32_t, std::string_view) {});
        },
        VantrelError);
  }
}

TEST_F(ArchiveReaderTest, BytesThatAreNoArchiveFailAtOpen) {
  struct Case {
    std::string package;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"", "the file is empty"},
      {"<?xml version=\"1.0\"?><catalogue/>", "not a 7z archive"},
      {Package("plain.7z").substr(0, 32), "damaged"},  // signature header only
  };
  // One reader goes through all the cases, so a failed open must also leave it fit for the next
  // one.
  ArchiveReader reader(kArchiveLibraryPath);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ExpectError([&] { reader.Open(c.package); }, c.message);
    EXPECT_FALSE(reader.is_open());
  }
}

TEST_F(ArchiveReaderTest, LibraryThatCannotServeFailsClearly) {
  TempFolder folder;
  // This file exists but cannot be loaded, unlike the missing one, and both must give the same
  // message.
  WriteFileBytes(folder / "7z.so", "not a shared object");
  Dl_info libc{};
  // Asks the loader where the running C library lives. That gives a real shared object which loads
  // well but is no 7-Zip library, whatever the system's folder layout.
  ASSERT_NE(dladdr(reinterpret_cast<void*>(&gnu_get_libc_version), &libc), 0);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {(folder / "missing.so").string(), "cannot load the archive library"},
      {(folder / "7z.so").string(), "cannot load the archive library"},
      {libc.dli_fname, "is not a 7-Zip archive library"},
  };
  for (const auto& [path, message] : cases) {
    SCOPED_TRACE(path);
    // The constructor alone must fail; no archive is needed to find out that the library is
    // unusable.
    ExpectError([&] { ArchiveReader reader(path); }, message);
  }
}

TEST_F(ArchiveReaderTest, RefusesCallsOutsideTheOpenArchive) {
  ArchiveReader reader(kArchiveLibraryPath);
  std::string content;
  ExpectError([&] { reader.MemberCount(); }, "no archive is open");
  const std::string package = Package("plain.7z");
  reader.Open(package);
  const auto count = reader.MemberCount();
  // Valid indices run from 0 to count - 1, so count itself is the first one refused.
  ExpectError([&] { reader.MemberPath(count); }, "out of range");
  ExpectError([&] { reader.ExtractMember(count, content); }, "out of range");
  // One good index does not save the call: with the seven members of plain.7z the second index is
  // 12, and the whole request must fail.
  const std::vector<std::uint32_t> chosen = {0, count + 5};
  ExpectError([&] { reader.Extract(chosen, [](std::uint32_t, std::string_view) {}); },
              "out of range");
  // After Close the reader refuses calls with the same message as before its first Open.
  reader.Close();
  ExpectError([&] { reader.ExtractMember(0, content); }, "no archive is open");
}

TEST_F(ArchiveReaderTest, WriterErrorComesOutUnchangedAndTheReaderGoesOn) {
  const std::string locked = Package("locked.7z");
  ArchiveReader reader(kArchiveLibraryPath);
  reader.SetPassword(kPassword);
  reader.Open(locked);
  const auto indices = IndexByPath(reader);
  const std::vector<std::uint32_t> chosen = {indices.at("big.bin")};
  try {
    // Thrown from inside the extraction, so the error has to cross the archive library and still
    // reach the caller with its own type.
    reader.Extract(chosen, [](std::uint32_t, std::string_view) {
      throw std::runtime_error("disk full");
    });
    ADD_FAILURE() << "the writer's error was swallowed";
  } catch (const std::runtime_error& error) {
    // The text is compared as well, since a different runtime_error would land in the same
    // handler.
    EXPECT_STREQ(error.what(), "disk full");
  }

  std::string content;
  // The broken-off extraction must not harm the open archive: another member still comes out
  // whole.
  reader.ExtractMember(indices.at("readme.txt"), content);
  EXPECT_EQ(content, ContentOf("readme.txt"));
  const std::string hidden = Package("hidden.7z");
  // Opened without a Close in between and without setting the password again, so a new Open
  // replaces the old archive and the password stays in force.
  reader.Open(hidden);
  reader.ExtractMember(IndexByPath(reader).at("sub/inner.sql"), content);
  EXPECT_EQ(content, ContentOf("sub/inner.sql"));
}

}  // namespace
}  // namespace vantrel
