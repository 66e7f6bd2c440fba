/*
 * Copies banner and icon images over whatever display memory holds. The draw methods only work out
 * the destination; Blit runs the plane and row loops for both.
 */
#include "board/icon_ops.h"

#include "memory_map/image_tables.h"

namespace sixtyfour {

namespace {

constexpr int kBannerX = 96;

}  // namespace

void IconOps::Blit(SegmentAccess& image, int from, std::uint16_t to, int rows, int pixels) {
  // Widths must fill whole words: at 8 pixels per byte, 32 pixels make 2 words.
  const auto words = static_cast<std::uint16_t>(pixels / geometry_.packing.PixelsPerByte() / 2);
  for (int plane = 0; plane < geometry_.planes; ++plane) {
    screen_.SelectPlane(plane);
    // The destination restarts for each plane while the source runs on, as the image's planes
    // follow one another.
    std::uint16_t at = to;
    for (int row = 0; row < rows; ++row) {
      display_.CopyWordsFrom(at, image, from, words);
      from += 2 * words;
      at = geometry_.NextRow(at);
    }
  }
}

void IconOps::DrawBanner() {
  for (int page = 0; page < geometry_.page_count; ++page) {
    const auto to = static_cast<std::uint16_t>(geometry_.pages[page] + geometry_.packing.ByteIndex(kBannerX));
    Blit(data_, images::kBanner, to, kBannerRows, kBannerPixels);
  }
}

void IconOps::DrawIcon(std::uint8_t index, std::uint16_t column, std::uint16_t row) {
  if (index >= kIconCount) return;
  // A column is 8 pixels.
  const auto to = static_cast<std::uint16_t>(geometry_.RowOffset(8 * row) + column * geometry_.packing.ByteIndex(8));
  Blit(icon_strip_, index * IconBytes(geometry_), to, kIconRows, kIconPixels);
}

}  // namespace sixtyfour
