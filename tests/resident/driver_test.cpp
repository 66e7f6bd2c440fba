/*
 * Runs the display driver in an emulated machine, once per adapter, and checks what it leaves in
 * memory, how its dispatcher treats the caller's registers and stack, and how it unloads. Each
 * test builds its own DriverFixture, which has already started the driver, so no state passes
 * between tests. Services are reached through Call and their output is read with Result, where
 * untouched bytes still hold the sentinel.
 */
#include "resident/driver.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/bios.h"
#include "support/driver_fixture.h"

namespace sixtyfour {
namespace {

using testing::BothAdapters;
using testing::DriverFixture;

class ResidentFrameTest : public BothAdapters {};

TEST_P(ResidentFrameTest, StaysResidentWithItsWholeImage) {
  DriverFixture driver(GetParam());
  EXPECT_EQ(driver.exit().code, 0x47);
  EXPECT_TRUE(driver.exit().resident);
  EXPECT_EQ(driver.exit().paragraphs_kept, kResidentParagraphs);
  const FarPtr vector = GetVector(driver.machine().memory(), Driver::kServiceVector);
  EXPECT_TRUE(driver.machine().cpu().HasCode(vector));
  // The dispatcher lies inside the block DOS gave the program.
  const MemoryBlock& block = driver.machine().dos().Blocks().back();
  // Segments and paragraphs count 16 bytes each, so a block at segment 0x2000 with 0x100
  // paragraphs covers 0x20000 up to but excluding 0x21000.
  EXPECT_GE(vector.Physical(), block.segment * 16u);
  EXPECT_LT(vector.Physical(), (block.segment + block.paragraphs) * 16u);
}

TEST_P(ResidentFrameTest, AdapterLetterLeavesEveryHostRegisterAndFlag) {
  DriverFixture driver(GetParam());
  Registers& r = driver.machine().cpu().regs();
  r.ax = 0x1A2B;
  r.bp = 0x5E6F;
  r.ds = 0x1234;
  r.flags = flag::kAlwaysSet | flag::kInterrupt | flag::kCarry | flag::kZero;
  Registers before = r;
  // Call loads SI, BX, CX and DX before the interrupt, so the expected set takes those values; ES
  // and DI are copied from the result and thus not compared.
  before.si = 30;
  before.bx = 0, before.cx = 0, before.dx = 0;
  Registers after = driver.Call(30);
  before.es = after.es, before.di = after.di;
  EXPECT_EQ(after, before);
  // The sentinel in second place shows that nothing is written after the letter.
  EXPECT_EQ(driver.Result(2), (std::vector<std::uint8_t>{GetParam() == Adapter::kEga ? std::uint8_t{'E'} : std::uint8_t{'C'},
                                                          DriverFixture::kSentinel}));
}

TEST_P(ResidentFrameTest, ServicesUseNoMoreThan26BytesOfTheHostStackUnderATickStorm) {
  // A tick at every interrupt point, also while the dispatcher starts and ends.
  DriverFixture driver(GetParam(), MousePresence::kPresent, SIXTYFOUR_DATA_ROOT, true);
  Registers& r = driver.machine().cpu().regs();
  r.ss = driver.host_segment();
  r.sp = 0xF000;
  r.flags = flag::kAlwaysSet | flag::kInterrupt;
  const std::uint32_t top = FarPtr{r.ss, r.sp}.Physical();
  for (std::uint16_t service : {30, 1, 18, 10, 20, 24, 4, 30}) {
    WriteWatch watch(top - 256, top);
    driver.machine().memory().SetWatch(&watch);
    driver.Call(service);
    // The watch lives for one iteration, so memory must let go of its address first.
    driver.machine().memory().SetWatch(nullptr);
    std::uint32_t lowest = top;
    for (std::uint32_t at = top - 256; at < top; ++at) {
      if (watch.Written(at)) lowest = std::min(lowest, at);
    }
    // A lowest write at top - 26 gives 26 and passes; with no write the difference is 0.
    EXPECT_LE(top - lowest, 26u) << "service " << service << " wrote " << top - lowest << " bytes below the host's SP";
  }
}

TEST_P(ResidentFrameTest, RemovalGivesBackTheVectorAndTheMemory) {
  DriverFixture driver(GetParam());
  // The vector before start was the BIOS's do-nothing handler.
  driver.Call(0);
  EXPECT_EQ(GetVector(driver.machine().memory(), Driver::kServiceVector), Bios::kIret);
  EXPECT_EQ(driver.machine().dos().Blocks().size(), 1u);  // only the host's block is left
}

TEST_P(ResidentFrameTest, ServiceNumberBeyondTheTableReturnsAtOnce) {
  DriverFixture driver(GetParam());
  driver.Call(99);
  EXPECT_EQ(driver.Result(1), std::vector<std::uint8_t>{DriverFixture::kSentinel});
  driver.Call(30);
  EXPECT_NE(driver.Result(1), std::vector<std::uint8_t>{DriverFixture::kSentinel});
}

SIXTYFOUR_ON_BOTH_ADAPTERS(ResidentFrameTest);

}  // namespace
}  // namespace sixtyfour
