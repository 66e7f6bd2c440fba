// ByteRun1 packing: every row unpacks to itself, with runs where the row repeats.
#include "assets/byte_run1.h"

#include <gtest/gtest.h>

#include <string>

namespace sixtyfour::assets {
namespace {

// Unpacks as the driver does; fails the test on a control byte 80h (no operation, never
// needed) or data cut short.
std::vector<std::uint8_t> Unpack(const std::vector<std::uint8_t>& packed) {
  std::vector<std::uint8_t> out;
  std::size_t i = 0;
  while (i < packed.size()) {
    // Read as signed, the control byte picks the packet: 0 to 127 copies the next n + 1 bytes, and
    // -1 to -127 repeats the next byte 1 - n times. So 0xFF (-1) gives 2 copies and 0x81 (-127)
    // gives 128.
    const auto n = static_cast<std::int8_t>(packed[i++]);
    EXPECT_NE(n, -128);
    if (n >= 0) {
      EXPECT_LE(i + static_cast<std::size_t>(n) + 1, packed.size());
      // EXPECT_LE doesn't stop the test, so the loop checks the end again to avoid reading past
      // it.
      for (int k = 0; k <= n && i < packed.size(); ++k) out.push_back(packed[i++]);
    } else if (n != -128 && i < packed.size()) {
      out.insert(out.end(), static_cast<std::size_t>(1 - n), packed[i++]);
    }
  }
  return out;
}

struct RowCase {
  std::string name;
  std::vector<std::uint8_t> row;
  std::size_t max_packed;  // a bound a working packer meets
};

std::vector<std::uint8_t> Repeat(std::size_t n, std::uint8_t value) { return std::vector<std::uint8_t>(n, value); }
std::vector<std::uint8_t> Pattern(std::size_t n, std::uint8_t a, std::uint8_t b) {
  std::vector<std::uint8_t> row;
  for (std::size_t i = 0; i < n; ++i) row.push_back(i % 2 == 0 ? a : b);
  return row;
}
// Neighbours differ by 37 modulo 256 (11, 48, 85, ...), so there is no run to pack, even past 256
// bytes where the values start over.
std::vector<std::uint8_t> Distinct(std::size_t n) {
  std::vector<std::uint8_t> row;
  for (std::size_t i = 0; i < n; ++i) row.push_back(static_cast<std::uint8_t>(i * 37 + 11));
  return row;
}
std::vector<std::uint8_t> Join(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class ByteRun1Test : public ::testing::TestWithParam<RowCase> {};

TEST_P(ByteRun1Test, UnpacksToTheRowWithinItsBound) {
  const RowCase& c = GetParam();
  const std::vector<std::uint8_t> packed = PackByteRun1(c.row);
  EXPECT_EQ(Unpack(packed), c.row);
  // The round trip alone would accept a packer that never makes runs: 40 equal bytes sent as a
  // literal take 41 bytes, over the bound of 2.
  EXPECT_LE(packed.size(), c.max_packed);
}

// The bounds follow from the packet limit of 128 bytes. A run of 300 splits into 128 + 128 + 44,
// three packets of 2 bytes; 300 distinct bytes need three control bytes, 303 in all.
// PairsInLiteral allows one literal of 1 + 7 bytes, whereas breaking it at each pair would take
// 10.
INSTANTIATE_TEST_SUITE_P(
    Rows, ByteRun1Test,
    ::testing::Values(RowCase{"Empty", {}, 0}, RowCase{"OneByte", {0x80}, 2},
                      RowCase{"AllEqual", Repeat(40, 0xFF), 2}, RowCase{"Alternating", Pattern(40, 0xAA, 0x55), 41},
                      RowCase{"RunOf128", Repeat(128, 7), 2}, RowCase{"RunOf129", Repeat(129, 7), 4},
                      RowCase{"RunOf300", Repeat(300, 0), 6}, RowCase{"LiteralOf128", Distinct(128), 129},
                      RowCase{"LiteralOf300", Distinct(300), 303},
                      RowCase{"PairsInLiteral", {1, 2, 2, 3, 4, 4, 5}, 8},
                      RowCase{"LiteralThenRun", Join(Distinct(5), Repeat(35, 9)), 8},
                      RowCase{"RunThenLiteral", Join(Repeat(35, 9), Distinct(5)), 8}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return info.param.name; });

}  // namespace
}  // namespace sixtyfour::assets
