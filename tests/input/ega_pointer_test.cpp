// The EGA form of the pointer: a slot per page, and the plane state the tick finds and leaves.
#include "adapters/ega/ega_pointer.h"

#include <gtest/gtest.h>

#include <memory>

#include "input/pointer_drawing.h"
#include "input/pointer_scene.h"
#include "platform/machine.h"
#include "video/pixel_layouts.h"

namespace sixtyfour {
namespace {

using testing::ColoursOf;
using testing::PaintBackground;
using testing::WithPointer;

class EgaPointerTest : public ::testing::Test {
 protected:
  static constexpr std::uint16_t kData = 0x2000, kOffscreen = 0x3000, kSave = 0x4000;

  // The video mode is set before painting because setting it clears display memory, and the
  // scanline tables and pointer image are ready before any test draws.
  EgaPointerTest() {
    Registers& r = machine.cpu().regs();
    r.ss = 0x9000;
    r.sp = 0xFFFE;
    Registers mode;
    mode.ax = 0x000D;
    machine.cpu().Int86(0x10, mode);
    screen.BuildScanlineTables();
    pointer.LoadImage();
    PaintBackground(machine, Adapter::kEga);
  }

  // Reads the four planes straight from the card, so the check neither depends on the selected
  // read plane nor changes it. The mask wraps offsets within a 64 KB plane.
  PixelBytes Page(std::uint16_t page_offset) {
    return ReadPlanar([&](int plane, std::uint32_t offset) { return machine.card().Plane(plane)[(page_offset + offset) & 0xFFFF]; });
  }

  // Declaration order matters: screen is built on the machine's CPU and pointer on screen, so each
  // must be constructed after what it uses.
  Machine machine{MachineConfig{.adapter = Adapter::kEga}};
  EgaScreen screen{machine.cpu(), kData, kOffscreen};
  PointerDrawing pointer{machine.cpu(), screen, EgaPointer::kLayout, std::make_unique<EgaPointer>(screen), FarPtr{kData, 0x1000},
                        kSave};
};

TEST_F(EgaPointerTest, HideLeavesNeitherPageWithTheImage) {
  const PixelBytes page0 = Page(0), page1 = Page(EgaScreen::kPage1);
  pointer.Redraw(PointerPlacement{100, 50, 0});
  screen.SetVisiblePageOffset(EgaScreen::kPage1);
  // Position, third value and colours all differ from the first page's, so a mix-up of the two
  // saved backgrounds would show.
  pointer.Redraw(PointerPlacement{43, 120, 1});
  EXPECT_EQ(Page(0), WithPointer(page0, 100, 50, ColoursOf(Adapter::kEga, false)));
  EXPECT_EQ(Page(EgaScreen::kPage1), WithPointer(page1, 43, 120, ColoursOf(Adapter::kEga, true)));

  // One call has to restore both pages, although only page 1 is visible by now.
  pointer.RestoreBackgrounds();
  EXPECT_EQ(Page(0), page0);
  EXPECT_EQ(Page(EgaScreen::kPage1), page1);
}

TEST_F(EgaPointerTest, ForgottenSlotsPutNothingBack) {
  const PixelBytes page0 = Page(0);
  pointer.Redraw(PointerPlacement{100, 50, 0});
  pointer.ForgetBackgrounds();
  pointer.RestoreBackgrounds();
  EXPECT_EQ(Page(0), WithPointer(page0, 100, 50, ColoursOf(Adapter::kEga, false)));
}

TEST_F(EgaPointerTest, TickPutsBackThePlaneStateItFound) {
  // A byte beyond both pages that tells the planes apart: 10h + plane.
  const FarPtr probe{EgaScreen::kVideoSegment, 0x5000};
  for (std::uint8_t plane = 0; plane < 4; ++plane) {
    screen.PlaneSelect(plane);
    machine.cpu().Write8(probe, static_cast<std::uint8_t>(0x10 + plane));
  }
  // What the opaque text leaves programmed: two planes written, plane 2 read.
  screen.SetPlaneMask(0x0C, 2);
  // The mask and read plane are set before this call, so they are the state the tick finds; the
  // redraw has to fall between enter and leave.
  pointer.EnterTick();
  pointer.Redraw(PointerPlacement{200, 80, 0});
  pointer.LeaveTick();
  EXPECT_EQ(screen.RecordedPlaneState(), (PlaneState{0x0C, 2}));
  // The registers match the record again.
  EXPECT_EQ(machine.cpu().Read8(probe), 0x12);
  // Mask 0Ch is binary 1100, so this write reaches planes 2 and 3 only; planes 0 and 1 keep 10h
  // and 11h.
  machine.cpu().Write8(probe, 0xA5);
  for (int plane = 0; plane < 4; ++plane) {
    EXPECT_EQ(machine.card().Plane(plane)[0x5000], plane >= 2 ? 0xA5 : 0x10 + plane) << "plane " << plane;
  }
}

}  // namespace
}  // namespace sixtyfour
