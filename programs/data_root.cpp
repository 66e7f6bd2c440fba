/*
 * Checks whether a host folder can serve as the data root and which needed files cannot be opened
 * in it. The folder check looks at the host path alone, while the file check goes through the
 * simulated DOS, so names resolve as they do for the programs.
 */
#include "programs/data_root.h"

#include <array>
#include <string_view>
#include <system_error>
#include <variant>
#include <vector>

#include "platform/dos_files.h"
#include "programs/cgadisp/cgadisp.h"
#include "programs/egadisp/egadisp.h"

namespace sixtyfour {

namespace {

constexpr std::array<std::string_view, 5> kLanguageFiles{"LANGUAGE\\ENGLISH.LAN", "LANGUAGE\\FRANCAIS.LAN",
                                                         "LANGUAGE\\DEUTSCH.LAN", "LANGUAGE\\ITALIANO.LAN",
                                                         "LANGUAGE\\ESPANOL.LAN"};

// Opens `name` as the driver would, through the simulated DOS.
bool Readable(DosFiles& files, std::string_view name) {
  // Mode 0 opens for reading. Nothing is read, so contents go unchecked, and closing at once keeps
  // handles from piling up.
  const DosResult<std::uint16_t> opened = files.Open(name, 0);
  if (const auto* handle = std::get_if<std::uint16_t>(&opened)) {
    files.Close(*handle);
    return true;
  }
  return false;
}

// For a name of spaces only, npos + 1 wraps to 0 and the result is empty.
std::string Trimmed(std::string_view name) { return std::string(name.substr(0, name.find_last_not_of(' ') + 1)); }

}  // namespace

// The error_code overloads report failure as false instead of throwing, so a path that cannot be
// examined counts as missing.
std::optional<std::string> DataRootFolderProblem(const std::filesystem::path& root) {
  std::error_code error;
  if (std::filesystem::is_directory(root, error)) return std::nullopt;
  return std::filesystem::exists(root, error) ? "it is not a folder" : "it does not exist";
}

std::vector<std::string> MissingDataFiles(const std::filesystem::path& root) {
  DosFiles files(root);
  std::vector<std::string> missing;
  for (const PicturePaths& paths : {EgaDisplayProgram::kPicturePaths, CgaDisplayProgram::kPicturePaths}) {
    for (std::string_view name : {paths.title, paths.font, paths.interface, paths.piece_set}) {
      // The name is opened with its trailing spaces and trimmed only for the report.
      if (!Readable(files, name)) missing.push_back(Trimmed(name));
    }
  }
  for (std::string_view name : kLanguageFiles) {
    if (!Readable(files, name)) missing.emplace_back(name);
  }
  return missing;
}

}  // namespace sixtyfour
