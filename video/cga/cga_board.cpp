/*
 * Holds the CGA's board layout and paints board colours into the off-screen copy, whose rows
 * follow one another in two-bit pixels. A paint call turns its selector into a byte of four equal
 * pixels, then works in one straight run with its cost worked out beforehand. Bytes covered in
 * part are merged under a mask; whole ones are stored.
 */
#include "video/cga/cga_board.h"

#include <algorithm>
#include <array>

#include "video/pixel_packing.h"

namespace sixtyfour {

namespace {

// Indexed by BoardSelector, so the order must match the enum. A strip contrasts with its square: 2
// beside a light square (3), 3 beside a dark one (2).
constexpr std::array<std::uint8_t, 5> kSelectorColours{3, 2, 2, 3, 3};

constexpr BoardForm kCgaBoardForm{
    .flat_top_y = 20,
    .flat_bottom_y = 180,
    .flat_frame = {.left = 61, .top = 17, .right = 258, .bottom = 182, .selector = BoardSelector::kStripBesideLight},
    .right_turned_on = {.strip = {0, 0}, .label = {7, -8}},
    .right_turned_back = {.strip = {0, 0}, .label = {8, -8}},
    .left_turned_on = {.strip = {0, 0}, .label = {-23, -8}},
    .left_turned_back = {.strip = {0, 0}, .label = {-23, -8}},
    .label_colour = 1,  // the label text's colour code 1: colour 1
};

// A read and a write.
constexpr Nanoseconds kMergeCost = 2 * cost::kMemoryAccess;

// Sets the `mask` bits of the off-screen byte at `offset` from `pattern`. Inlined into each
// straight run, whose accessors then stay in registers.
template <typename Offscreen>
[[gnu::always_inline]] inline void MergeByte(Offscreen& offscreen, std::uint16_t offset, std::uint8_t mask, std::uint8_t pattern) {
  offscreen.Update8(offset, static_cast<std::uint8_t>(~mask), pattern & mask);
}

// The selector's colour in all four pixels of a byte.
std::uint8_t PatternOf(BoardSelector selector) {
  const auto index = static_cast<std::size_t>(selector);
  // 55h has the low bit of each pixel set, so colour 2 gives AAh and colour 3 gives FFh. A
  // selector outside the table paints colour 0.
  return static_cast<std::uint8_t>((index < kSelectorColours.size() ? kSelectorColours[index] : 0) * 0x55);
}

}  // namespace

const BoardForm& CgaBoard::Form() const { return kCgaBoardForm; }

// StosW counts words, hence the halving of the bytes in 200 rows.
void CgaBoard::ClearOffscreen() { cpu_.StosW(FarPtr{offscreen_, 0}, 0, 200 * CgaScreen::kBytesPerRow / 2); }

void CgaBoard::FillSpan(std::int16_t y, std::int16_t left, std::int16_t right, BoardSelector selector) {
  const std::uint8_t pattern = PatternOf(selector);
  // Counts the bytes strictly between the two edge bytes: x 5 to 18 runs from byte 1 to byte 4,
  // which leaves 2. A span inside one byte would give -1 and is held to 0.
  const auto whole_bytes = static_cast<std::uint16_t>(std::max(kTwoBitPixels.ByteIndex(right) - kTwoBitPixels.ByteIndex(left) - 1, 0));
  // The charge is one access for the address, two merges for the edges and a string element for
  // each whole byte; a span inside one byte is charged both merges too.
  cpu_.Straight(cost::kMemoryAccess + 2 * kMergeCost + whole_bytes * cost::kStringElement, [&](auto& access) {
    const CgaPixelAddress first = screen_.LinearAddressOf(access, static_cast<std::uint16_t>(left), static_cast<std::uint16_t>(y));
    auto offscreen = access.InSegment(offscreen_);
    ForSpanBytes(
        kTwoBitPixels, left, right,
        [&](int byte, std::uint8_t mask) { MergeByte(offscreen, static_cast<std::uint16_t>(first.offset + byte), mask, pattern); },
        [&](int byte, int count) {
          offscreen.StosB(static_cast<std::uint16_t>(first.offset + byte), pattern, static_cast<std::uint16_t>(count));
        });
  });
}

void CgaBoard::PaintColumn(std::int16_t x, std::int16_t y, std::uint8_t rows, BoardSelector selector) {
  const std::uint8_t pattern = PatternOf(selector);
  cpu_.Straight(cost::kMemoryAccess + rows * kMergeCost, [&](auto& access) {
    const CgaPixelAddress at = screen_.LinearAddressOf(access, static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
    auto offscreen = access.InSegment(offscreen_);
    // The column keeps one x, so a single mask serves every row and only the offset moves, by a
    // full row each time.
    const std::uint8_t mask = kTwoBitPixels.PixelBits(at.pixel);
    for (std::uint16_t row = 0; row < rows; ++row) {
      MergeByte(offscreen, static_cast<std::uint16_t>(at.offset + row * CgaScreen::kBytesPerRow), mask, pattern);
    }
  });
}

}  // namespace sixtyfour
