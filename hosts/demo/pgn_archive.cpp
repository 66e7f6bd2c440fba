// The PGN folder: a new name taken by exclusive creation, the contents replaced whole.
#include "hosts/demo/pgn_archive.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include <fmt/format.h>

#include "files/pending_file.h"

namespace sixtyfour::demo {

namespace {

constexpr int kMostGames = 9999;

}  // namespace

PgnArchive::PgnArchive(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path PgnArchive::ReserveName() {
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error) FailToWrite(folder_, error.message());
  for (int number = 1; number <= kMostGames; ++number) {
    const std::filesystem::path path = folder_ / fmt::format("game-{:04}.pgn", number);
    // O_EXCL makes the test and the creation one step, so two hosts sharing the folder cannot both
    // take a number.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      return path;
    }
    // Only a taken name leads on to the next number; another error ends the search.
    if (errno != EEXIST) FailToWrite(path, std::generic_category().message(errno));
  }
  FailToWrite(folder_, fmt::format("all {} game names are taken", kMostGames));
}

std::filesystem::path PgnArchive::Save(const std::string& pgn) {
  if (!file_) file_ = ReserveName();
  // A first Save of empty text writes nothing: written_ is empty, and so is the file just created.
  if (pgn != written_) {
    PendingFile file(*file_);
    file.Write(pgn.data(), pgn.size());
    file.Commit();
    // Set only after Commit, so that when writing throws, the next Save of the same text tries
    // again under the same name.
    written_ = pgn;
  }
  return *file_;
}

void PgnArchive::NextGame() {
  file_.reset();
  written_.clear();
}

}  // namespace sixtyfour::demo
