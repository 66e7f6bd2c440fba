/*
 * Copies the banner and the icons from memory to the CGA screen as whole words, with no masking,
 * so each lands on a byte boundary and replaces what was there.
 */
#include "video/cga/cga_icons.h"

#include "memory_map/image_tables.h"
#include "video/cga/cga_pictures.h"
#include "video/cga/cga_screen.h"

namespace sixtyfour {

namespace {

constexpr std::uint16_t kIconRows = 22;
constexpr std::uint16_t kIconWords = 4;  // 32 pixels
constexpr std::uint16_t kIconBytes = kIconRows * kIconWords * 2;
constexpr std::uint16_t kBannerRows = 11;
constexpr std::uint16_t kBannerWords = 16;  // 128 pixels
constexpr std::uint16_t kBannerColumn = 24;  // x = 96

static_assert(kIconBytes == CgaPictures::kIconBytes);
static_assert(kBannerRows * kBannerWords * 2 == CgaPictures::kBannerBytes);

}  // namespace

// The source rows lie back to back, so `from` moves on by 2 x words bytes, while `to` alternates
// between the even and odd banks.
void CgaIcons::Blit(FarPtr from, std::uint16_t to, std::uint16_t rows, std::uint16_t words) {
  for (std::uint16_t row = 0; row < rows; ++row) {
    cpu_.MovsW(FarPtr{CgaScreen::kVideoSegment, to}, from, words);
    from = from + 2 * words;
    to = CgaScreen::NextRow(to);
  }
}

void CgaIcons::DrawBanner() { Blit(FarPtr{data_, images::kBanner}, kBannerColumn, kBannerRows, kBannerWords); }

void CgaIcons::DrawIcon(std::uint8_t index, std::uint16_t column, std::uint16_t row) {
  if (index >= kIconCount) return;
  // Row 8 x row is even and starts at 4 row x 80 = 320 x row; a column is two bytes of 4 pixels.
  const std::uint16_t to = static_cast<std::uint16_t>(4 * CgaScreen::kBytesPerRow * row + 2 * column);
  // Icon 2 starts 2 x 176 = 352 bytes into the strip.
  Blit(FarPtr{icon_strip_, 0} + (index * kIconBytes), to, kIconRows, kIconWords);
}

}  // namespace sixtyfour
