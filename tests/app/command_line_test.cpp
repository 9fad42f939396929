/*
 * Checks how a named switch is found among the program's arguments, and how the command line is
 * split into the program's own path and what follows it.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vantrel {
namespace {

TEST(HasCommandSwitch, MatchesTheWordBareOrAfterOneSwitchCharacter) {
  struct Case {
    std::vector<std::string> arguments;
    bool ignore_case;
    bool expected;
  };
  // At most one leading switch character is taken off, so "--regonly" leaves "-regonly" and does
  // not match; "+" is not among the default switch characters.
  const std::vector<Case> cases = {
      {{"/RegOnly"}, true, true},
      {{"regonly"}, true, true},
      {{"-REGONLY"}, true, true},
      {{"--regonly"}, true, false},
      {{"/RegOnly"}, false, false},
      {{"-regonly"}, false, true},
      {{"package.qvr", "", "/regonly"}, true, true},
      {{"", "regonl", "regonlyx", "+regonly"}, true, false},
      {{}, true, false},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const auto& argument : c.arguments) shown += "[" + argument + "]";
    EXPECT_EQ(HasCommandSwitch("regonly", "", c.ignore_case, c.arguments), c.expected) << shown;
  }
}

TEST(HasCommandSwitch, GivenSwitchCharactersReplaceTheDefaults) {
  EXPECT_TRUE(HasCommandSwitch("regonly", "+", true, {"+regonly"}));
  EXPECT_FALSE(HasCommandSwitch("regonly", "+", true, {"/regonly"}));
}

TEST(ReadCommandLine, GivesTheRunningProgramAndTheArgumentsAfterIt) {
  const char* argv[] = {"whatever", "one", "/two"};
  // argv[0] is "whatever", yet the expected path is that of /proc/self/exe, so the name the caller
  // gave does not count.
  const CommandLine command_line = ReadCommandLine(3, argv);
  EXPECT_EQ(command_line.arguments, (std::vector<std::string>{"one", "/two"}));
  const auto self = std::filesystem::canonical("/proc/self/exe");
  EXPECT_EQ(command_line.executable, self.string());
  EXPECT_EQ(ExecutableDir(command_line), self.parent_path().string() + "/");
}

}  // namespace
}  // namespace vantrel
