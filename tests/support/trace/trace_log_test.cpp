#include "support/trace/trace_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <thread>
#include <vector>

#include "common/support/temp_folder.h"
#include "support/error.h"
#include "support/text/text_codec.h"

namespace vantrel {
namespace {

TEST(HideQueryValues, HidesEveryQueryValueOfEveryAddress) {
  const std::pair<std::string, std::string> cases[] = {
      {"no address ?a=b", "no address ?a=b"},
      {"GET http://h/p", "GET http://h/p"},
      {"GET http://h/update/getupdate.php?client=4142", "GET http://h/update/getupdate.php?client=*"},
      {"https://h/x?a=1&b=&c&d=2#top=3 then http://o/?log=update failed",
       "https://h/x?a=*&b=*&c&d=*#top=3 then http://o/?log=* failed"},
      {"httpd://h?a=1 http", "httpd://h?a=1 http"},
  };
  for (const auto& [text, hidden] : cases) EXPECT_EQ(HideQueryValues(text), hidden) << text;
}

TEST(HideStatementSecrets, CutsAStatementAfterItsPasswordWord) {
  EXPECT_EQ(HideStatementSecrets("insert into T values (1)"), "insert into T values (1)");
  EXPECT_EQ(HideStatementSecrets("create user X password 'secret'"), "create user X password *");
  EXPECT_EQ(HideStatementSecrets("ALTER USER X PassWord 's' FIRSTNAME 'a'"), "ALTER USER X PassWord *");
}

TEST(TraceFile, AppendsOneStampedUtf8LinePerCallFromAnyThread) {
  testing::TempFolder folder;
  const std::string path = (folder.path() / "trace.log").string();
  testing::WriteFileBytes(path, "earlier\n");
  {
    TraceFile trace(path);
    const TraceSink sink = trace.Sink();
    sink(Utf8ToAnsi("състояние 1") + "\r\nsecond part");
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
      threads.emplace_back([&sink] {
        for (int j = 0; j < 50; ++j) sink("GET http://h/p?secret=x");
      });
    for (auto& thread : threads) thread.join();
  }
  const std::string text = testing::ReadFileBytes(path);
  ASSERT_TRUE(text.starts_with("earlier\n"));
  std::size_t lines = 0;
  const std::regex stamped(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} (.*))");
  std::size_t start = 8;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = text.substr(start, end - start);
    std::smatch match;
    ASSERT_TRUE(std::regex_match(line, match, stamped)) << line;
    EXPECT_TRUE(match[1] == "състояние 1  second part" || match[1] == "GET http://h/p?secret=*") << line;
    ++lines;
  }
  EXPECT_EQ(lines, 201u);
  EXPECT_THROW(TraceFile((folder.path() / "missing" / "t.log").string()), VantrelError);
}

}  // namespace
}  // namespace vantrel
