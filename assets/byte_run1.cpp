// ByteRun1 packing: repeats of three or more bytes become runs, the rest literals.
#include "assets/byte_run1.h"

namespace sixtyfour::assets {
namespace {

constexpr std::size_t kMaxRun = 128;

}  // namespace

std::vector<std::uint8_t> PackByteRun1(std::span<const std::uint8_t> row) {
  std::vector<std::uint8_t> out;
  std::size_t literal_start = 0, literal_length = 0;
  auto flush_literal = [&] {
    if (literal_length == 0) return;
    out.push_back(static_cast<std::uint8_t>(literal_length - 1));
    out.insert(out.end(), row.begin() + static_cast<std::ptrdiff_t>(literal_start),
               row.begin() + static_cast<std::ptrdiff_t>(literal_start + literal_length));
    literal_length = 0;
  };
  std::size_t i = 0;
  while (i < row.size()) {
    std::size_t run = 1;
    while (i + run < row.size() && run < kMaxRun && row[i + run] == row[i]) ++run;
    // A pair inside a literal costs no more as part of it than as a run of its own.
    if (run >= 3 || (run == 2 && literal_length == 0)) {
      flush_literal();
      out.push_back(static_cast<std::uint8_t>(257 - run));
      out.push_back(row[i]);
      i += run;
      continue;
    }
    if (literal_length == 0) literal_start = i;
    ++literal_length;
    ++i;
    if (literal_length == kMaxRun) flush_literal();
  }
  flush_literal();
  return out;
}

}  // namespace sixtyfour::assets
