// What both display cards share: power-up, the mode set, the raster timing of their status port, and
// harmlessness of any port access.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "platform/cga.h"
#include "platform/clock.h"
#include "platform/ega.h"
#include "platform/machine_fault.h"
#include "platform/memory.h"
#include "platform/ports.h"
#include "platform/scheduler.h"

namespace sixtyfour {
namespace {

struct CardCase {
  const char* name;
  Adapter adapter;
  std::uint8_t mode;
  std::uint8_t other_mode;  // a mode the card does not offer
  std::set<std::uint64_t> retrace_lines;
  std::vector<std::uint16_t> ports;
};

class VideoCardTest : public testing::TestWithParam<CardCase> {
 protected:
  VideoCardTest() {
    if (GetParam().adapter == Adapter::kEga) {
      card_ = std::make_unique<Ega>(clock_);
    } else {
      card_ = std::make_unique<Cga>(clock_);
    }
    card_->AttachPorts(ports_);
    memory_.MapVideo(card_.get());
  }

  bool ShowsNothing() {
    card_->Scan(*frame_);
    for (std::uint8_t index : frame_->index) {
      if (index != Frame::kNothing) return false;
    }
    for (std::uint8_t rgbi : frame_->rgbi) {
      if (rgbi != 0) return false;
    }
    return true;
  }

