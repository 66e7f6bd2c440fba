// The EGA's layout for text: the font's 32-byte slots for characters 20h..BFh (rows 0..7 in the
// first 8 bytes, bit 7 the leftmost pixel), label text into the four planes of the off-screen copy,
// opaque text into both pages through the map mask, a pass for each group of planes.
#pragma once

#include <cstdint>

#include "adapters/ega/ega_screen.h"
#include "platform/cpu.h"
#include "video/text_ops.h"

namespace sixtyfour {

class EgaText final : public TextLayout {
 public:
  static constexpr FontShape kFontShape{32, 0xBF};

  explicit EgaText(EgaScreen& screen) : screen_(screen) {}

  TextForm Form() const override { return TextForm{.font = kFontShape}; }
  TextPlace OffscreenPlace(std::uint16_t x, std::uint16_t y) override;
  std::uint8_t LabelColour(std::uint8_t colour) const override { return colour; }
  OpaquePasses PassesFor(std::uint16_t colours) const override;
  void SelectPlanes(const OpaquePass& pass) override { screen_.SetPlaneMask(pass.plane_mask, pass.read_plane); }

 private:
  EgaScreen& screen_;
};

}  // namespace sixtyfour
