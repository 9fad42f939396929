/*
 * Runs argument lists through ParseProgramOptions and compares the check flag, the trace file and
 * the arguments left over, or the error text. The first test holds lists that must parse, the
 * second lists that must be refused with an exact message. An empty error string marks success.
 */
#include "app/program_options.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(ParseProgramOptions, SeparatesOptionsFromTheArgumentsThatKeepTheirMeaning) {
  struct Case {
    std::vector<std::string> arguments;
    bool check;
    std::optional<std::string> trace;
    std::vector<std::string> rest;
  };
  const Case cases[] = {
      {{}, false, {}, {}},
      {{"pkg.qvr", "/regonly"}, false, {}, {"pkg.qvr", "/regonly"}},
      {{"--check", "pkg.qvr"}, true, {}, {"pkg.qvr"}},
      {{"pkg.qvr", "--trace", "run.log", "-x"}, false, "run.log", {"pkg.qvr", "-x"}},
      {{"--trace=a b.log", "--check"}, true, "a b.log", {}},
      // A file named like an option is taken as the trace file; after "--"
      // everything is an argument.
      {{"--trace", "--check", "--", "--check", "--"}, false, "--check", {"--check", "--"}},
  };
  for (const Case& c : cases) {
    const ParsedOptions parsed = ParseProgramOptions(c.arguments);
    // A refused list ends the whole test here, so the rows after it are not tried; the printed
    // list shows which row it was.
    ASSERT_EQ(parsed.error, "") << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(parsed.options.check, c.check) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(parsed.options.trace, c.trace) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(parsed.options.arguments, c.rest) << ::testing::PrintToString(c.arguments);
  }
}

TEST(ParseProgramOptions, NamesWhatItCannotRead) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--regonly"}, "unrecognized option '--regonly'"},
      {{"pkg.qvr", "--Check"}, "unrecognized option '--Check'"},
      {{"--trace"}, "option '--trace' requires a file name"},
      {{"--trace="}, "option '--trace' requires a file name"},
  };
  // Names match by exact case, so --Check is refused, and --trace= with nothing after the sign
  // gives the same message as --trace alone.
  for (const auto& [arguments, error] : cases) EXPECT_EQ(ParseProgramOptions(arguments).error, error);
}

}  // namespace
}  // namespace vantrel
