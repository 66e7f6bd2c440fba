// The folder where the demo host keeps its chess games as PGN files, one file a game, rewritten
// as the game goes on so that a game left at any point is on disk as far as it went.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace sixtyfour::demo {

class PgnArchive {
 public:
  // Games go to `folder`, created when missing.
  explicit PgnArchive(std::filesystem::path folder);

  // Writes `pgn` as the current game's file, whole or not at all: the first time under the first
  // free name game-NNNN.pgn (taken by creating it, never by looking first), later over the same
  // file. Nothing is written when `pgn` is what the file already holds. Returns the file's path;
  // throws std::runtime_error naming the file when it cannot be written.
  std::filesystem::path Save(const std::string& pgn);
  // The next Save begins a new file.
  void NextGame();

  // Whether the current game has a file yet.
  bool saved() const { return file_.has_value(); }

 private:
  std::filesystem::path ReserveName();

  std::filesystem::path folder_;
  std::optional<std::filesystem::path> file_;
  std::string written_;
};

}  // namespace sixtyfour::demo
