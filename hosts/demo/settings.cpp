// The settings' text form.
#include "hosts/demo/settings.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <initializer_list>
#include <utility>

#include "hosts/demo/chess_match.h"
#include "hosts/demo/chess_position.h"

namespace sixtyfour::demo {

namespace {

// The longest language name the driver gives.
constexpr std::size_t kLongestLanguage = 8;

// Gives a view into the caller's text, with no copy. The casts matter because std::isspace is
// undefined for negative values other than EOF, which a signed char can hold. It also drops the
// '\r' that a CR LF line end leaves behind.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// The whole text must be one decimal number from 1 to `last`. With `last` 6, "4" gives 4, while
// "0", "7", "4x" and "" give nothing; a number too large for int fails through `error`.
std::optional<int> NumberIn(std::string_view text, int last) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < 1 || value > last) return std::nullopt;
  return value;
}

// The value of those in `names` that `text` names.
template <typename T>
std::optional<T> OneOf(std::string_view text, std::initializer_list<std::pair<std::string_view, T>> names) {
  // The comparison is exact, so "Flat" or "ON" matches no name and gives nothing.
  for (const auto& [name, value] : names) {
    if (text == name) return value;
  }
  return std::nullopt;
}

// Accepts 1 to 8 letters: "Deutsch" with its 7 passes, while a name with a digit, dot or space is
// refused.
std::optional<std::string> LanguageName(std::string_view text) {
  if (text.empty() || text.size() > kLongestLanguage) return std::nullopt;
  for (char c : text) {
    if (!std::isalpha(static_cast<unsigned char>(c))) return std::nullopt;
  }
  return std::string(text);
}

// Sets `field` to what `value` holds when it is good; a bad value leaves it as it was.
template <typename T>
void Take(std::optional<T>& field, std::optional<T> value) {
  if (value) field = std::move(value);
}

}  // namespace

// Takes one line per turn, and each good value goes into its field through Take. A bad later line
// for a key therefore does not undo an earlier good one: "level = 2" followed by "level = 99"
// leaves 2.
Settings ParseSettings(std::string_view text) {
  Settings settings;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The line is taken off `text` before it is examined, so the `continue` below cannot loop for
    // ever on it. A last line without '\n' uses up the rest.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // A '#' cuts the line wherever it stands: "level = 3 # note" becomes "level = 3 ", and
    // trimming leaves "3".
    line = line.substr(0, line.find('#'));
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view key = Trimmed(line.substr(0, equals)), value = Trimmed(line.substr(equals + 1));
    if (key == "language") {
      Take(settings.language, LanguageName(value));
    } else if (key == "chess set") {
      Take(settings.chess_set, NumberIn(value, kChessSets));
    } else if (key == "draughts set") {
      Take(settings.draughts_set, NumberIn(value, kDraughtsSets));
    } else if (key == "view") {
      Take(settings.flat_view, OneOf<bool>(value, {{"flat", true}, {"perspective", false}}));
    } else if (key == "labels") {
      Take(settings.labels, OneOf<bool>(value, {{"on", true}, {"off", false}}));
    } else if (key == "level") {
      Take(settings.level, NumberIn(value, static_cast<int>(kLevelNodes.size())));
    } else if (key == "game") {
      Take(settings.game, OneOf<GameKind>(value, {{"chess", GameKind::kChess}, {"draughts", GameKind::kDraughts}}));
    } else if (key == "side") {
      Take(settings.side, OneOf<Side>(value, {{"white", kWhite}, {"black", kBlack}}));
    }
  }
  return settings;
}

// The heading starts with '#', so ParseSettings skips it. Each test asks whether the setting is
// present, not whether it is true: `flat_view` holding false still writes "view = perspective",
// and empty settings give the heading alone.
std::string FormatSettings(const Settings& settings) {
  std::string text = "# Sixty-Four remembers these between games; each line is key = value.\n";
  const auto line = [&text](std::string_view key, std::string_view value) { text += fmt::format("{} = {}\n", key, value); };
  if (settings.language) line("language", *settings.language);
  if (settings.chess_set) line("chess set", std::to_string(*settings.chess_set));
  if (settings.draughts_set) line("draughts set", std::to_string(*settings.draughts_set));
  if (settings.flat_view) line("view", *settings.flat_view ? "flat" : "perspective");
  if (settings.labels) line("labels", *settings.labels ? "on" : "off");
  if (settings.level) line("level", std::to_string(*settings.level));
  if (settings.game) line("game", *settings.game == GameKind::kDraughts ? "draughts" : "chess");
  if (settings.side) line("side", *settings.side == kBlack ? "black" : "white");
  return text;
}

}  // namespace sixtyfour::demo
