// The icon blits: the banner image and the icons of the icon strip copied opaquely into display
// memory, row by row and plane by plane over the adapter's icon layout. The shared icon service
// (board/icons) picks what goes where.
#pragma once

#include <array>
#include <cstdint>

#include "platform/cpu.h"
#include "video/pixel_packing.h"

namespace sixtyfour {

// Where the icon images lie and how the adapter's display memory takes them: the images hold
// their rows plane after plane, each plane's rows one after the other.
struct IconLayout {
  std::uint16_t data_segment = 0;        // the banner, in the image tables
  std::uint16_t icon_strip_segment = 0;  // the icons, one after the other
  std::uint16_t video_segment = 0;
  PixelPacking packing;
  int planes = 1;
  std::array<std::uint16_t, 2> banner_pages{};  // the banner is drawn on each of these pages
  int banner_page_count = 1;
};

class IconOps {
 public:
  static constexpr std::uint8_t kIconCount = 10;

  explicit IconOps(Cpu& cpu) : cpu_(cpu) {}
  virtual ~IconOps() = default;

  // The 128 x 11 banner image with its top-left pixel at (96, 0), on every page that shows it.
  void DrawBanner();
  // Icon `index` (0..9; others draw nothing) of the icon strip, 32 x 22, with its top-left pixel
  // at (8 column, 8 row) of the first page, every pixel replaced. Column and row are not tested:
  // addresses wrap inside display memory.
  void DrawIcon(std::uint8_t index, std::uint16_t column, std::uint16_t row);

 protected:
  virtual IconLayout Layout() const = 0;
  // The offset of row y's first byte on the first page, the row below the row at `offset`, and
  // the plane the blits write (nothing to select with one plane).
  virtual int RowOffset(int y) const = 0;
  virtual std::uint16_t NextRow(std::uint16_t offset) const = 0;
  virtual void SelectPlane(int plane) = 0;

 private:
  // `rows` rows of `pixels` pixels in each plane, from `from` on, to offset `to` and the rows below it.
  void Blit(const IconLayout& layout, FarPtr from, std::uint16_t to, int rows, int pixels);

  Cpu& cpu_;
};

}  // namespace sixtyfour
