// The pointer rule over the services: each service runs once with the pointer shown and moving,
// during the service and after it, and once with the pointer never shown; the shown pointer is
// parked over the work, or against the bottom or the right end of its range, where its image
// reaches beyond the play area that page copies carry. After the pointer is hidden, both runs hold
// the same visible page, pages, off-screen copy and piece images: a shown pointer leaves no trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "input/pointer_scene.h"
#include "memory_map/image_tables.h"
#include "platform/bios.h"
#include "resident/driver.h"
#include "memory_map/resident_layout.h"
#include "support/driver_fixture.h"

namespace sixtyfour {
namespace {

using testing::DriverFixture;
using testing::ServiceArgs;

struct Spot {
  int x, y;        // where the pointer is parked before the service (pointer position), or
  int square = 0;  // when not 0: put onto this square by service 26, then moved by (x, y)
};

struct ServiceCase {
  std::string name;
  std::function<void(DriverFixture&)> setup;  // after service 1, before the pointer is shown
  std::function<void(DriverFixture&)> work;   // the service under test
  Spot spot;
  // The pointer wanders only after the service: the service's own result depends on when the
  // pointer moves (a drag's drop square, the turn's passes), which the cost of drawing it shifts.
  bool still_during = false;
  // The service leaves the pointer hidden: the two runs show the same screen before the hide too.
  bool leaves_hidden = false;
  // What the work did, where it depends on the pointer's place: checked when it was parked there.
  std::function<void(DriverFixture&)> check_over_work = nullptr;
};

// Where the pointer is parked: over the work, or at the bottom or right end of its range (with
// the work's other coordinate). Wandering from there, it covers rows 177..183 or columns 276..296.
enum class Park { kOverWork, kBottom, kRight };
constexpr int kLowestY = 183;
constexpr int kRightmostX = 296;

std::vector<std::uint8_t> Text(const std::string& text) {
  std::vector<std::uint8_t> bytes(text.begin(), text.end());
  bytes.push_back(0);
  return bytes;
}

bool Ega(DriverFixture& d) { return d.machine().card().Kind() == Adapter::kEga; }

void Board(DriverFixture& d) {
  d.Call(20);
  d.Call(24);
}

// Pieces put with service 5 (not shown) on an empty board, then service 24.
void Pieces(DriverFixture& d, const std::vector<std::pair<int, int>>& pieces) {
  Board(d);
  for (const auto& [square, code] : pieces) {
    d.Call(5, ServiceArgs{.bx = static_cast<std::uint16_t>(square), .cx = static_cast<std::uint16_t>(-code & 0xFF), .dx = 0});
  }
  d.Call(24);
}

void ChessPieces(DriverFixture& d) { Pieces(d, {{74, -2}, {75, -2}, {76, -2}, {85, -7}, {44, 3}, {54, 2}, {65, 6}}); }

// The English language file and the board with pieces.
void EnglishAndPieces(DriverFixture& d) {
  d.Call(8, ServiceArgs{.input = Text("LANGUAGE\\ENGLISH.LAN")});
  ChessPieces(d);
}

void PieceSet(DriverFixture& d, std::uint8_t set) {
  d.Call(21);
  std::vector<std::uint8_t> record = d.Result(9);
  record[8] = set;
  d.Call(22, ServiceArgs{.input = record});
}

void Soon(DriverFixture& d, int ms, InputEvent event) {
  d.machine().ScheduleInput(d.machine().scheduler().Now() + ms * kMillisecond, event);
}

// The left button pressed over the pawn on 75 and service 27 there: the drag that follows lifts
// that pawn wherever the pointer is parked in between.
void PawnPicked(DriverFixture& d) {
  ChessPieces(d);
  d.Call(26, ServiceArgs{.bx = 4 * 75});
  Soon(d, 1, MouseMotion{-4, -20});
  Soon(d, 2, MouseButtonChange{MouseButton::kLeft, true});
  testing::WaitTicks(d.machine(), 3);
  d.Call(27);
}

// Service 5 with each show flag that draws on either adapter, on an occupied square (nothing is
// drawn, the hidden page may be shown) and on an empty one (a new piece is drawn).
void AddSetSquareCases(std::vector<ServiceCase>& cases) {
  for (std::uint16_t flag : {0, 1, 2}) {
    const std::string dl = "_dl" + std::to_string(flag);
    cases.push_back({"s5_show" + dl, ChessPieces,
                     [flag](DriverFixture& d) { d.Call(5, ServiceArgs{.bx = 75, .cx = 0, .dx = flag}); }, {-4, -20, 75}});
    cases.push_back({"s5_put" + dl, ChessPieces,
                     [flag](DriverFixture& d) { d.Call(5, ServiceArgs{.bx = 55, .cx = 0xFA, .dx = flag}); }, {-4, -20, 55}});
  }
}

std::vector<ServiceCase> Cases() {
  auto none = [](DriverFixture&) {};
  std::vector<ServiceCase> cases{
      {.name = "s1_again", .setup = Board, .work = [](DriverFixture& d) { d.Call(1); }, .spot = {150, 100}, .leaves_hidden = true},
      {"s2_advert", none,
       [](DriverFixture& d) { d.Call(2, ServiceArgs{.input = Text(Ega(d) ? "ADVERTS\\EAD1.LBM" : "ADVERTS\\CAD1.LBM")}); },
       {150, 90}},
      {"s2_after_board", Board,
       [](DriverFixture& d) { d.Call(2, ServiceArgs{.input = Text(Ega(d) ? "ADVERTS\\EAD2.LBM" : "ADVERTS\\CAD2.LBM")}); },
       {120, 120}},
      {"s3_icon", Board, [](DriverFixture& d) { d.Call(3, ServiceArgs{.bx = 1, .cx = 1, .dx = 3}); }, {10, 26}},
      {"s3_kings", Board, [](DriverFixture& d) { d.Call(3, ServiceArgs{.bx = 9, .cx = 1, .dx = 3}); }, {12, 40}},
      {"s4_status_line",
       [](DriverFixture& d) { d.Call(2, ServiceArgs{.input = Text(Ega(d) ? "ADVERTS\\EAD3.LBM" : "ADVERTS\\CAD3.LBM")}); },
       [](DriverFixture& d) { d.Call(4); }, {100, 8}},
      {"s20_board", ChessPieces, [](DriverFixture& d) { d.Call(20); }, {150, 100}},
      {"s23_piece_set", ChessPieces,
       [](DriverFixture& d) {
         PieceSet(d, 2);
         d.Call(23);
         d.Call(24);
       },
       {150, 100}},
      {"s23_draughts", Board,
       [](DriverFixture& d) {
         PieceSet(d, 7);
         d.Call(23);
         d.Call(24);
       },
       {170, 12}},
      {"s24_pieces", ChessPieces,
       [](DriverFixture& d) {
         d.Call(5, ServiceArgs{.bx = 75, .cx = 0, .dx = 0});
         d.Call(24);
       },
       {150, 120}},
      {"s25_move", ChessPieces, [](DriverFixture& d) { d.Call(25, ServiceArgs{.input = {75, 55, 0}}); }, {150, 110}},
      {"s25_capture", ChessPieces, [](DriverFixture& d) { d.Call(25, ServiceArgs{.input = {76, 65, 0}}); }, {170, 100}},
      {"s25_double_jump", [](DriverFixture& d) { Pieces(d, {{75, -2}, {64, 2}, {44, 2}, {22, 2}}); },
       [](DriverFixture& d) { d.Call(25, ServiceArgs{.input = {75, 53, 35, 0}}); }, {-4, -15, 64}},
      {"s25_double_jump_end", [](DriverFixture& d) { Pieces(d, {{75, -2}, {64, 2}, {44, 2}, {22, 2}}); },
       [](DriverFixture& d) { d.Call(25, ServiceArgs{.input = {75, 53, 35, 0}}); }, {-4, -15, 44}},
      {"s28_drag", PawnPicked,
       [](DriverFixture& d) {
         Soon(d, 200, MouseMotion{-30, -25});
         Soon(d, 600, MouseButtonChange{MouseButton::kLeft, false});
         d.Call(28, ServiceArgs{.bx = 75});
         EXPECT_NE(d.Result(1)[0], 75) << "the piece was carried to another square";
       },
       {-4, -20, 75}, true},
      // The pointer wanders over the frames too; the carry comes to rest well before the release,
      // so both runs drop on the same square.
      {"s28_drag_wandering", PawnPicked,
       [](DriverFixture& d) {
         Soon(d, 200, MouseMotion{-30, -25});
         Soon(d, 3400, MouseButtonChange{MouseButton::kLeft, false});
         d.Call(28, ServiceArgs{.bx = 75});
         EXPECT_NE(d.Result(1)[0], 75) << "the piece was carried to another square";
       },
       {-4, -20, 75}},
      {"s29_turn", ChessPieces,
       [](DriverFixture& d) {
         Soon(d, 1, MouseButtonChange{MouseButton::kRight, true});
         testing::WaitTicks(d.machine(), 2);
         Soon(d, 200, MouseMotion{-3, 2});
         Soon(d, 700, MouseButtonChange{MouseButton::kRight, false});
         d.Call(29);
       },
       {150, 100}, true},
      // The turn's passes see the wandering motion too; it runs into the largest turn angle, which
      // both runs reach.
      {"s29_turn_wandering", ChessPieces,
       [](DriverFixture& d) {
         Soon(d, 1, MouseButtonChange{MouseButton::kRight, true});
         testing::WaitTicks(d.machine(), 2);
         Soon(d, 3400, MouseButtonChange{MouseButton::kRight, false});
         d.Call(29);
         d.Call(21);
         EXPECT_NE(d.Result(1)[0], 8) << "the board turned";
       },
       {150, 100}},
      // The menus and the bar take the pointer off in their own steps.
      {"s17_s15_menu", EnglishAndPieces,
       [](DriverFixture& d) {
         d.Call(17, ServiceArgs{.bx = 12, .cx = 12});
         testing::WaitTicks(d.machine(), 6);
         d.Call(15);
       },
       {150, 100}},
      {"s14_s15_message", EnglishAndPieces,
       [](DriverFixture& d) {
         d.Call(14);
         testing::WaitTicks(d.machine(), 6);
         d.Call(15);
       },
       {150, 100}},
      {"s13_menu", EnglishAndPieces,
       [](DriverFixture& d) {
         Soon(d, 400, KeyTyped{'2'});
         d.Call(13, ServiceArgs{.bx = 2, .cx = 2});
         EXPECT_EQ(d.Result(1)[0], 2) << "item 2 chosen";
       },
       {150, 100}},
      {.name = "s11_bar",
       .setup = EnglishAndPieces,
       .work =
           [](DriverFixture& d) {
             d.Call(9);
             Soon(d, 400, MouseButtonChange{MouseButton::kLeft, true});
             Soon(d, 500, MouseButtonChange{MouseButton::kLeft, false});
             d.Call(11);
           },
       .spot = {60, 8},
       .check_over_work = [](DriverFixture& d) { EXPECT_EQ(d.Result(1)[0], 2) << "the Board list opened"; }},
      {"s31_redraw", ChessPieces,
       [](DriverFixture& d) {
         d.Call(5, ServiceArgs{.bx = 75, .cx = 0, .dx = 2});
         d.Call(31, ServiceArgs{.dx = 0});
       },
       {-4, -20, 75}},
      {"s31_hidden_only", ChessPieces,
       [](DriverFixture& d) {
         d.Call(5, ServiceArgs{.bx = 75, .cx = 0, .dx = 2});
         d.Call(31, ServiceArgs{.dx = 2});
         d.Call(24);
       },
       {-4, -20, 75}},
  };
  AddSetSquareCases(cases);
  return cases;
}

struct Snapshot {
  PixelBytes before_hide;
  PixelBytes visible, page0, page1, offscreen;
  std::vector<std::uint8_t> piece_images;
};

PixelBytes Shown(DriverFixture& d) {
  PixelBytes shown;
  const Frame& frame = d.machine().monitor().Capture();
  std::copy(frame.index.begin(), frame.index.end(), shown.begin());
  return shown;
}

Snapshot Take(DriverFixture& d) {
  Snapshot s;
  s.visible = Shown(d);
  s.page0 = d.Inspect(ProgramBuffer::kPage0);
  s.page1 = d.Inspect(ProgramBuffer::kPage1);
  s.offscreen = d.Inspect(ProgramBuffer::kOffscreen);
  const FarPtr dispatcher = GetVector(d.machine().memory(), Driver::kServiceVector);
  const ResidentLayout layout =
      ResidentLayout::For(Ega(d) ? kEgaImage : kCgaImage, static_cast<std::uint16_t>(dispatcher.segment - 0x10));
  const int bytes = images::kCarryOverlay + images::kCarryOverlayBytes - images::kPieceImages;
  for (int i = 0; i < bytes; ++i) {
    s.piece_images.push_back(d.machine().memory().Read8(FarPtr{layout.data, static_cast<std::uint16_t>(images::kPieceImages + i)}));
  }
  return s;
}

// How many pixels differ, with the rectangle that holds them in `where` (and, when it is small,
// its colour indexes in both: a trace shows the pointer's colours or a block of an old picture).
int Differences(const PixelBytes& a, const PixelBytes& b, std::string* where = nullptr) {
  int n = 0, left = 320, top = 200, right = -1, bottom = -1;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    ++n;
    const int x = static_cast<int>(i % 320), y = static_cast<int>(i / 320);
    left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
  }
  if (where && n && right - left < 40 && bottom - top < 40) {
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) *where += "0123456789ABCDEF"[a[y * 320 + x] & 15];
      *where += "  ";
      for (int x = left; x <= right; ++x) *where += "0123456789ABCDEF"[b[y * 320 + x] & 15];
      *where += "\n";
    }
  }
  if (where && n) *where += "columns " + std::to_string(left) + ".." + std::to_string(right) + ", rows " + std::to_string(top) + ".." + std::to_string(bottom);
  return n;
}

