// The CGA's body decoder reads and ORs in each byte in one go on plain bytes where nothing can
// happen before it ends: the same bytes, clock and ticks as the accesses one by one (which it takes
// under a write watch), into the screen and into RAM. (What a body that drifts past 16 KB leaves
// is the picture services' test.)
#include "adapters/cga/cga_body_decoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "adapters/cga/cga_screen.h"
#include "platform/machine.h"
#include "tests/support/plain_paths.h"

namespace sixtyfour {
namespace {

constexpr FarPtr kBody{0x2000, 0x0100};
constexpr std::uint16_t kTargets[] = {0xB800, 0x4000};

// Literal and repeat runs of every length from 1 to 128 in turn, crossing row ends; short enough
// to decode inside a tick's time.
std::vector<std::uint8_t> MixedBody() {
  std::vector<std::uint8_t> body;
  for (int run = 0; body.size() < 6000; ++run) {
    const int length = 1 + (run * 37) % 128;
    if (run % 3 == 2 && length >= 2) {
      body.push_back(static_cast<std::uint8_t>(1 - length));
      body.push_back(static_cast<std::uint8_t>(run * 13));
    } else {
      body.push_back(static_cast<std::uint8_t>(length - 1));
      for (int i = 0; i < length; ++i) body.push_back(static_cast<std::uint8_t>(run * 7 + i * 29));
    }
  }
  return body;
}

std::vector<std::uint8_t> TargetBytes(Machine& machine) {
  std::vector<std::uint8_t> bytes;
  for (const std::uint16_t segment : kTargets) {
    for (std::uint32_t i = 0; i < 0x4100; ++i) bytes.push_back(machine.memory().Read8(FarPtr{segment, 0} + int(i)));
  }
  return bytes;
}

TEST(CgaBodyDecoderTest, GivesWhatTheAccessesOneByOneGiveWhereverTheTickFalls) {
  const std::vector<std::uint8_t> body = MixedBody();
  for (const std::uint16_t target : kTargets) {
    SCOPED_TRACE(target);
    testing::ExpectPlainPathsMatch(
        Adapter::kCga,
        [&](Machine& machine) {
          for (std::size_t i = 0; i < body.size(); ++i) machine.memory().Write8(kBody + static_cast<int>(i), body[i]);
          for (const std::uint16_t segment : kTargets) {
            for (std::uint32_t i = 0; i < 0x4100; ++i) machine.memory().Write8(FarPtr{segment, 0} + int(i), static_cast<std::uint8_t>(i % 3 == 0 ? 0x11 : 0));
          }
        },
        [&](Machine& machine) {
          CgaScreen screen(machine.cpu(), CgaSegments{});
          DisplayGeometry rows = CgaScreen::kGeometry;
          rows.segment = target;
          DecodeCgaBody(machine.cpu(), screen,
                        PictureBody{.file_buffer = FarPtr{kBody.segment, 0}, .position = kBody.offset,
                                    .end = static_cast<std::uint16_t>(kBody.offset + body.size())},
                        rows);
        },
        TargetBytes);
  }
}

}  // namespace
}  // namespace sixtyfour
