// Chess games in Portable Game Notation: the record of a game as text with the Seven Tag Roster,
// and the moves of the first game of a PGN file, checked against the rules as they are read.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/demo/chess_position.h"

namespace sixtyfour::demo {

inline constexpr std::string_view kStandardStartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
// The longest PGN text read, from a file or pasted.
inline constexpr std::size_t kMaxPgnBytes = 1 << 20;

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
// The game's moves as PGN numbers them, one word each: "1.", "e4", "e5", "2.", "Nf3"; a game
// that starts with Black to move begins "12...".
std::vector<std::string> NumberedMoves(const ChessGameRecord& game);

// The first game of the PGN text `pgn`: its start (the FEN tag, or the standard position) and its
// moves, each checked by the rules, their SAN written afresh. Move numbers have any number of
// periods, or none ("1 e4", "40. ... Kd7"); moves are read as MoveOfSan reads them; a tag's string
// may hold brackets and its escaped quotes and backslashes. Throws std::invalid_argument naming
// the fault and its line and column (a bad tag or FEN, a move that is not legal or is ambiguous,
// with its number); what it quotes of the text is made safe to print.
ChessGameRecord ReadPgnGame(std::string_view pgn);
// A game that starts from the position `fen`, checked as ChessPosition::FromFen checks it; throws
// as it does.
ChessGameRecord GameFromFen(std::string_view fen);
// A game from text a person pasted: a FEN record (one line whose first word has the seven
// slashes of a board's ranks) as GameFromFen reads it, anything else as ReadPgnGame reads it, and
// nothing longer than kMaxPgnBytes. Throws std::invalid_argument as they do.
ChessGameRecord ReadGameText(std::string_view text);

}  // namespace sixtyfour::demo
