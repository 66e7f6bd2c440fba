// The engine's output harness: the input is what an engine writes, line by line. Each line is read
// as the host reads it; a move it names is played only when the host's own rules find it legal
// in the game so far, which starts again from the start position when it ends.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

#include "fuzz/inputs.h"
#include "hosts/demo/chess_moves.h"
#include "hosts/demo/chess_position.h"
#include "hosts/demo/uci_lines.h"

namespace sixtyfour::fuzz {

void RunUciInput(std::span<const std::uint8_t> text) {
  std::string_view rest(reinterpret_cast<const char*>(text.data()), text.size());
  demo::ChessPosition position;
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    demo::UciLine read;
    try {
      read = demo::ReadUciLine(line);
    } catch (const std::invalid_argument& error) {
      const std::string_view said = error.what();
      if (std::any_of(said.begin(), said.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; })) {
        throw std::logic_error("an unreadable move is told with control characters");
      }
      continue;
    }
    if (read.kind != demo::UciLine::Kind::kBestMove || !read.move) continue;
    if (!demo::IsUciMove(*read.move) || !demo::ChessMove::FromUci(*read.move)) {
      throw std::logic_error("a move read from the engine is not one in UCI notation: " + *read.move);
    }
    const std::vector<std::string> legal = demo::LegalUciMoves(position);
    if (std::find(legal.begin(), legal.end(), *read.move) == legal.end()) continue;  // the engine's fault
    position.Apply(*read.move);
    if (demo::LegalUciMoves(position).empty()) position = demo::ChessPosition();
  }
}

}  // namespace sixtyfour::fuzz
