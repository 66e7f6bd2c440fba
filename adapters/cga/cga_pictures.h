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
  // The cuts' layout but for the scratch area's segment.
  static constexpr PictureCutLayout kCutForm{.packing = kTwoBitPixels, .planes = 1, .piece_masks = true};
  // Icon i of the icon strip: 22 rows of 8 bytes; the banner: 11 rows of 32 bytes.
  static constexpr std::uint16_t kIconBytes = 176;
  static constexpr std::uint16_t kBannerBytes = 352;

  CgaPictures(Cpu& cpu, CgaScreen& screen, std::uint16_t scratch_segment)
      : cpu_(cpu), screen_(screen), scratch_(scratch_segment) {}

  void ShowTitle(const PictureBody& body) override;
  void PrepareAdvert() override {}
  void ShowAdvert(const PictureBody& body) override;

  PictureCutLayout CutLayout() const override {
    PictureCutLayout layout = kCutForm;
    layout.segment = scratch_;
    return layout;
  }
  void SelectPlane(int) override {}
  std::uint16_t RowOffset(int y) override {
    return screen_.InterleavedAddressOf(0, static_cast<std::uint16_t>(y)).offset;
  }
  std::uint16_t NextRow(std::uint16_t offset) const override { return CgaScreen::NextRow(offset); }
  // The decoder ORs its pixels into the scratch area.
  void ClearBeforeDecode() override { screen_.ClearScratchArea(); }
  void HideSlicing() override { screen_.BlankDisplay(); }
  void DecodeForCutting(const PictureBody& body) override;
  void EndSlicing() override;

 private:
  Cpu& cpu_;
  CgaScreen& screen_;
  std::uint16_t scratch_;
};

}  // namespace sixtyfour
