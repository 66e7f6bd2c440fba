// Files written whole or not at all, without replacing what is not a regular file.
#include "files/pending_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>

namespace sixtyfour {

namespace {

constexpr int kAttempts = 100;

std::string ErrnoText(int error) { return std::generic_category().message(error); }

// The standard output or error of this process when `led` is the same file, or -1.
int OwnStream(const struct stat& led) {
  for (int fd : {STDOUT_FILENO, STDERR_FILENO}) {
    struct stat own {};
    if (::fstat(fd, &own) == 0 && own.st_dev == led.st_dev && own.st_ino == led.st_ino) return fd;
  }
  return -1;
}

// A part of a temporary file's name that no one can guess in advance.
std::string UnguessableName() {
  std::random_device device;
  const std::uint64_t bits = (std::uint64_t{device()} << 32) ^ device();
  return fmt::format("{:012x}", bits & 0xFFFF'FFFF'FFFF);
}

}  // namespace

void FailToWrite(const std::filesystem::path& path, const std::string& reason) {
  throw std::runtime_error(fmt::format("cannot write {}: {}", path.string(), reason));
}

PendingFile::PendingFile(std::filesystem::path target, std::filesystem::path shown, Accept accept)
    : target_(std::move(target)), shown_(shown.empty() ? target_ : std::move(shown)), final_(target_) {
  struct stat named {};
  if (::lstat(target_.c_str(), &named) != 0) {
    if (errno != ENOENT) FailToWrite(shown_, ErrnoText(errno));
    OpenTemporary(std::nullopt);
    return;
  }
  if (S_ISREG(named.st_mode)) {
    RefuseUnwritable();
    OpenTemporary(named.st_mode & 0777);
    return;
  }
  if (S_ISDIR(named.st_mode)) FailToWrite(shown_, ErrnoText(EISDIR));
  if (S_ISLNK(named.st_mode)) {
    struct stat led {};
    if (::stat(target_.c_str(), &led) != 0) {
      FailToWrite(shown_, errno == ENOENT ? "it is a link to nothing" : "it is a link that cannot be followed: " + ErrnoText(errno));
    }
    if (const int own = OwnStream(led); own >= 0 && accept == Accept::kAnything) {
      // /dev/stdout and its kin: on with the stream where it stands, not from its start.
      OpenDirectly(::fcntl(own, F_DUPFD_CLOEXEC, 0));
      return;
    }
    if (!S_ISREG(led.st_mode)) FailToWrite(shown_, "it is a link to something that is not a regular file");
    RefuseUnwritable();
    std::error_code error;
    final_ = std::filesystem::canonical(target_, error);
    if (error) FailToWrite(shown_, error.message());
    OpenTemporary(led.st_mode & 0777);
    return;
  }
  if (accept == Accept::kRegularFileOnly) FailToWrite(shown_, "it is not a regular file");
  // A FIFO, a device or a terminal takes the bytes as they come; waiting for a FIFO's reader is
  // what writing into one means.
  const int fd = ::open(target_.c_str(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) FailToWrite(shown_, ErrnoText(errno));
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || S_ISREG(opened.st_mode) || S_ISDIR(opened.st_mode)) {
    ::close(fd);
    FailToWrite(shown_, "it changed while it was being opened");
  }
  OpenDirectly(fd);
}

void PendingFile::RefuseUnwritable() {
  // By this process's effective ids, as opening the file for writing would judge it.
  if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) FailToWrite(shown_, ErrnoText(errno));
}

void PendingFile::OpenTemporary(std::optional<unsigned> kept_mode) {
  const std::filesystem::path folder = final_.has_parent_path() ? final_.parent_path() : ".";
  // A fresh name each time, created exclusively and never through a link, so that no file another
  // writer or anyone else placed under it can be written into.
  int fd = -1;
  for (int attempt = 0; attempt < kAttempts && fd < 0; ++attempt) {
    temporary_ = folder / fmt::format(".{}.{}.part", final_.filename().string(), UnguessableName());
    fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) {
      const int error = errno;
      temporary_.clear();
      FailToWrite(shown_, ErrnoText(error));
    }
  }
  if (fd < 0) {
    temporary_.clear();
    FailToWrite(shown_, "no free name for a temporary file");
  }
  if (kept_mode) ::fchmod(fd, *kept_mode);  // best effort: the bytes matter more than the mode
  OpenDirectly(fd);
}

void PendingFile::OpenDirectly(int fd) {
  if (fd < 0) FailToWrite(shown_, ErrnoText(errno));
  file_ = ::fdopen(fd, "wb");
  if (!file_) {
    const int error = errno;
    ::close(fd);
    FailToWrite(shown_, ErrnoText(error));
  }
}

PendingFile::~PendingFile() {
  if (file_) std::fclose(file_);
  if (!committed_ && !temporary_.empty()) ::unlink(temporary_.c_str());
}

void PendingFile::Write(const void* bytes, std::size_t size) {
  if (size != 0 && std::fwrite(bytes, 1, size, file_) != size) FailToWrite(shown_, ErrnoText(errno));
}

void PendingFile::Commit() {
  const bool write_failed = std::ferror(file_) != 0 || std::fflush(file_) != 0;
  const int write_error = errno;
  const bool close_failed = std::fclose(file_) != 0;
  const int close_error = errno;
  file_ = nullptr;
  if (write_failed) FailToWrite(shown_, ErrnoText(write_error));
  if (close_failed) FailToWrite(shown_, ErrnoText(close_error));
  if (!temporary_.empty()) {
    // Whatever took the name meanwhile is replaced only if it is a regular file too.
    struct stat now {};
    if (::lstat(final_.c_str(), &now) == 0 && !S_ISREG(now.st_mode)) {
      FailToWrite(shown_, "it changed while it was being written");
    }
    if (::rename(temporary_.c_str(), final_.c_str()) != 0) FailToWrite(shown_, ErrnoText(errno));
  }
  committed_ = true;
}

void WriteFileWhole(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                    const std::filesystem::path& shown) {
  PendingFile file(path, shown);
  file.Write(bytes.data(), bytes.size());
  file.Commit();
}

}  // namespace sixtyfour
