/*
 * Starts a chess engine, or logs the reason and returns null on a ChessEngineError, so callers
 * must be ready to go on without one; any other exception passes through.
 */
#include "tools/sixtyfour/engine_choice.h"

#include <fmt/format.h>

namespace sixtyfour {

std::unique_ptr<demo::UciEngine> StartChessEngine(const std::string& name, std::ostream& log,
                                                  std::optional<std::chrono::milliseconds> think_time) {
  try {
    return std::make_unique<demo::UciEngine>(demo::UciEngineOptions{.engine = name, .think_time = think_time});
  } catch (const demo::ChessEngineError& e) {
    log << fmt::format("no chess engine ({}): chess is for two players\n", e.what());
    return nullptr;
  }
}

}  // namespace sixtyfour
