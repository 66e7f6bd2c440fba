/*
 * Expands the one-bit pointer image to two bits a pixel, then moves it over the screen by
 * restoring, saving and drawing. LoadImage must run before the first Draw, which reads the
 * expanded rows back from memory. `address_` links the steps: it says where the saved background
 * belongs and where the image is drawn.
 */
#include "video/cga/cga_pointer.h"

#include "video/pointer_image.h"

namespace sixtyfour {

namespace {

// Each of the 16 pixels of a row as two equal bits, the leftmost pixel in bits 31..30.
constexpr std::uint32_t DoubleBits(std::uint16_t row) {
  std::uint32_t doubled = 0;
  for (int pixel = 0; pixel < 16; ++pixel) {
    if (row & (0x8000u >> pixel)) doubled |= 0xC0000000u >> (2 * pixel);
  }
  return doubled;
}

// 0200h is pixel 6 from the left, so its pair lies 12 bits below the top, in bits 19..18.
static_assert(DoubleBits(0x0200) == 0x000C0000);

FarPtr Window(std::uint16_t address) { return FarPtr{CgaScreen::kVideoSegment, address}; }

}  // namespace

void CgaPointer::LoadImage() {
  auto store = [this](std::uint16_t table, const auto& rows) {
    for (int row = 0; row < pointer_image::kRows; ++row) {
      const std::uint32_t doubled = DoubleBits(rows[row]);
      for (int byte = 0; byte < 4; ++byte) {
        // The highest byte is stored first, so the leftmost pixels get the lowest address as on
        // the screen; ImageRow reassembles the bytes in the same order.
        cpu_.Write8(image_ + (table + 4 * row + byte), static_cast<std::uint8_t>(doubled >> (24 - 8 * byte)));
      }
    }
  };
  store(kShapeRows, pointer_image::kShape);
  store(kMaskRows, pointer_image::kMask);
}

std::uint32_t CgaPointer::ImageRow(std::uint16_t table, int row) {
  std::uint32_t bits = 0;
  for (int byte = 0; byte < 4; ++byte) bits = bits << 8 | cpu_.Read8(image_ + (table + 4 * row + byte));
  return bits;
}

void CgaPointer::RestoreSlot() {
  // With address 0 no background has been saved yet.
  if (address_ == 0) return;
  std::uint16_t line = address_;
  for (int row = 0; row < pointer_image::kRows; ++row) {
    cpu_.MovsB(Window(line), FarPtr{save_segment_, 0} + (kBackground + row * kRowBytes), kRowBytes);
    line = CgaScreen::NextRow(line);
  }
}

void CgaPointer::SaveSlot() {
  std::uint16_t line = address_;
  for (int row = 0; row < pointer_image::kRows; ++row) {
    cpu_.MovsB(FarPtr{save_segment_, 0} + (kBackground + row * kRowBytes), Window(line), kRowBytes);
    line = CgaScreen::NextRow(line);
  }
}

void CgaPointer::Redraw(const PointerPlacement& placement) {
  // The order matters: the old background goes back while `address_` still holds its place, and
  // the new one is saved before drawing, or the slot would hold the pointer itself.
  RestoreSlot();
  const CgaPixelAddress at =
      screen_.InterleavedAddressOf(static_cast<std::uint16_t>(placement.x), static_cast<std::uint16_t>(placement.y));
  address_ = at.offset;
  SaveSlot();
  Draw(at.pixel, placement.colour_flag ? kShapeColourBits : kPlainShapeColourBits);
}

void CgaPointer::Draw(std::uint8_t pixel_shift, std::uint64_t colour_bits) {
  std::uint16_t line = address_;
  for (int row = 0; row < pointer_image::kRows; ++row) {
    // 40 bits over the five bytes from the one holding x.
    const std::uint64_t mask = (std::uint64_t{ImageRow(kMaskRows, row)} << 8) >> (2 * pixel_shift);
    // The added low byte gives room for the shift of at most 6 bits, so no pixel is lost. The AND
    // turns each 11b pixel into the wanted colour.
    const std::uint64_t shape = ((std::uint64_t{ImageRow(kShapeRows, row)} << 8) >> (2 * pixel_shift)) & colour_bits;
    for (int byte = 0; byte < kRowBytes; ++byte) {
      const int down = 8 * (kRowBytes - 1 - byte);
      FarPtr target = Window(static_cast<std::uint16_t>(line + byte));
      std::uint8_t value = cpu_.Read8(target);
      // Mask bits clear the background pixels and shape bits are then ORed in; pixels outside both
      // keep their value.
      value = static_cast<std::uint8_t>((value & ~(mask >> down)) | (shape >> down));
      cpu_.Write8(target, value);
    }
    line = CgaScreen::NextRow(line);
  }
}

}  // namespace sixtyfour
