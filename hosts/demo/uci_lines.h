// What the host reads in one line of a UCI engine's output: its name, the two handshake answers and
// the end of a search. Everything else an engine writes (info lines, options) is passed over.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sixtyfour::demo {

struct UciLine {
  enum class Kind { kOther, kIdName, kUciOk, kReadyOk, kBestMove };
  Kind kind = Kind::kOther;
  std::string name;                 // kIdName: the engine's name as it gave it
  std::optional<std::string> move;  // kBestMove: the move in UCI notation; nothing when it has none
};

// Throws std::invalid_argument, the move shown with its control characters escaped, when a
// "bestmove" names something that is no move in UCI notation. Whether the move is legal is for
// the caller to judge.
UciLine ReadUciLine(std::string_view line);

}  // namespace sixtyfour::demo
