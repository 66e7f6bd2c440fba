// Golden screens as files: 320 x 200 bytes (colour indexes or pick ids) kept exactly as the indexes
// of a palette PNG, whose palette shows indexes 0..15 in the adapters' 16 colours and the rest as
// greys, so a golden file is also a picture a person can look at.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace sixtyfour::golden {

inline constexpr int kWidth = 320;
inline constexpr int kHeight = 200;

// Writes `bytes` (kWidth x kHeight) as a palette PNG; throws std::runtime_error on failure.
void WriteIndexedPng(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// The bytes of a file WriteIndexedPng wrote, or nothing when it is missing or not such a file.
std::optional<std::vector<std::uint8_t>> ReadIndexedPng(const std::filesystem::path& path);

// A picture of where `actual` differs from `expected`: differing pixels red, the others a dim
// grey copy of the expected picture.
void WriteDifferencePng(const std::filesystem::path& path, std::span<const std::uint8_t> expected,
                        std::span<const std::uint8_t> actual);

}  // namespace sixtyfour::golden
