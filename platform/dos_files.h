// DOS files under one root folder of the real file system. Names are DOS names: `\` between
// folders, letters matched without regard to case, trailing spaces of a name ignored. No name can
// reach outside the root: drive letters, absolute paths, `.` and `..`, forward slashes and links
// are refused as "file not found".
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string_view>
#include <variant>

namespace sixtyfour {

enum class DosError : std::uint16_t {
  kFileNotFound = 0x02,
  kPathNotFound = 0x03,
  kTooManyOpenFiles = 0x04,
  kAccessDenied = 0x05,
  kInvalidHandle = 0x06,
  kInvalidMemoryBlock = 0x09,
  kInvalidAccess = 0x0C,
};

template <typename T>
using DosResult = std::variant<T, DosError>;

class DosFiles {
 public:
  // Handles 0..4 belong to the standard devices; files get 5 upwards.
  static constexpr std::uint16_t kFirstHandle = 5;
  static constexpr std::uint16_t kHandles = 20;

  explicit DosFiles(std::filesystem::path root) : root_(std::move(root)) {}

  // The real file a DOS name names, or why there is none.
  DosResult<std::filesystem::path> Resolve(std::string_view dos_name) const;

  // Access mode 0 (read), 1 (write) or 2 (read/write); files are only ever read here.
  DosResult<std::uint16_t> Open(std::string_view dos_name, std::uint8_t access);
  DosResult<std::uint16_t> Read(std::uint16_t handle, std::span<std::uint8_t> into);
  DosResult<std::monostate> Close(std::uint16_t handle);

  std::size_t OpenCount() const;

 private:
  std::unique_ptr<std::ifstream>* Slot(std::uint16_t handle);

  std::filesystem::path root_;
  std::array<std::unique_ptr<std::ifstream>, kHandles - kFirstHandle> open_;
};

}  // namespace sixtyfour
