// A client for a chess engine that speaks UCI on its standard input and output (Stockfish is the
// one the demo installs): a deterministic reply to a position, searched while the caller goes on
// with its own work. Whether the reply is legal is for the caller to judge.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "hosts/demo/child_process.h"
#include "hosts/demo/uci_lines.h"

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
  // The longest wait for any one answer, counted from the command it answers; a search's
  // "bestmove" from "stop", or before that from "go" plus the think time.
  std::chrono::milliseconds reply_timeout{10'000};
  // The longest search: "stop" is sent once it has passed. Without one a search ends at its nodes.
  std::optional<std::chrono::milliseconds> think_time{};
};

// The end of a search: the engine's move in UCI notation, or nothing when it says it has none.
struct SearchReply {
  std::optional<std::string> move;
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

  // Begins a search of the position for `nodes` nodes (at least 1) from a cleared hash table with
  // one thread: the same position and count give the same move, unless the think time or Stop
  // ends it first. The engine runs beside us; AwaitReply collects its answer. One search at a
  // time: beginning another before the reply was collected throws std::logic_error.
  void StartSearch(std::string_view fen, std::uint64_t nodes);
  // Reads the engine's answers until the search has ended or `until` has come, whichever is first
  // (a past `until` takes only what is there): the reply, or nothing while the engine still thinks.
  // Sends "stop" itself once the think time has passed.
  std::optional<SearchReply> AwaitReply(std::chrono::steady_clock::time_point until);
  // Asks the engine to end the search now; AwaitReply then brings the best move it has found.
  // Nothing happens without a search or once asked.
  void Stop();
  bool searching() const { return stage_ != Stage::kIdle; }

  // StartSearch and AwaitReply, waiting for the reply: nothing when the engine has no move.
  std::optional<std::string> BestMove(std::string_view fen, std::uint64_t nodes);

  // Every member above throws ChessEngineError; after one the engine has been killed and any
  // further use throws again. A FEN with a line break throws std::invalid_argument.

 private:
  enum class Stage { kIdle, kAwaitingReady, kSearching };

  void Send(std::string_view command);
  // Expects `awaited` within the reply timeout plus `extra` from now.
  void Await(std::string_view awaited, std::chrono::milliseconds extra = {});
  // The next answer before `until`, or nothing when `until` came first; fails when the engine ended
  // or the awaited answer is overdue.
  std::optional<std::string> NextLine(std::chrono::steady_clock::time_point until);
  // Reads answers until `finished` accepts one.
  template <typename Finished>
  void ReadUntil(Finished finished);
  // The line read; an unreadable move in it fails the engine.
  UciLine Read(std::string_view line);
  void Go();
  [[noreturn]] void Fail(const std::string& message);

  std::string path_;
  std::chrono::milliseconds reply_timeout_;
  std::optional<std::chrono::milliseconds> think_time_;
  std::unique_ptr<ChildProcess> process_;
  std::string name_;

  std::string awaited_;  // the answer expected next, for errors
  std::chrono::steady_clock::time_point overdue_at_{};  // when it is overdue
  std::chrono::milliseconds awaited_within_{};          // and how long it was given, for errors
  Stage stage_ = Stage::kIdle;
  std::string position_command_;  // of the search, sent once the engine is ready
  std::uint64_t nodes_ = 0;
  std::optional<std::chrono::steady_clock::time_point> stop_at_;  // by the think time
  bool stop_wanted_ = false;
  bool stop_sent_ = false;
};

}  // namespace sixtyfour::demo
