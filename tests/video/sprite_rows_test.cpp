// The rows of a sprite as the pieces draw them: image and mask rows read, merged or ANDed and ORed
// into a target, and the pick ids stored under the pixels a mask row shows, of either packing. In
// one go where their bytes are plain: the same bytes, clock and ticks as the accesses one by one
// (which they take under a write watch).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/machine.h"
#include "platform/row_bytes.h"
#include "platform/segment_access.h"
#include "tests/support/plain_paths.h"
#include "video/sprite_rows.h"

namespace sixtyfour {
namespace {

constexpr std::uint16_t kImages = 0x3000;

// Rows read, merged and ANDed and ORed in RAM, at a segment's end (offsets that wrap), in the
// CGA's memory and its mirror, in the EGA's planes; pick ids of either packing.
void RowMix(Cpu& cpu) {
  SegmentAccess images(cpu, kImages);
  SegmentAccess picks(cpu, 0x5000);
  std::uint64_t carried = 0x0123456789ABCDEFu;
  for (int i = 0; i < 24; ++i) {
    const int bytes = 1 + i % 8;
    const std::uint64_t image = images.ReadRow(i * 37, bytes) ^ carried;
    const std::uint64_t mask = images.ReadRow(0xFFFC + i % 3, bytes) | (image & 0xF0F000FF0000FF00u);
    carried = carried * 31 + image;
    for (const std::uint16_t segment : {std::uint16_t{0x4000}, std::uint16_t{0xB800}, std::uint16_t{0xA000}}) {
      SegmentAccess target(cpu, segment);
      const int at = segment == 0x4000 ? 0xFFFE - i % 4 + i * 0x100 * (i % 2) : 0x3FFC + i * 0x50 * (i % 2);
      target.UpdateRow(at, RowUpdate::Merge(mask, image), bytes);
      target.UpdateRow(at + 0x200, RowUpdate::AndOr(mask, image), bytes);
    }
    picks.StoreUnder(i * 320, ShownPixels(mask, 8 * bytes, kOneBitPixels), static_cast<std::uint8_t>(i));
    picks.StoreUnder(0xFFF0 + i, ShownPixels(mask, 4 * bytes, kTwoBitPixels), static_cast<std::uint8_t>(i));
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
  testing::ExpectPlainPathsMatch(
      GetParam(),
      [](Machine& machine) {
        for (std::uint32_t i = 0; i < 0x10000; ++i) {
          machine.memory().Write8(FarPtr{kImages, 0} + int(i), static_cast<std::uint8_t>(i * 11 + (i >> 7)));
          machine.memory().Write8(FarPtr{0x4000, 0} + int(i), static_cast<std::uint8_t>(i * 3 + (i >> 8)));
        }
      },
      [](Machine& machine) { RowMix(machine.cpu()); }, Bytes);
}

// The bytes of a pick buffer row under the pixels a mask row shows: bit 63 - n for pixel n.
struct ShownPixelsCase {
  std::uint64_t mask;
  int pixels;
  PixelPacking packing;
  std::uint64_t shown;
};

class ShownPixelsTest : public ::testing::TestWithParam<ShownPixelsCase> {};

TEST_P(ShownPixelsTest, MarkThePixelsWithAnyBitSet) {
  const ShownPixelsCase& c = GetParam();
  EXPECT_EQ(ShownPixels(c.mask, c.pixels, c.packing), c.shown) << std::hex << c.mask << " " << std::dec << c.pixels;
}

INSTANTIATE_TEST_SUITE_P(
    Packings, ShownPixelsTest,
    ::testing::Values(ShownPixelsCase{0xA5u << 24 | std::uint64_t{0xC3} << 56, 64, kOneBitPixels, 0xA5u << 24 | std::uint64_t{0xC3} << 56},
                      ShownPixelsCase{std::uint64_t{0xFF} << 56, 5, kOneBitPixels, std::uint64_t{0xF8} << 56},
                      ShownPixelsCase{~std::uint64_t{0}, 0, kOneBitPixels, 0},
                      // pixels 01, 00, 10, 11: the first, third and fourth
                      ShownPixelsCase{std::uint64_t{0x4B} << 56, 4, kTwoBitPixels, std::uint64_t{0xB0} << 56},
                      ShownPixelsCase{std::uint64_t{0x4B} << 56, 3, kTwoBitPixels, std::uint64_t{0xA0} << 56},
                      ShownPixelsCase{~std::uint64_t{0}, 32, kTwoBitPixels, 0xFFFFFFFF00000000u},
                      ShownPixelsCase{std::uint64_t{1}, 32, kTwoBitPixels, std::uint64_t{1} << 32},
                      ShownPixelsCase{std::uint64_t{2}, 31, kTwoBitPixels, 0},
                      ShownPixelsCase{0x8001000000000000u, 28, kTwoBitPixels, 0x8100000000000000u}));

// The counts a row update charges its accesses by.
TEST(SpriteRowCountsTest, NonZeroBytes) {
  for (const std::uint64_t row : {std::uint64_t{0}, ~std::uint64_t{0}, std::uint64_t{0x8000000000000001u},
                                  std::uint64_t{0x00FF000100000080u}, std::uint64_t{0x0123456789ABCDEFu}}) {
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
