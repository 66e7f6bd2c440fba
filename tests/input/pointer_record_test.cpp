// The record's rules: buttons into the key-state bytes, and the clamp ranges.
#include <gtest/gtest.h>

#include <vector>

#include "input/key_state.h"
#include "input/pointer_limits.h"

namespace sixtyfour {
namespace {

// Holds the three bytes as one value, so a tick is checked with a single EXPECT_EQ and a failure
// prints them together.
struct KeyStates {
  std::uint8_t scan, key, release;
  bool operator==(const KeyStates&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// KeyStates. The casts to int matter because a std::uint8_t would be streamed as a character.
void PrintTo(const KeyStates& s, std::ostream* os) {
  *os << std::hex << "scan " << int(s.scan) << " key " << int(s.key) << " release " << int(s.release);
}

// `after` is indexed with the positions of `ticks`, so it needs at least as many entries.
struct ButtonCase {
  const char* name;
  std::vector<std::uint16_t> ticks;  // the buttons held at each tick
  std::vector<KeyStates> after;      // the key-state bytes after each tick
};

class ButtonsTest : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ButtonsTest, KeyStateBytesFollowTheButtons) {
  // One record lives through all the ticks, so each step starts from the bytes the previous one
  // left.
  PointerRecord record;
  for (std::size_t tick = 0; tick < GetParam().ticks.size(); ++tick) {
    ApplyButtons(record, GetParam().ticks[tick]);
    EXPECT_EQ((KeyStates{record.scan_byte, record.key_byte, record.release_byte}), GetParam().after[tick]) << "tick " << tick;
  }
}

constexpr std::uint16_t kNone = 0, kLeft = button::kLeft, kRight = button::kRight, kBoth = kLeft | kRight;

// With both held, the right button's bytes win. When it is let go, one tick reports just the
// release, 0x7D with bit 7 set giving 0xFD, and the left button's 0x7E and 0xF7 follow a tick
// later.
INSTANTIATE_TEST_SUITE_P(
    Record, ButtonsTest,
    ::testing::Values(
        ButtonCase{"BothHeldRightStands", {kBoth}, {{0x7D, 0xF6, 0}}},
        ButtonCase{"RightLetGoWhileLeftHeld", {kBoth, kLeft, kLeft}, {{0x7D, 0xF6, 0}, {0, 0, 0xFD}, {0x7E, 0xF7, 0}}},
        ButtonCase{"ReleaseKeptUntilAPress", {kLeft, kNone, kNone, kRight}, {{0x7E, 0xF7, 0}, {0, 0, 0xFE}, {0, 0, 0xFE}, {0x7D, 0xF6, 0}}},
        ButtonCase{"BothLetGoInOneTickLeaveTheRightRelease", {kBoth, kNone}, {{0x7D, 0xF6, 0}, {0, 0, 0xFD}}},
        ButtonCase{"NothingHeldNothingReleased", {kNone, kNone}, {{0, 0, 0}, {0, 0, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ButtonsTest, HeldButtonRewritesAKeyByteAReaderCleared) {
  PointerRecord record;
  ApplyButtons(record, kLeft);
  record.key_byte = 0;
  ApplyButtons(record, kLeft);
  EXPECT_EQ(record.key_byte, 0xF7);
}

struct ClampCase {
  const char* name;
  bool dragging;
  std::uint8_t view_kind;
  std::int16_t x, y, clamped_x, clamped_y;
};

class ClampTest : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ClampTest, PositionStaysInTheRangesOfTheState) {
  const ClampCase& c = GetParam();
  PointerRecord record;
  record.dragging = c.dragging;
  record.x = c.x;
  record.y = c.y;
  ClampPosition(record, c.view_kind);
  EXPECT_EQ(record.x, c.clamped_x);
  EXPECT_EQ(record.y, c.clamped_y);
}

// Normally x runs from 1 to 296 and y from 8 to 183. While dragging, x ends at 288 and y runs from
// 50 to 199 for view kind 2, or to 191 for kinds 3 and 0. The x of -32768 needs a signed
// comparison: read as unsigned it would end at 296.
INSTANTIATE_TEST_SUITE_P(
    Record, ClampTest,
    ::testing::Values(ClampCase{"InsideIsKept", false, 3, 150, 100, 150, 100},
                      ClampCase{"NormalLow", false, 3, 0, 7, 1, 8},
                      ClampCase{"NormalHigh", false, 2, 297, 184, 296, 183},
                      ClampCase{"NegativeIsBelowTheMinimum", false, 3, -32768, -5, 1, 8},
                      ClampCase{"DraggingFlatReaches199", true, 2, 400, 199, 288, 199},
                      ClampCase{"DraggingPerspectiveStopsAt191", true, 3, 289, 199, 288, 191},
                      ClampCase{"DraggingOtherViewKindAsPerspective", true, 0, 100, 250, 100, 191},
                      ClampCase{"DraggingLiftsYTo50", true, 2, 100, 20, 100, 50}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sixtyfour
