// Standard algebraic notation (SAN) of chess moves, as game records write them: "e4", "Nbd7",
// "exd6", "O-O", "e8=Q+", judged against the legal moves of the position in UCI notation.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/demo/chess_position.h"

namespace sixtyfour::demo {

// The SAN of `uci_move`, one of `legal_moves` in `position`, without the check mark: the piece
// letter, the file or rank or both where another piece of the same kind could go there too, "x"
// for a capture, "=Q" for a promotion; castling as "O-O" and "O-O-O". Throws
// std::invalid_argument when `uci_move` is not in UCI notation.
std::string SanWithoutCheck(const ChessPosition& position, std::string_view uci_move,
                            const std::vector<std::string>& legal_moves);

// The check mark after a move: "+" when it gives check, "#" when it mates, else nothing.
std::string CheckMark(const ChessPosition& after, bool has_legal_moves);

// The one move of `legal_moves` that `san` names; nothing when it names none or more than one.
// Besides SAN proper (its check mark and annotation marks "!", "?" there or not) it takes what
// people type: castling with zeros ("0-0"), the from square written out ("e2-e4", "e2e4", "Ng1f3",
// "e5xd6"), more of the from square than needed ("Ngf3"), a pawn's letter ("Pe4") and a
// promotion without its "=" or in lower case ("b8Q", "b8=q").
std::optional<std::string> MoveOfSan(const ChessPosition& position, std::string_view san,
                                     const std::vector<std::string>& legal_moves);

}  // namespace sixtyfour::demo
