// Services 9, 11 and 12 on both drivers: opening, tracking and closing the pull-down lists.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "assets/language_files.h"
#include "input/pointer_scene.h"
#include "menus/menu_session.h"

namespace sixtyfour {
namespace {

using testing::MenuSession;
using Bytes = std::vector<std::uint8_t>;

// Headers: "Game " 0..39, " Board" 40..87, " Play" 88..127, " Options" 128..191. List 2 starts at
// x = 40 with entries 9 bytes long (box 72 pixels), so the pointer counts as inside it from x = 32
// to x = 104; entry j lies at rows 12 + 8 (j - 1) .. 19 + 8 (j - 1). Mode 1: one header up to 160.
constexpr std::string_view kBar = R"(
bar: Game
entry: Alpha
entry: Beta
entry: Gamma
bar: Board
entry: One
dimmed: Two
entry: Three
bar: Play
entry: Fast
entry: Slow
bar: Options
entry: Sound
entry: Colour
single bar: Computer
entry: Now
entry: Later
)";

// The fourth of the entry's eight rows, so a small error in the list's position still hits the
// same entry. Entry 3 gives 12 + 16 + 3 = 31, inside its rows 28..35.
int EntryRow(int entry) { return 12 + 8 * (entry - 1) + 3; }

// The two result words as they lie in memory, low byte first: Words(2, 3) is 02 00 03 00. The high
// bytes are fixed at 0, so both numbers must stay below 256.
Bytes Words(int pull_down, int entry) {
  return {static_cast<std::uint8_t>(pull_down), 0, static_cast<std::uint8_t>(entry), 0};
}

// The constructor puts the language file on disk but does not load it, so a test can still poll a
// driver that has no bar yet.
class PullDownBarTest : public testing::BothAdapters {
 protected:
  PullDownBarTest() : session(GetParam()) {
    const assets::LanguageFile file = assets::BuildLanguageFile(testing::SourceWithBar(kBar));
    session.WriteLanguageFile(file.name, file.bytes);
  }
  // Loading comes first, since the service prepares the bar from the loaded texts. Service 9
  // prepares the four headers and service 12 the single one.
  void LoadAndPrepare(std::uint16_t service) {
    session.Load("LANGUAGE\\TEST.LAN");
    session.Call(service);
  }
  // One call of service 11, returning the four bytes that the tests compare with Words.
  Bytes Poll() { return session.Call(11, {}, 4); }

