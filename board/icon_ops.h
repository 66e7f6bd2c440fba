// The icon blits: the banner image and the icons of the icon strip copied opaquely into display
// memory, row by row and plane by plane in the form the screen describes. The shared icon service
// (board/icons) picks what goes where.
#pragma once

#include <cstdint>

#include "platform/cpu.h"
#include "platform/segment_access.h"
#include "video/display_geometry.h"
#include "video/screen.h"

namespace sixtyfour {

// The images hold their rows plane after plane, each plane's rows one after the other, in display
// memory's packing.
class IconOps {
 public:
  static constexpr std::uint8_t kIconCount = 10;

  // The bytes of an icon and of the banner on a display of `geometry`.
  static constexpr int IconBytes(const DisplayGeometry& geometry) { return ImageBytes(geometry, kIconRows, kIconPixels); }
  static constexpr int BannerBytes(const DisplayGeometry& geometry) { return ImageBytes(geometry, kBannerRows, kBannerPixels); }

  // The banner lies at offset images::kBanner of `data_segment` (the image tables), the icons one
  // after the other from the start of `icon_strip_segment`.
  IconOps(Cpu& cpu, Screen& screen, std::uint16_t data_segment, std::uint16_t icon_strip_segment)
      : screen_(screen),
        geometry_(screen.Geometry()),
        display_(cpu, geometry_.segment),
        data_(cpu, data_segment),
        icon_strip_(cpu, icon_strip_segment) {}

  // The 128 x 11 banner image with its top-left pixel at (96, 0), on every page.
  void DrawBanner();
  // Icon `index` (0..9; others draw nothing) of the icon strip, 32 x 22, with its top-left pixel
  // at (8 column, 8 row) of the first page, every pixel replaced. Column and row are not tested:
  // addresses wrap inside display memory.
  void DrawIcon(std::uint8_t index, std::uint16_t column, std::uint16_t row);

 private:
  static constexpr int kIconRows = 22;
  static constexpr int kIconPixels = 32;
  static constexpr int kBannerRows = 11;
  static constexpr int kBannerPixels = 128;

  static constexpr int ImageBytes(const DisplayGeometry& geometry, int rows, int pixels) {
    return geometry.planes * rows * pixels / geometry.packing.PixelsPerByte();
  }

  // `rows` rows of `pixels` pixels in each plane, from offset `from` of `image` on, to offset `to`
  // and the rows below it.
  void Blit(SegmentAccess& image, int from, std::uint16_t to, int rows, int pixels);

  Screen& screen_;
  const DisplayGeometry& geometry_;
  SegmentAccess display_;
  SegmentAccess data_;
  SegmentAccess icon_strip_;
};

}  // namespace sixtyfour
