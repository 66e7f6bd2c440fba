// Pictures on the CGA: bodies decoded onto the screen, or, for the slicer, into the scratch area
// (the pick buffer's segment, laid out like the screen) while the display is blanked, and cut from
// there row by row into the image tables (picture, then mask) and the icon strip.
#pragma once

#include <cstdint>

#include "platform/cpu.h"
#include "video/cga/cga_screen.h"
#include "video/picture_ops.h"

namespace sixtyfour {

struct CgaPictureSegments {
  std::uint16_t data = 0;
  std::uint16_t scratch = 0;
  std::uint16_t icon_strip = 0;
};

class CgaPictures final : public PictureOps {
 public:
  // Icon i of the icon strip: 22 rows of 8 bytes.
  static constexpr std::uint16_t kIconBytes = 176;
  static constexpr std::uint16_t kBannerBytes = 352;

  CgaPictures(Cpu& cpu, CgaScreen& screen, const CgaPictureSegments& segments)
      : cpu_(cpu), screen_(screen), segments_(segments) {}

  void ShowTitle(pictures::ByteRun1Reader body) override;
  void PrepareAdvert() override {}
  void ShowAdvert(pictures::ByteRun1Reader body) override;
  void BeginSlicing() override;
  void CutPieceSet(pictures::ByteRun1Reader body) override;
  void CutInterface(pictures::ByteRun1Reader body) override;
  void EndSlicing() override;

 private:
  // Copies `rows` rows of `width` bytes from byte column `column`, row `first_row` onwards, of the
  // scratch area to `table`, one row after the other.
  void Cut(std::uint16_t column, std::uint16_t first_row, std::uint16_t rows, std::uint16_t width, FarPtr table);

  Cpu& cpu_;
  CgaScreen& screen_;
  CgaPictureSegments segments_;
};

}  // namespace sixtyfour
