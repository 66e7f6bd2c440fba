// The UCI conversation with a chess engine: handshake, a node-limited search for the reply, quit.
#include "hosts/demo/uci_engine.h"

#include <cstdlib>

#include "hosts/demo/chess_position.h"
#include "hosts/demo/shown_text.h"

namespace sixtyfour::demo {
namespace {

std::filesystem::path LocateEngine(const UciEngineOptions& options) {
  if (std::optional<std::filesystem::path> found = FindExecutable(options.engine, options.search_path)) {
    return *found;
  }
  if (options.engine.find('/') != std::string::npos) {
    throw ChessEngineError("chess engine not found or not executable: " + options.engine);
  }
  throw ChessEngineError("no chess engine found: install stockfish or pass --engine PATH");
}

std::string_view FirstWord(std::string_view line) { return line.substr(0, line.find(' ')); }

}  // namespace

std::string DefaultEngineSearchPath() {
  const char* path = std::getenv("PATH");
  return std::string(path != nullptr ? path : "") + ":/usr/games";
}

UciEngine::UciEngine(const UciEngineOptions& options)
    : path_(LocateEngine(options).string()), reply_timeout_(options.reply_timeout) {
  try {
    process_ = std::make_unique<ChildProcess>(path_);
  } catch (const ChildProcessError& error) {
    throw ChessEngineError("cannot start chess engine " + path_ + ": " + error.what());
  }
  Send("uci");
  ReadUntil("uciok", [this](std::string_view line) {
    constexpr std::string_view kName = "id name ";
    if (line.starts_with(kName)) name_ = line.substr(kName.size());
    return line == "uciok";
  });
  Send("setoption name Threads value 1");
  WaitUntilReady();
}

UciEngine::~UciEngine() {
  try {
    process_->WriteLine("quit");
  } catch (const ChildProcessError&) {
    // It has ended already; the process object reaps it all the same.
  }
}

std::optional<std::string> UciEngine::BestMove(std::string_view fen, std::uint64_t nodes) {
  if (nodes == 0) throw std::invalid_argument("a search needs at least one node");
  Send("ucinewgame");  // clears the hash table, so that earlier searches do not change this one
  WaitUntilReady();
  SetPosition(fen);
  Send("go nodes " + std::to_string(nodes));
  std::string move;
  ReadUntil("bestmove", [&move](std::string_view line) {
    if (FirstWord(line) != "bestmove") return false;
    line.remove_prefix(std::min(line.size(), std::string_view("bestmove ").size()));
    move = FirstWord(line);
    return true;
  });
  if (move == "(none)" || move == "0000") return std::nullopt;  // engines write either for "no move"
  if (!IsUciMove(move)) Fail("chess engine " + path_ + " answered an unreadable move " + ShownText(move));
  return move;
}

void UciEngine::SetPosition(std::string_view fen) {
  if (fen.find_first_of("\r\n") != std::string_view::npos) {
    throw std::invalid_argument("a FEN cannot hold a line break");
  }
  Send("position fen " + std::string(fen));
}

void UciEngine::WaitUntilReady() {
  Send("isready");
  ReadUntil("readyok", [](std::string_view line) { return line == "readyok"; });
}

void UciEngine::Send(std::string_view command) {
  try {
    process_->WriteLine(command);
  } catch (const ChildProcessError& error) {
    Fail("chess engine " + path_ + " cannot take \"" + std::string(command) + "\": " + error.what());
  }
}

template <typename Finished>
void UciEngine::ReadUntil(std::string_view awaited, Finished finished) {
  const auto deadline = std::chrono::steady_clock::now() + reply_timeout_;
  for (;;) {
    ChildProcess::ReadResult read;
    try {
      read = process_->ReadLine(deadline);
    } catch (const ChildProcessError& error) {
      Fail("chess engine " + path_ + ": " + error.what());
    }
    switch (read.status) {
      case ChildProcess::ReadStatus::kLine:
        if (finished(std::string_view(read.line))) return;
        break;
      case ChildProcess::ReadStatus::kClosed:
        Fail("chess engine " + path_ + " ended while we waited for \"" + std::string(awaited) + "\"");
      case ChildProcess::ReadStatus::kTimedOut:
        Fail("chess engine " + path_ + " gave no \"" + std::string(awaited) + "\" within " +
             std::to_string(reply_timeout_.count()) + " ms");
    }
  }
}

void UciEngine::Fail(const std::string& message) {
  process_->Kill();
  throw ChessEngineError(message);
}

}  // namespace sixtyfour::demo