class PointerOffPageTest : public ::testing::TestWithParam<std::tuple<Adapter, int, Park>> {
 protected:
  Snapshot Run(bool shown) {
    const auto& [adapter, index, park] = GetParam();
    const ServiceCase c = Cases()[static_cast<std::size_t>(index)];
    DriverFixture d(adapter, MousePresence::kPresent, SIXTYFOUR_DATA_ROOT);
    Machine& m = d.machine();
    d.Call(1);
    c.setup(d);
    // Park the pointer over the work, or beside it at an end of the pointer's range.
    if (c.spot.square) d.Call(26, ServiceArgs{.bx = static_cast<std::uint16_t>(4 * c.spot.square)});
    d.Call(10);
    const auto at = d.Result(4);
    const int x = static_cast<std::int16_t>(at[0] | at[1] << 8), y = static_cast<std::int16_t>(at[2] | at[3] << 8);
    const int park_x = park == Park::kRight ? kRightmostX : c.spot.square ? x + c.spot.x : c.spot.x;
    const int park_y = park == Park::kBottom ? kLowestY : c.spot.square ? y + c.spot.y : c.spot.y;
    m.ScheduleInput(m.scheduler().Now() + kMillisecond, MouseMotion{park_x - x, park_y - y});
    testing::WaitTicks(m, 2);
    if (shown) d.Call(6, ServiceArgs{.bx = 1});
    testing::WaitTicks(m, 3);
    auto work = [&] {
      c.work(d);
      if (park == Park::kOverWork && c.check_over_work) c.check_over_work(d);
    };
    // The pointer wanders around its spot during the service and for a while after it.
    if (c.still_during) work();
    const Nanoseconds start = m.scheduler().Now();
    constexpr int kSteps = 120;
    for (int i = 0; i < kSteps; ++i) {
      const int phase = i % 8;
      const int dx = phase < 4 ? 5 : -5;
      const int dy = (phase == 1 || phase == 2) ? 3 : (phase == 5 || phase == 6) ? -3 : 0;
      m.ScheduleInput(start + (i + 1) * 23 * kMillisecond, MouseMotion{dx, dy});
    }
    if (!c.still_during) work();
    while (m.scheduler().Now() < start + (kSteps + 2) * 23 * kMillisecond) m.cpu().Idle(kMillisecond);
    testing::WaitTicks(m, 2);
    const PixelBytes before_hide = Shown(d);
    // Hidden in both runs: the bar's poll shows the pointer when it opened a list.
    d.Call(7);
    Snapshot s = Take(d);
    s.before_hide = before_hide;
    return s;
  }
};

