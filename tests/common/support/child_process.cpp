/*
 * Runs a command until it ends or times out and returns its exit status and combined output.
 * RunChild builds the argument and environment arrays before the fork, sends the child's output to
 * a file in a scratch folder, checks for its end with waitpid and reads the file afterwards.
 */
#include "common/support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string_view>
#include <thread>

#include "common/support/temp_folder.h"

namespace vantrel::testing {
namespace {

std::string_view NameOf(std::string_view entry) { return entry.substr(0, entry.find('=')); }

std::vector<std::string> MergedEnvironment(const std::vector<std::string>& additions) {
  std::vector<std::string> merged;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    bool replaced = false;
    // Whole names are compared, up to the "=": the addition LC_ALL=C replaces LC_ALL=x but leaves
    // LC_ALLX=1 alone.
    for (const auto& addition : additions) replaced = replaced || NameOf(addition) == NameOf(*variable);
    if (!replaced) merged.emplace_back(*variable);
  }
  merged.insert(merged.end(), additions.begin(), additions.end());
  return merged;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (auto& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

ChildResult RunChild(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                     const std::vector<std::string>& environment, std::chrono::milliseconds timeout) {
  TempFolder scratch;
  const std::string output_file = (scratch / "output").string();
  std::vector<std::string> argument_texts = arguments;
  std::vector<std::string> environment_texts = MergedEnvironment(environment);
  const std::vector<char*> argv = Pointers(argument_texts);
  const std::vector<char*> envp = Pointers(environment_texts);

  ChildResult result;
  const pid_t child = fork();
  if (child < 0) return result;
  if (child == 0) {
    const int out = open(output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(out, STDOUT_FILENO);
    // Both descriptors share one open file and so one write position; opening the file twice would
    // let the streams overwrite each other.
    dup2(out, STDERR_FILENO);
    // Changes the folder of the child alone; the parent's working directory stays as it was.
    if (chdir(folder.c_str()) != 0) _exit(126);
    execvpe(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  int status = 0;
  pid_t waited = 0;
  // waitpid answers 0 while the child runs, so after the loop `waited` is 0 at the deadline, the
  // child's id when it ended, or -1 on an error.
  while ((waited = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (waited == 0) {
    kill(child, SIGKILL);
    // Reaps the killed child so that no zombie remains. `waited` is still 0, which keeps
    // result.status at -1.
    waitpid(child, &status, 0);
    result.timed_out = true;
  }
  if (waited == child && WIFEXITED(status)) result.status = WEXITSTATUS(status);
  try {
    result.output = ReadFileBytes(output_file);
  } catch (const std::exception&) {
    // The child never got as far as opening it.
  }
  return result;
}

}  // namespace vantrel::testing
