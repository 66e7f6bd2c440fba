// Pictures on the EGA: bodies decoded into page 0, shown under the standard palette or hidden
// under the black one, and the slicer's cuts from page 0, plane by plane, into the image tables
// and the icon strip.
#pragma once

#include <cstdint>

#include "platform/cpu.h"
#include "video/ega/ega_screen.h"
#include "video/picture_ops.h"

namespace sixtyfour {

class EgaPictures final : public PictureOps {
 public:
  // Icon i of the icon strip: planes 0..3, each 22 rows of 4 bytes.
  static constexpr std::uint16_t kIconBytes = 352;

  EgaPictures(Cpu& cpu, EgaScreen& screen, std::uint16_t data_segment, std::uint16_t icon_strip_segment)
      : cpu_(cpu), screen_(screen), data_(data_segment), icon_strip_(icon_strip_segment) {}

  void ShowTitle(pictures::ByteRun1Reader body) override;
  void PrepareAdvert() override;
  void ShowAdvert(pictures::ByteRun1Reader body) override;
  void BeginSlicing() override;
  void CutPieceSet(pictures::ByteRun1Reader body) override;
  void CutInterface(pictures::ByteRun1Reader body) override;
  void EndSlicing() override;

 private:
  // Copies the rectangle of `width` bytes from byte column `column`, rows `first_row` onwards, of
  // page 0 to `table`: all its rows of plane 0, then of plane 1, 2 and 3.
  void Cut(std::uint16_t column, std::uint16_t first_row, std::uint16_t rows, std::uint16_t width, FarPtr table);

  Cpu& cpu_;
  EgaScreen& screen_;
  std::uint16_t data_;
  std::uint16_t icon_strip_;
};

}  // namespace sixtyfour
