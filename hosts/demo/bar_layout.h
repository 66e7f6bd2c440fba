// Where the pull-down bar of a language file puts its headers and entries on the screen, read
// from the file's header positions: for a scripted user who clicks them.
#pragma once

#include <array>
#include <filesystem>


namespace sixtyfour::demo {

struct ScreenPoint {
  int x = 0, y = 0;
};

class BarLayout {
 public:
  // Reads the header positions of the language file at `path`; throws std::runtime_error when it
  // cannot be read.
  explicit BarLayout(const std::filesystem::path& path);

  // A point in the bar over header `pull_down` (1..4).
  ScreenPoint Header(int pull_down) const;
  // A point on entry `entry` (1..) of the list of `pull_down`, straight below Header(pull_down).
  ScreenPoint Entry(int pull_down, int entry) const;

 private:
  std::array<int, 4> starts_{};  // header k starts at starts_[k - 1]
};

}  // namespace sixtyfour::demo
