// What a menu, the bar and a pull-down list keep of what they cover, and how they put it back: the
// part of the menus each adapter does its own way (the EGA keeps the bytes in display memory past
// page 1, the CGA brings the play area back from its hidden page).
#pragma once

#include <cstdint>

namespace sixtyfour {

// A pull-down list: its left edge x in pixels, its entry length in bytes (flag, text and NUL; the
// box is 8 pixels a byte wide) and its entry count (the entries drawn, plus one).
struct ListBox {
  std::uint16_t x = 0;
  std::uint16_t entry_bytes = 2;
  std::uint16_t entry_count = 1;
};

class MenuBackground {
 public:
  virtual ~MenuBackground() = default;

  // A menu's frame is about to be drawn with its top-left corner at (x, y): what is needed to
  // bring back what the frame covers is kept.
  virtual void KeepUnderMenu(int x, int y, int width, int height) = 0;
  // The menu goes: what it covered comes back.
  virtual void PutBackUnderMenu() = 0;
  // The bar is about to open over rows 0..8 / has closed.
  virtual void KeepUnderBar() = 0;
  virtual void PutBackUnderBar() = 0;
  // The list box `box` (cut to the screen) is about to open / has closed.
  virtual void KeepUnderList(const ListBox& box) = 0;
  virtual void PutBackUnderList(const ListBox& box) = 0;
};

}  // namespace sixtyfour
