// The DOS paths of the picture and font files a program image reads: per-adapter data, since every
// name under GRAPHICS starts with the adapter's letter.
#pragma once

#include <string_view>

namespace sixtyfour {

struct PicturePaths {
  std::string_view title;
  std::string_view font;
  std::string_view interface;
  std::string_view piece_set;  // holds the digit "1" that the piece set number replaces
};

}  // namespace sixtyfour
