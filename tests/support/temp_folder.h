// A folder of a test's own under the system's temporary folder. Its name is made unique by mkdtemp,
// so that test runs side by side on one machine never meet in it, and it goes with everything in it
// when the object does.
#pragma once

#include <filesystem>
#include <string_view>

namespace sixtyfour::testing {

class TempFolder {
 public:
  // Makes PREFIX-XXXXXX; `prefix` says whose folder it is ("sixtyfour-command"). Throws
  // std::system_error when the folder cannot be made.
  explicit TempFolder(std::string_view prefix);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }

 private:
  std::filesystem::path path_;
};

}  // namespace sixtyfour::testing
