// How a moving piece reaches the screen on each adapter: the EGA draws each frame into the hidden
// page and flips pages, the CGA copies the hidden page buffer's play area to the screen. The
// shared piece code (pieces/) calls these at the same steps on both adapters.
#pragma once

#include <cstdint>

namespace sixtyfour {

class AnimationPages {
 public:
  virtual ~AnimationPages() = default;

  // Before a drag, with the pick bytes at the hot spot and the pixel after it: whether the drag
  // starts. EGA: the visible page shown again (start address, no confirm) and copied whole to
  // the hidden page; it always starts. CGA: nothing is copied; it does not start on FFh, 00h.
  virtual bool BeginDrag(std::uint8_t pick_at_hot_spot, std::uint8_t pick_after) = 0;
  // Before a move animation: EGA: the visible page copied whole to the hidden page; CGA: nothing.
  virtual void BeginMove() = 0;
  // After the board was redrawn without the lifted piece: EGA: the hidden page's play area
  // copied to the visible page; CGA: nothing (the first frame shows it).
  virtual void ShowTakeOff() = 0;
  // One frame drawn on the hidden page shown: EGA: page flip without confirm; CGA: the hidden
  // page's play area copied to the screen.
  virtual void ShowFrame() = 0;
  // After a drag: EGA: the hidden page's play area copied to the visible page, then page 0 shown
  // with the start address confirmed; CGA: nothing.
  virtual void EndDrag() = 0;
  // Page 0 made the visible page again (offset 0, start address 0 confirmed); CGA: nothing.
  virtual void SettleOnPageZero() = 0;
  // Service 5's show flag after a change: EGA: shown when it is 1; CGA: unless it is 2.
  virtual bool ShowsSetSquare(std::uint8_t show_flag) const = 0;
};

}  // namespace sixtyfour
