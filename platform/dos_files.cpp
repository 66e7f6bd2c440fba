#include "platform/dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sixtyfour {

namespace {

// A descriptor of the real file system, closed when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }

  explicit operator bool() const { return fd_ >= 0; }
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

bool IsValidComponent(std::string_view part) {
  if (part.empty() || part == "." || part == "..") return false;
  constexpr std::string_view kForbidden = "\"*+,/:;<=>?[]|";
  return std::none_of(part.begin(), part.end(), [&](char c) {
    return static_cast<unsigned char>(c) < 0x20 || kForbidden.find(c) != std::string_view::npos;
  });
}

// The components of a relative DOS name, trailing spaces dropped; nothing when it is not one.
std::optional<std::vector<std::string>> SplitName(std::string_view name) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t end = name.find('\\', start);
    std::string_view part = name.substr(start, end == std::string_view::npos ? end : end - start);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    if (!IsValidComponent(part)) return std::nullopt;
    parts.emplace_back(part);
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// The name in the open folder that equals `part` without regard to case; the first in byte order
// when the real file system holds several, so that the choice never depends on directory order.
std::optional<std::string> FindEntry(const Descriptor& folder, std::string_view part) {
  // The listing reads through a descriptor of its own, which closedir closes.
  DIR* listing = ::fdopendir(::dup(folder.get()));
  if (!listing) return std::nullopt;
  ::rewinddir(listing);
  std::optional<std::string> found;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (EqualIgnoringCase(name, part) && (!found || name < *found)) found = std::string(name);
  }
  ::closedir(listing);
  return found;
}

DosError OpenError(int error) {
  switch (error) {
    case EMFILE:
    case ENFILE: return DosError::kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return DosError::kAccessDenied;
    default: return DosError::kFileNotFound;  // gone, a link, a folder, a device without a driver
  }
}

}  // namespace

DosFiles::DosFiles(std::filesystem::path root) : root_(std::move(root)) { open_.fill(kClosed); }

DosFiles::~DosFiles() {
  for (int fd : open_) {
    if (fd != kClosed) ::close(fd);
  }
}

DosResult<std::uint16_t> DosFiles::Open(std::string_view dos_name, std::uint8_t access) {
  if ((access & 0x07) > 2) return DosError::kInvalidAccess;
  const bool for_writing = (access & 0x07) != 0;
  auto parts = SplitName(dos_name);
  if (!parts) return DosError::kFileNotFound;
  auto free_slot = std::find(open_.begin(), open_.end(), kClosed);
  if (free_slot == open_.end()) return DosError::kTooManyOpenFiles;

  // Each step opens the entry just matched, relative to the folder before it and refusing a link,
  // so no change to the tree between the match and the open can lead out of the root.
  Descriptor folder(::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  for (std::size_t i = 0; i + 1 < parts->size(); ++i) {
    auto name = folder ? FindEntry(folder, (*parts)[i]) : std::nullopt;
    if (!name) return DosError::kPathNotFound;
    Descriptor next(::openat(folder.get(), name->c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!next) return DosError::kPathNotFound;
    folder = std::move(next);
  }
  auto name = folder ? FindEntry(folder, parts->back()) : std::nullopt;
  if (!name) return DosError::kFileNotFound;
  // Opened for writing only so that the kernel checks that the host may write the file (read-only
  // file system, permissions); nothing is ever written through the descriptor. O_NONBLOCK keeps a
  // FIFO from holding the open until a writer comes.
  const int mode = (for_writing ? O_RDWR : O_RDONLY) | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  Descriptor file(::openat(folder.get(), name->c_str(), mode));
  if (!file) return OpenError(errno);
  struct stat status {};
  if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return DosError::kFileNotFound;
  // Root may write any file; a file that no one is allowed to write stays unwritable for it too.
  if (for_writing && (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return DosError::kAccessDenied;
  *free_slot = file.release();
  return static_cast<std::uint16_t>(kFirstHandle + (free_slot - open_.begin()));
}

int* DosFiles::Slot(std::uint16_t handle) {
  if (handle < kFirstHandle || handle >= kHandles) return nullptr;
  int& slot = open_[handle - kFirstHandle];
  return slot != kClosed ? &slot : nullptr;
}

DosResult<std::uint16_t> DosFiles::Read(std::uint16_t handle, std::span<std::uint8_t> into) {
  int* fd = Slot(handle);
  if (!fd) return DosError::kInvalidHandle;
  std::size_t got = 0;
  while (got < into.size()) {
    const ssize_t n = ::read(*fd, into.data() + got, into.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return DosError::kAccessDenied;
    if (n == 0) break;  // the end of the file: the next read returns 0 bytes
    got += static_cast<std::size_t>(n);
  }
  return static_cast<std::uint16_t>(got);
}

DosResult<std::uint32_t> DosFiles::Seek(std::uint16_t handle, std::int32_t offset, std::uint8_t origin) {
  int* fd = Slot(handle);
  if (!fd) return DosError::kInvalidHandle;
  if (origin > 2) return DosError::kInvalidFunction;
  const int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : SEEK_END;
  const off_t at = ::lseek(*fd, offset, whence);
  if (at < 0 || at > 0xFFFFFFFF) return DosError::kAccessDenied;
  return static_cast<std::uint32_t>(at);
}

DosResult<std::monostate> DosFiles::Close(std::uint16_t handle) {
  int* fd = Slot(handle);
  if (!fd) return DosError::kInvalidHandle;
  ::close(*fd);
  *fd = kClosed;
  return std::monostate{};
}

std::size_t DosFiles::OpenCount() const {
  return static_cast<std::size_t>(std::count_if(open_.begin(), open_.end(), [](int fd) { return fd != kClosed; }));
}

}  // namespace sixtyfour
