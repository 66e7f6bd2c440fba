// The pointer image drawn over a saved background, and backgrounds put back, once for both
// adapters: row by row over the display memory the screen describes, plane by plane.
// What the adapters do differently around it (the EGA's slot per page and the plane state it keeps
// around the tick, where a frame takes the image off) stays in their classes.
#pragma once

#include <array>
#include <cstdint>

#include "input/pointer_ops.h"
#include "platform/cpu.h"
#include "video/display_geometry.h"
#include "video/screen.h"

namespace sixtyfour {

// An adapter's pointer: the backgrounds it saves and the colours it is drawn in.
struct PointerLayout {
  std::uint16_t background_bytes = 0;  // of a saved row, from the byte that holds pointer x
  std::uint8_t outline_colour = 0;
  std::uint8_t shape_colour = 0;        // pointer colour flag set
  std::uint8_t plain_shape_colour = 0;  // pointer colour flag 0
  // Where each page's slot keeps its background in the save area: a slot for each page of display
  // memory, since the image may be on either.
  std::array<std::uint16_t, 2> slot_backgrounds{};
};

// Where the pointer image goes in display memory: the byte that holds pointer x on the visible
// page, and x's place in it.
struct PointerPlace {
  std::uint16_t address = 0;
  int pixel = 0;
};

class PointerDrawing : public PointerOps {
 public:
  // `image` is where LoadImage puts the image form, in display memory's packing; `save_segment` is
  // the pointer save area.
  PointerDrawing(Cpu& cpu, Screen& screen, const PointerLayout& layout, FarPtr image, std::uint16_t save_segment);

  void LoadImage() override;
  void Redraw(const PointerPlacement& placement) override;
  void RestoreBackgrounds() override;
  void ForgetBackgrounds() override;

 protected:
  struct Slot {
    std::uint16_t address = 0;  // in display memory, page offset included; 0: empty
    std::uint16_t background = 0;
  };

  // The slot of the page now shown (one page: that one).
  virtual int VisibleSlot() const = 0;
  virtual PointerPlace PlaceOf(std::int16_t x, std::int16_t y) = 0;

  Slot& SlotAt(int index) { return slots_[index]; }
  // The slot's background put back where it was saved from, when it holds one, and the slot
  // emptied: the image is off that page.
  void TakeOff(Slot& slot);

 private:
  // Copies the background between display memory at the slot's address and the save area, to
  // the screen or from it; restoring a slot copies it back when it holds one.
  void MoveBackground(const Slot& slot, bool to_screen);
  void RestoreSlot(const Slot& slot);
  void Draw(PointerPlace place, std::uint8_t shape_colour);
  // Every pixel of a byte in colour `colour`'s bits of plane `plane`.
  std::uint8_t ColourByte(std::uint8_t colour, int plane) const;

  Cpu& cpu_;
  Screen& screen_;
  const DisplayGeometry& geometry_;
  PointerLayout layout_;
  FarPtr image_;
  std::uint16_t save_segment_;
  std::array<Slot, 2> slots_{};
};

}  // namespace sixtyfour