  MenuSession session;
};

// Service 9 runs here without a language file. With the pointer where header 2 would be, the poll
// must report zeros and draw nothing.
TEST_P(PullDownBarTest, BeforeAnyLoadNothingOpens) {
  session.Call(9);
  session.MovePointerTo(60, 8);
  const PixelBytes before = session.Visible();
  EXPECT_EQ(Poll(), Words(0, 0));
  EXPECT_EQ(session.Visible(), before);
}

// Clicks in list 2 after moving from (60, 8) to (x, y).
struct Click {
  // x and y are screen positions, not distances. pull_down and entry are the expected words, where
  // entry 0 means that the click chose nothing.
  const char* name;
  int x, y;
  int pull_down, entry;
};

class PullDownClickTest : public ::testing::TestWithParam<std::tuple<Adapter, Click>> {};

TEST_P(PullDownClickTest, ClickReportsThePullDownAndTheEntry) {
  const auto [adapter, click] = GetParam();
  MenuSession session(adapter);
  const assets::LanguageFile file = assets::BuildLanguageFile(testing::SourceWithBar(kBar));
  session.WriteLanguageFile(file.name, file.bytes);
  session.Load("LANGUAGE\\TEST.LAN");
  session.Call(9);
  // The pointer starts on header 2, so list 2 opens. Motion is relative, hence the subtraction of
  // 60 and 8 below. Motion and click are queued before the call because service 11 tracks the
  // mouse until the list closes.
  session.MovePointerTo(60, 8);
  session.After(300, MouseMotion{click.x - 60, click.y - 8});
  session.ClickAfter(500);
  EXPECT_EQ(session.Call(11, {}, 4), Words(click.pull_down, click.entry));
}

// Row 100 is below the box, whose three entries end at row 35. At x = 32 the pointer is left of
// the drawn box but still counts as inside. The point (35, 8) lies on header 1, yet within list
// 2's columns, so list 2 stays open and the click reports it with entry 0.
INSTANTIATE_TEST_SUITE_P(Adapters, PullDownClickTest,
                         ::testing::Combine(::testing::Values(Adapter::kEga, Adapter::kCga),
                                            ::testing::Values(Click{"Entry", 60, EntryRow(3), 2, 3},
                                                              Click{"DimmedEntry", 60, EntryRow(2), 2, 0},
                                                              Click{"BelowTheBox", 60, 100, 2, 0},
                                                              Click{"LeftOfTheBox", 32, EntryRow(1), 2, 1},
                                                              Click{"IntoHeaderOneInsideTheColumns", 35, 8, 2, 0})),
                         [](const auto& info) {
                           return std::string(std::get<1>(info.param).name) +
                                  (std::get<0>(info.param) == Adapter::kEga ? "Ega" : "Cga");
                         });

// x = 100 is within the list's columns 32 to 104, but on the header row it belongs to header 3 and
// so closes list 2. x = 105 is the first column past the right edge. No click is queued, so the
// poll has to end by itself.
TEST_P(PullDownBarTest, LeavingTheListClosesItWithNothingChosen) {
  LoadAndPrepare(9);
  for (const auto& [x, y] : {std::pair{100, 8}, std::pair{105, EntryRow(1)}}) {  // header 3; right of the list
    session.MovePointerTo(60, 8);
    session.After(300, MouseMotion{x - 60, y - 8});
    EXPECT_EQ(Poll(), Words(0, 0)) << x << ", " << y;
  }
}

TEST_P(PullDownBarTest, PollBelowTheBarWritesThePreviousWordsAgain) {
  LoadAndPrepare(9);
  session.MovePointerTo(60, 8);
  session.After(300, MouseMotion{0, EntryRow(3) - 8});
  session.ClickAfter(500);
  EXPECT_EQ(Poll(), Words(2, 3));
  // Row 13 is below the headers and no list is open. The second poll therefore returns at once,
  // with the choice of the first.
  session.MovePointerTo(60, 13);
  EXPECT_EQ(Poll(), Words(2, 3));
}

// At x = 200 the full bar has no header either, but the limit here is 160. The second half shows
// that the one header still works: from row 8 to row 23 reaches entry 2 of list 1.
TEST_P(PullDownBarTest, OneHeaderModeEndsAtX160) {
  LoadAndPrepare(12);
  session.MovePointerTo(200, 8);
  EXPECT_EQ(Poll(), Words(0, 0));
  session.MovePointerTo(30, 8);
  session.After(300, MouseMotion{0, EntryRow(2) - 8});
  session.ClickAfter(500);
  EXPECT_EQ(Poll(), Words(1, 2));
}

TEST_P(PullDownBarTest, ScreenComesBackAfterTheListCloses) {
  LoadAndPrepare(9);
  session.MovePointerTo(60, 8);
  testing::PaintBackground(session.machine(), GetParam());
  const PixelBytes before = session.Visible();
  PixelBytes open;
  session.After(300, MouseMotion{0, EntryRow(1) - 8});
  // Taken between the motion at 300 and the click at 600, while the list is open. Without this
  // picture, the comparison after closing would also pass if no list had been drawn.
  session.After(500, [&] { open = session.Visible(); });
  session.ClickAfter(600);
  EXPECT_EQ(Poll(), Words(2, 1));
  session.Call(7);  // the pointer off the screen
  EXPECT_NE(open, before);
  const PixelBytes screen = session.Visible();
  if (GetParam() == Adapter::kEga) {
    EXPECT_EQ(screen, before);
  } else {
    // Rows 11..13 are left in colour 0; the rest of the screen is as it was.
    PixelBytes expected = before;
    // The end is exclusive: bytes 3520 to 4479 are the three rows of 320 pixels.
    std::fill(expected.begin() + 11 * 320, expected.begin() + 14 * 320, 0);
    EXPECT_EQ(screen, expected);
  }
}

SIXTYFOUR_ON_BOTH_ADAPTERS(PullDownBarTest);

}  // namespace
}  // namespace sixtyfour
