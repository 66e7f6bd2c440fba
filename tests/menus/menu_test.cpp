// Services 13, 14, 15 and 17 and the centring of services 9 and 12, on both drivers, with the
// built-in language menu and language files.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "assets/language_files.h"
#include "input/pointer_scene.h"
#include "menus/menu_session.h"

namespace sixtyfour {
namespace {

using testing::BothAdapters;
using testing::MenuSession;
using testing::RawBlock;
using testing::ServiceArgs;
using testing::WaitTicks;
using Bytes = std::vector<std::uint8_t>;

// The built-in language menu as it stands before centring: item i's box at x 112..207, rows
// 16 + 18 i .. 23 + 18 i.
constexpr int kItemLeft = 112;
int ItemTop(int item) { return 16 + 18 * (item - 1); }

ServiceArgs RunArgs(std::uint16_t menu, std::uint8_t preset = 0, std::uint8_t default_index = 0) {
  ServiceArgs args;
  args.bx = args.cx = static_cast<std::uint16_t>(2 * menu);
  args.dx = static_cast<std::uint16_t>(preset << 8 | default_index);
  return args;
}

std::uint8_t RunMenu(MenuSession& session, const ServiceArgs& args) { return session.Call(13, args, 1)[0]; }

// Which of the language menu's items show highlighted (their box's first pixel inverted).
std::vector<bool> Highlighted(MenuSession& session, const PixelBytes& screen, int menu_y = 8) {
  std::vector<bool> lit;
  for (int item = 1; item <= 5; ++item) {
    lit.push_back(screen[(ItemTop(item) - 8 + menu_y + 1) * 320 + kItemLeft + 1] != session.White());
  }
  return lit;
}

std::vector<bool> Only(int item) {
  std::vector<bool> lit(5, false);
  if (item) lit[item - 1] = true;
  return lit;
}

class MenuTest : public BothAdapters {};

TEST_P(MenuTest, LanguageMenuTakesADigitKeyOrAClick) {
  MenuSession session(GetParam());
  session.After(300, KeyTyped{'3'});
  EXPECT_EQ(RunMenu(session, RunArgs(0)), 3);

  session.MovePointerTo(150, ItemTop(2) + 3);
  session.ClickAfter(300);
  EXPECT_EQ(RunMenu(session, RunArgs(0)), 2);
}

TEST_P(MenuTest, OtherKeysAreConsumedAndIgnored) {
  MenuSession session(GetParam());
  int at = 300;
  for (const std::uint8_t key :
       {std::uint8_t{'0'}, std::uint8_t{'a'}, std::uint8_t{'6'}, std::uint8_t{0x1B}, std::uint8_t{'2'}}) {
    session.After(at += 50, KeyTyped{key});
  }
  EXPECT_EQ(RunMenu(session, RunArgs(0)), 2);
}

TEST_P(MenuTest, ChosenItemIsTheDefaultNextTimeOnlyWhenThereWasOne) {
  for (const auto& [default_index, highlighted] : {std::pair{0, 4}, std::pair{7, 0}}) {
    MenuSession session(GetParam());
    session.After(300, KeyTyped{'4'});
    RunMenu(session, RunArgs(0, 5, static_cast<std::uint8_t>(default_index)));
    session.Call(17, RunArgs(0));
    EXPECT_EQ(Highlighted(session, session.Visible()), Only(highlighted)) << "default index " << default_index;
  }
}

struct Preset {
  std::uint8_t count, default_index;
  int highlighted;
};

class MenuPresetTest : public ::testing::TestWithParam<std::tuple<Adapter, Preset>> {};

TEST_P(MenuPresetTest, PresetDefaultIsHighlightedWhileTheMenuWaits) {
  const auto [adapter, preset] = GetParam();
  MenuSession session(adapter);
  PixelBytes waiting;
  session.After(400, [&] { waiting = session.Visible(); });
  session.After(500, KeyTyped{'1'});
  RunMenu(session, RunArgs(0, preset.count, preset.default_index));
  EXPECT_EQ(Highlighted(session, waiting), Only(preset.highlighted));
}

INSTANTIATE_TEST_SUITE_P(Adapters, MenuPresetTest,
                         ::testing::Combine(::testing::Values(Adapter::kEga, Adapter::kCga),
                                            ::testing::Values(Preset{5, 2, 3}, Preset{5, 7, 0}, Preset{3, 0, 1},
                                                              Preset{0, 0, 0})));

struct HitCase {
  int x, y;
  bool hit;
};

class MenuHitTest : public ::testing::TestWithParam<std::tuple<Adapter, HitCase>> {};

// The hit rectangle runs from 4 pixels left of the box to its right edge less 3 columns, and one
// row below it; a click beside it does nothing, and a later key chooses.
TEST_P(MenuHitTest, ClickChoosesTheItemUnderThePointer) {
  const auto [adapter, where] = GetParam();
  MenuSession session(adapter);
  session.MovePointerTo(where.x, where.y);
  session.ClickAfter(300);
  session.After(700, KeyTyped{'5'});
  EXPECT_EQ(RunMenu(session, RunArgs(0)), where.hit ? 1 : 5);
}

INSTANTIATE_TEST_SUITE_P(
    Adapters, MenuHitTest,
    ::testing::Combine(::testing::Values(Adapter::kEga, Adapter::kCga),
                       ::testing::Values(HitCase{kItemLeft - 4, 20, true}, HitCase{kItemLeft - 5, 20, false},
                                         HitCase{kItemLeft + 92, 20, true}, HitCase{kItemLeft + 93, 20, false},
                                         HitCase{150, ItemTop(1) + 8, true}, HitCase{150, ItemTop(1) + 9, false})));

TEST_P(MenuTest, TwelveItemsTakeTheCharactersAfterNine) {
  MenuSession session(GetParam());
  RawBlock block;
  std::vector<RawBlock::Item> items;
  std::vector<std::string> texts{" Twelve"};
  for (std::uint16_t i = 0; i < 12; ++i) {
    items.push_back({16, static_cast<std::uint16_t>(8 + 12 * i), 64, 8});
    texts.push_back(" Item " + std::to_string(i + 1));
  }
  block.Menu(1, 0x0300, 16, 16, 96, 160, items);
  block.TextList(1, 0x0400, texts);
  session.WriteLanguageFile("TWELVE.LAN", block.bytes());
  session.Load("LANGUAGE\\TWELVE.LAN");
  session.After(300, KeyTyped{':'});
  EXPECT_EQ(RunMenu(session, RunArgs(1)), 10);
  session.After(300, KeyTyped{';'});
  EXPECT_EQ(RunMenu(session, RunArgs(1)), 11);
}

TEST_P(MenuTest, MessageMenuStandsUntilClosedAndThenTheScreenComesBack) {
  MenuSession session(GetParam());
  const assets::LanguageFile english = assets::LanguageFiles().front();
  session.WriteLanguageFile(english.name, english.bytes);
  session.Load("LANGUAGE\\" + english.name);
  testing::PaintBackground(session.machine(), GetParam());
  const auto before = session.Pages();

  session.Call(15);  // no menu drawn yet: nothing to close
  EXPECT_EQ(session.Pages(), before);

  session.Call(14);
  WaitTicks(session.machine(), 3);
  EXPECT_NE(session.Visible(), before.first);
  session.Call(15);
  WaitTicks(session.machine(), 3);  // the pointer stays hidden
  const PixelBytes screen = session.Visible();
  if (GetParam() == Adapter::kEga) {
    EXPECT_EQ(screen, before.first);
  } else {
    // The CGA keeps nothing: the play area comes back from the hidden page.
    EXPECT_TRUE(std::equal(screen.begin() + 12 * 320, screen.begin() + 192 * 320, before.second.begin() + 12 * 320));
  }
}

TEST_P(MenuTest, PreparingTheBarCentresMenusOfTheirOwnOnly) {
  MenuSession session(GetParam());
  session.Call(9);  // before any load: nothing moves
  session.MovePointerTo(150, ItemTop(2) + 3);
  session.ClickAfter(300);
  EXPECT_EQ(RunMenu(session, RunArgs(0)), 2);

  // Menus 1..19 at offset 0 in the file, and string 54 showing the block's first bytes.
  std::vector<std::uint8_t> file = assets::LanguageFiles().front().bytes;
  for (int k = 1; k < 20; ++k) file[4 + 2 * k] = file[5 + 2 * k] = 0;
  file[0x8E + 2 * 54] = file[0x8F + 2 * 54] = 0;
  session.WriteLanguageFile("ZEROS.LAN", file);
  session.Load("LANGUAGE\\ZEROS.LAN");
  const Bytes front = session.Call(16, {}, 10);
  session.Call(9);
  EXPECT_EQ(session.Call(16, {}, 10), front);

  // Menu 0 (304 x 96) now stands at (8, 52).
  session.MovePointerTo(150, ItemTop(2) + 44 + 3);
  session.ClickAfter(300);
  EXPECT_EQ(RunMenu(session, RunArgs(0)), 2);
}

SIXTYFOUR_ON_BOTH_ADAPTERS(MenuTest);

}  // namespace
}  // namespace sixtyfour
