// Where menu texts end: a long title still hands on to the item after its own NUL, and an item
// whose text reaches below the screen shows the rows that fit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "menus/menu_session.h"

namespace sixtyfour {
namespace {

using testing::BothAdapters;
using testing::MenuSession;
using testing::RawBlock;
using testing::ServiceArgs;

constexpr int kMenuX = 96;
constexpr int kItemLeft = kMenuX + 8;

// Menu 1 at (96, y) with one item 8 right of its left edge and `item_y` below its top, and its
// text list: `title`, then "Yes"; shown with service 17. Returns the EGA's two pages or the CGA's
// screen (twice).
std::pair<PixelBytes, PixelBytes> ShowMenu(Adapter adapter, const std::string& title, int y, int item_y) {
  // The generated font, so that glyphs show.
  MenuSession session(adapter, false);
  const std::string font = adapter == Adapter::kEga ? "Echset.dat" : "Cchset.dat";
  std::filesystem::create_directories(session.root() / "GRAPHICS");
  std::filesystem::copy_file(std::filesystem::path(SIXTYFOUR_DATA_ROOT) / "GRAPHICS" / font, session.root() / "GRAPHICS" / font);
  session.driver().Call(1);
  RawBlock block;
  block.Menu(1, 0x0400, kMenuX, static_cast<std::uint16_t>(y), 200, 20, {{8, static_cast<std::uint16_t>(item_y), 40, 8}});
  block.TextList(1, 0x0600, {title, "Yes"});
  session.WriteLanguageFile("TEXT.LAN", block.bytes());
  session.Load("LANGUAGE\\TEXT.LAN");
  ServiceArgs args;
  args.bx = args.cx = 2;
  session.Call(17, args);
  auto pages = session.Pages();
  if (adapter == Adapter::kCga) pages.second = pages.first;
  return pages;
}

class MenuTextTest : public BothAdapters {};

TEST_P(MenuTextTest, ItemAfterATitleOfMoreThan255CharactersShowsItsOwnText) {
  // The title is cut to the row either way; only where the item's text starts could differ.
  const auto long_title = ShowMenu(GetParam(), std::string(300, 'T'), 40, 12);
  const auto short_title = ShowMenu(GetParam(), std::string(40, 'T'), 40, 12);
  EXPECT_TRUE(long_title.first == short_title.first);
  EXPECT_TRUE(long_title.second == short_title.second);
}

TEST_P(MenuTextTest, TextReachingBelowTheScreenShowsTheRowsThatFit) {
  // The item's text rows are 194..201 in one menu, 190..197 in the same menu 4 rows higher.
  const auto low = ShowMenu(GetParam(), "Menu", 180, 14);
  const auto high = ShowMenu(GetParam(), "Menu", 176, 14);
  for (const auto& [shown, reference] : {std::pair{&low.first, &high.first}, std::pair{&low.second, &high.second}}) {
    int glyph_pixels = 0;
    for (int row = 0; row < 6; ++row) {
      for (int x = kItemLeft; x < kItemLeft + 24; ++x) {
        EXPECT_EQ((*shown)[(194 + row) * 320 + x], (*reference)[(190 + row) * 320 + x]) << "glyph row " << row << ", x " << x;
        glyph_pixels += (*shown)[(194 + row) * 320 + x] != (*shown)[194 * 320 + kItemLeft + 23];
      }
    }
    EXPECT_GT(glyph_pixels, 0) << "the glyphs of \"Yes\" show";
  }
}

SIXTYFOUR_ON_BOTH_ADAPTERS(MenuTextTest);

}  // namespace
}  // namespace sixtyfour
