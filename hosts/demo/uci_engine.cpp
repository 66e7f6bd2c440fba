// The UCI conversation with a chess engine: handshake, a node-limited search answered while we go on, quit.
#include "hosts/demo/uci_engine.h"

#include <algorithm>
#include <cstdlib>

#include "hosts/demo/uci_lines.h"

namespace sixtyfour::demo {
namespace {

// A name or path that FindExecutable resolves wins. Only the failure message depends on the '/': a
// path is reported back as given, a bare name gets the advice to install an engine or pass one.
std::filesystem::path LocateEngine(const UciEngineOptions& options) {
  if (std::optional<std::filesystem::path> found = FindExecutable(options.engine, options.search_path)) {
    return *found;
  }
  if (options.engine.find('/') != std::string::npos) {
    throw ChessEngineError("chess engine not found or not executable: " + options.engine);
  }
  throw ChessEngineError("no chess engine found: install stockfish or pass --engine PATH");
}

}  // namespace

std::string DefaultEngineSearchPath() {
  // getenv gives null when PATH is unset, and a std::string must not be built from null.
  const char* path = std::getenv("PATH");
  return std::string(path != nullptr ? path : "") + ":/usr/games";
}

// The handshake blocks here, each step bounded by the reply timeout. A throw from this body skips
// the destructor, so no "quit" is sent, but process_ is a finished member by then and is still
// destroyed.
UciEngine::UciEngine(const UciEngineOptions& options)
    : path_(LocateEngine(options).string()), reply_timeout_(options.reply_timeout), think_time_(options.think_time) {
  try {
    process_ = std::make_unique<ChildProcess>(path_);
  } catch (const ChildProcessError& error) {
    // Thrown directly and not through Fail, which would use process_ while it is still null.
    throw ChessEngineError("cannot start chess engine " + path_ + ": " + error.what());
  }
  Send("uci");
  Await("uciok");
  // The name arrives before "uciok", so it is picked up on the way to that line.
  ReadUntil([this](std::string_view line) {
    const UciLine read = Read(line);
    if (read.kind == UciLine::Kind::kIdName) name_ = read.name;
    return read.kind == UciLine::Kind::kUciOk;
  });
  // This command has no answer of its own; the "readyok" after it shows that the engine has got
  // past it.
  Send("setoption name Threads value 1");
  Send("isready");
  Await("readyok");
  ReadUntil([this](std::string_view line) { return Read(line).kind == UciLine::Kind::kReadyOk; });
}

UciEngine::~UciEngine() {
  try {
    process_->WriteLine("quit");  // also ends a search still running
  } catch (const ChildProcessError&) {
    // It has ended already; the process object reaps it all the same.
  }
}

// Only writes commands and returns without reading. The arguments and the stage are checked before
// anything is changed or sent, so a refused call leaves a running search as it was.
void UciEngine::StartSearch(std::string_view fen, std::uint64_t nodes) {
  if (nodes == 0) throw std::invalid_argument("a search needs at least one node");
  // The FEN becomes part of one command line; a break in it would let the rest reach the engine as
  // a second command.
  if (fen.find_first_of("\r\n") != std::string_view::npos) {
    throw std::invalid_argument("a FEN cannot hold a line break");
  }
  if (stage_ != Stage::kIdle) throw std::logic_error("the engine's last search has not been answered yet");
  position_command_ = "position fen " + std::string(fen);
  nodes_ = nodes;
  stop_wanted_ = stop_sent_ = false;
  stop_at_.reset();
  // The think time runs from here, so the engine's preparation up to "readyok" uses some of it up.
  if (think_time_) stop_at_ = std::chrono::steady_clock::now() + *think_time_;
  Send("ucinewgame");  // clears the hash table, so that earlier searches do not change this one
  Send("isready");
  Await("readyok");
  stage_ = Stage::kAwaitingReady;
}

// Drives the search through its stages: "readyok" triggers Go, and "bestmove" ends it. A return
// with nothing leaves the stage as it is, so the next call carries on from there.
std::optional<SearchReply> UciEngine::AwaitReply(std::chrono::steady_clock::time_point until) {
  if (stage_ == Stage::kIdle) throw std::logic_error("the engine has no search to answer");
  for (;;) {
    if (stop_at_ && std::chrono::steady_clock::now() >= *stop_at_) Stop();
    // Wakes at the earlier of the caller's limit and the think time. Stop clears stop_at_, so the
    // check above fires once and later waits run to `until`.
    const std::optional<std::string> line = NextLine(stop_at_ ? std::min(until, *stop_at_) : until);
    if (!line) {
      if (std::chrono::steady_clock::now() >= until) return std::nullopt;
      continue;  // the think time has passed
    }
    const UciLine read = Read(*line);
    if (stage_ == Stage::kAwaitingReady) {
      if (read.kind == UciLine::Kind::kReadyOk) Go();
      continue;
    }
    // Info lines are dropped and do not move the deadline, which stays where Await put it.
    if (read.kind != UciLine::Kind::kBestMove) continue;
    stage_ = Stage::kIdle;
    return SearchReply{read.move};
  }
}

void UciEngine::Go() {
  Send(position_command_);
  Send("go nodes " + std::to_string(nodes_));
  stage_ = Stage::kSearching;
  const auto now = std::chrono::steady_clock::now();
  // "bestmove" is due after what is left of the think time plus the reply timeout: with 1500 ms
  // left and a timeout of 10000 ms, it is overdue after 11500 ms. The remainder is rounded up to
  // whole milliseconds so that the wait is never cut short.
  Await("bestmove", stop_at_ && *stop_at_ > now ? std::chrono::ceil<std::chrono::milliseconds>(*stop_at_ - now)
                                               : std::chrono::milliseconds{});
  // A stop asked for before "readyok" could not be sent then, as no search was running to be
  // ended.
  if (stop_wanted_) Stop();
}

void UciEngine::Stop() {
  stop_at_.reset();
  if (stage_ == Stage::kAwaitingReady) stop_wanted_ = true;  // sent right after "go"
  if (stage_ != Stage::kSearching || stop_sent_) return;
  Send("stop");
  stop_sent_ = true;
  // Starts the deadline afresh, so the engine has the full reply timeout counted from "stop".
  Await("bestmove");
}

std::optional<std::string> UciEngine::BestMove(std::string_view fen, std::uint64_t nodes) {
  StartSearch(fen, nodes);
  // Without an end to the wait the reply comes, or the engine is given up with an error.
  return AwaitReply(std::chrono::steady_clock::time_point::max())->move;
}

void UciEngine::Send(std::string_view command) {
  try {
    process_->WriteLine(command);
  } catch (const ChildProcessError& error) {
    Fail("chess engine " + path_ + " cannot take \"" + std::string(command) + "\": " + error.what());
  }
}

// Only notes what is expected and by when; the waiting is done in NextLine. It has to follow each
// command that wants an answer, or the deadline of the previous one would still apply.
void UciEngine::Await(std::string_view awaited, std::chrono::milliseconds extra) {
  awaited_ = awaited;
  awaited_within_ = reply_timeout_ + extra;
  overdue_at_ = std::chrono::steady_clock::now() + awaited_within_;
}

std::optional<std::string> UciEngine::NextLine(std::chrono::steady_clock::time_point until) {
  ChildProcess::ReadResult read;
  try {
    // Never waits beyond the deadline, so even an `until` of time_point::max() ends in a line or
    // an error.
    read = process_->ReadLine(std::min(until, overdue_at_));
  } catch (const ChildProcessError& error) {
    Fail("chess engine " + path_ + ": " + error.what());
  }
  switch (read.status) {
    case ChildProcess::ReadStatus::kLine: return std::move(read.line);
    case ChildProcess::ReadStatus::kClosed:
      Fail("chess engine " + path_ + " ended while we waited for \"" + awaited_ + "\"");
    case ChildProcess::ReadStatus::kTimedOut: break;
  }
  // A timeout alone does not tell which limit was reached; before the deadline it was the
  // caller's, which is no error.
  if (std::chrono::steady_clock::now() >= overdue_at_) {
    Fail("chess engine " + path_ + " gave no \"" + awaited_ + "\" within " + std::to_string(awaited_within_.count()) +
         " ms");
  }
  return std::nullopt;
}

template <typename Finished>
void UciEngine::ReadUntil(Finished finished) {
  for (;;) {
    // Nothing comes back only at the deadline, where NextLine fails.
    if (const std::optional<std::string> line = NextLine(overdue_at_); line && finished(std::string_view(*line))) return;
  }
}

UciLine UciEngine::Read(std::string_view line) {
  try {
    return ReadUciLine(line);
  } catch (const std::invalid_argument& error) {
    Fail("chess engine " + path_ + " answered " + error.what());
  }
}

// Kills the engine before throwing, so that no late answer can be taken for the reply to a later
// command. The idle stage makes searching() false again.
void UciEngine::Fail(const std::string& message) {
  process_->Kill();
  stage_ = Stage::kIdle;
  throw ChessEngineError(message);
}

}  // namespace sixtyfour::demo
