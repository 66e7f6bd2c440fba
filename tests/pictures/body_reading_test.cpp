// Finding the body in the file buffer and reading its ByteRun1 runs.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "pictures/byte_run1.h"
#include "pictures/find_body.h"
#include "platform/machine.h"

namespace sixtyfour::pictures {
namespace {

// The offset is 0, so a position in the buffer equals an offset in the segment.
constexpr FarPtr kBuffer{0x2000, 0};

class BodyReadingTest : public ::testing::Test {
 protected:
  // Writes straight into the machine's memory, where the code under test reads. Calls may overlap,
  // and the later one wins.
  void Put(std::size_t at, const std::vector<std::uint8_t>& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) machine_.memory().Write8(kBuffer + static_cast<int>(at + i), bytes[i]);
  }
  // `end` is separate from the body's size: bytes past it are still in memory, so a reader that
  // ran too far would produce wrong output instead of stopping. A literal run points back into the
  // buffer, while a repeat run carries its value.
  std::vector<std::uint8_t> Decode(const std::vector<std::uint8_t>& body, std::uint16_t end) {
    Put(0, body);
    ByteRun1Reader reader(cpu(), kBuffer, 0, end);
    std::vector<std::uint8_t> out;
    while (!reader.AtEnd()) {
      const ByteRun1Run run = reader.Next();
      for (std::uint16_t i = 0; i < run.length; ++i) {
        out.push_back(run.kind == ByteRun1Run::Kind::kLiteral ? machine_.memory().Read8(run.literal + i) : run.value);
      }
    }
    return out;
  }
  Cpu& cpu() { return machine_.cpu(); }

  Machine machine_{MachineConfig{}};
};

// The expected position is that of the data, 8 bytes after the id: four for "BODY" and four for
// the chunk's length. No value means that the id must not be found.
struct BodyCase {
  const char* name;
  std::size_t body_id_at;  // where "BODY" is written
  std::vector<std::uint8_t> before;  // written directly before it
  std::uint16_t end;
  std::optional<std::uint16_t> position;
};

class FindBodyTest : public BodyReadingTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(FindBodyTest, FindsTheFirstBodyIdInItsRange) {
  const BodyCase& c = GetParam();
  // `before` must not be longer than body_id_at, or the unsigned subtraction wraps. In the first
  // case 2 - 2 puts it at byte 0.
  Put(c.body_id_at - c.before.size(), c.before);
  Put(c.body_id_at, {'B', 'O', 'D', 'Y'});
  EXPECT_EQ(FindBody(cpu(), kBuffer, c.end), c.position);
}

// "BOBODY" checks that a broken-off match does not swallow the real id. The last start searched is
// 16383. An id at 40 takes bytes 40..43, so an end of 43 cuts it and an end of 44 just holds it;
// the result 48 then lies past the bytes read.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindBodyTest,
    ::testing::Values(BodyCase{"BoJustBefore", 2, {'B', 'O'}, 100, 10},
                      BodyCase{"AtTheFirstByte", 0, {}, 100, 8},
                      BodyCase{"AtTheLastByteSearched", 16383, {}, 20000, 16391},
                      BodyCase{"BeyondTheSearch", 16384, {}, 20000, std::nullopt},
                      BodyCase{"BeyondTheBytesRead", 40, {}, 43, std::nullopt},
                      BodyCase{"EndingWithTheBytesRead", 40, {}, 44, 48}),
    [](const auto& info) { return std::string(info.param.name); });

struct RunCase {
  const char* name;
  std::vector<std::uint8_t> body;
  std::uint16_t end;
  std::vector<std::uint8_t> output;
};

class ByteRun1Test : public BodyReadingTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(ByteRun1Test, Decodes) {
  const RunCase& c = GetParam();
  EXPECT_EQ(Decode(c.body, c.end), c.output);
}

// Values 1 to n differ from one another up to n = 255, so a skipped or doubled byte shows.
std::vector<std::uint8_t> Counting(std::size_t n) {
  std::vector<std::uint8_t> bytes(n);
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(i + 1);
  return bytes;
}

// A control byte of 7Fh announces 127 + 1 = 128 literal bytes, which makes the body 129 bytes
// long.
std::vector<std::uint8_t> Literal127() {
  std::vector<std::uint8_t> body{0x7F};
  const auto data = Counting(128);
  body.insert(body.end(), data.begin(), data.end());
  return body;
}

// Control bytes from 81h up are negative: 81h is -127 and repeats 1 + 127 = 128 times, FFh is -1
// and repeats twice. 80h yields nothing and takes no data. 03h asks for four bytes, but an end of
// 3 leaves two. FDh would find its value at offset 3, which is the end, so the 09h there must not
// appear.
INSTANTIATE_TEST_SUITE_P(
    Cases, ByteRun1Test,
    ::testing::Values(RunCase{"NoOperation", {0x80, 0x00, 0x33}, 3, {0x33}},
                      RunCase{"LongestRepeat", {0x81, 0x5A}, 2, std::vector<std::uint8_t>(128, 0x5A)},
                      RunCase{"ShortestRepeat", {0xFF, 0x5A}, 2, {0x5A, 0x5A}},
                      RunCase{"LongestLiteral", Literal127(), 129, Counting(128)},
                      RunCase{"LiteralCutByTheEnd", {0x03, 0x01, 0x02, 0x03, 0x04}, 3, {0x01, 0x02}},
                      RunCase{"RepeatWithoutItsByte", {0x00, 0x07, 0xFD, 0x09}, 3, {0x07}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sixtyfour::pictures
