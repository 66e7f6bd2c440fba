// Chess games in Portable Game Notation: the record of a game as text with the Seven Tag Roster,
// and the moves of the first game of a PGN file, checked against the rules as they are read.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/demo/chess_position.h"
#include "hosts/demo/uci_engine.h"

namespace sixtyfour::demo {

inline constexpr std::string_view kStandardStartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// One game: where it started, its moves in SAN and UCI notation, who played and how it ended.
struct ChessGameRecord {
  std::string start_fen = std::string(kStandardStartFen);
  std::vector<std::string> san;  // with check marks
  std::vector<std::string> uci;
  std::string white = "?", black = "?";
  std::string result = "*";  // "1-0", "0-1", "1/2-1/2" or "*" for a game left unfinished
};

// The game as a PGN file: the seven tags (Event, Site, Date "YYYY.MM.DD", Round, White, Black,
// Result), SetUp and FEN when it did not start from the standard position, then the numbered
// moves in lines of at most 79 characters and the result.
std::string WritePgn(const ChessGameRecord& game, std::string_view date);

// The first game of the PGN text `pgn`: its start (the FEN tag, or the standard position) and its
// moves, each checked against the legal moves the engine gives, their SAN written afresh. Throws
// std::invalid_argument naming the fault (a bad FEN, a move that is not legal or is ambiguous,
// with its number) and passes ChessEngineError through.
ChessGameRecord ReadPgnGame(std::string_view pgn, UciEngine& engine);
// A game that starts from the position `fen`, checked as ChessPosition::FromFen checks it and
// given to the engine; throws as ReadPgnGame.
ChessGameRecord GameFromFen(std::string_view fen, UciEngine& engine);

}  // namespace sixtyfour::demo
