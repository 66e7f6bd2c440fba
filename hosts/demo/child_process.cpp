// A child program on two pipes, started with posix_spawn and always reaped.
#include "hosts/demo/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <system_error>
#include <thread>

// Starts a program with posix_spawn, its standard input and output joined to two pipes, and talks
// to it in lines. WriteLine sends a whole line; ReadLine collects bytes in pending_ and hands them
// out a line at a time, so one read may serve several calls. A descriptor or pid of -1 marks that
// part as finished, which lets closing and reaping be repeated. Kill and the destructor both end
// in Reap, which collects the child's exit status.
extern char** environ;

namespace sixtyfour::demo {
namespace {

constexpr std::size_t kMaxLineBytes = 64 * 1024;
constexpr std::chrono::milliseconds kExitGrace{1000};

std::string ErrorText(int error) { return std::system_category().message(error); }

void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

}  // namespace

std::optional<std::filesystem::path> FindExecutable(std::string_view name, std::string_view search_path) {
  auto executable = [](const std::filesystem::path& file) {
    // The error_code overload keeps a missing file from throwing; the regular-file test matters
    // because X_OK also holds for folders.
    std::error_code error;
    return std::filesystem::is_regular_file(file, error) && access(file.c_str(), X_OK) == 0;
  };
  if (name.empty()) return std::nullopt;
  if (name.find('/') != std::string_view::npos) {
    std::filesystem::path file(name);
    return executable(file) ? std::optional(file) : std::nullopt;
  }
  while (!search_path.empty()) {
    // With no ':' left, npos is cut to the length: "/usr/bin:/bin" gives colon 8, then 4, and the
    // second pass empties search_path and ends the loop.
    const std::size_t colon = std::min(search_path.find(':'), search_path.size());
    const std::string_view folder = search_path.substr(0, colon);
    search_path.remove_prefix(std::min(colon + 1, search_path.size()));
    if (folder.empty()) continue;  // an empty entry would mean the working folder: not searched
    std::filesystem::path file = std::filesystem::path(folder) / name;
    if (executable(file)) return file;
  }
  return std::nullopt;
}

ChildProcess::ChildProcess(const std::filesystem::path& program) {
  int input[2];
  int output[2];
  // Close-on-exec keeps our pipe ends out of the child; a child holding its own input's write end
  // would never see end of input. The dup2 copies below lose the flag and survive.
  if (pipe2(input, O_CLOEXEC) != 0) throw ChildProcessError("cannot make a pipe: " + ErrorText(errno));
  if (pipe2(output, O_CLOEXEC) != 0) {
    // Saved first, as close may overwrite errno.
    const int error = errno;
    close(input[0]);
    close(input[1]);
    throw ChildProcessError("cannot make a pipe: " + ErrorText(error));
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  std::string argv0 = program.string();
  char* argv[] = {argv0.data(), nullptr};
  pid_t pid = -1;
  const int error = posix_spawn(&pid, argv0.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The child has its own copies. Were output[1] left open here, reading would never report end of
  // file after the child ends.
  close(input[0]);
  close(output[1]);
  if (error != 0) {
    // The destructor does not run when a constructor throws, so our ends are closed by hand.
    close(input[1]);
    close(output[0]);
    throw ChildProcessError("cannot start " + argv0 + ": " + ErrorText(error));
  }
  pid_ = pid;
  input_fd_ = input[1];
  output_fd_ = output[0];
}

ChildProcess::~ChildProcess() {
  // End of input is the child's cue to finish; its output stays open through the grace period so
  // that last writes don't fail.
  CloseFd(input_fd_);
  Reap(kExitGrace);
  CloseFd(output_fd_);
}

void ChildProcess::WriteLine(std::string_view line) {
  if (input_fd_ < 0) throw ChildProcessError("the program's input is closed");
  std::string data(line);
  data += '\n';
  // A write to a program that has ended raises SIGPIPE, which would end us too: hold it back for
  // this thread while writing and take it off again if the write raised it.
  sigset_t pipe_signal;
  sigset_t old_mask;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &old_mask);
  sigset_t pending;
  sigpending(&pending);
  // A SIGPIPE pending before our write is not ours to take off.
  const bool already_pending = sigismember(&pending, SIGPIPE) == 1;
  int error = 0;
  for (std::size_t done = 0; done < data.size();) {
    const ssize_t written = write(input_fd_, data.data() + done, data.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    done += static_cast<std::size_t>(written);
  }
  if (error == EPIPE && !already_pending) {
    const timespec no_wait{};
    while (sigtimedwait(&pipe_signal, nullptr, &no_wait) < 0 && errno == EINTR) {
    }
  }
  // Only after the signal is taken off: unblocking earlier would deliver it.
  pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
  if (error == EPIPE) throw ChildProcessError("the program has ended");
  if (error != 0) throw ChildProcessError("cannot write to the program: " + ErrorText(error));
}

ChildProcess::ReadResult ChildProcess::ReadLine(std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    const std::size_t newline = pending_.find('\n');
    // Once output is closed, an unfinished last line still counts: "a\r\nb" gives "a", then "b",
    // then kClosed.
    if (newline != std::string::npos || (output_fd_ < 0 && !pending_.empty())) {
      std::string line = pending_.substr(0, newline);
      pending_.erase(0, newline == std::string::npos ? pending_.size() : newline + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return {ReadStatus::kLine, std::move(line)};
    }
    if (pending_.size() > kMaxLineBytes) throw ChildProcessError("the program wrote a line longer than 64 KiB");
    if (output_fd_ < 0) return {ReadStatus::kClosed, {}};
    // What the program wrote before the deadline is read even when we look only after it (the
    // host was busy elsewhere): a past deadline is a look without waiting.
    const auto now = std::chrono::steady_clock::now();
    // Rounded up, since 0.4 ms cut to 0 would make poll spin until the deadline.
    const auto wait = now >= deadline ? 0 : std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
    pollfd ready{.fd = output_fd_, .events = POLLIN, .revents = 0};
    const int polled = poll(&ready, 1, static_cast<int>(std::min<decltype(wait)>(wait, INT_MAX)));
    if (polled < 0 && errno != EINTR) throw ChildProcessError("cannot wait for the program: " + ErrorText(errno));
    if (polled == 0 && std::chrono::steady_clock::now() >= deadline) return {ReadStatus::kTimedOut, {}};
    if (polled <= 0) continue;
    char buffer[4096];
    const ssize_t got = read(output_fd_, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      throw ChildProcessError("cannot read from the program: " + ErrorText(errno));
    }
    // End of file: looping again returns what pending_ still holds before kClosed.
    if (got == 0) {
      CloseFd(output_fd_);
      continue;
    }
    pending_.append(buffer, static_cast<std::size_t>(got));
  }
}

void ChildProcess::Kill() {
  // The guard matters: kill with pid -1 would signal every process we may signal.
  if (pid_ > 0) kill(pid_, SIGKILL);
  Reap(std::chrono::milliseconds{0});
}

void ChildProcess::Reap(std::chrono::milliseconds grace) {
  if (pid_ <= 0) return;
  const auto deadline = std::chrono::steady_clock::now() + grace;
  for (;;) {
    const pid_t done = waitpid(pid_, nullptr, WNOHANG);
    if (done == pid_ || (done < 0 && errno != EINTR)) break;
    if (std::chrono::steady_clock::now() >= deadline) {
      // The pid cannot have passed to another process, because the child is not yet reaped.
      kill(pid_, SIGKILL);
      while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
      }
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds{5});
  }
  pid_ = -1;
}

}  // namespace sixtyfour::demo
