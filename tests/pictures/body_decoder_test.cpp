// The body decoders' row loop, shared by both adapters, over a target that records where each run
// goes: plane rows in turn, a run's overshoot carried into the next plane's row, the row step
// taken from the row's start, and the end after 200 rows.
#include "pictures/body_decoder.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/machine.h"

namespace sixtyfour::pictures {
namespace {

constexpr FarPtr kBuffer{0x2000, 0};
constexpr std::uint32_t kRowStep = 1000;  // NextRow: far from any place a run reaches

struct Put {
  std::uint32_t at;
  int plane;
  std::uint16_t length;
  bool operator==(const Put&) const = default;
};

class RecordingTarget final : public BodyTarget {
 public:
  RecordingTarget(int planes, std::uint32_t bytes_per_body_byte) : planes_(planes), per_byte_(bytes_per_body_byte) {}

  int Planes() const override { return planes_; }
  std::uint32_t BytesPerBodyByte() const override { return per_byte_; }
  void SelectPlane(int plane) override { selects.push_back(plane); }
  void PutRun(const ByteRun1Run& run, std::uint32_t at, int plane) override { puts.push_back({at, plane, run.length}); }
  std::uint32_t NextRow(std::uint32_t at) const override { return at + kRowStep; }

  std::vector<int> selects;
  std::vector<Put> puts;

 private:
  int planes_;
  std::uint32_t per_byte_;
};

class BodyDecoderTest : public ::testing::Test {
 protected:
  void Decode(const std::vector<std::uint8_t>& body, RecordingTarget& target) {
    for (std::size_t i = 0; i < body.size(); ++i) machine_.memory().Write8(kBuffer + static_cast<int>(i), body[i]);
    DecodeBody(ByteRun1Reader(machine_.cpu(), kBuffer, 0, static_cast<std::uint16_t>(body.size())), target);
  }

  Machine machine_{MachineConfig{}};
};

// A repeat run of `length` bytes (2..128).
void Repeat(std::vector<std::uint8_t>& body, int length) {
  body.push_back(static_cast<std::uint8_t>(1 - length));
  body.push_back(0x5A);
}

TEST_F(BodyDecoderTest, PlaneRowsInTurnWithTheOvershootCarried) {
  // Two planes of two target bytes a body byte (the CGA's form): plane 0's row is one run of 48
  // bytes, 8 past the row's end; plane 1's row then begins 8 body bytes in, and so does the next
  // row, stepped from there.
  std::vector<std::uint8_t> body;
  Repeat(body, 48);
  Repeat(body, 40);
  Repeat(body, 40);
  RecordingTarget target(2, 2);
  Decode(body, target);
  EXPECT_EQ(target.puts, (std::vector<Put>{{0, 0, 48}, {16, 1, 40}, {16 + kRowStep, 0, 40}}));
  EXPECT_EQ(target.selects, (std::vector<int>{0, 1, 0, 1}));
}

TEST_F(BodyDecoderTest, StopsAfterThe200thRowOfPlanes) {
  // Four planes of one byte (the EGA's form), 201 rows of 40-byte runs.
  std::vector<std::uint8_t> body;
  for (int i = 0; i < 201 * 4; ++i) Repeat(body, 40);
  RecordingTarget target(4, 1);
  Decode(body, target);
  ASSERT_EQ(target.puts.size(), 200u * 4);
  EXPECT_EQ(target.puts.back(), (Put{199 * kRowStep, 3, 40}));
  // Plane 0 at the start and after every plane row but the last.
  EXPECT_EQ(target.selects.size(), 200u * 4);
}

}  // namespace
}  // namespace sixtyfour::pictures
