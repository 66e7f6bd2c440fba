/*
 * Finds, reads and writes the player's settings file. The text's form is left to the demo host's
 * parser and formatter; the place, the size limit and the replacement of the file are settled
 * here.
 */
#include "tools/sixtyfour/settings_file.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "files/pending_file.h"
#include "files/text_file.h"

namespace sixtyfour {

namespace {

// Far more than every setting takes: a larger file is not the game's.
constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

}  // namespace

std::optional<std::filesystem::path> DefaultSettingsFile() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // An empty value fails this test as a relative one does, its first character being the
  // terminator, and the search goes on to HOME.
  if (config && *config == '/') return std::filesystem::path(config) / "sixtyfour" / "settings";
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return std::filesystem::path(home) / ".config" / "sixtyfour" / "settings";
  return std::nullopt;
}

demo::Settings ReadSettingsFile(const std::filesystem::path& path) {
  const std::optional<std::string> text = ReadTextFileIfAny(path, kMaxSettingsBytes);
  return text ? demo::ParseSettings(*text) : demo::Settings{};
}

void WriteSettingsFile(const std::filesystem::path& path, const demo::Settings& settings) {
  // A bare file name such as `settings` has no parent part, so there is no folder to make.
  if (path.has_parent_path()) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) FailToWrite(path, error.message());
  }
  const std::string text = demo::FormatSettings(settings);
  PendingFile file(path, {}, PendingFile::Accept::kRegularFileOnly);
  file.Write(text.data(), text.size());
  // The commit comes last, once the whole text has been handed over.
  file.Commit();
}

}  // namespace sixtyfour
