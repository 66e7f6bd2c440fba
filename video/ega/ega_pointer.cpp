/*
 * Draws the pointer straight into display memory and keeps what it covers in one slot per page,
 * where a nonzero address means that a background is held. Redraw works on the visible page: it
 * puts the old background back, saves the one at the new place and then draws, so the old image is
 * not saved as background. Before a new frame is drawn, the hidden page's leftover image is taken
 * off and its slot emptied.
 */
#include "video/ega/ega_pointer.h"

#include "video/pointer_image.h"

namespace sixtyfour {

namespace {

constexpr std::uint16_t kRowBytes = 4;  // a saved background row: 32 pixels
// 16 rows of 4 bytes make 64 bytes a plane and 256 for four planes, which is why the two slots'
// backgrounds lie 100h apart.
constexpr std::uint16_t kPlaneBackground = pointer_image::kRows * kRowBytes;

FarPtr Window(std::uint16_t address) { return FarPtr{EgaScreen::kVideoSegment, address}; }

std::uint16_t RowAddress(std::uint16_t address, int row) {
  return static_cast<std::uint16_t>(address + row * EgaScreen::kBytesPerRow);
}

}  // namespace

void EgaPointer::LoadImage() {
  auto store = [this](std::uint16_t table, const auto& rows) {
    for (int row = 0; row < pointer_image::kRows; ++row) {
      FarPtr at = image_ + (table + 2 * row);
      // The high byte goes first, so the left eight pixels come first in memory, as Draw reads
      // them; a little-endian word write would swap the halves.
      cpu_.Write8(at, static_cast<std::uint8_t>(rows[row] >> 8));
      cpu_.Write8(at + 1, static_cast<std::uint8_t>(rows[row]));
    }
  };
  store(kShapeRows, pointer_image::kShape);
  store(kMaskRows, pointer_image::kMask);
}

// The slot keeps its address, so a second restore writes the same bytes again.
void EgaPointer::RestoreSlot(const Slot& slot) {
  if (slot.address == 0) return;
  for (std::uint8_t plane = 0; plane < 4; ++plane) {
    screen_.PlaneSelect(plane);
    for (int row = 0; row < pointer_image::kRows; ++row) {
      cpu_.MovsW(Window(RowAddress(slot.address, row)),
                 FarPtr{save_segment_, 0} + (slot.background + plane * kPlaneBackground + row * kRowBytes),
                 kRowBytes / 2);
    }
  }
}

void EgaPointer::SaveSlot(const Slot& slot) {
  for (std::uint8_t plane = 0; plane < 4; ++plane) {
    screen_.PlaneSelect(plane);
    for (int row = 0; row < pointer_image::kRows; ++row) {
      cpu_.MovsW(FarPtr{save_segment_, 0} + (slot.background + plane * kPlaneBackground + row * kRowBytes),
                 Window(RowAddress(slot.address, row)), kRowBytes / 2);
    }
  }
}

void EgaPointer::Redraw(const PointerPlacement& placement) {
  Slot& slot = VisibleSlot();
  RestoreSlot(slot);
  const PixelAddress at = screen_.AddressOf(static_cast<std::uint16_t>(placement.x), static_cast<std::uint16_t>(placement.y));
  // This must come after RestoreSlot, which needs the old address, and before SaveSlot, which
  // reads from the new one.
  slot.address = static_cast<std::uint16_t>(screen_.VisiblePageOffset() + at.offset);
  SaveSlot(slot);
  Draw(slot.address, at.bit, placement.colour_flag ? kShapeColour : kPlainShapeColour);
}

// In each plane the mask's pixels are cleared, then set if the outline colour has that plane's
// bit; the shape follows in the same way and so wins where the two overlap. Outline colour 13 is
// 1101b, so its pixels are set in planes 0, 2 and 3 and cleared in plane 1.
void EgaPointer::Draw(std::uint16_t address, std::uint8_t shift, std::uint8_t shape_colour) {
  for (std::uint8_t plane = 0; plane < 4; ++plane) {
    screen_.PlaneSelect(plane);
    const bool outline_bit = (kOutlineColour >> plane) & 1;
    const bool shape_bit = (shape_colour >> plane) & 1;
    for (int row = 0; row < pointer_image::kRows; ++row) {
      auto image_row = [&](std::uint16_t table) {
        FarPtr at = image_ + (table + 2 * row);
        std::uint32_t bits = std::uint32_t{cpu_.Read8(at)} << 8 | cpu_.Read8(at + 1);
        // The 8 spare low bits take what the shift pushes out of the 16 pixels: row 8001h with
        // shift 3 becomes 800100h >> 3 = 100020h, bytes 10h, 00h and 20h.
        return (bits << 8) >> shift;  // 24 bits over the three bytes from the one holding x
      };
      const std::uint32_t mask = image_row(kMaskRows);
      const std::uint32_t shape = image_row(kShapeRows);
      const std::uint16_t line = RowAddress(address, row);
      for (int byte = 0; byte < 3; ++byte) {
        const int down = 8 * (2 - byte);
        const auto mask_byte = static_cast<std::uint8_t>(mask >> down);
        const auto shape_byte = static_cast<std::uint8_t>(shape >> down);
        FarPtr target = Window(static_cast<std::uint16_t>(line + byte));
        // Reading the byte first lets pixels outside both mask and shape keep their value in this
        // plane.
        std::uint8_t value = cpu_.Read8(target);
        value = static_cast<std::uint8_t>(value & ~mask_byte);
        if (outline_bit) value |= mask_byte;
        value = static_cast<std::uint8_t>(value & ~shape_byte);
        if (shape_bit) value |= shape_byte;
        cpu_.Write8(target, value);
      }
    }
  }
}

// Both slots stay filled, so if the pages change afterwards, ForgetBackgrounds has to be called or
// the next Redraw puts old bytes over the new picture.
void EgaPointer::RestoreBackgrounds() {
  RestoreSlot(VisibleSlot());
  RestoreSlot(HiddenSlot());
}

void EgaPointer::TakeOffBeforeFrameDrawn() {
  // The hidden page was last the visible one: nothing but the image changed it since its slot
  // was saved, so the background put back is the page's own.
  Slot& slot = HiddenSlot();
  RestoreSlot(slot);
  // Emptied so that the next Redraw on this page does not write the old background over the new
  // frame.
  slot.address = 0;
}

void EgaPointer::ForgetBackgrounds() {
  page0_.address = 0;
  page1_.address = 0;
}

}  // namespace sixtyfour
