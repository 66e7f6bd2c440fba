// Menus and the pull-down bar on the EGA: fills and inversions in all four planes of both pages,
// texts in black or dark grey on white, and the bytes under a menu, the bar and a list kept in
// display memory past page 1 (each plane's bytes in that plane), from where they go back into
// both pages.
#pragma once

#include <algorithm>
#include <cstdint>

#include "adapters/ega/ega_screen.h"
#include "menus/menu_ops.h"
#include "platform/cpu.h"
#include "video/text_ops.h"

namespace sixtyfour {

class EgaMenus final : public MenuOps {
 public:
  // Where the kept bytes lie in every plane: the bar's rows 0..17, then a menu's or a list's
  // rectangle (at most a whole page).
  static constexpr std::uint16_t kBarSave = 0x4000;
  static constexpr std::uint16_t kBarRows = 18;
  static constexpr std::uint16_t kMenuSave = kBarSave + EgaScreen::kGeometry.RowOffset(kBarRows);

  EgaMenus(Cpu& cpu, EgaScreen& screen, TextOps& text, std::uint16_t data_segment, std::uint16_t scratch)
      : MenuOps(cpu, screen, text, data_segment, scratch) {}

  // The bytes a menu's frame covers kept, and put back into both pages.
  void SaveMenuBackground(int x, int y, int width, int height) override;
  void RestoreMenuBackground() override;
  // The bar's rows 0..17 put back into both pages.
  void CloseBar() override;
  // The list box's rows and byte columns put back into both pages.
  void CloseList(const ListBox& box) override;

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
  // The side ornament in plane 3: a 0 bit there shows colour 7 on the white box.
  ListBoxForm ListForm() const override { return {9, 1, 3, 0xC0, 0x03, 0xDB, 0xDB}; }
  // Black (13) or dark grey (8) on white.
  std::uint16_t TextColours(MenuText kind) const override;
  // A character's cell is one byte.
  std::uint16_t CharactersThatFit(FarPtr, int column, std::uint16_t most) override {
    return static_cast<std::uint16_t>(std::min<int>(most, EgaScreen::kGeometry.bytes_per_row - column));
  }
  void KeepUnderBar() override;
  void KeepUnderList(const ListBox& box) override;

  ByteRect menu_rect_;  // what the last menu's background covers
};

}  // namespace sixtyfour
