/*
 * Saves the display bytes that a menu, the bar or a list will cover and restores them later,
 * copying within video memory one plane at a time. Keeping reads page 0, and putting back writes
 * both pages, so each restore needs its own save first. A menu and a list share one save area, so
 * keeping one overwrites what was kept for the other.
 */
#include "adapters/ega/ega_menus.h"

#include <algorithm>

#include "platform/segment_access.h"

namespace sixtyfour {

namespace {

constexpr const DisplayGeometry& kGeometry = EgaScreen::kGeometry;
constexpr int kColumns = kGeometry.bytes_per_row;
constexpr int kRows = 200;

// Rounds down where plain division rounds towards zero: -1 gives -1, and -9 gives -2.
constexpr int FloorDiv8(int value) { return value >= 0 ? value / 8 : -((7 - value) / 8); }

}  // namespace

// Clamps both edges, not the size, so only the part off the page is lost: column -1 with 5 columns
// becomes column 0 with 4. A rectangle wholly outside ends up with no columns or no rows.
EgaMenuBackground::ByteRect EgaMenuBackground::CutToPage(ByteRect rect) {
  const int column = std::clamp(rect.column, 0, kColumns), row = std::clamp(rect.row, 0, kRows);
  const int right = std::clamp(rect.column + rect.columns, column, kColumns);
  const int bottom = std::clamp(rect.row + rect.rows, row, kRows);
  return ByteRect{column, row, right - column, bottom - row};
}

void EgaMenuBackground::Keep(const ByteRect& rect, std::uint16_t save) {
  SegmentAccess window(cpu_, kGeometry.segment);
  for (int plane = 0; plane < kGeometry.planes; ++plane) {
    screen_.SelectPlane(plane);
    for (int r = 0; r < rect.rows; ++r) {
      // Rows are packed without gaps, so PutBack must be given the same column count.
      window.CopyFrom(save + r * rect.columns, window, kGeometry.RowOffset(rect.row + r) + rect.column,
                      static_cast<std::uint16_t>(rect.columns));
    }
  }
}

void EgaMenuBackground::PutBack(const ByteRect& rect, std::uint16_t save) {
  SegmentAccess window(cpu_, kGeometry.segment);
  for (int plane = 0; plane < kGeometry.planes; ++plane) {
    screen_.SelectPlane(plane);
    for (int r = 0; r < rect.rows; ++r) {
      for (int page = 0; page < kGeometry.page_count; ++page) {
        window.CopyFrom(kGeometry.pages[page] + kGeometry.RowOffset(rect.row + r) + rect.column, window, save + r * rect.columns,
                        static_cast<std::uint16_t>(rect.columns));
      }
    }
  }
}

void EgaMenuBackground::KeepUnderMenu(int x, int y, int width, int height) {
  // From the byte left of the corner's byte and 8 rows above it, wide and high enough for the
  // frame's outer rim.
  menu_rect_ = CutToPage({FloorDiv8(x) - 1, y - 8, FloorDiv8(width) + 2, 8 * FloorDiv8(height) + 26});
  // The cut rectangle stays in menu_rect_, because PutBackUnderMenu gets no coordinates.
  Keep(menu_rect_, kMenuSave);
}

void EgaMenuBackground::PutBackUnderMenu() { PutBack(menu_rect_, kMenuSave); }

void EgaMenuBackground::KeepUnderBar() { Keep({0, 0, kColumns, kBarRows}, kBarSave); }

void EgaMenuBackground::PutBackUnderBar() { PutBack({0, 0, kColumns, kBarRows}, kBarSave); }

// The box covers rows 9 .. 8c + 8; rows 0 .. 8c + 9 are kept.
void EgaMenuBackground::KeepUnderList(const ListBox& box) { Keep({box.x / 8, 0, box.entry_bytes, 8 * box.entry_count + 10}, kMenuSave); }

void EgaMenuBackground::PutBackUnderList(const ListBox& box) {
  PutBack({box.x / 8, 0, box.entry_bytes, 8 * box.entry_count + 10}, kMenuSave);
}

}  // namespace sixtyfour
