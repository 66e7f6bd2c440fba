/*
 * Holds the edge labels of both games as compile-time tables and keeps one copy of each distinct
 * string in the board area. Load writes the pool into fixed-size slots, and StringOffset finds a
 * label's text and turns its pool position into the address of that slot. Both go by the order of
 * kPool, so they agree without any stored state. Load has to run before a string is read through
 * such an offset, while Text needs no loading.
 */
#include "board/label_sets.h"

#include <array>

#include "board/board_area.h"
#include "platform/segment_access.h"

namespace sixtyfour {

namespace {

using LabelSet = std::array<std::string_view, 8>;
using OrientationSets = std::array<LabelSet, 3>;  // left, bottom, right
using GameSets = std::array<OrientationSets, 4>;

constexpr LabelSet kRanksDown{"8", "7", "6", "5", "4", "3", "2", "1"};
constexpr LabelSet kRanksUp{"1", "2", "3", "4", "5", "6", "7", "8"};
constexpr LabelSet kFilesOn{"a", "b", "c", "d", "e", "f", "g", "h"};
constexpr LabelSet kFilesBack{"h", "g", "f", "e", "d", "c", "b", "a"};

constexpr GameSets kChess{{
    {kRanksDown, kFilesOn, kRanksDown},
    {kFilesOn, kRanksUp, kFilesOn},
    {kRanksUp, kFilesBack, kRanksUp},
    {kFilesBack, kRanksDown, kFilesBack},
}};

constexpr std::string_view kBlank = " ";
// Unlike in chess, the left and right sets of one orientation differ, because the numbered squares
// alternate along the edges: in orientation 0 the left edge starts with a blank and the right edge
// with 29.
constexpr GameSets kDraughts{{
    {LabelSet{kBlank, "28", kBlank, "20", kBlank, "12", kBlank, "4"}, LabelSet{"4", kBlank, "3", kBlank, "2", kBlank, "1", kBlank},
     LabelSet{"29", kBlank, "21", kBlank, "13", kBlank, "5", kBlank}},
    {LabelSet{"4", kBlank, "3", kBlank, "2", kBlank, "1", kBlank}, LabelSet{kBlank, "5", kBlank, "13", kBlank, "21", kBlank, "29"},
     LabelSet{kBlank, "32", kBlank, "31", kBlank, "30", kBlank, "29"}},
    {LabelSet{kBlank, "5", kBlank, "13", kBlank, "21", kBlank, "29"}, LabelSet{"29", kBlank, "30", kBlank, "31", kBlank, "32", kBlank},
     LabelSet{"4", kBlank, "12", kBlank, "20", kBlank, "28", kBlank}},
    {LabelSet{"29", kBlank, "30", kBlank, "31", kBlank, "32", kBlank}, LabelSet{kBlank, "28", kBlank, "20", kBlank, "12", kBlank, "4"},
     LabelSet{kBlank, "1", kBlank, "2", kBlank, "3", kBlank, "4"}},
}};

// Every label string once, each in a slot of the board area.
constexpr std::array<std::string_view, 26> kPool{
    " ", "1", "2", "3", "4", "5", "6", "7", "8", "a", "b", "c", "d",
    "e", "f", "g", "h", "12", "13", "20", "21", "28", "29", "30", "31", "32",
};

constexpr std::size_t PoolSlot(std::string_view text) {
  for (std::size_t i = 0; i < kPool.size(); ++i) {
    if (kPool[i] == text) return i;
  }
  // The pool's size, one past the last slot, means the string is not there.
  return kPool.size();
}

// The length test is strict so that each slot keeps at least one byte for the terminating NUL.
constexpr bool EveryLabelInPool(const GameSets& game) {
  for (const auto& orientation : game) {
    for (const auto& set : orientation) {
      for (std::string_view text : set) {
        if (PoolSlot(text) == kPool.size() || text.size() >= board_area::kLabelSlotBytes) return false;
      }
    }
  }
  return true;
}
static_assert(EveryLabelInPool(kChess) && EveryLabelInPool(kDraughts));
static_assert(board_area::kLabelStrings + kPool.size() * board_area::kLabelSlotBytes <= board_area::kEnd);

}  // namespace

void LabelSets::Load() {
  SegmentAccess data(cpu_, data_);
  for (std::size_t slot = 0; slot < kPool.size(); ++slot) {
    const std::uint16_t at = board_area::At(static_cast<std::uint16_t>(board_area::kLabelStrings + slot * board_area::kLabelSlotBytes));
    for (std::size_t i = 0; i < board_area::kLabelSlotBytes; ++i) {
      // The rest of the slot is filled with zeros, which ends the string.
      const std::uint8_t byte = i < kPool[slot].size() ? static_cast<std::uint8_t>(kPool[slot][i]) : 0;
      data.Write8(at + i, byte);
    }
  }
}

std::string_view LabelSets::Text(bool chess, std::uint8_t orientation, LabelEdge edge, std::uint8_t j) {
  const GameSets& game = chess ? kChess : kDraughts;
  // Out-of-range arguments wrap instead of reading past the tables: orientation 5 gives set 1, and
  // j 8 gives label 0.
  return game[orientation & 3][static_cast<std::size_t>(edge) % 3][j & 7];
}

std::uint16_t LabelSets::StringOffset(bool chess, std::uint8_t orientation, LabelEdge edge, std::uint8_t j) {
  // Draughts, orientation 0, left edge, j 1 is "28", which is slot 21 of the pool, so the offset
  // is 21 slots past kLabelStrings.
  return board_area::At(
      static_cast<std::uint16_t>(board_area::kLabelStrings + PoolSlot(Text(chess, orientation, edge, j)) * board_area::kLabelSlotBytes));
}

}  // namespace sixtyfour
