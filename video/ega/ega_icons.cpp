/*
 * Copies four-plane images from main memory into EGA display memory, replacing what the covered
 * bytes held. The public draws only work out a source, a target offset and a size; the shared blit
 * then walks the planes, so the source must hold them one after another without gaps.
 */
#include "video/ega/ega_icons.h"

#include "memory_map/image_tables.h"
#include "video/ega/ega_pictures.h"

namespace sixtyfour {

namespace {

constexpr std::uint16_t kIconRows = 22;
constexpr std::uint16_t kIconWords = 2;  // 32 pixels
constexpr std::uint16_t kIconBytes = 4 * kIconRows * kIconWords * 2;
constexpr std::uint16_t kBannerRows = 11;
constexpr std::uint16_t kBannerWords = 8;  // 128 pixels
constexpr std::uint16_t kBannerColumn = 12;  // x = 96

static_assert(kIconBytes == EgaPictures::kIconBytes);
static_assert(4 * kBannerRows * kBannerWords * 2 == images::kBannerBytesMost);

}  // namespace

void EgaIcons::Blit(FarPtr from, std::uint16_t to, std::uint16_t rows, std::uint16_t words) {
  for (std::uint8_t plane = 0; plane < 4; ++plane) {
    screen_.PlaneSelect(plane);
    for (std::uint16_t row = 0; row < rows; ++row) {
      cpu_.MovsW(FarPtr{EgaScreen::kVideoSegment, 0} + (to + row * EgaScreen::kBytesPerRow), from,
                 words);
      // The source runs on through rows and planes, while the target goes back to the first row
      // for each plane.
      from = from + 2 * words;
    }
  }
}

void EgaIcons::DrawBanner() {
  for (const std::uint16_t page : {std::uint16_t{0}, EgaScreen::kPage1}) {
    Blit(FarPtr{data_, images::kBanner}, static_cast<std::uint16_t>(page + kBannerColumn), kBannerRows, kBannerWords);
  }
}

void EgaIcons::DrawIcon(std::uint8_t index, std::uint16_t column, std::uint16_t row) {
  if (index >= kIconCount) return;
  // Row 8 x row starts at 320 x row; a column is one byte of 8 pixels.
  const std::uint16_t to = static_cast<std::uint16_t>(8 * EgaScreen::kBytesPerRow * row + column);
  // Icon 9 starts at 9 x 352 = 3168 in the strip; column 4, row 2 gives target 2 x 320 + 4 = 644.
  Blit(FarPtr{icon_strip_, 0} + (index * kIconBytes), to, kIconRows, kIconWords);
}

}  // namespace sixtyfour
