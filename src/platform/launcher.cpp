#include "platform/launcher.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

namespace vantrel {
namespace {

std::vector<std::string> SplitAtBlanks(const std::string& text) {
  std::vector<std::string> words;
  size_t start = 0;
  while ((start = text.find_first_not_of(' ', start)) != std::string::npos) {
    const size_t end = text.find(' ', start);
    words.push_back(text.substr(start, end - start));
    start = end;
  }
  return words;
}

// Runs in the forked grandchild, so it keeps to async-signal-safe calls: the
// program is multi-threaded and nothing may allocate or take a lock here.
// `started_fd` is the write end of a close-on-exec pipe: it closes when the
// program has been started (or could not be), which the parent waits for.
[[noreturn]] void ExecInGrandchild(const char* path, char* const* argv, const char* working_dir, int max_fd,
                                   int started_fd) {
  // The started program must not inherit our signal set-up, our descriptors
  // (database and network connections) or our session.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  for (int sig = 1; sig < NSIG; ++sig) sigaction(sig, &default_action, nullptr);
  constexpr int kStartedFd = 3;
  if (started_fd != kStartedFd) dup2(started_fd, kStartedFd);
  fcntl(kStartedFd, F_SETFD, FD_CLOEXEC);
  if (close_range(kStartedFd + 1, ~0U, 0) != 0) {  // kernels before 5.9
    for (int fd = kStartedFd + 1; fd < max_fd; ++fd) close(fd);
  }
  setsid();
  if (chdir(working_dir) == 0) execv(path, argv);
  _exit(127);
}

}  // namespace

void LaunchProgram(const std::string& executable, const std::string& parameters, const std::string& working_dir) {
  // Everything the children need is built before the fork.
  std::error_code error;
  const std::string path = std::filesystem::absolute(executable, error).string();
  if (error) return;
  std::vector<std::string> words = SplitAtBlanks(parameters);
  words.insert(words.begin(), path);
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const std::string folder = working_dir.empty() ? "." : working_dir;
  const long open_max = sysconf(_SC_OPEN_MAX);
  const int max_fd = open_max > 0 && open_max < 65536 ? static_cast<int>(open_max) : 65536;

  int started[2];
  if (pipe2(started, O_CLOEXEC) != 0) return;

  // Fork twice: the intermediate child exits at once and is reaped here, and
  // the grandchild, now an orphan, is reaped by the system.
  const pid_t child = fork();
  if (child == 0) {
    if (fork() == 0) ExecInGrandchild(path.c_str(), argv.data(), folder.c_str(), max_fd, started[1]);
    _exit(0);
  }
  close(started[1]);
  if (child > 0) {
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    // Wait until the program has started, not until it ends: two programs
    // launched one after the other then start in that order, so the server's
    // "quit" always comes before the "start min" of a run that failed early.
    char byte;
    while (read(started[0], &byte, 1) < 0 && errno == EINTR) {
    }
  }
  close(started[0]);
}

}  // namespace vantrel
