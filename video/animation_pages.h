// How a moving piece reaches the screen: each frame is drawn on the hidden page and then shown.
// The adapters differ in what the hidden page is: the EGA's is the second display page, shown by
// flipping pages, so both pages are made equal before an animation and page 0 is shown again
// after; the CGA's is a buffer whose play area is copied to the screen, with nothing to equalise
// or settle. The shared piece code (pieces/) calls these at the same steps on both adapters.
#pragma once

#include <cstdint>

namespace sixtyfour {

class AnimationPages {
 public:
  virtual ~AnimationPages() = default;

  // Before a drag, with the pick bytes at the hot spot and the pixel after it: whether the drag
  // starts. Two display pages are made equal first (the visible one shown again, without
  // confirm, and copied whole to the hidden one). The CGA refuses a drag on the bytes FFh, 00h.
  virtual bool BeginDrag(std::uint8_t pick_at_hot_spot, std::uint8_t pick_after) = 0;
  // Before a move animation: two display pages made equal (the visible one copied whole).
  virtual void BeginMove() = 0;
  // After the board was redrawn without the lifted piece: shown where the frames will not show
  // it (the hidden display page's play area copied to the visible one; the CGA's first frame
  // shows it).
  virtual void ShowTakeOff() = 0;
  // One frame drawn on the hidden page shown (a page flip without confirm, or a copy of the
  // buffer's play area to the screen).
  virtual void ShowFrame() = 0;
  // After a drag: the hidden display page's play area copied to the visible one and page 0
  // settled on (nothing where frames are copied to the screen).
  virtual void EndDrag() = 0;
  // Page 0 made the visible page again (offset 0, start address 0 confirmed), where pages flip.
  virtual void SettleOnPageZero() = 0;
  // Whether service 5's show flag shows a changed square. The adapters read it differently: the
  // EGA shows only on 1, the CGA on anything but 2.
  virtual bool ShowsSetSquare(std::uint8_t show_flag) const = 0;
};

}  // namespace sixtyfour
