// What menus and the pull-down bar draw: frame fills, inversions, texts cut to their row, the bar
// and the pull-down list box with its ornament, drawn here over the adapter's screen; and
// the adapter's colour words and what it keeps of what a menu, the bar and a list cover. The menus and the
// bar decide what and where; every operation keeps to the screen and to its save areas,
// whatever it is given.
#pragma once

#include <cstdint>

#include "platform/cpu.h"
#include "platform/segment_access.h"
#include "video/display_geometry.h"
#include "video/screen.h"
#include "video/text_ops.h"

namespace sixtyfour {

// What a text is, which picks its colours: EGA black (13) or dark grey (8) on white (15), CGA
// colour 0 or 1 on colour 3.
enum class MenuText { kMenuTitle, kMenuItem, kBarTitle, kEntry, kDimmedEntry };

// A pull-down list: its left edge x in pixels, its entry length in bytes (flag, text and NUL; the
// box is 8 pixels a byte wide) and its entry count (the entries drawn, plus one).
struct ListBox {
  std::uint16_t x = 0;
  std::uint16_t entry_bytes = 2;
  std::uint16_t entry_count = 1;
};

// How the adapter draws a pull-down list box: its first row, the screen bytes an entry byte's
// cell takes, and the side ornament written into plane `ornament_plane` of the box's first and
// last byte columns (its ends and its sides, left and right).
struct ListBoxForm {
  int top_row = 0;
  int cell_bytes = 1;
  int ornament_plane = 0;
  std::uint8_t end_left = 0, end_right = 0, side_left = 0, side_right = 0;
};

class MenuOps {
 public:
  // Fills and inversions go over every plane of every page of the screen's display memory.
  // `scratch`: data-segment offset of the room for a cut string (menu_area::kTextScratch).
  MenuOps(Cpu& cpu, Screen& screen, TextOps& text, std::uint16_t data_segment, std::uint16_t scratch)
      : cpu_(cpu), screen_(screen), geometry_(screen.Geometry()), text_(text), data_(cpu, data_segment), scratch_(scratch) {}
  virtual ~MenuOps() = default;

  // The byte address of pixel (x, y) in the screen's layout, as text and inversions take it (a
  // read of the scanline table); x and y beyond the screen are taken at its edge.
  std::uint16_t ScreenPosition(int x, int y);

  // Fills columns left..right - 1 and rows top..bottom - 1, cut to the screen, on every page: bit
  // p of `colour` in every pixel of plane p (one plane of two-bit pixels: colour 3 when `colour`
  // is odd, else 0).
  void Fill(int left, int top, int right, int bottom, std::uint8_t colour);

  // Opaque text at a screen position in the colours of `kind`: at most `max_characters` of the
  // string, and no cell past the right edge of the row it starts on or below the screen. The
  // string end returned is the string's own NUL, the offset the one after the last cell drawn.
  TextEnd Text(std::uint16_t string, std::uint16_t position, MenuText kind, std::uint16_t max_characters);

  // After a retrace wait, every pixel of the box at `position`, `width` pixels wide (whole bytes)
  // and `rows` high, takes the opposite colour: every bit inverted in every plane of every page.
  void InvertBox(std::uint16_t position, std::uint16_t width, std::uint16_t rows);

  // A menu's frame is about to be drawn with its top-left corner at (x, y): the adapter keeps
  // what it needs to bring back what the frame covers.
  virtual void SaveMenuBackground(int x, int y, int width, int height) = 0;
  // The menu goes: what it covered comes back.
  virtual void RestoreMenuBackground() = 0;

  // The bar opens: the adapter keeps what it keeps of what lies under it (KeepUnderBar), and rows
  // 0..8 become white after a retrace wait.
  void OpenBar();
  // The bar closes: what it covered comes back.
  virtual void CloseBar() = 0;

  // `box` cut to the screen: its left edge, entry length and entry count made to fit.
  ListBox FitList(ListBox box) const;
  // The list opens: the adapter keeps what it keeps of what the box covers (KeepUnderList); after
  // a retrace wait the box is filled white and the side ornament drawn.
  void OpenList(const ListBox& box);
  // The list goes: what it covered comes back.
  virtual void CloseList(const ListBox& box) = 0;
  // Where the text of entry `entry` (1-based) starts.
  std::uint16_t EntryPosition(const ListBox& box, std::uint16_t entry) const;
  // After a retrace wait, the text cells of entry `entry` take the opposite colour.
  void InvertEntry(const ListBox& box, std::uint16_t entry);

 protected:
  virtual ListBoxForm ListForm() const = 0;
  // The colour word a text of `kind` is drawn in.
  virtual std::uint16_t TextColours(MenuText kind) const = 0;
  // How many of the first `most` characters of `string` have their cells in the row from byte
  // `column` on (the CGA reads them: a line feed takes no cell but moves half a row on).
  virtual std::uint16_t CharactersThatFit(FarPtr string, int column, std::uint16_t most) = 0;
  // What opening the bar or a list keeps of what lies under it, for closing it.
  virtual void KeepUnderBar() = 0;
  virtual void KeepUnderList(const ListBox& box) = 0;
  // Every bit of `columns` bytes from byte `column` over `rows` rows from row `row` (none of them
  // negative) inverted, cut to the screen, in every plane of every page.
  void InvertBytes(int column, int row, int columns, int rows);
  // The row and byte column of a screen position; row 200 when it lies on no row.
  struct RowColumn {
    int row = 0, column = 0;
  };
  RowColumn Locate(std::uint16_t position) const;

  Cpu& cpu_;
  Screen& screen_;

 private:
  const DisplayGeometry& geometry_;
  TextOps& text_;
  SegmentAccess data_;
  std::uint16_t scratch_;
};

}  // namespace sixtyfour
