/*
 * Feeds single characters into a line of text that is kept between calls, and reports what each
 * one did: a menu command, a finished line or a changed text. Commands are looked up first, so
 * their keys never enter the text and leave it as it was.
 */
#include "hosts/demo/typed_line.h"

#include "hosts/demo/language_menus.h"

namespace sixtyfour::demo {

namespace {

constexpr std::uint8_t kBackspace = 0x08, kEnter = 0x0D, kEscape = 0x1B;

// The code a letter gives with Ctrl held, for capitals only: 'N' is 14 and 'Z' is 26.
constexpr std::uint8_t Control(char letter) { return static_cast<std::uint8_t>(letter - 'A' + 1); }

std::optional<BarChoice> CommandOfKey(std::uint8_t character) {
  switch (character) {
    case Control('N'): return BarChoice{bar::kGame, bar::kNewGame};
    case Control('Z'): return BarChoice{bar::kGame, bar::kTakeBack};
    case Control('Q'): return BarChoice{bar::kGame, bar::kQuit};
    case Control('T'): return BarChoice{bar::kBoard, bar::kTurnBoard};
    case '?': return BarChoice{bar::kPlay, bar::kHint};
    default: return std::nullopt;
  }
}

}  // namespace

TypedLine::Outcome TypedLine::Key(std::uint8_t character) {
  Outcome outcome;
  if (const std::optional<BarChoice> command = CommandOfKey(character)) {
    outcome.command = command;
  } else if (character == kEnter && !text_.empty()) {
    outcome.entered = std::move(text_);
    // A moved-from string has unspecified content, so it must be cleared before the next line
    // starts.
    text_.clear();
    outcome.changed = true;
  } else if ((character == kBackspace || character == kEscape) && !text_.empty()) {
    if (character == kBackspace) {
      text_.pop_back();
    } else {
      text_.clear();
    }
    outcome.changed = true;
  } else if (character > ' ' && character < 0x7F && text_.size() < kLongest) {
    text_.push_back(static_cast<char>(character));
    outcome.changed = true;
  }
  return outcome;
}

}  // namespace sixtyfour::demo
