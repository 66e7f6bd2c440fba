/*
 * Sorts one line of engine output into the few kinds the client acts on, comparing whole lines or
 * the leading word; an unknown line yields the default kind instead of an error.
 */
#include "hosts/demo/uci_lines.h"

#include <stdexcept>

#include "hosts/demo/chess_position.h"
#include "hosts/demo/shown_text.h"

namespace sixtyfour::demo {
namespace {

// Without a space, find gives npos and substr returns the whole line.
std::string_view FirstWord(std::string_view line) { return line.substr(0, line.find(' ')); }

}  // namespace

UciLine ReadUciLine(std::string_view line) {
  constexpr std::string_view kName = "id name ";
  if (line.starts_with(kName)) return UciLine{.kind = UciLine::Kind::kIdName, .name = std::string(line.substr(kName.size()))};
  if (line == "uciok") return UciLine{.kind = UciLine::Kind::kUciOk};
  if (line == "readyok") return UciLine{.kind = UciLine::Kind::kReadyOk};
  if (FirstWord(line) != "bestmove") return UciLine{};
  // From "bestmove e2e4 ponder e7e5" this leaves "e2e4 ponder e7e5", whose first word is the move.
  // The min covers a bare "bestmove", one character shorter than the prefix.
  line.remove_prefix(std::min(line.size(), std::string_view("bestmove ").size()));
  const std::string move(FirstWord(line));
  // Engines write either for "no move".
  if (move == "(none)" || move == "0000") return UciLine{.kind = UciLine::Kind::kBestMove};
  if (!IsUciMove(move)) throw std::invalid_argument("an unreadable move " + ShownText(move));
  return UciLine{.kind = UciLine::Kind::kBestMove, .move = move};
}

}  // namespace sixtyfour::demo
