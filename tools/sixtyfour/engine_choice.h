// The chess engine of `play` and `tour`: the one --engine names, else Stockfish on $PATH or in
// /usr/games; without one, chess is for two players.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "hosts/demo/uci_engine.h"

namespace sixtyfour {

// Starts the engine `name` (a path, or a name looked up as above), its searches stopped after
// `think_time` when given; prints why chess is for two players on `log` and returns nothing when it
// cannot be started.
std::unique_ptr<demo::UciEngine> StartChessEngine(const std::string& name, std::ostream& log,
                                                  std::optional<std::chrono::milliseconds> think_time = std::nullopt);

}  // namespace sixtyfour
