// What menus and the pull-down bar draw: frame fills, inversions, texts cut to their row, the bar
// and the pull-down list box with its ornament, drawn once for both adapters over the screen's
// geometry and the adapter's menu form, with what a menu, the bar and a list keep of what they
// cover left to the adapter's menu background. The menus and the bar decide what and where; every
// operation keeps to the screen and to its save areas, whatever it is given.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "menus/menu_background.h"
#include "platform/cpu.h"
#include "platform/segment_access.h"
#include "video/display_geometry.h"
#include "video/screen.h"
#include "video/text_ops.h"

namespace sixtyfour {

// What a text is, which picks its colours: EGA black (13) or dark grey (8) on white (15), CGA
// colour 0 or 1 on colour 3.
enum class MenuText { kMenuTitle, kMenuItem, kBarTitle, kEntry, kDimmedEntry };

// How the adapter draws a pull-down list box: its first row, the screen bytes an entry byte's
// cell takes, and the side ornament written into plane `ornament_plane` of the box's first and
// last byte columns (its ends and its sides, left and right).
struct ListBoxForm {
  int top_row = 0;
  int cell_bytes = 1;
  int ornament_plane = 0;
  std::uint8_t end_left = 0, end_right = 0, side_left = 0, side_right = 0;
};

// The colour word (b x 256 + f) each kind of text is drawn in.
struct MenuColours {
  std::uint16_t menu_title = 0, menu_item = 0, bar_title = 0, entry = 0, dimmed_entry = 0;
};

// The adapter's own numbers for menus.
struct MenuForm {
  ListBoxForm list_box;
  MenuColours colours;
  // A byte 0Ah of menu text takes no cell and moves this many bytes on; 0: it is a character.
  std::uint16_t line_feed_bytes = 0;
  // Closing the bar first clears rows 0 .. cleared_bar_rows - 1 to colour 0, then what the bar
  // kept comes back.
  int cleared_bar_rows = 0;
};

class MenuDrawing {
 public:
  // Fills and inversions go over every plane of every page of the screen's display memory.
  // `scratch`: data-segment offset of the room for a cut string (menu_area::kTextScratch).
  MenuDrawing(Cpu& cpu, Screen& screen, TextOps& text, std::uint16_t data_segment, std::uint16_t scratch,
              const MenuForm& form, std::unique_ptr<MenuBackground> background)
      : cpu_(cpu), screen_(screen), geometry_(screen.Geometry()), text_(text), data_(cpu, data_segment), scratch_(scratch),
        form_(form), background_(std::move(background)) {}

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

  // A menu's frame is about to be drawn with its top-left corner at (x, y): what it covers is
  // kept, as the background keeps it.
  void SaveMenuBackground(int x, int y, int width, int height) { background_->KeepUnderMenu(x, y, width, height); }
  // The menu goes: what it covered comes back.
  void RestoreMenuBackground() { background_->PutBackUnderMenu(); }

  // The bar opens: what lies under it is kept, and rows 0..8 become white after a retrace wait.
  void OpenBar();
  // The bar closes: the form's cleared rows cleared, then what it covered comes back.
  void CloseBar();

  // `box` cut to the screen: its left edge, entry length and entry count made to fit.
  ListBox FitList(ListBox box) const;
  // The list opens: what the box covers is kept; after a retrace wait the box is filled white and
  // the side ornament drawn.
  void OpenList(const ListBox& box);
  // The list goes: what it covered comes back.
  void CloseList(const ListBox& box) { background_->PutBackUnderList(box); }
  // Where the text of entry `entry` (1-based) starts.
  std::uint16_t EntryPosition(const ListBox& box, std::uint16_t entry) const;
  // After a retrace wait, the text cells of entry `entry` take the opposite colour.
  void InvertEntry(const ListBox& box, std::uint16_t entry);

 private:
  // The colour word a text of `kind` is drawn in.
  std::uint16_t TextColours(MenuText kind) const;
  // How many of the first `most` characters of `string` have their cells in the row from byte
  // `column` on (read only where a line feed takes no cell).
  std::uint16_t CharactersThatFit(FarPtr string, int column, std::uint16_t most);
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
  const DisplayGeometry& geometry_;
  TextOps& text_;
  SegmentAccess data_;
  std::uint16_t scratch_;
  MenuForm form_;
  std::unique_ptr<MenuBackground> background_;
};

}  // namespace sixtyfour
