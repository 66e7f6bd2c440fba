// The FEN harness: the input is a position record as `--fen` gives it. A record the reader
// accepts must be written back as one it reads to the same position.
#include <stdexcept>
#include <string>
#include <string_view>

#include "fuzz/inputs.h"
#include "hosts/demo/chess_position.h"

namespace sixtyfour::fuzz {

void RunFenInput(std::span<const std::uint8_t> text) {
  const std::string_view fen(reinterpret_cast<const char*>(text.data()), text.size());
  demo::ChessPosition position;
  try {
    position = demo::ChessPosition::FromFen(fen);
  } catch (const std::invalid_argument&) {
    return;  // refused, as it should be when malformed
  }
  const std::string written = position.Fen();
  if (demo::ChessPosition::FromFen(written).Fen() != written) {
    throw std::logic_error("a position read from FEN is not read back the same: " + written);
  }
  (void)position.InCheck();
  (void)position.RepetitionKey();
}

}  // namespace sixtyfour::fuzz
