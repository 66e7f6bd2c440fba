// Pictures on the EGA: bodies decoded into page 0, shown under the standard palette or hidden
// under the black one; the slicer cuts from page 0, plane by plane.
#pragma once

#include <cstdint>

#include "adapters/ega/ega_screen.h"
#include "platform/cpu.h"
#include "video/picture_ops.h"

namespace sixtyfour {

class EgaPictures final : public PictureOps {
 public:
  // A piece's mask is the pixels of any of its planes.
  static constexpr bool kPieceMasks = false;
  // Icon i of the icon strip: planes 0..3, each 22 rows of 4 bytes.
  static constexpr std::uint16_t kIconBytes = 352;

  EgaPictures(Cpu& cpu, EgaScreen& screen) : cpu_(cpu), screen_(screen) {}

  void ShowTitle(const PictureBody& body) override;
  void PrepareAdvert() override;
  void ShowAdvert(const PictureBody& body) override;

  // The cuts read page 0.
  const DisplayGeometry& CutGeometry() const override { return EgaScreen::kGeometry; }
  bool PieceMasks() const override { return kPieceMasks; }
  // The decoder replaces the bytes of page 0.
  void ClearBeforeDecode() override {}
  void HideSlicing() override { screen_.SetPalette(EgaScreen::kBlackPalette); }
  void DecodeForCutting(const PictureBody& body) override;
  void EndSlicing() override { screen_.ClearBothPages(); }

 private:
  Cpu& cpu_;
  EgaScreen& screen_;
};

}  // namespace sixtyfour
