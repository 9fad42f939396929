/*
 * Builds 7z archives in memory with Make7zArchive and checks them from two sides: through
 * ArchiveReader, by way of ReadBack, and through the 7z command, run as a child process on a file
 * in a temporary folder. The round trip covers a folder, a Cyrillic name, an empty member and a
 * large one. The other tests cover a list left readable and the failures that must surface as
 * VantrelError.
 */
#include "platform/sevenzip/archive_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "common/support/child_process.h"
#include "common/support/seven_zip_tool.h"
#include "common/support/temp_folder.h"
#include "common/support/test_bytes.h"
#include "platform/sevenzip/archive_reader.h"
#include "support/error.h"
#include "support/text/text_codec.h"

namespace vantrel {
namespace {

using testing::kArchiveLibraryPath;

// The password is set before Open because enciphered headers are already needed to read the member
// list. Results are keyed by path, so two members with the same path would count as one.
std::map<std::string, std::string> ReadBack(const std::string& archive, const std::string& password) {
  ArchiveReader reader(kArchiveLibraryPath);
  reader.SetPassword(password);
  reader.Open(archive);
  std::map<std::string, std::string> members;
  for (std::uint32_t i = 0; i < reader.MemberCount(); ++i) {
    std::string bytes;
    reader.ExtractMember(i, bytes);
    members[reader.MemberPath(i)] = bytes;
  }
  return members;
}

std::string Incompressible(std::size_t size) { return testing::IncompressibleBytes(size, 7); }

TEST(ArchiveWriter, MakesAnEncryptedArchiveThatTheReaderAndThe7zCommandRead) {
  const std::string cyrillic = Utf8ToAnsi("скрипт.sql");
  const std::vector<ArchiveEntry> entries = {
      {.path = "UPDATE.XML", .bytes = "<update/>"},
      {.path = "sql", .is_folder = true},
      {.path = "sql/" + cyrillic, .bytes = "select 1 from rdb$database;"},
      {.path = "Tillora.exe", .bytes = Incompressible(3 << 20)},
      {.path = "empty.txt", .bytes = ""},
  };
  const std::string password = Utf8ToAnsi("Парола-1");
  const std::string archive = Make7zArchive(kArchiveLibraryPath, entries, {.password = password});
  ASSERT_TRUE(archive.starts_with(std::string_view("7z\xBC\xAF\x27\x1C", 6)));

  const auto members = ReadBack(archive, password);
  // The folder counts as a member of its own and comes back with no bytes.
  EXPECT_EQ(members.size(), 5u);
  for (const ArchiveEntry& entry : entries) EXPECT_EQ(members.at(entry.path), entry.bytes) << entry.path;
  // Headers enciphered: without the password not even the list opens.
  EXPECT_THROW(ReadBack(archive, "wrong"), VantrelError);

  testing::TempFolder folder;
  testing::WriteFileBytes(folder / "p.7z", archive);
  // The command gets the password in UTF-8 while the archive was made from its ANSI form; both
  // must lead to the same key.
  const auto listed = testing::RunChild({"7z", "l", "-pПарола-1", "p.7z"}, folder.path());
  EXPECT_EQ(listed.status, 0) << listed.output;
  EXPECT_NE(listed.output.find("sql/скрипт.sql"), std::string::npos) << listed.output;
  EXPECT_NE(listed.output.find("7zAES"), std::string::npos) << listed.output;
}

TEST(ArchiveWriter, WithoutHeaderEncryptionTheListOpensButTheDataNeedsThePassword) {
  const std::string archive =
      Make7zArchive(kArchiveLibraryPath, {{.path = "a.txt", .bytes = "secret bytes"}},
                    {.password = "pw-123456789012", .encrypt_headers = false});
  ArchiveReader reader(kArchiveLibraryPath);
  reader.SetPassword("wrong");
  reader.Open(archive);
  EXPECT_EQ(reader.MemberPath(0), "a.txt");
  std::string bytes;
  EXPECT_THROW(reader.ExtractMember(0, bytes), VantrelError);

  EXPECT_EQ(ReadBack(Make7zArchive(kArchiveLibraryPath, {{.path = "b", .bytes = "plain"}}, {}), "").at("b"), "plain");
}

TEST(ArchiveWriter, FailsClearly) {
  EXPECT_THROW(Make7zArchive("/nonexistent/7z.so", {}, {}), VantrelError);
  // 1 << 20 is 1048576 bytes that compression cannot shrink, so the archive is sure to pass the
  // limit of 1000.
  EXPECT_THROW(Make7zArchive(kArchiveLibraryPath, {{.path = "big", .bytes = Incompressible(1 << 20)}},
                             {.size_limit = 1000}),
               VantrelError);
}

}  // namespace
}  // namespace vantrel
