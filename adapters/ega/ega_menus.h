// Menus and the pull-down bar on the EGA: texts in black or dark grey on white, the list box's
// ornament in plane 3, and the bytes under a menu, the bar and a list kept in display memory past
// page 1 (each plane's bytes in that plane), from where they go back into both pages.
#pragma once

#include <cstdint>

#include "adapters/ega/ega_screen.h"
#include "menus/menu_background.h"
#include "menus/menu_drawing.h"
#include "platform/cpu.h"

namespace sixtyfour {

// The side ornament in plane 3: a 0 bit there shows colour 7 on the white box. Texts are black (13)
// or dark grey (8) on white; a character's cell is one byte, a line feed's as well.
inline constexpr MenuForm kEgaMenuForm{
    .list_box = {9, 1, 3, 0xC0, 0x03, 0xDB, 0xDB},
    .colours = {.menu_title = 0x0F08, .menu_item = 0x0F0D, .bar_title = 0x0F08, .entry = 0x0F0D, .dimmed_entry = 0x0F08},
};

class EgaMenuBackground final : public MenuBackground {
 public:
  // Where the kept bytes lie in every plane: the bar's rows 0..17, then a menu's or a list's
  // rectangle (at most a whole page).
  static constexpr std::uint16_t kBarSave = 0x4000;
  static constexpr std::uint16_t kBarRows = 18;
  static constexpr std::uint16_t kMenuSave = kBarSave + EgaScreen::kGeometry.RowOffset(kBarRows);

  EgaMenuBackground(Cpu& cpu, EgaScreen& screen) : cpu_(cpu), screen_(screen) {}

  // The bytes a menu's frame, the bar's rows 0..17 and the list box's rows and byte columns cover
  // kept, and put back into both pages.
  void KeepUnderMenu(int x, int y, int width, int height) override;
  void PutBackUnderMenu() override;
  void KeepUnderBar() override;
  void PutBackUnderBar() override;
  void KeepUnderList(const ListBox& box) override;
  void PutBackUnderList(const ListBox& box) override;

 private:
  // A rectangle of whole bytes on a page, inside it.
  struct ByteRect {
    int column = 0, row = 0, columns = 0, rows = 0;
  };
  static ByteRect CutToPage(ByteRect rect);
  // Copies `rect` of page 0, plane by plane, to `save` in the same plane, row after row.
  void Keep(const ByteRect& rect, std::uint16_t save);
  // Writes the bytes kept at `save` back over `rect` in both pages.
  void PutBack(const ByteRect& rect, std::uint16_t save);

  Cpu& cpu_;
  EgaScreen& screen_;
  ByteRect menu_rect_;  // what the last menu's background covers
};

}  // namespace sixtyfour