  Scheduler clock_;
  Memory memory_;
  PortBus ports_;
  std::unique_ptr<VideoCard> card_;
  std::unique_ptr<Frame> frame_ = std::make_unique<Frame>();
};

TEST_P(VideoCardTest, PowersUpShowingNothingAndOffersOnlyItsMode) {
  EXPECT_EQ(card_->Kind(), GetParam().adapter);
  EXPECT_TRUE(ShowsNothing());
  EXPECT_FALSE(card_->SetMode(GetParam().other_mode, false));
  EXPECT_TRUE(ShowsNothing());
  ASSERT_TRUE(card_->SetMode(GetParam().mode, false));
  EXPECT_FALSE(ShowsNothing());
}

TEST_P(VideoCardTest, ModeSetClearsMemoryUnlessKept) {
  const FarPtr screen{GetParam().adapter == Adapter::kEga ? std::uint16_t{0xA000} : std::uint16_t{0xB800}, 0x0123};
  ASSERT_TRUE(card_->SetMode(GetParam().mode, false));
  memory_.Write8(screen, 0x5A);
  ASSERT_TRUE(card_->SetMode(GetParam().mode, true));
  EXPECT_EQ(memory_.Read8(screen), 0x5A);
  ASSERT_TRUE(card_->SetMode(GetParam().mode, false));
  EXPECT_EQ(memory_.Read8(screen), 0x00);
  EXPECT_EQ(card_->Plane(0)[0x0123], 0x00);
}

TEST_P(VideoCardTest, PlanesOutsideTheCardAreEmpty) {
  EXPECT_TRUE(card_->Plane(-1).empty());
  EXPECT_TRUE(card_->Plane(GetParam().adapter == Adapter::kEga ? 4 : 1).empty());
}

// Samples the status port every 10 us for 10 virtual seconds, as a retrace wait would see it.
TEST_P(VideoCardTest, StatusPortFollowsTheRaster) {
  ASSERT_TRUE(card_->SetMode(GetParam().mode, false));
  constexpr Nanoseconds kStep = 10 * kMicrosecond;
  int retraces = 0;
  bool in_retrace = false;
  std::set<std::uint64_t> retrace_lines;
  std::uint64_t displayed_samples = 0, blank_displayed_samples = 0;
  for (Nanoseconds t = 0; t < 10 * kSecond; t += kStep) {
    const std::uint8_t status = ports_.In(0x3DA);
    const std::uint64_t line = LineAt(clock_.Now()) % kLinesPerFrame;
    const bool retrace = status & 0x08;
    const bool display_off = status & 0x01;
    if (retrace) {
      retrace_lines.insert(line);
      EXPECT_TRUE(display_off) << "line " << line;
    }
    if (retrace && !in_retrace) ++retraces;
    in_retrace = retrace;
    if (line < 200) {
      ++displayed_samples;
      if (display_off) ++blank_displayed_samples;
    } else {
      EXPECT_TRUE(display_off) << "line " << line;
    }
    clock_.Advance(kStep);
  }
  // 59.92 frames a second: 599 retraces begin in the first 10 s.
  EXPECT_EQ(retraces, 599);
  EXPECT_EQ(retrace_lines, GetParam().retrace_lines);
  const double blank_share = static_cast<double>(blank_displayed_samples) / static_cast<double>(displayed_samples);
  EXPECT_NEAR(blank_share, 0.30, 0.02);
}

// The raster's line arithmetic against the exact quotients, at line edges, tick times and times
// far beyond any session (up to where a 64-bit time wraps).
TEST(RasterArithmetic, LinesAreTheExactQuotients) {
  using Wide = unsigned __int128;
  std::vector<Nanoseconds> times;
  for (std::uint64_t n : {0ull, 1ull, 156ull, 157ull, 261ull, 262ull, 1'000'003ull, 123'456'789'012ull}) {
    const Nanoseconds start = static_cast<Nanoseconds>((Wide{n} * kSecond + kLineHz - 1) / kLineHz);
    for (Nanoseconds t : {start - 1, start, start + 1}) times.push_back(t);
  }
  for (std::uint64_t tick = 1; tick < 2000; tick += 37) times.push_back(TickTime(tick));
  for (Nanoseconds t = 1; t != 0 && t < ~Nanoseconds{0} / 3; t = t * 3 + 7) times.push_back(t);
  times.push_back(~Nanoseconds{0});
  for (const Nanoseconds t : times) {
    const std::uint64_t line = LineAt(t);
    EXPECT_EQ(line, static_cast<std::uint64_t>(Wide{t} * kLineHz / kSecond)) << t;
    EXPECT_EQ(LineStart(line), static_cast<Nanoseconds>((Wide{line} * kSecond + kLineHz - 1) / kLineHz)) << t;
    EXPECT_EQ(LineStart(line + 1), static_cast<Nanoseconds>((Wide{line + 1} * kSecond + kLineHz - 1) / kLineHz)) << t;
  }
}

// Every value on every port the card answers, and every index of its register blocks, before and
// after the mode set: nothing the CPU can do to the card is undefined behaviour.
TEST_P(VideoCardTest, AnyPortAccessIsHarmless) {
  for (bool mode_set : {false, true}) {
    if (mode_set) {
      ASSERT_TRUE(card_->SetMode(GetParam().mode, true));
    }
    for (std::uint16_t port : GetParam().ports) {
      for (int value = 0; value < 256; ++value) {
        const auto byte = static_cast<std::uint8_t>(value);
        ports_.Out(port, byte);
        for (std::uint16_t other : GetParam().ports) {
          ports_.Out(other, byte);
          ports_.In(other);
        }
        try {
          memory_.Write8(0xA0000u + static_cast<std::uint32_t>(value) * 0x100, byte);
        } catch (const MachineFault&) {
          // A register now asks for what the card does not model: said, not drawn wrongly.
        }
        memory_.Read8(0xB8000u + static_cast<std::uint32_t>(value) * 0x40);
      }
    }
    card_->Scan(*frame_);
  }
  ASSERT_TRUE(card_->SetMode(GetParam().mode, false));
  EXPECT_FALSE(ShowsNothing());
}

INSTANTIATE_TEST_SUITE_P(
    Cards, VideoCardTest,
    testing::Values(CardCase{.name = "Ega",
                             .adapter = Adapter::kEga,
                             .mode = 0x0D,
                             .other_mode = 0x04,
                             .retrace_lines = {225, 226, 227},
                             .ports = {0x3C0, 0x3C1, 0x3C4, 0x3C5, 0x3CE, 0x3CF, 0x3D4, 0x3D5, 0x3DA}},
                    CardCase{.name = "Cga",
                             .adapter = Adapter::kCga,
                             .mode = 0x04,
                             .other_mode = 0x0D,
                             .retrace_lines = {224, 225, 226, 227, 228, 229, 230, 231, 232, 233, 234, 235, 236,
                                               237, 238, 239},
                             .ports = {0x3D4, 0x3D5, 0x3D8, 0x3D9, 0x3DA}}),
    [](const testing::TestParamInfo<CardCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sixtyfour
