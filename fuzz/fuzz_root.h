// The data root of one fuzzing process: a temporary folder with the generated data files, into
// which a harness writes its input as the file a service opens.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace sixtyfour::fuzz {

class FuzzRoot {
 public:
  // Generates the data files into a fresh folder named after `harness`, removed again when the
  // root is destroyed. Throws std::runtime_error when they cannot be written.
  explicit FuzzRoot(std::string_view harness);
  FuzzRoot(const FuzzRoot&) = delete;
  FuzzRoot& operator=(const FuzzRoot&) = delete;
  ~FuzzRoot();

  const std::filesystem::path& path() const { return path_; }
  // Replaces the file at `relative` (folders separated by '/') with `bytes`.
  void Write(const std::filesystem::path& relative, std::span<const std::uint8_t> bytes) const;

 private:
  std::filesystem::path path_;
};

}  // namespace sixtyfour::fuzz
