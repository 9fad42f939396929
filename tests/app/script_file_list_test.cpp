/*
 * Adds three streams to a ScriptFileList, two of them under one name, then reads and deletes
 * entries by index. Equal names stay separate entries in the order they were added. Index -1 is
 * accepted without effect, while an index equal to the size throws VantrelError.
 */
#include "app/script_file_list.h"

#include <gtest/gtest.h>

#include "support/error.h"

namespace vantrel {
namespace {

std::unique_ptr<MemoryStream> StreamOf(std::string_view bytes) {
  auto stream = std::make_unique<MemoryStream>();
  stream->Write(bytes);
  return stream;
}

TEST(ScriptFileList, KeepsOrderAndEqualNamesAndChecksIndices) {
  ScriptFileList list;
  AddScriptFile(list, "b.sql", StreamOf("one"));
  AddScriptFile(list, "a.sql", StreamOf("two"));
  AddScriptFile(list, "b.sql", StreamOf("three"));

  std::string name = "untouched";
  MemoryStream* stream = nullptr;
  // Both outputs are preset, so the checks below show that -1 leaves them alone.
  GetScriptFile(list, -1, name, stream);
  EXPECT_EQ(name, "untouched");
  EXPECT_EQ(stream, nullptr);
  GetScriptFile(list, 2, name, stream);
  EXPECT_EQ(name, "b.sql");
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(stream->Bytes(), "three");
  EXPECT_THROW(GetScriptFile(list, 3, name, stream), VantrelError);

  DeleteScriptFile(list, -1);
  EXPECT_EQ(list.size(), 3u);
  EXPECT_THROW(DeleteScriptFile(list, 3), VantrelError);
  // The later entries move down by one, which brings a.sql from index 1 to 0.
  DeleteScriptFile(list, 0);
  GetScriptFile(list, 0, name, stream);
  EXPECT_EQ(name, "a.sql");
  EXPECT_EQ(stream->Bytes(), "two");
}

}  // namespace
}  // namespace vantrel
