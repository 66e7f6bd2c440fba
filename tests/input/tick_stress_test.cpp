// Ticks that redraw the pointer at every point of a service that selects planes and draws: the
// service's work comes out as it does without them.
#include <gtest/gtest.h>

#include "input/pointer_scene.h"
#include "support/driver_fixture.h"

namespace sixtyfour {
namespace {

using testing::BothAdapters;
using testing::DriverFixture;
using testing::PaintBackground;
using testing::RowsAreBlank;

class TickStressTest : public BothAdapters {};

TEST_P(TickStressTest, ClearStatusLineComesOutAsWithoutTicks) {
  DriverFixture driver(GetParam());
  Machine& machine = driver.machine();
  driver.Call(1);
  PaintBackground(machine, GetParam());
  PixelBytes page0 = driver.Inspect(ProgramBuffer::kPage0);
  const PixelBytes page1 = driver.Inspect(ProgramBuffer::kPage1);
  for (int i = 0; i < 320 * 11; ++i) page0[i] = 0;  // what service 4 does

  driver.Call(6);
  // Each pass lands a redrawing tick a little later inside service 4 and lets cheap ticks (no
  // motion, nothing drawn) follow every 40 us, no more often than one takes. The pointer stays
  // clear of the status line.
  constexpr int kPasses = 120;
  constexpr Nanoseconds kStep = 5 * kMicrosecond;
  for (int pass = 0; pass < kPasses; ++pass) {
    PaintBackground(machine, GetParam(), 11);
    const Nanoseconds redraw_at = machine.scheduler().Now() + pass * kStep;
    machine.ScheduleInput(redraw_at, MouseMotion{pass % 2 ? -1 : 1, 0});
    machine.scheduler().At(redraw_at, [&machine] { machine.pic().Raise(0); });
    for (Nanoseconds at = redraw_at + kMillisecond; at < redraw_at + 3 * kMillisecond; at += 40 * kMicrosecond) {
      machine.scheduler().At(at, [&machine] { machine.pic().Raise(0); });
    }
    driver.Call(4);
    ASSERT_TRUE(RowsAreBlank(machine, GetParam(), 11)) << "pass " << pass;
    machine.cpu().Idle(4 * kMillisecond);
  }
  // Every redrawing tick was served: the pointer went right and left again.
  driver.Call(10);
  EXPECT_EQ(driver.Result(2), (std::vector<std::uint8_t>{160, 0}));

  driver.Call(7);
  EXPECT_EQ(driver.Inspect(ProgramBuffer::kPage0), page0);
  EXPECT_EQ(driver.Inspect(ProgramBuffer::kPage1), page1);
}

SIXTYFOUR_ON_BOTH_ADAPTERS(TickStressTest);

}  // namespace
}  // namespace sixtyfour
