#include "hosts/demo/bar_layout.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace sixtyfour::demo {

namespace {

// Offsets in a language file: the starts of headers 1, 2, 3 and 4.
constexpr std::array<std::size_t, 4> kHeaderWords{0x84, 0x86, 0x88, 0x8A};
// Services 9 puts header 2 here, whatever the file says.
constexpr int kHeader2Start = 40;
// Inside a header's span, and in the bar's strip.
constexpr int kIntoHeader = 4, kBarRow = 4;
// List entry j covers rows 8j + 4 .. 8j + 11 of the tracking; its middle row.
constexpr int kEntryRowStep = 8, kEntryMiddle = 8;

}  // namespace

BarLayout::BarLayout(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < kHeaderWords.back() + 2) throw std::runtime_error("cannot read the bar of " + path.string());
  for (std::size_t k = 0; k < kHeaderWords.size(); ++k) {
    starts_[k] = bytes[kHeaderWords[k]] | bytes[kHeaderWords[k] + 1] << 8;
  }
  starts_[1] = kHeader2Start;
}

ScreenPoint BarLayout::Header(int pull_down) const {
  const std::size_t k = static_cast<std::size_t>(std::clamp(pull_down, 1, 4) - 1);
  return ScreenPoint{starts_[k] + kIntoHeader, kBarRow};
}

ScreenPoint BarLayout::Entry(int pull_down, int entry) const {
  return ScreenPoint{Header(pull_down).x, kEntryRowStep * entry + kEntryMiddle};
}

}  // namespace sixtyfour::demo
