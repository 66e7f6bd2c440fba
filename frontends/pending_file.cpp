// Files written whole or not at all, through a temporary file renamed into place.
#include "frontends/pending_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>

namespace sixtyfour {

namespace {

// The constructor claims a temporary name and opens a stream on it, Write fills the stream, and
// Commit closes it and renames. The destructor goes by file_ and committed_ to undo what is left.
// Commit gives up the stream even when it throws, so no Write or second Commit may follow.
std::string ErrnoText(int error) { return std::generic_category().message(error); }

}  // namespace

void FailToWrite(const std::filesystem::path& path, const std::string& reason) {
  throw std::runtime_error(fmt::format("cannot write {}: {}", path.string(), reason));
}

PendingFile::PendingFile(std::filesystem::path target) : target_(std::move(target)) {
  // Exclusive creation under names of our own, so that two writers never share a temporary.
  for (int attempt = 0; attempt < kAttempts && !file_; ++attempt) {
    // In the target's own folder, so the rename stays within one directory. For out/a.txt in
    // process 42 the first try is out/.a.txt.42.0.tmp.
    temporary_ = target_.parent_path() /
                 fmt::format(".{}.{}.{}.tmp", target_.filename().string(), ::getpid(), attempt);
    const int fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      FailToWrite(target_, ErrnoText(errno));
    }
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
      // Saved before close can change errno. No destructor runs after a throwing constructor, so
      // the cleanup happens here.
      const int error = errno;
      ::close(fd);
      std::error_code ignored;
      std::filesystem::remove(temporary_, ignored);
      FailToWrite(target_, ErrnoText(error));
    }
  }
  if (!file_) FailToWrite(target_, "no free name for a temporary file");
}

PendingFile::~PendingFile() {
  if (file_) std::fclose(file_);
  if (!committed_) {
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
  }
}

void PendingFile::Write(const void* bytes, std::size_t size) {
  // The stream buffers, so a full disk may only show in Commit.
  if (size != 0 && std::fwrite(bytes, 1, size, file_) != size) FailToWrite(target_, ErrnoText(errno));
}

void PendingFile::Commit() {
  // ferror also remembers failed writes made through get().
  const bool write_failed = std::ferror(file_) != 0 || std::fflush(file_) != 0;
  const int write_error = errno;
  const bool close_failed = std::fclose(file_) != 0;
  const int close_error = errno;
  // Cleared before any throw, or the destructor would close the stream twice.
  file_ = nullptr;
  if (write_failed) FailToWrite(target_, ErrnoText(write_error));
  if (close_failed) FailToWrite(target_, ErrnoText(close_error));
  std::error_code error;
  std::filesystem::rename(temporary_, target_, error);
  if (error) FailToWrite(target_, error.message());
  committed_ = true;
}

}  // namespace sixtyfour
