// The board's paint in the off-screen copy, over the adapter's layout of it: the clear, the span
// (its two end bytes through edge masks, the whole bytes between as one string store a plane) and
// the strip column (one single-pixel mask down the rows). Each runs as one piece of straight code.
#pragma once

#include <array>
#include <cstdint>

#include "platform/cpu.h"
#include "video/board_ops.h"

namespace sixtyfour {

class OffscreenPaint {
 public:
  OffscreenPaint(Cpu& cpu, const OffscreenLayout& layout, const BoardForm& form);

  // Every pixel := colour 0.
  void Clear();
  // Pixels left..right of row y (on the screen, left <= right) get the selector's colour.
  void FillSpan(std::int16_t y, std::int16_t left, std::int16_t right, BoardSelector selector);
  // Pixels (x, y) .. (x, y + rows - 1) (on the screen) get the selector's colour.
  void PaintColumn(std::int16_t x, std::int16_t y, std::uint8_t rows, BoardSelector selector);

 private:
  static constexpr int kMostPlanes = 4;
  // A byte whose every pixel has one selector's colour, plane by plane.
  using Pattern = std::array<std::uint8_t, kMostPlanes>;

  // The two shapes an off-screen copy has: one plane of two-bit pixels, or four planes of one-bit
  // pixels. The paint is compiled for each, so that its plane loops and masks are constants.
  struct Shape {
    int planes = 1;
    int bits_per_pixel = 1;
    constexpr bool operator==(const Shape&) const = default;
  };
  static constexpr Shape kPacked{1, 2};
  static constexpr Shape kPlanar{4, 1};

  const Pattern& PatternOf(BoardSelector selector) const;
  template <Shape kShape>
  void FillSpanIn(std::int16_t y, std::int16_t left, std::int16_t right, const Pattern& pattern);
  template <Shape kShape>
  void PaintColumnIn(std::int16_t x, std::int16_t y, std::uint8_t rows, const Pattern& pattern);

  Cpu& cpu_;
  OffscreenLayout layout_;
  std::array<Pattern, 5> patterns_{};
};

}  // namespace sixtyfour
