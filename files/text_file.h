// Reading a text file the person names (a script, a game record): what is opened is what is
// checked, through the descriptor, never by the name again; folders, devices and files beyond a
// size are refused.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace sixtyfour {

// Why a file could not be read: the system's reason, "it is a folder", "it is larger than N bytes".
class TextFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The whole of the regular file at `path`, at most `max_bytes`.
std::string ReadTextFile(const std::filesystem::path& path, std::size_t max_bytes);
// As ReadTextFile, but nothing when there is no file at `path` (nor where its link leads).
std::optional<std::string> ReadTextFileIfAny(const std::filesystem::path& path, std::size_t max_bytes);
// All that descriptor `fd` gives until its end (standard input, a pipe), at most `max_bytes`.
std::string ReadAllFrom(int fd, std::size_t max_bytes);

}  // namespace sixtyfour
