// Opaque text and label text, drawn once for both adapters over the screen's geometry and the
// adapter's text layout: the walk to the string's NUL, the cell stepping and the glyph rows are the
// same on both; the rows, pages and planes the cells go into are the geometry's, where a label's
// pixel lies, how a colour becomes cell bytes and the planes a pass writes are the layout's.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "platform/cpu.h"
#include "text/font.h"
#include "video/display_geometry.h"
#include "video/screen.h"
#include "video/text_ops.h"

namespace sixtyfour {

class SegmentAccess;

class TextDrawing final : public TextOps {
 public:
  // Opaque text goes into the screen's display memory, label text into its off-screen copy.
  TextDrawing(Cpu& cpu, const Screen& screen, std::uint16_t data_segment, std::unique_ptr<TextLayout> layout)
      : cpu_(cpu), display_(screen.Geometry()), offscreen_(screen.OffscreenGeometry()), data_(data_segment),
        layout_(std::move(layout)), form_(layout_->Form()), font_(form_.font) {}

  TextEnd OpaqueText(std::uint16_t string, std::uint16_t offset, std::uint16_t colours, std::uint16_t rows) override;
  std::uint16_t LabelText(std::uint16_t string, std::uint16_t x, std::uint16_t y, std::uint8_t colour) override;

 private:
  // The bytes a glyph row (8 pixels of the adapter's packing, which the off-screen copy shares) and
  // a cell row take: one of one-bit pixels, two of two-bit pixels.
  int CellBytes() const { return display_.packing.bits_per_pixel; }
  // Byte `index` of the glyph of `character`, read through `driver_data` (0 where the font has
  // none); row `row` of it, its first byte in the top byte, its bytes read in order.
  std::uint8_t GlyphByte(SegmentAccess& driver_data, std::uint8_t character, std::uint16_t index);
  std::uint64_t GlyphRow(SegmentAccess& driver_data, std::uint8_t character, int row);

  Cpu& cpu_;
  DisplayGeometry display_;
  DisplayGeometry offscreen_;
  std::uint16_t data_;
  std::unique_ptr<TextLayout> layout_;
  TextForm form_;
  Font font_;
};

}  // namespace sixtyfour