TEST_P(PointerOffPageTest, ShownPointerLeavesNoTrace) {
  const Snapshot shown = Run(true);
  const Snapshot never = Run(false);
  std::string where;
  if (Cases()[static_cast<std::size_t>(std::get<1>(GetParam()))].leaves_hidden) {
    EXPECT_EQ(Differences(shown.before_hide, never.before_hide, &where), 0) << "screen before the hide: " << where;
    where.clear();
  }
  EXPECT_EQ(Differences(shown.visible, never.visible, &where), 0) << "visible page: " << where;
  where.clear();
  EXPECT_EQ(Differences(shown.page0, never.page0, &where), 0) << "page 0: " << where;
  where.clear();
  EXPECT_EQ(Differences(shown.page1, never.page1, &where), 0) << "page 1 (CGA: hidden page): " << where;
  where.clear();
  EXPECT_EQ(Differences(shown.offscreen, never.offscreen, &where), 0) << "off-screen copy: " << where;
  EXPECT_TRUE(shown.piece_images == never.piece_images) << "piece images";
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Adapter, int, Park>>& info) {
  const Park park = std::get<2>(info.param);
  return std::string(std::get<0>(info.param) == Adapter::kEga ? "Ega_" : "Cga_") +
         Cases()[static_cast<std::size_t>(std::get<1>(info.param))].name +
         (park == Park::kBottom ? "_bottom" : park == Park::kRight ? "_right" : "");
}

INSTANTIATE_TEST_SUITE_P(Services, PointerOffPageTest,
                         ::testing::Combine(::testing::Values(Adapter::kEga, Adapter::kCga),
                                            ::testing::Range(0, static_cast<int>(Cases().size())),
                                            ::testing::Values(Park::kOverWork, Park::kBottom, Park::kRight)),
                         CaseName);

}  // namespace
}  // namespace sixtyfour
