#include "fuzz/fuzz_root.h"

#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "assets/generate.h"

namespace sixtyfour::fuzz {

FuzzRoot::FuzzRoot(std::string_view harness)
    : path_(std::filesystem::temp_directory_path() /
            ("sixtyfour-fuzz-" + std::string(harness) + "-" + std::to_string(getpid()))) {
  std::filesystem::remove_all(path_);
  assets::GenerateDataFiles({.out = path_}, nullptr);
}

FuzzRoot::~FuzzRoot() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void FuzzRoot::Write(const std::filesystem::path& relative, std::span<const std::uint8_t> bytes) const {
  std::ofstream out(path_ / relative, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + (path_ / relative).string());
}

}  // namespace sixtyfour::fuzz
