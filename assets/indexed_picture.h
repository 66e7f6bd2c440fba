// A 320 × 200 picture as one adapter's colour indexes, ready to be written as a file.
#pragma once

#include <cstdint>
#include <vector>

#include "assets/canvas.h"
#include "assets/palette.h"

namespace sixtyfour::assets {

struct IndexedPicture {
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 200;

  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(kWidth * kHeight, 0);

  std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * kWidth + x)]; }
  void Set(int x, int y, std::uint8_t index) { pixels[static_cast<std::size_t>(y * kWidth + x)] = index; }
};

// The top-left 320 × 200 of `canvas` in the adapter's indexes.
IndexedPicture MapToAdapter(const Canvas& canvas, Adapter adapter);

}  // namespace sixtyfour::assets
