// What the player chose and the next start brings back: the language, the piece sets, the view,
// the labels, the level, the game and the side. Each is absent until chosen (or when its line was
// missing or wrong), and an absent one leaves the host's own default.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "hosts/demo/board_terms.h"
#include "hosts/demo/match.h"

namespace sixtyfour::demo {

// How many sets the piece set menus offer.
inline constexpr int kChessSets = 6, kDraughtsSets = 3;

struct Settings {
  std::optional<std::string> language{};  // the language menu's name for it, "Deutsch"
  std::optional<int> chess_set{};         // the piece set menu's item, 1..6
  std::optional<int> draughts_set{};      // the draughts set menu's item, 1..3
  std::optional<bool> flat_view{};        // false: the perspective board
  std::optional<bool> labels{};
  std::optional<int> level{};  // 1..6
  std::optional<GameKind> game{};
  std::optional<Side> side{};  // the side the player takes against the computer
  bool operator==(const Settings&) const = default;
};

// `key = value` lines ("view = flat"); blank lines and lines from '#' are skipped. A line without
// '=', an unknown key or a value out of its range is ignored; a later line for a key wins.
Settings ParseSettings(std::string_view text);
// The lines of every setting present, in the order of Settings, which ParseSettings reads back.
std::string FormatSettings(const Settings& settings);

}  // namespace sixtyfour::demo
