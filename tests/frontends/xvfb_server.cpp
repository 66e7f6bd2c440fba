/*
 * Spawns an Xvfb child process, reads the display number it reports through a pipe, and points
 * DISPLAY at it. The constructor does the whole start-up and ends with pid_ above zero only if a
 * number arrived. The destructor and NoDisplayReason both go by that, so a failed start leaves
 * nothing to stop.
 */
#include "xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace sixtyfour::window_testing {

namespace {

// Limits the wait for one byte, not for the whole start: ReadDisplayNumber polls anew before each
// character.
constexpr int kStartTimeoutMs = 10'000;

// The display number Xvfb writes to the pipe once it accepts connections.
std::optional<std::string> ReadDisplayNumber(int fd) {
  std::string number;
  pollfd waiting{fd, POLLIN, 0};
  while (::poll(&waiting, 1, kStartTimeoutMs) > 0) {
    char c = 0;
    if (::read(fd, &c, 1) != 1) break;
    if (c == '\n') return number.empty() ? std::nullopt : std::optional(number);
    number.push_back(c);
  }
  return std::nullopt;
}

}  // namespace

XvfbServer::XvfbServer() {
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return;
  ::fcntl(pipe_fds[0], F_SETFD, FD_CLOEXEC);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // The write end has no close-on-exec flag, so the child inherits it under this same number.
  const std::string fd_text = std::to_string(pipe_fds[1]);
  std::vector<std::string> args = {"Xvfb", "-displayfd", fd_text, "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                                   "-terminate"};
  std::vector<char*> argv;
  // These pointers reach into the strings of args, which must stay unchanged until the spawn.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = ::posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_fds[1]);
  if (spawned == 0) {
    pid_ = pid;
    // Our copy of the write end is closed by now, so an Xvfb that exits early shows up as end of
    // file instead of a timeout.
    const std::optional<std::string> number = ReadDisplayNumber(pipe_fds[0]);
    if (number) {
      ::setenv("DISPLAY", (":" + *number).c_str(), 1);
    } else {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
  }
  ::close(pipe_fds[0]);
}

XvfbServer::~XvfbServer() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  ::waitpid(pid_, nullptr, 0);
}

std::optional<std::string> NoDisplayReason(const XvfbServer& server) {
  if (server.running()) return std::nullopt;
  const char* display = std::getenv("DISPLAY");
  if (display && *display) return std::nullopt;
  return "no DISPLAY, and no Xvfb to start one (Debian package xvfb)";
}

}  // namespace sixtyfour::window_testing
