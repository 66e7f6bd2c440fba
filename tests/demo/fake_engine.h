// A stand-in chess engine for tests: a shell script that shakes hands as UCI asks and answers
// "go" and "stop" with the shell commands a test gives.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string_view>

#include "hosts/demo/uci_engine.h"
#include "tests/support/temp_folder.h"

namespace sixtyfour::demo::testing {

// The script in a fresh mkdtemp folder: it runs `on_go` for every "go" ("echo bestmove d8d1",
// "exit 3") and `on_stop` for every "stop", and ends on "quit" or the end of its input. The
// folder goes with it.
class EngineScript {
 public:
  explicit EngineScript(std::string_view on_go, std::string_view on_stop = ":");

  const std::filesystem::path& path() const { return script_; }

 private:
  sixtyfour::testing::TempFolder folder_;
  std::filesystem::path script_;
};

// The script started as an engine that gives up waiting after `reply_timeout`.
class FakeEngine {
 public:
  explicit FakeEngine(std::string_view on_go, std::string_view on_stop = ":",
                      std::chrono::milliseconds reply_timeout = std::chrono::milliseconds{300},
                      std::optional<std::chrono::milliseconds> think_time = std::nullopt);

  UciEngine& engine() { return *engine_; }

 private:
  EngineScript script_;  // outlives the engine
  std::unique_ptr<UciEngine> engine_;
};

}  // namespace sixtyfour::demo::testing
