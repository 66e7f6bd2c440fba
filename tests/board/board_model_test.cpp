// The board array and the view settings through services 20, 21 and 22, on both adapters.
#include <gtest/gtest.h>

#include <vector>

#include "board/board_array.h"
#include "board_scene.h"

namespace sixtyfour {
namespace {

using testing::BoardScene;
using testing::DriverFixture;
using testing::ViewRecord;
using Bytes = std::vector<std::uint8_t>;

// Codes 2 to 7 give images 0 to 5, and their negatives give 6 to 11: -2 becomes 2 + 4 = 6 and -7
// becomes 11.
TEST(PieceTypeIndexTest, NumbersTheTwelvePieceImages) {
  for (std::int8_t code = 2; code <= 7; ++code) {
    EXPECT_EQ(PieceTypeIndex(code), code - 2);
    EXPECT_EQ(PieceTypeIndex(static_cast<std::int8_t>(-code)), code + 4);
  }
  // c > 0 gives c - 2 whatever c is, so 8..13 give 6..11.
  for (std::int8_t code = 8; code <= 13; ++code) EXPECT_EQ(PieceTypeIndex(code), code - 2);
  // These lie just outside both ranges or at the ends of the type; 14 and -8 would each give 12,
  // one past the last image.
  for (std::int8_t code : {0, 1, -1, 14, -8, 127, -128}) EXPECT_EQ(PieceTypeIndex(code), std::nullopt) << int(code);
}

class BoardModelTest : public testing::BothAdapters {};

TEST_P(BoardModelTest, StartsWithTheChessPositionInsideTheBorder) {
  BoardScene scene(GetParam());
  // Indexed by column - 1, because column 0 is border: square 14 is row 1, column 4, and expects
  // code 6. The other side has the same row with negative codes.
  const std::vector<std::int8_t> back_row{5, 3, 4, 6, 7, 4, 3, 5};
  for (int square = 0; square < 100; ++square) {
    const int row = square / 10, column = square % 10;
    std::int8_t expected = 0;
    if (!IsPlayableSquare(square)) expected = 1;
    else if (row == 1) expected = back_row[column - 1];
    else if (row == 2) expected = 2;
    else if (row == 7) expected = -2;
    else if (row == 8) expected = static_cast<std::int8_t>(-back_row[column - 1]);
    EXPECT_EQ(scene.Square(square), expected) << "square " << square;
  }
}

TEST_P(BoardModelTest, ClearBoardEmptiesEveryPlayableSquareAndKeepsTheBorder) {
  BoardScene scene(GetParam());
  // Nine codes cycle over the 64 playable squares, so each is used. Border, unknown and extreme
  // values are among them, to show that clearing does not depend on what a square held.
  const std::vector<std::int8_t> codes{2, -7, 0, 127, -128, -1, 6, 20, -3};
  int n = 0;
  for (int square = 11; square <= 88; ++square) {
    if (IsPlayableSquare(square)) scene.SetSquare(square, codes[n++ % codes.size()]);
  }
  // Service 20 empties the squares as well as redrawing, so codes set before a Build are lost.
  scene.driver().Call(20);
  for (int square = 0; square < 100; ++square) {
    EXPECT_EQ(scene.Square(square), IsPlayableSquare(square) ? 0 : 1) << "square " << square;
  }
}

TEST_P(BoardModelTest, ViewSettingsComeBackAsWritten) {
  DriverFixture driver(GetParam());
  // The two leading words are low byte first: F1 FF is turn angle -15 and 16 00 is tilt divisor
  // 22. All records go through one driver, so each must fully replace the one before.
  const std::vector<Bytes> records{
      {0x08, 0x00, 0x28, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00},
      {0xF1, 0xFF, 0x16, 0x00, 0x02, 0x01, 0x01, 0x03, 0x08},
      {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
      {0x64, 0x00, 0x00, 0x00, 0x07, 0x05, 0x02, 0x09, 0x00},  // outside every design range
      {0x00, 0x80, 0x01, 0x00, 0x00, 0x00, 0x00, 0x80, 0x7F},
  };
  for (const Bytes& record : records) {
    driver.Call(22, {.input = record});
    driver.Call(21);
    Bytes expected = record;
    expected.push_back(DriverFixture::kSentinel);
    // Asks for ten bytes and expects the last to be the fixture's sentinel, which proves that
    // service 21 writes exactly nine.
    EXPECT_EQ(driver.Result(10), expected);
  }
}

TEST_P(BoardModelTest, BeforeInitialiseTheRecordIsZeroWithOrientation255) {
  DriverFixture driver(GetParam());
  driver.Call(21);
  // Uses a bare fixture because BoardScene would already have run service 1.
  EXPECT_EQ(driver.Result(9), (Bytes{0, 0, 0, 0, 0, 0, 0, 0xFF, 0}));
}

TEST_P(BoardModelTest, InitialiseSetsTheStartingViewAndKeepsGameLabelsAndPieceSet) {
  DriverFixture driver(GetParam());
  // No byte written here equals its starting value, so the result tells set from kept: turn, tilt,
  // view kind and orientation change, while bytes 5, 6 and 8 stay 1, 1 and 4.
  driver.Call(22, {.input = {0x01, 0x02, 0x03, 0x04, 0x02, 0x01, 0x01, 0x02, 0x04}});
  driver.Call(1);
  driver.Call(21);
  EXPECT_EQ(driver.Result(9), (Bytes{0x08, 0x00, 0x28, 0x00, 0x03, 0x01, 0x01, 0x00, 0x04}));
}

// Values no board build is designed for are stored as written and drawn as the nearest values
// inside the ranges: turn angle -20..19, tilt divisor 22..45, orientation 0..3.
TEST_P(BoardModelTest, OutOfRangeViewsBuildAsTheNearestDesignedView) {
  struct Case {
    ViewRecord written;
    ViewRecord drawn_as;
  };
  const std::vector<Case> cases{
      {{.turn_angle = 100, .tilt_divisor = 0, .orientation = 9}, {.turn_angle = 19, .tilt_divisor = 22, .orientation = 3}},
      {{.turn_angle = -32768, .tilt_divisor = 65535, .orientation = 255}, {.turn_angle = -20, .tilt_divisor = 45, .orientation = 3}},
      {{.turn_angle = 30000, .tilt_divisor = 1, .view_kind = 2, .orientation = 4},
       {.turn_angle = 19, .tilt_divisor = 22, .view_kind = 2, .orientation = 3}},
  };
  for (const Case& c : cases) {
    // The reference is built from values already in range and the other scene from the raw ones;
    // equal pick and off-screen buffers show that both drew the same view.
    BoardScene reference(GetParam());
    reference.Build(c.drawn_as);
    BoardScene scene(GetParam());
    scene.Build(c.written);
    // The limits apply to drawing only and must not be written back into the record.
    EXPECT_EQ(scene.ReadRecord(), c.written.Bytes());
    EXPECT_EQ(scene.PickBuffer(), reference.PickBuffer());
    EXPECT_EQ(scene.OffscreenCopy(), reference.OffscreenCopy());
    // Runs the comparison again after service 31, where using the raw record would show as a
    // difference.
    reference.driver().Call(31);
    scene.driver().Call(31);
    EXPECT_EQ(scene.PickBuffer(), reference.PickBuffer());
    EXPECT_EQ(scene.OffscreenCopy(), reference.OffscreenCopy());
    EXPECT_EQ(scene.ReadRecord(), c.written.Bytes());
  }
}

TEST_P(BoardModelTest, WritingTheViewSettingsAloneChangesNothingOnScreen) {
  BoardScene scene(GetParam());
  scene.Build({});
  const PixelBytes shown = scene.driver().Inspect(ProgramBuffer::kPage0);
  const PixelBytes pick = scene.PickBuffer();
  // Changes three fields that the picture depends on, yet neither the page nor the pick buffer may
  // move before the next build.
  scene.driver().Call(22, {.input = ViewRecord{.turn_angle = -10, .view_kind = 2, .orientation = 1}.Bytes()});
  EXPECT_EQ(scene.driver().Inspect(ProgramBuffer::kPage0), shown);
  EXPECT_EQ(scene.PickBuffer(), pick);
  scene.driver().Call(20);
  // Proves that the new view really looks different, without which the two equalities above would
  // mean little.
  EXPECT_NE(scene.driver().Inspect(ProgramBuffer::kPage0), shown);
}

SIXTYFOUR_ON_BOTH_ADAPTERS(BoardModelTest);

}  // namespace
}  // namespace sixtyfour
