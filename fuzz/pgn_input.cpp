// The PGN harness: the input is a PGN file as the demo host reads one. A game the reader accepts
// must replay move by move through the position's own legality check, and written back (with the
// input's first bytes as the players' names, which must not leak into the tags that follow) it
// must be read again as the same game. A refusal names its fault in printable text.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

#include "fuzz/inputs.h"
#include "hosts/demo/chess_position.h"
#include "hosts/demo/pgn.h"

namespace sixtyfour::fuzz {

namespace {

// The most of the input each player's name takes.
constexpr std::size_t kNameBytes = 40;
// The longest line of moves WritePgn writes.
constexpr std::size_t kMoveLineWidth = 79;

[[noreturn]] void Fail(const std::string& what) { throw std::logic_error("PGN harness: " + what); }

bool Printable(std::string_view text) {
  return std::none_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

void CheckReplays(const demo::ChessGameRecord& game) {
  if (game.san.size() != game.uci.size()) Fail("a game has not as many SAN moves as UCI moves");
  demo::ChessPosition position = demo::ChessPosition::FromFen(game.start_fen);
  for (const std::string& move : game.uci) {
    try {
      position.Apply(move);
    } catch (const std::invalid_argument& e) {
      Fail(std::string("a move read is refused when played: ") + e.what());
    }
  }
}

void CheckMoveLines(std::string_view written) {
  const std::size_t moves = written.find("\n\n");
  if (moves == std::string_view::npos) Fail("a written game has no blank line before its moves");
  std::size_t start = moves + 2;
  while (start < written.size()) {
    const std::size_t end = std::min(written.find('\n', start), written.size());
    if (end - start > kMoveLineWidth) Fail("a written line of moves is longer than 79 characters");
    start = end + 1;
  }
}

}  // namespace

void RunPgnInput(std::span<const std::uint8_t> file) {
  const std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
  demo::ChessGameRecord game;
  try {
    game = demo::ReadPgnGame(text);
  } catch (const std::invalid_argument& e) {
    if (!Printable(e.what())) Fail(std::string("a refusal's message holds control characters: ") + e.what());
    return;
  }
  CheckReplays(game);

  game.white = std::string(text.substr(0, kNameBytes));
  game.black = std::string(text.substr(std::min(text.size(), kNameBytes), kNameBytes));
  game.result = "1/2-1/2";
  const std::string written = demo::WritePgn(game, "2024.02.29");
  CheckMoveLines(written);
  demo::ChessGameRecord again;
  try {
    again = demo::ReadPgnGame(written);
  } catch (const std::invalid_argument& e) {
    Fail(std::string("a written game is refused: ") + e.what() + "\n" + written);
  }
  if (again.start_fen != game.start_fen || again.san != game.san || again.uci != game.uci) {
    Fail("a written game is not read back as the same game:\n" + written);
  }
}

}  // namespace sixtyfour::fuzz
