// Pictures on the CGA: bodies decoded onto the screen, or, for the slicer, into the scratch area
// (the pick buffer's segment, laid out like the screen) while the display is blanked; the
// piece set carries the pieces' masks, cut after each image.
#pragma once

#include <cstdint>

#include "adapters/cga/cga_screen.h"
#include "platform/cpu.h"
#include "video/picture_ops.h"

namespace sixtyfour {

class CgaPictures final : public PictureOps {
 public:
  static constexpr bool kPieceMasks = true;
  // Icon i of the icon strip: 22 rows of 8 bytes; the banner: 11 rows of 32 bytes.
  static constexpr std::uint16_t kIconBytes = 176;
  static constexpr std::uint16_t kBannerBytes = 352;

  CgaPictures(Cpu& cpu, CgaScreen& screen, std::uint16_t scratch_segment)
      : cpu_(cpu), screen_(screen), scratch_(InScratch(scratch_segment)) {}

  void ShowTitle(const PictureBody& body) override;
  void PrepareAdvert() override {}
  void ShowAdvert(const PictureBody& body) override;

  // The cuts read the scratch area.
  const DisplayGeometry& CutGeometry() const override { return scratch_; }
  std::uint16_t RowOffset(int y) override { return screen_.InterleavedAddressOf(0, static_cast<std::uint16_t>(y)).offset; }
  bool PieceMasks() const override { return kPieceMasks; }
  // The decoder ORs its pixels into the scratch area.
  void ClearBeforeDecode() override { screen_.ClearScratchArea(); }
  void HideSlicing() override { screen_.BlankDisplay(); }
  void DecodeForCutting(const PictureBody& body) override;
  void EndSlicing() override;

 private:
  // The scratch area in `segment`, laid out as the screen.
  static constexpr DisplayGeometry InScratch(std::uint16_t segment) {
    DisplayGeometry scratch = CgaScreen::kGeometry;
    scratch.segment = segment;
    return scratch;
  }

  Cpu& cpu_;
  CgaScreen& screen_;
  DisplayGeometry scratch_;
};

}  // namespace sixtyfour
