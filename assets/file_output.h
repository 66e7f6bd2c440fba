// Writing a file whole or not at all.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace sixtyfour::assets {

// Writes `bytes` to a temporary name beside `path` and renames it over `path`, so a reader
// never sees a file half written. Throws std::runtime_error naming the file on failure.
void WriteFileWhole(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace sixtyfour::assets
