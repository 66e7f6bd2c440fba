// The sprite row operations go straight into plain bytes when a whole row lies in them: the same
// bytes, clock and ticks as the accesses one by one (which they take under a write watch).
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "platform/machine.h"
#include "tests/support/straight_paths.h"
#include "video/sprite_rows.h"

namespace sixtyfour {
namespace {

constexpr std::uint16_t kImages = 0x3000;

// Rows read, merged and ANDed and ORed in RAM, at a segment's end (offsets that wrap), in the
// CGA's memory and its mirror, in the EGA's planes; pick ids of either packing.
void RowMix(Cpu& cpu) {
  std::uint64_t carried = 0x0123456789ABCDEFu;
  for (int i = 0; i < 24; ++i) {
    const int bytes = 1 + i % 8;
    const auto offset = static_cast<std::uint16_t>(i * 37);
    const std::uint64_t image = ReadRow(cpu, FarPtr{kImages, offset}, bytes) ^ carried;
    const std::uint64_t mask = ReadRow(cpu, FarPtr{kImages, static_cast<std::uint16_t>(0xFFFC + i % 3)}, bytes) | (image & 0xF0F000FF0000FF00u);
    carried = carried * 31 + image;
    for (const std::uint16_t segment : {std::uint16_t{0x4000}, std::uint16_t{0xB800}, std::uint16_t{0xA000}}) {
      const auto at = static_cast<std::uint16_t>(segment == 0x4000 ? 0xFFFE - i % 4 + i * 0x100 * (i % 2) : 0x3FFC + i * 0x50 * (i % 2));
      MergeRow(cpu, FarPtr{segment, at}, mask, image, bytes);
      AndOrRow(cpu, FarPtr{segment, static_cast<std::uint16_t>(at + 0x200)}, mask, image, bytes);
    }
    WritePickIds(cpu, FarPtr{0x5000, static_cast<std::uint16_t>(i * 320)}, mask, 8 * bytes, kOneBitPixels, static_cast<std::uint8_t>(i));
    WritePickIds(cpu, FarPtr{0x5000, static_cast<std::uint16_t>(0xFFF0 + i)}, mask, 4 * bytes, kTwoBitPixels, static_cast<std::uint8_t>(i));
  }
}

std::vector<std::uint8_t> Bytes(Machine& machine) {
  std::vector<std::uint8_t> bytes;
  for (const std::uint16_t segment : {std::uint16_t{0x4000}, std::uint16_t{0x5000}, std::uint16_t{0xB800}}) {
    for (std::uint32_t i = 0; i < 0x10000; ++i) bytes.push_back(machine.memory().Read8(FarPtr{segment, 0} + int(i)));
  }
  for (int plane = 0; plane < 4; ++plane) {
    const std::span<const std::uint8_t> in_plane = machine.card().Plane(plane);
    bytes.insert(bytes.end(), in_plane.begin(), in_plane.begin() + std::min<std::size_t>(in_plane.size(), 0x400));
  }
  return bytes;
}

class SpriteRowsTest : public ::testing::TestWithParam<Adapter> {};

TEST_P(SpriteRowsTest, GiveWhatTheAccessesOneByOneGiveWhereverTheTickFalls) {
  testing::ExpectStraightPathsMatch(
      GetParam(),
      [](Machine& machine) {
        for (std::uint32_t i = 0; i < 0x10000; ++i) {
          machine.memory().Write8(FarPtr{kImages, 0} + int(i), static_cast<std::uint8_t>(i * 11 + (i >> 7)));
          machine.memory().Write8(FarPtr{0x4000, 0} + int(i), static_cast<std::uint8_t>(i * 3 + (i >> 8)));
        }
      },
      [](Machine& machine) { RowMix(machine.cpu()); }, Bytes);
}

// The counts the row operations charge their accesses by.
TEST(SpriteRowCountsTest, BitsAndNonZeroBytes) {
  for (const std::uint64_t row : {std::uint64_t{0}, ~std::uint64_t{0}, std::uint64_t{0x8000000000000001u},
                                  std::uint64_t{0x00FF000100000080u}, std::uint64_t{0x0123456789ABCDEFu}}) {
    EXPECT_EQ(SetBits(row), std::popcount(row)) << std::hex << row;
    for (int bytes = 1; bytes <= 8; ++bytes) {
      int expected = 0;
      for (int k = 0; k < bytes; ++k) expected += ByteOf(row, k) != 0;
      EXPECT_EQ(NonZeroBytes(row, bytes), expected) << std::hex << row << " " << bytes;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Adapters, SpriteRowsTest, ::testing::Values(Adapter::kEga, Adapter::kCga),
                         [](const auto& info) { return info.param == Adapter::kEga ? "Ega" : "Cga"; });

}  // namespace
}  // namespace sixtyfour
