// Named text files read through one descriptor, checked with fstat.
#include "files/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include <fmt/format.h>

namespace sixtyfour {

// ReadTextFile turns the empty result of ReadTextFileIfAny into an error; ReadTextFileIfAny opens
// and checks the file, then hands its descriptor to ReadAllFrom. That loop starts wherever the
// descriptor stands and leaves closing it to the caller. Refusals leave as TextFileError, with no
// path in the text.
std::string ReadAllFrom(int fd, std::size_t max_bytes) {
  std::string text;
  char chunk[65536];
  for (;;) {
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw TextFileError(std::generic_category().message(errno));
    if (got == 0) return text;
    // Checked before the append, so the text never outgrows the limit: with max_bytes 10 and 8
    // held, 2 more pass and 3 throw.
    if (text.size() + static_cast<std::size_t>(got) > max_bytes) {
      throw TextFileError(fmt::format("it is larger than {} bytes", max_bytes));
    }
    text.append(chunk, static_cast<std::size_t>(got));
  }
}

std::string ReadTextFile(const std::filesystem::path& path, std::size_t max_bytes) {
  std::optional<std::string> text = ReadTextFileIfAny(path, max_bytes);
  if (!text) throw TextFileError(std::generic_category().message(ENOENT));
  return std::move(*text);
}

std::optional<std::string> ReadTextFileIfAny(const std::filesystem::path& path, std::size_t max_bytes) {
  // Non-blocking, so that a FIFO cannot hold the open; it is refused below.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  // A failure other than ENOENT throws, so an unreadable file is not taken for a missing one.
  if (fd < 0 && errno == ENOENT) return std::nullopt;
  if (fd < 0) throw TextFileError(std::generic_category().message(errno));
  // Closes the descriptor on every return and throw below.
  struct Closer {
    int fd;
    ~Closer() { close(fd); }
  } closer{fd};
  struct stat status {};
  if (fstat(fd, &status) != 0) throw TextFileError(std::generic_category().message(errno));
  if (S_ISDIR(status.st_mode)) throw TextFileError("it is a folder");
  if (!S_ISREG(status.st_mode)) throw TextFileError("it is not a regular file");
  return ReadAllFrom(fd, max_bytes);
}

}  // namespace sixtyfour
