/*
 * Draws the pointer image into display memory and keeps what lay beneath it in one slot per
 * display page. LoadImage has to run before the first draw, since Draw reads the image back from
 * the memory it was stored in. A redraw puts the old background back, saves the one at the new
 * place and then draws. Hiding puts backgrounds back without emptying the slots, and forgetting
 * empties them without touching the screen.
 */
#include "input/pointer_drawing.h"

#include <utility>

#include "input/pointer_image.h"
#include "platform/row_bytes.h"
#include "platform/segment_access.h"
#include "video/sprite_rows.h"

namespace sixtyfour {

namespace {

// The image form: each pixel of the shared image as bits_per_pixel equal bits, 16 shape rows (the
// left pixels first), then 16 mask rows.
constexpr int ImageRowBytes(PixelPacking packing) { return 16 * packing.bits_per_pixel / 8; }
constexpr int kShapeRows = 0;
// At two bits a pixel a row takes 4 bytes and the masks start at byte 64; at one bit it takes 2
// bytes and they start at byte 32.
constexpr int MaskRows(PixelPacking packing) { return pointer_image::kRows * ImageRowBytes(packing); }

static_assert(2 * MaskRows(kTwoBitPixels) <= kPointerImageBytes);

// A row of the shared image with each pixel as `bits` equal bits, the leftmost pixel at the top of
// 16 * bits bits.
constexpr std::uint32_t Widen(std::uint16_t row, int bits) {
  std::uint32_t wide = 0;
  for (int pixel = 0; pixel < 16; ++pixel) {
    if (row & (0x8000u >> pixel)) wide |= ((1u << bits) - 1) << (bits * (15 - pixel));
  }
  return wide;
}

// Bit 9 is pixel 6, whose two bits land at 2 * (15 - 6) = 18, and 3 << 18 is 0C0000h.
static_assert(Widen(0x0200, 2) == 0x000C0000);

}  // namespace

PointerDrawing::PointerDrawing(Cpu& cpu, Screen& screen, const PointerLayout& layout,
                               std::unique_ptr<PointerScreen> pointer_screen, FarPtr image, std::uint16_t save_segment)
    : cpu_(cpu), screen_(screen), geometry_(screen.Geometry()), layout_(layout), pointer_screen_(std::move(pointer_screen)),
      image_(image), save_segment_(save_segment) {
  for (int i = 0; i < geometry_.page_count; ++i) slots_[i].background = layout_.slot_backgrounds[i];
}

void PointerDrawing::LoadImage() {
  const int row_bytes = ImageRowBytes(geometry_.packing);
  SegmentAccess image(cpu_, image_.segment);
  auto store = [&](int table, const auto& rows) {
    for (int row = 0; row < pointer_image::kRows; ++row) {
      const std::uint32_t wide = Widen(rows[row], geometry_.packing.bits_per_pixel);
      for (int byte = 0; byte < row_bytes; ++byte) {
        // Bytes go out highest first, so the leftmost pixels get the lowest address.
        const auto value = static_cast<std::uint8_t>(wide >> (8 * (row_bytes - 1 - byte)));
        image.Write8(image_.offset + table + row_bytes * row + byte, value);
      }
    }
  };
  store(kShapeRows, pointer_image::kShape);
  store(MaskRows(geometry_.packing), pointer_image::kMask);
}

void PointerDrawing::MoveBackground(const Slot& slot, bool to_screen) {
  // A row of an even number of bytes moves as words.
  const bool words = layout_.background_bytes % 2 == 0;
  const auto count = static_cast<std::uint16_t>(words ? layout_.background_bytes / 2 : layout_.background_bytes);
  SegmentAccess saved(cpu_, save_segment_), display(cpu_, geometry_.segment);
  SegmentAccess& to = to_screen ? display : saved;
  SegmentAccess& from = to_screen ? saved : display;
  // Each line start is derived from the one above through NextRow, so display lines need not be
  // evenly spaced.
  const auto lines = RowStarts<pointer_image::kRows>(slot.address, pointer_image::kRows,
                                                     [&](std::uint16_t row) { return geometry_.NextRow(row); });
  for (int plane = 0; plane < geometry_.planes; ++plane) {
    screen_.SelectPlane(plane);
    for (int row = 0; row < pointer_image::kRows; ++row) {
      // Planes follow one another in the slot: with 3 bytes a row, row 2 of plane 1 lies (16 + 2)
      // * 3 = 54 bytes in.
      const int saved_row = slot.background + (plane * pointer_image::kRows + row) * layout_.background_bytes;
      const int to_offset = to_screen ? lines[row] : saved_row;
      const int from_offset = to_screen ? saved_row : lines[row];
      if (words) {
        to.CopyWordsFrom(to_offset, from, from_offset, count);
      } else {
        to.CopyFrom(to_offset, from, from_offset, count);
      }
    }
  }
}

void PointerDrawing::RestoreSlot(const Slot& slot) {
  if (slot.address != 0) MoveBackground(slot, true);
}

std::uint8_t PointerDrawing::ColourByte(std::uint8_t colour, int plane) const {
  const int bits = geometry_.packing.bits_per_pixel;
  const unsigned pixel_mask = (1u << bits) - 1;
  // The pixel's bits are repeated across the byte: at two bits colour 2 gives 2 * 55h = AAh; at
  // one bit a set plane bit gives FFh.
  return static_cast<std::uint8_t>(((colour >> (plane * bits)) & pixel_mask) * (0xFFu / pixel_mask));
}

void PointerDrawing::Draw(PointerPlace place, std::uint8_t shape_colour) {
  const int row_bytes = ImageRowBytes(geometry_.packing);
  // The distance in bits from the start of the first byte: pixel 3 at two bits a pixel moves the
  // row right by 6.
  const int shift = geometry_.packing.bits_per_pixel * place.pixel;
  const int masks = image_.offset + MaskRows(geometry_.packing), shapes = image_.offset + kShapeRows;
  SegmentAccess image(cpu_, image_.segment), display(cpu_, geometry_.segment);
  const auto lines = RowStarts<pointer_image::kRows>(place.address, pointer_image::kRows,
                                                     [&](std::uint16_t row) { return geometry_.NextRow(row); });
  for (int plane = 0; plane < geometry_.planes; ++plane) {
    screen_.SelectPlane(plane);
    const std::uint64_t outline = ColourByte(layout_.outline_colour, plane) * 0x0101010101010101u;
    const std::uint64_t shape_bits = ColourByte(shape_colour, plane) * 0x0101010101010101u;
    for (int row = 0; row < pointer_image::kRows; ++row) {
      const std::uint64_t mask = image.ReadRow(masks + row * row_bytes, row_bytes) >> shift;
      const std::uint64_t shape = image.ReadRow(shapes + row * row_bytes, row_bytes) >> shift;
      // The shifted row reaches one byte further; every byte of it is read and written back with
      // the mask's pixels in the outline colour and the shape's in the shape colour.
      display.UpdateRow(lines[row], RowUpdate::MergeEvery(mask | shape, (outline & mask & ~shape) | (shape_bits & shape)),
                        row_bytes + 1);
    }
  }
}

void PointerDrawing::Redraw(const PointerPlacement& placement) {
  Slot& slot = slots_[pointer_screen_->VisibleSlot()];
  // The old background must go back before the new one is saved; where the two places overlap, the
  // save would otherwise pick up the old image.
  RestoreSlot(slot);
  const PointerPlace place = pointer_screen_->PlaceOf(placement.x, placement.y);
  slot.address = place.address;
  MoveBackground(slot, false);
  Draw(place, placement.colour_flag ? layout_.shape_colour : layout_.plain_shape_colour);
}

void PointerDrawing::RestoreBackgrounds() {
  const int visible = pointer_screen_->VisibleSlot();
  RestoreSlot(slots_[visible]);
  for (int i = 0; i < geometry_.page_count; ++i) {
    if (i != visible) RestoreSlot(slots_[i]);
  }
}

void PointerDrawing::ForgetBackgrounds() {
  // A zero address alone marks a slot empty; the background offset set by the constructor stays
  // for the next save.
  for (Slot& slot : slots_) slot.address = 0;
}

void PointerDrawing::TakeOffBeforeFrameDrawn() {
  if (layout_.frame_take_off == PointerLayout::FrameTakeOff::kHiddenPageBeforeDrawn) {
    // With two slots, 1 minus the visible index is the other page's slot.
    TakeOff(slots_[1 - pointer_screen_->VisibleSlot()]);
  }
}

void PointerDrawing::TakeOffBeforeFrameShown() {
  if (layout_.frame_take_off == PointerLayout::FrameTakeOff::kScreenBeforeShown) {
    TakeOff(slots_[pointer_screen_->VisibleSlot()]);
  }
}

void PointerDrawing::TakeOff(Slot& slot) {
  RestoreSlot(slot);
  // Without this the next redraw or hide would copy the same background again, over whatever the
  // frame has drawn there since.
  slot.address = 0;
}

}  // namespace sixtyfour
