// Menus and the pull-down bar on the CGA: everything is drawn on the one screen, fills in colour
// 3 or 0, texts in colour 0 or 1 on colour 3. Nothing under a menu or a list is kept: the play
// area comes back from the hidden page, which opening the bar first makes a copy of the screen;
// the bar's rows 0..10 are kept in the status line save area.
#pragma once

#include <cstdint>

#include "adapters/cga/cga_screen.h"
#include "menus/menu_background.h"
#include "menus/menu_drawing.h"
#include "platform/cpu.h"

namespace sixtyfour {

// The side ornament: C0h is colours 3, 0, 0, 0 and 03h 0, 0, 0, 3 (the ends); E9h is 3, 2, 2, 1
// (left side) and 6Bh 1, 2, 2, 3 (right side). Texts are colour 0 or 1 on colour 3; a character's
// cell is two bytes, a line feed takes none but moves 40 bytes on, so at most 40 characters and 2
// line feeds are taken. Closing the bar clears rows 0..13 before the kept rows 0..10 come back.
inline constexpr MenuForm kCgaMenuForm{
    .list_box = {10, 2, 0, 0xC0, 0x03, 0xE9, 0x6B},
    .colours = {.menu_title = 0x0F01, .menu_item = 0x0F0B, .bar_title = 0x0F0B, .entry = 0x0F0B, .dimmed_entry = 0x0F0E},
    .line_feed_bytes = 40,
    .cleared_bar_rows = 14,
};

struct CgaMenuSegments {
  std::uint16_t hidden_page = 0;  // the start of the file buffer
  std::uint16_t status_save = 0;  // rows 0..10 of the screen, 80 bytes a row
};

class CgaMenuBackground final : public MenuBackground {
 public:
  CgaMenuBackground(Cpu& cpu, CgaScreen& screen, const CgaMenuSegments& segments)
      : cpu_(cpu), screen_(screen), segments_(segments) {}

  // Nothing is kept under a menu or a list: the hidden page's play area comes back over it.
  void KeepUnderMenu(int, int, int, int) override {}
  void PutBackUnderMenu() override { screen_.ShowHiddenPlayArea(); }
  // The screen copied to the hidden page, and its rows 0..10 to the status line save area.
  void KeepUnderBar() override;
  // The kept rows 0..10 put back.
  void PutBackUnderBar() override;
  void KeepUnderList(const ListBox&) override {}
  void PutBackUnderList(const ListBox&) override { screen_.ShowHiddenPlayArea(); }

 private:
  Cpu& cpu_;
  CgaScreen& screen_;
  CgaMenuSegments segments_;
};

}  // namespace sixtyfour
