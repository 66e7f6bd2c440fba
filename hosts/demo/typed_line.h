// The user's keys between moves: a line of text typed for a move, edited as it is typed (Backspace
// takes the last character off, Esc empties it) and handed over with Enter, and the control keys
// that stand for commands of the bar: Ctrl+N new game, Ctrl+Z take back, Ctrl+T turn the board
// (round by half a turn), Ctrl+Q quit, and "?" for a hint (Ctrl+H is Backspace's character).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "hosts/demo/service_client.h"

namespace sixtyfour::demo {

class TypedLine {
 public:
  // Longer than any move written out: a draughts jump over every piece stops here.
  static constexpr std::size_t kLongest = 40;

  // What one key did.
  struct Outcome {
    bool changed = false;                // the text is another now
    std::optional<std::string> entered;  // Enter with text: the move typed (the line is empty again)
    std::optional<BarChoice> command;    // a command key: the bar's entry it stands for
  };
  Outcome Key(std::uint8_t character);

  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace sixtyfour::demo
