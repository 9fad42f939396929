/*
 * Starts the built program in a child process, collects its standard output and stops it at a
 * deadline. RunProgram prepares the argument and environment arrays before it forks, then
 * alternates between poll and read on a pipe until end of file or time-out, and finally reaps the
 * child for its exit status.
 */
#include "common/program_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

extern char** environ;

namespace vantrel::testing {
namespace {

std::vector<std::string> ChildEnvironment(
    const std::map<std::string, std::optional<std::string>>& overrides) {
  std::map<std::string, std::string> variables;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    const size_t equals = text.find('=');
    if (equals != std::string::npos) variables[text.substr(0, equals)] = text.substr(equals + 1);
  }
  // Applied after the copy so that overrides win: with A=1 inherited, an override "2" gives A=2,
  // and one without a value leaves no A.
  for (const auto& [name, value] : overrides) {
    if (value) {
      variables[name] = *value;
    } else {
      variables.erase(name);
    }
  }
  std::vector<std::string> result;
  for (const auto& [name, value] : variables) result.push_back(name + "=" + value);
  return result;
}

// The pointers aim into `texts`, which must outlive them and stay unchanged until execve. The null
// at the end marks where the array stops.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

ProgramResult RunProgram(const std::vector<std::string>& arguments,
                         const std::map<std::string, std::optional<std::string>>& environment,
                         std::chrono::milliseconds time_out) {
  std::vector<std::string> argv_texts = {VANTREL_PROGRAM_PATH};
  argv_texts.insert(argv_texts.end(), arguments.begin(), arguments.end());
  std::vector<std::string> env_texts = ChildEnvironment(environment);
  std::vector<char*> argv = Pointers(argv_texts);
  std::vector<char*> envp = Pointers(env_texts);

  int pipe_fds[2];
  // Both pipe ends close themselves at execve; the copy dup2 makes on standard output does not
  // carry that flag and stays open.
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipe_fds[1], STDOUT_FILENO);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  // While the parent held its own write end, read would never report end of file.
  close(pipe_fds[1]);

  ProgramResult result;
  const auto deadline = std::chrono::steady_clock::now() + time_out;
  char buffer[4096];
  while (true) {
    // Worked out anew on each pass, so steady output cannot extend the limit: 12 s into a 30 s
    // limit, poll waits at most 18 s.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      result.timed_out = true;
      kill(pid, SIGKILL);
      break;
    }
    pollfd poll_fd{pipe_fds[0], POLLIN, 0};
    if (poll(&poll_fd, 1, static_cast<int>(left.count())) <= 0) continue;
    const ssize_t count = read(pipe_fds[0], buffer, sizeof buffer);
    if (count <= 0) break;
    result.output.append(buffer, static_cast<size_t>(count));
  }
  close(pipe_fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!result.timed_out && WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
  return result;
}

}  // namespace vantrel::testing
