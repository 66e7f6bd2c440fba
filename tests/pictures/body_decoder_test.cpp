// The body decoders' row loop, shared by both adapters, over a target that records where each run
// goes and a screen that records its plane selects: plane rows in turn, a run's overshoot carried
// into the next plane's row, the row step taken from the row's start (the count not cut to 16
// bits), and the end after 200 rows.
#include "pictures/body_decoder.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/machine.h"

namespace sixtyfour::pictures {
namespace {

constexpr FarPtr kBuffer{0x2000, 0};
constexpr std::uint16_t kRowStep = 1000;  // the rows: far from any place a run reaches

// Rows kRowStep apart, of `planes` planes of `packing`.
constexpr DisplayGeometry Rows(PixelPacking packing, int planes) {
  return {.packing = packing, .planes = planes, .bytes_per_row = kRowStep};
}

struct Put {
  std::uint32_t at;
  int plane;
  std::uint16_t length;
  bool operator==(const Put&) const = default;
};

class RecordingTarget final : public BodyTarget {
 public:
  void PutRun(const ByteRun1Run& run, std::uint32_t at, int plane) override { puts.push_back({at, plane, run.length}); }

  std::vector<Put> puts;
};

// Records the planes selected; nothing else of a screen is used.
class RecordingScreen final : public Screen {
 public:
  explicit RecordingScreen(const DisplayGeometry& geometry) : geometry_(geometry) {}

  std::uint8_t AdapterLetter() const override { return '?'; }
  const DisplayGeometry& Geometry() const override { return geometry_; }
  const DisplayGeometry& OffscreenGeometry() const override { return geometry_; }
  void SelectPlane(int plane) override { selects.push_back(plane); }
  void SetVideoMode() override {}
  void BuildScanlineTables() override {}
  void ResetVisiblePageOffset() override {}
  void WaitRetrace() override {}
  void SetStandardPalette() override {}
  void RestoreHiddenPlayArea() override {}
  void ShowHiddenPlayArea() override {}
  void ClearStatusLine() override {}
  void ClearPages() override {}
  void ResetHiddenPage() override {}

  std::vector<int> selects;

 private:
  DisplayGeometry geometry_;
};

class BodyDecoderTest : public ::testing::Test {
 protected:
  void Decode(const std::vector<std::uint8_t>& body, RecordingScreen& screen, RecordingTarget& target) {
    for (std::size_t i = 0; i < body.size(); ++i) machine_.memory().Write8(kBuffer + static_cast<int>(i), body[i]);
    DecodeBody(ByteRun1Reader(machine_.cpu(), kBuffer, 0, static_cast<std::uint16_t>(body.size())), screen.Geometry(), screen, target);
  }

  Machine machine_{MachineConfig{}};
};

// A repeat run of `length` bytes (2..128).
void Repeat(std::vector<std::uint8_t>& body, int length) {
  body.push_back(static_cast<std::uint8_t>(1 - length));
  body.push_back(0x5A);
}

TEST_F(BodyDecoderTest, PlaneRowsInTurnWithTheOvershootCarried) {
  // Two-bit pixels in one plane (the CGA's form): two body planes of two target bytes a body byte,
  // both in the one plane. Plane 0's row is one run of 48 bytes, 8 past the row's end; plane 1's
  // row then begins 8 body bytes in, and so does the next row, stepped from there.
  std::vector<std::uint8_t> body;
  Repeat(body, 48);
  Repeat(body, 40);
  Repeat(body, 40);
  RecordingScreen screen(Rows(kTwoBitPixels, 1));
  RecordingTarget target;
  Decode(body, screen, target);
  EXPECT_EQ(target.puts, (std::vector<Put>{{0, 0, 48}, {16, 1, 40}, {16 + kRowStep, 0, 40}}));
  EXPECT_EQ(screen.selects, (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(BodyDecoderTest, StopsAfterThe200thRowOfPlanes) {
  // Four planes of one-bit pixels (the EGA's form), 201 rows of 40-byte runs; the last row starts
  // past 16 bits.
  std::vector<std::uint8_t> body;
  for (int i = 0; i < 201 * 4; ++i) Repeat(body, 40);
  RecordingScreen screen(Rows(kOneBitPixels, 4));
  RecordingTarget target;
  Decode(body, screen, target);
  ASSERT_EQ(target.puts.size(), 200u * 4);
  EXPECT_EQ(target.puts.back(), (Put{199u * kRowStep, 3, 40}));
  // Plane 0 at the start and after every plane row but the last, each plane in turn.
  ASSERT_EQ(screen.selects.size(), 200u * 4);
  EXPECT_EQ(std::vector<int>(screen.selects.begin(), screen.selects.begin() + 6), (std::vector<int>{0, 1, 2, 3, 0, 1}));
}

}  // namespace
}  // namespace sixtyfour::pictures
