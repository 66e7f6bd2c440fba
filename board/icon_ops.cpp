#include "board/icon_ops.h"

#include "memory_map/image_tables.h"

namespace sixtyfour {

namespace {

constexpr int kIconRows = 22;
constexpr int kIconPixels = 32;
constexpr int kBannerRows = 11;
constexpr int kBannerPixels = 128;
constexpr int kBannerX = 96;

}  // namespace

void IconOps::Blit(const IconLayout& layout, FarPtr from, std::uint16_t to, int rows, int pixels) {
  const auto words = static_cast<std::uint16_t>(pixels / layout.packing.PixelsPerByte() / 2);
  for (int plane = 0; plane < layout.planes; ++plane) {
    SelectPlane(plane);
    std::uint16_t at = to;
    for (int row = 0; row < rows; ++row) {
      cpu_.MovsW(FarPtr{layout.video_segment, at}, from, words);
      from = from + 2 * words;
      at = NextRow(at);
    }
  }
}

void IconOps::DrawBanner() {
  const IconLayout layout = Layout();
  for (int page = 0; page < layout.banner_page_count; ++page) {
    const auto to = static_cast<std::uint16_t>(layout.banner_pages[page] + layout.packing.ByteIndex(kBannerX));
    Blit(layout, FarPtr{layout.data_segment, images::kBanner}, to, kBannerRows, kBannerPixels);
  }
}

void IconOps::DrawIcon(std::uint8_t index, std::uint16_t column, std::uint16_t row) {
  if (index >= kIconCount) return;
  const IconLayout layout = Layout();
  const int icon_bytes = layout.planes * kIconRows * kIconPixels / layout.packing.PixelsPerByte();
  // A column is 8 pixels.
  const auto to = static_cast<std::uint16_t>(RowOffset(8 * row) + column * layout.packing.ByteIndex(8));
  Blit(layout, FarPtr{layout.icon_strip_segment, 0} + (index * icon_bytes), to, kIconRows, kIconPixels);
}

}  // namespace sixtyfour
