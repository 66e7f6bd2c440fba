// A client for a chess engine that speaks UCI on its standard input and output (Stockfish is the
// one the demo installs): a deterministic reply to a position. Whether the reply is legal is for
// the caller to judge.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "hosts/demo/child_process.h"

namespace sixtyfour::demo {

// The engine is missing, cannot be started, ended, did not answer in time or answered nonsense.
class ChessEngineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The folders searched for an engine given by name: $PATH, then /usr/games where Debian puts it.
std::string DefaultEngineSearchPath();

struct UciEngineOptions {
  std::string engine = "stockfish";  // a path when it holds a '/', else a name looked up in search_path
  std::string search_path = DefaultEngineSearchPath();
  std::chrono::milliseconds reply_timeout{10'000};  // the longest wait for any one answer
};

class UciEngine {
 public:
  // Starts the engine, says "uci", sets one search thread and waits until it is ready.
  explicit UciEngine(const UciEngineOptions& options = {});
  // Says "quit" and reaps the engine, killing it when it does not end by itself.
  ~UciEngine();
  UciEngine(const UciEngine&) = delete;
  UciEngine& operator=(const UciEngine&) = delete;

  // The engine's "id name", e.g. "Stockfish 15.1"; empty when it gave none.
  const std::string& name() const { return name_; }

  // The engine's move in the position after a search of `nodes` nodes (at least 1) from a cleared
  // hash table with one thread: the same position and count give the same move. nullopt when the
  // engine says it has no move ("(none)" or "0000"), in UCI notation otherwise.
  std::optional<std::string> BestMove(std::string_view fen, std::uint64_t nodes);

  // Every member above throws ChessEngineError; after one the engine has been killed and any
  // further use throws again. A FEN with a line break throws std::invalid_argument.

 private:
  void Send(std::string_view command);
  // Reads answers until `finished` accepts one; `awaited` names it in errors.
  template <typename Finished>
  void ReadUntil(std::string_view awaited, Finished finished);
  void SetPosition(std::string_view fen);
  void WaitUntilReady();
  [[noreturn]] void Fail(const std::string& message);

  std::string path_;
  std::chrono::milliseconds reply_timeout_;
  std::unique_ptr<ChildProcess> process_;
  std::string name_;
};

}  // namespace sixtyfour::demo
