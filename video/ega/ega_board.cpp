/*
 * Draws board spans and columns into an off-screen copy whose four planes lie one after the other
 * in one segment, so a colour is written as one bit per plane at offsets kPlaneBytes apart. Both
 * drawing methods turn the selector into a colour, find the first byte through the screen's
 * AddressOf, and do their writes inside one Straight run with its cost worked out beforehand.
 */
#include "video/ega/ega_board.h"

#include <algorithm>
#include <array>

#include "video/pixel_packing.h"

namespace sixtyfour {

namespace {

constexpr std::array<std::uint8_t, 5> kSelectorColours{7, 4, 15, 12, 6};

constexpr BoardForm kEgaBoardForm{
    .flat_top_y = 19,
    .flat_bottom_y = 179,
    .flat_frame = {.left = 61, .top = 16, .right = 258, .bottom = 181, .selector = BoardSelector::kFrame},
    .right_turned_on = {.strip = {1, 0}, .label = {8, -8}},
    .right_turned_back = {.strip = {0, 0}, .label = {8, -9}},
    .left_turned_on = {.strip = {-2, -1}, .label = {-25, -8}},
    .left_turned_back = {.strip = {-1, 0}, .label = {-24, -8}},
    .label_colour = 15,
};

// A read and a write in each of the four planes.
constexpr Nanoseconds kMergeCost = 8 * cost::kMemoryAccess;

// Sets the `mask` bits of the byte at `offset` of every plane of the off-screen copy to the
// colour's bit of that plane. Inlined into each straight run, whose accessors then stay in registers.
template <typename Offscreen>
[[gnu::always_inline]] inline void MergeByte(Offscreen& offscreen, std::uint16_t offset, std::uint8_t mask, std::uint8_t colour) {
  // Colour 12 is 1100b: planes 0 and 1 get the bits cleared, planes 2 and 3 get them set.
  for (std::uint16_t plane = 0; plane < 4; ++plane) {
    offscreen.Update8(static_cast<std::uint16_t>(plane * EgaScreen::kPlaneBytes + offset), static_cast<std::uint8_t>(~mask),
                      (colour >> plane) & 1 ? mask : 0);
  }
}

// A selector past the table's end gives colour 0.
std::uint8_t ColourOf(BoardSelector selector) {
  const auto index = static_cast<std::size_t>(selector);
  return index < kSelectorColours.size() ? kSelectorColours[index] : 0;
}

}  // namespace

const BoardForm& EgaBoard::Form() const { return kEgaBoardForm; }

// The count is in words, hence the division by 2.
void EgaBoard::ClearOffscreen() { cpu_.StosW(FarPtr{offscreen_, 0}, 0, 4 * EgaScreen::kPlaneBytes / 2); }

void EgaBoard::FillSpan(std::int16_t y, std::int16_t left, std::int16_t right, BoardSelector selector) {
  const std::uint8_t colour = ColourOf(selector);
  // For left 61 and right 258 the end bytes are 7 and 32, with 24 whole bytes between; ends in one
  // byte give -1, raised to 0.
  const auto whole_bytes = static_cast<std::uint16_t>(std::max(kOneBitPixels.ByteIndex(right) - kOneBitPixels.ByteIndex(left) - 1, 0));
  const Nanoseconds cost = cost::kMemoryAccess + 2 * kMergeCost + 4 * whole_bytes * cost::kStringElement;
  cpu_.Straight(cost, [&](auto& access) {
    const PixelAddress first = screen_.AddressOf(access, static_cast<std::uint16_t>(left), static_cast<std::uint16_t>(y));
    auto offscreen = access.InSegment(offscreen_);
    ForSpanBytes(
        kOneBitPixels, left, right,
        [&](int byte, std::uint8_t mask) { MergeByte(offscreen, static_cast<std::uint16_t>(first.offset + byte), mask, colour); },
        [&](int byte, int count) {
          // Whole bytes need no read, as every pixel in them changes: each plane is filled with
          // all ones or all zeros.
          for (std::uint16_t plane = 0; plane < 4; ++plane) {
            offscreen.StosB(static_cast<std::uint16_t>(plane * EgaScreen::kPlaneBytes + first.offset + byte),
                            (colour >> plane) & 1 ? 0xFF : 0x00, static_cast<std::uint16_t>(count));
          }
        });
  });
}

void EgaBoard::PaintColumn(std::int16_t x, std::int16_t y, std::uint8_t rows, BoardSelector selector) {
  const std::uint8_t colour = ColourOf(selector);
  cpu_.Straight(cost::kMemoryAccess + rows * kMergeCost, [&](auto& access) {
    const PixelAddress at = screen_.AddressOf(access, static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
    auto offscreen = access.InSegment(offscreen_);
    // The column stays at one x, so one mask serves for every row; rows lie 40 bytes apart, and a
    // count of 0 paints nothing.
    const std::uint8_t mask = kOneBitPixels.PixelBits(at.bit);
    for (std::uint16_t row = 0; row < rows; ++row) {
      MergeByte(offscreen, static_cast<std::uint16_t>(at.offset + row * EgaScreen::kBytesPerRow), mask, colour);
    }
  });
}

}  // namespace sixtyfour
