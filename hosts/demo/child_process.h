// A child program joined to us by two pipes: we write lines to its standard input and read lines
// from its standard output with a bounded wait. The child is always reaped: no zombie is left.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sixtyfour::demo {

class ChildProcessError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file that `name` stands for: `name` itself when it holds a '/', otherwise the first
// executable file of that name in the ':'-separated folders of `search_path`.
std::optional<std::filesystem::path> FindExecutable(std::string_view name, std::string_view search_path);

class ChildProcess {
 public:
  // Starts `program` with itself as argv[0] and no other arguments, with our environment, its
  // standard error shared with ours. Throws ChildProcessError when it cannot be started.
  explicit ChildProcess(const std::filesystem::path& program);
  // Closes its standard input, gives it a moment to end and then kills it; reaps it either way.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Writes `line` and a newline. Throws ChildProcessError when the child no longer reads.
  void WriteLine(std::string_view line);

  enum class ReadStatus { kLine, kClosed, kTimedOut };
  struct ReadResult {
    ReadStatus status = ReadStatus::kClosed;
    std::string line;  // without its newline; for kLine only
  };
  // The next line of output, waiting until `deadline` at most; with the deadline past, a line the
  // child has written is still taken. kClosed when the child closed its output (it ended). Throws
  // ChildProcessError for a line longer than 64 KiB.
  ReadResult ReadLine(std::chrono::steady_clock::time_point deadline);

  // Kills the child at once and reaps it; later writes fail and reads report kClosed.
  void Kill();

 private:
  // Waits up to `grace` for the child to end, then kills it; reaps it either way.
  void Reap(std::chrono::milliseconds grace);

  pid_t pid_ = -1;  // -1 once reaped
  int input_fd_ = -1;   // the child's standard input, our end
  int output_fd_ = -1;  // the child's standard output, our end
  std::string pending_;  // output read but not yet returned as lines
};

}  // namespace sixtyfour::demo
