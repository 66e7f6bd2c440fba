// A file written whole or not at all: the bytes go to a temporary file beside the target, which is
// renamed over the target once complete.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace sixtyfour {

// Throws std::runtime_error reading "cannot write PATH: REASON".
[[noreturn]] void FailToWrite(const std::filesystem::path& path, const std::string& reason);

class PendingFile {
 public:
  // Creates the temporary file; throws (FailToWrite) when it cannot.
  explicit PendingFile(std::filesystem::path target);
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;
  // Without Commit, the temporary file is removed and the target stays as it was.
  ~PendingFile();

  std::FILE* get() const { return file_; }

  void Write(const void* bytes, std::size_t size);
  // Closes the temporary file and renames it over the target; throws when a write, the close or
  // the rename failed.
  void Commit();

 private:
  static constexpr int kAttempts = 100;

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  std::FILE* file_ = nullptr;
  bool committed_ = false;
};

}  // namespace sixtyfour
