#include "input/pointer_drawing.h"

#include "input/pointer_image.h"
#include "video/sprite_rows.h"

namespace sixtyfour {

namespace {

// The image form: each pixel of the shared image as bits_per_pixel equal bits, 16 shape rows (the
// left pixels first), then 16 mask rows.
constexpr int ImageRowBytes(PixelPacking packing) { return 16 * packing.bits_per_pixel / 8; }
constexpr int kShapeRows = 0;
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

static_assert(Widen(0x0200, 2) == 0x000C0000);

}  // namespace

PointerDrawing::PointerDrawing(Cpu& cpu, const PointerLayout& layout, FarPtr image, std::uint16_t save_segment)
    : cpu_(cpu), layout_(layout), image_(image), save_segment_(save_segment) {
  for (int i = 0; i < layout_.slot_count; ++i) slots_[i].background = layout_.slot_backgrounds[i];
}

void PointerDrawing::LoadImage() {
  const int row_bytes = ImageRowBytes(layout_.packing);
  auto store = [&](int table, const auto& rows) {
    for (int row = 0; row < pointer_image::kRows; ++row) {
      const std::uint32_t wide = Widen(rows[row], layout_.packing.bits_per_pixel);
      for (int byte = 0; byte < row_bytes; ++byte) {
        const auto value = static_cast<std::uint8_t>(wide >> (8 * (row_bytes - 1 - byte)));
        cpu_.Write8(image_ + (table + row_bytes * row + byte), value);
      }
    }
  };
  store(kShapeRows, pointer_image::kShape);
  store(MaskRows(layout_.packing), pointer_image::kMask);
}

void PointerDrawing::MoveBackground(const Slot& slot, bool to_screen) {
  // A row of an even number of bytes moves as words.
  const bool words = layout_.background_bytes % 2 == 0;
  const auto count = static_cast<std::uint16_t>(words ? layout_.background_bytes / 2 : layout_.background_bytes);
  const auto lines =
      RowStarts<pointer_image::kRows>(slot.address, pointer_image::kRows, [&](std::uint16_t row) { return NextRow(row); });
  const Nanoseconds bound = layout_.planes * (layout_.plane_select_cost + pointer_image::kRows * count * cost::kStringElement);
  // One straight step where nothing is due before every plane's rows are moved (the plane selects
  // go through the CPU in between).
  cpu_.Straight(bound, [&](auto& access) {
    auto saved = access.InSegment(save_segment_);
    for (int plane = 0; plane < layout_.planes; ++plane) {
      SelectPlane(plane);
      auto screen = access.InSegment(layout_.video_segment);  // after the select: the plane's bytes on the EGA
      for (int row = 0; row < pointer_image::kRows; ++row) {
        const auto saved_row =
            static_cast<std::uint16_t>(slot.background + (plane * pointer_image::kRows + row) * layout_.background_bytes);
        auto& to = to_screen ? screen : saved;
        const auto& from = to_screen ? saved : screen;
        const std::uint16_t to_offset = to_screen ? lines[row] : saved_row;
        const std::uint16_t from_offset = to_screen ? saved_row : lines[row];
        if (words) {
          to.MovsWFrom(to_offset, from, from_offset, count);
        } else {
          to.MovsBFrom(to_offset, from, from_offset, count);
        }
      }
    }
  });
}

void PointerDrawing::RestoreSlot(const Slot& slot) {
  if (slot.address != 0) MoveBackground(slot, true);
}

std::uint8_t PointerDrawing::ColourByte(std::uint8_t colour, int plane) const {
  const int bits = layout_.packing.bits_per_pixel;
  const unsigned pixel_mask = (1u << bits) - 1;
  return static_cast<std::uint8_t>(((colour >> (plane * bits)) & pixel_mask) * (0xFFu / pixel_mask));
}

void PointerDrawing::Draw(PointerPlace place, std::uint8_t shape_colour) {
  const int row_bytes = ImageRowBytes(layout_.packing);
  const int shift = layout_.packing.bits_per_pixel * place.pixel;
  const auto lines =
      RowStarts<pointer_image::kRows>(place.address, pointer_image::kRows, [&](std::uint16_t row) { return NextRow(row); });
  // Each row: its mask and shape rows read, and each of its bytes read and written; and the plane
  // selects. One straight step where nothing is due before the image is drawn (the plane selects go
  // through the CPU in between).
  const Nanoseconds row_cost = (2 * row_bytes + 2 * (row_bytes + 1)) * cost::kMemoryAccess;
  const Nanoseconds bound = layout_.planes * (layout_.plane_select_cost + pointer_image::kRows * row_cost);
  cpu_.Straight(bound, [&](auto& access) {
    const FarPtr masks = image_ + MaskRows(layout_.packing);
    const FarPtr shapes = image_ + kShapeRows;
    for (int plane = 0; plane < layout_.planes; ++plane) {
      SelectPlane(plane);
      auto screen = access.InSegment(layout_.video_segment);  // after the select: the plane's bytes on the EGA
      const std::uint8_t outline = ColourByte(layout_.outline_colour, plane);
      const std::uint8_t shape_bits = ColourByte(shape_colour, plane);
      for (int row = 0; row < pointer_image::kRows; ++row) {
        const std::uint64_t mask = ReadRow(access, masks + row * row_bytes, row_bytes) >> shift;
        const std::uint64_t shape = ReadRow(access, shapes + row * row_bytes, row_bytes) >> shift;
        // The shifted row reaches one byte further; every byte of it is read and written back with
        // the mask's pixels in the outline colour and the shape's in the shape colour.
        for (int byte = 0; byte <= row_bytes; ++byte) {
          const std::uint8_t m = ByteOf(mask, byte);
          const std::uint8_t s = ByteOf(shape, byte);
          screen.Update8(static_cast<std::uint16_t>(lines[row] + byte), static_cast<std::uint8_t>(~(m | s)),
                         static_cast<std::uint8_t>((outline & m & ~s) | (shape_bits & s)));
        }
      }
    }
  });
}

void PointerDrawing::Redraw(const PointerPlacement& placement) {
  Slot& slot = slots_[VisibleSlot()];
  RestoreSlot(slot);
  const PointerPlace place = PlaceOf(placement.x, placement.y);
  slot.address = place.address;
  MoveBackground(slot, false);
  Draw(place, placement.colour_flag ? layout_.shape_colour : layout_.plain_shape_colour);
}

void PointerDrawing::RestoreBackgrounds() {
  const int visible = VisibleSlot();
  RestoreSlot(slots_[visible]);
  for (int i = 0; i < layout_.slot_count; ++i) {
    if (i != visible) RestoreSlot(slots_[i]);
  }
}

void PointerDrawing::ForgetBackgrounds() {
  for (Slot& slot : slots_) slot.address = 0;
}

void PointerDrawing::TakeOff(Slot& slot) {
  RestoreSlot(slot);
  slot.address = 0;
}

}  // namespace sixtyfour
