// Where menu texts end: a long title still hands on to the item after its own NUL, and an item
// whose text reaches below the screen shows the rows that fit, and on the CGA one that reaches the
// right edge the characters that end by it, a line feed taking no cell there.
#include <gtest/gtest.h>

#include <algorithm>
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

// Menu 1 at (x, y) with one item 8 right of its left edge and `item_y` below its top, both cut at
// the screen's right edge, and its text list: `title`, then `item`; shown with service 17. Returns
// the EGA's two pages or the CGA's screen (twice).
std::pair<PixelBytes, PixelBytes> ShowMenu(Adapter adapter, const std::string& title, int y, int item_y,
                                           const std::string& item = "Yes", int x = kMenuX) {
  // The generated font, so that glyphs show.
  MenuSession session(adapter, false);
  const std::string font = adapter == Adapter::kEga ? "Echset.dat" : "Cchset.dat";
  std::filesystem::create_directories(session.root() / "GRAPHICS");
  std::filesystem::copy_file(std::filesystem::path(SIXTYFOUR_DATA_ROOT) / "GRAPHICS" / font, session.root() / "GRAPHICS" / font);
  session.driver().Call(1);
  RawBlock block;
  const auto width = [&](int left, int most) { return static_cast<std::uint16_t>(std::min(most, 320 - left)); };
  block.Menu(1, 0x0400, static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y), width(x, 200), 20,
             {{8, static_cast<std::uint16_t>(item_y), width(x + 8, 40), 8}});
  block.TextList(1, 0x0600, {title, item});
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

TEST(CgaMenuText, ACharacterIsDrawnWhenItEndsAtTheRightEdgeAndNotWhenItWouldPassIt) {
  // "Yes" from x 296 ends at x 319; from x 300 its "s" would run past the screen.
  struct Case {
    int item_x;
    bool last_drawn;
  };
  for (const Case c : {Case{296, true}, Case{300, false}}) {
    const auto shown = [&](const std::string& item) { return ShowMenu(Adapter::kCga, "M", 40, 12, item, c.item_x - 8).first; };
    const PixelBytes two = shown("Ye");
    EXPECT_FALSE(two == shown("Y")) << "from x " << c.item_x << ", the character before is drawn";
    EXPECT_EQ(shown("Yes") == two, !c.last_drawn) << "from x " << c.item_x;
  }
}

TEST(CgaMenuText, ALineFeedTakesNoCellAndWhatFollowsItPastTheRightEdgeIsNotDrawn) {
  // From x 296 the line feed after "Y" moves 40 bytes on, past the screen's 80; taken as a cell it
  // would leave room for the "e".
  const auto shown = [](const std::string& item) { return ShowMenu(Adapter::kCga, "M", 40, 12, item, 288).first; };
  EXPECT_TRUE(shown("Y\nes") == shown("Y"));
}

}  // namespace
}  // namespace sixtyfour
