// The legal moves of a chess position, found by the host itself: castling not out of, through or
// into check, en passant, the four promotions, pinned pieces, and never a move that leaves the
// mover's king attacked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/demo/chess_position.h"

namespace sixtyfour::demo {

// Every legal move of the side to move; none in checkmate and stalemate.
std::vector<ChessMove> LegalMoves(const ChessPosition& position);
// The same in UCI notation ("e2e4", "e7e8q", castling as the king's move "e1g1").
std::vector<std::string> LegalUciMoves(const ChessPosition& position);

// Why moving the piece on `from` to `to` is none of the legal moves: kKingInCheck when the piece
// moves that way but the mover's king would be attacked after, or the king castles out of or
// through check; kCannotGoThere otherwise.
MoveRefusal WhyRefused(const ChessPosition& position, int from, int to);

// The number of move sequences `depth` half-moves long from `position` (perft), the count that
// checks a move generator against published figures.
std::uint64_t Perft(const ChessPosition& position, int depth);

}  // namespace sixtyfour::demo
