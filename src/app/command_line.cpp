/*
 * Captures the process's path and arguments in a CommandLine, from which the program's folder and
 * the presence of a switch are worked out without touching argv again.
 */
#include "app/command_line.h"

#include <filesystem>
#include <system_error>

#include "support/text/text_codec.h"

namespace vantrel {

CommandLine ReadCommandLine(int argc, const char* const* argv) {
  CommandLine command_line;
  std::error_code error;
  auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  // A relative argv[0] is resolved against the current directory, so this fallback holds only
  // while the process has not changed it.
  if (error && argc > 0) executable = std::filesystem::absolute(argv[0], error);
  command_line.executable = executable.string();
  for (int i = 1; i < argc; ++i) command_line.arguments.emplace_back(argv[i]);
  return command_line;
}

std::string ExecutableDir(const CommandLine& command_line) {
  return std::filesystem::path(command_line.executable).parent_path().string() + "/";
}

bool HasCommandSwitch(std::string_view name, std::string_view switch_chars, bool ignore_case,
                      const std::vector<std::string>& arguments) {
  if (switch_chars.empty()) switch_chars = "-/";
  for (const std::string& argument : arguments) {
    if (argument.empty()) continue;
    std::string_view word = argument;
    // Drops one character at most: "-" alone leaves an empty word, which matches only an empty
    // name.
    if (switch_chars.find(word.front()) != std::string_view::npos) word.remove_prefix(1);
    if (ignore_case ? SameTextAnsi(word, name) : word == name) return true;
  }
  return false;
}

}  // namespace vantrel
