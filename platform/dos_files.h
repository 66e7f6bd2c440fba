// DOS files under one root folder of the real file system. Names are DOS names: `\` between
// folders, letters matched without regard to case, trailing spaces of a name ignored. No name can
// reach outside the root: drive letters, absolute paths, `.` and `..` and forward slashes are
// refused as "file not found", and a name is opened step by step from a descriptor of the root
// without following a symbolic link at any step, so what opens is what was matched. Only regular
// files open. A hard link is a regular file of the folder it is in, wherever its data lives.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <variant>

namespace sixtyfour {

enum class DosError : std::uint16_t {
  kInvalidFunction = 0x01,
  kFileNotFound = 0x02,
  kPathNotFound = 0x03,
  kTooManyOpenFiles = 0x04,
  kAccessDenied = 0x05,
  kInvalidHandle = 0x06,
  kNotEnoughMemory = 0x08,
  kInvalidMemoryBlock = 0x09,
  kInvalidFormat = 0x0B,
  kInvalidAccess = 0x0C,
};

template <typename T>
using DosResult = std::variant<T, DosError>;

class DosFiles {
 public:
  // Handles 0..4 belong to the standard devices; files get 5 upwards.
  static constexpr std::uint16_t kFirstHandle = 5;
  static constexpr std::uint16_t kHandles = 20;

  explicit DosFiles(std::filesystem::path root);
  DosFiles(const DosFiles&) = delete;
  DosFiles& operator=(const DosFiles&) = delete;
  ~DosFiles();

  // Access mode 0 (read), 1 (write) or 2 (read/write). A file opened for writing must be one the
  // host could write (a write permission bit set, on a writable file system; otherwise "access
  // denied"), but the simulated PC never writes a file: there is no write call.
  DosResult<std::uint16_t> Open(std::string_view dos_name, std::uint8_t access);
  DosResult<std::uint16_t> Read(std::uint16_t handle, std::span<std::uint8_t> into);
  // Moves the file position to `offset` from the start (origin 0), the position (1) or the end (2);
  // returns the new position. A position before the start is refused.
  DosResult<std::uint32_t> Seek(std::uint16_t handle, std::int32_t offset, std::uint8_t origin);
  DosResult<std::monostate> Close(std::uint16_t handle);

  std::size_t OpenCount() const;

 private:
  static constexpr int kClosed = -1;

  int* Slot(std::uint16_t handle);

  std::filesystem::path root_;
  std::array<int, kHandles - kFirstHandle> open_;  // descriptors of the real files, or kClosed
};

}  // namespace sixtyfour
