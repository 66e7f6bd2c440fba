// Menus and the pull-down bar on the CGA: everything is drawn on the one screen, fills in colour
// 3 or 0, texts in colour 0 or 1 on colour 3. Nothing under a menu or a list is kept: the play
// area comes back from the hidden page, which opening the bar first makes a copy of the screen;
// the bar's rows 0..10 are kept in the status line save area.
#pragma once

#include <cstdint>

#include "adapters/cga/cga_screen.h"
#include "menus/menu_ops.h"
#include "platform/cpu.h"
#include "video/text_ops.h"

namespace sixtyfour {

struct CgaMenuSegments {
  std::uint16_t data = 0;  // the strings, and the room for a cut string at `scratch`
  std::uint16_t scratch = 0;
  std::uint16_t hidden_page = 0;  // the start of the file buffer
  std::uint16_t status_save = 0;  // rows 0..10 of the screen, 80 bytes a row
};

class CgaMenus final : public MenuOps {
 public:
  CgaMenus(Cpu& cpu, CgaScreen& screen, TextOps& text, const CgaMenuSegments& segments)
      : MenuOps(cpu, screen, text, segments.data, segments.scratch), segments_(segments) {}

  // Nothing is kept under a menu: the hidden page's play area comes back over it.
  void SaveMenuBackground(int, int, int, int) override {}
  void RestoreMenuBackground() override { screen_.ShowHiddenPlayArea(); }
  // Rows 0..13 cleared, then the kept rows 0..10 put back.
  void CloseBar() override;
  void CloseList(const ListBox&) override { screen_.ShowHiddenPlayArea(); }

 private:
  // The side ornament: C0h is colours 3, 0, 0, 0 and 03h 0, 0, 0, 3 (the ends); E9h is 3, 2, 2, 1
  // (left side) and 6Bh 1, 2, 2, 3 (right side).
  ListBoxForm ListForm() const override { return {10, 2, 0, 0xC0, 0x03, 0xE9, 0x6B}; }
  // Colour 0 or 1 on colour 3.
  std::uint16_t TextColours(MenuText kind) const override;
  // A character's cell is two bytes; a line feed takes none but moves 40 bytes on, so at most 40
  // characters and 2 line feeds are taken.
  std::uint16_t CharactersThatFit(FarPtr string, int column, std::uint16_t most) override;
  // The screen copied to the hidden page, and its rows 0..10 to the status line save area.
  void KeepUnderBar() override;
  void KeepUnderList(const ListBox&) override {}

  CgaMenuSegments segments_;
};

}  // namespace sixtyfour
