#include "common/seven_zip_tool.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string_view>

namespace vantrel::testing {
namespace {

// Runs a program with its arguments, without a shell, in `folder`; its output
// is discarded. Returns the exit status (-1 when it could not run).
int RunProgram(const std::vector<std::string>& arguments, const std::filesystem::path& folder) {
  std::vector<char*> argv;
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // The tool reads names and passwords from the command line in the locale's
  // encoding; the tests write them in UTF-8.
  std::string locale = "LC_ALL=C.UTF-8";
  std::vector<char*> environment;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    if (std::string_view(*variable).starts_with("LC_ALL=")) continue;
    environment.push_back(*variable);
  }
  environment.push_back(locale.data());
  environment.push_back(nullptr);
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    if (chdir(folder.c_str()) != 0) _exit(126);
    execvpe(argv[0], argv.data(), environment.data());
    _exit(127);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

void Make7zArchive(const std::filesystem::path& archive,
                   const std::filesystem::path& source_folder,
                   const std::vector<std::string>& members, const SevenZipOptions& options) {
  std::vector<std::string> arguments = {"7z", "a", "-t7z", "-mx=1", "-bd", "-y"};
  if (!options.password.empty()) {
    arguments.push_back("-p" + options.password);
    arguments.push_back(options.encrypt_headers ? "-mhe=on" : "-mhe=off");
  }
  if (options.full_paths) arguments.push_back("-spf");
  arguments.push_back("--");
  arguments.push_back(std::filesystem::absolute(archive).string());
  arguments.insert(arguments.end(), members.begin(), members.end());
  const int status = RunProgram(arguments, source_folder);
  if (status != 0) {
    throw std::runtime_error("7z a " + archive.string() + " failed with status " +
                             std::to_string(status));
  }
}

}  // namespace vantrel::testing
