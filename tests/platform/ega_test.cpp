// The EGA card in mode 0Dh as the driver uses it, driven through the memory window and the port bus.
#include "platform/ega.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "platform/machine_fault.h"
#include "platform/memory.h"
#include "platform/ports.h"
#include "platform/scheduler.h"

namespace sixtyfour {
namespace {

constexpr std::uint16_t kScreen = 0xA000;

class EgaTest : public testing::Test {
 protected:
  EgaTest() {
    ega_->AttachPorts(ports_);
    memory_->MapVideo(ega_.get());
    ega_->SetMode(0x0D, false);
  }

  void MapMask(std::uint8_t mask) {
    ports_.Out(0x3C4, 0x02);
    ports_.Out(0x3C5, mask);
  }
  void ReadMap(std::uint8_t plane) {
    ports_.Out(0x3CE, 0x04);
    ports_.Out(0x3CF, plane);
  }
  void Crtc(std::uint8_t index, std::uint8_t value) {
    ports_.Out(0x3D4, index);
    ports_.Out(0x3D5, value);
  }
  std::uint8_t CrtcRead(std::uint8_t index) {
    ports_.Out(0x3D4, index);
    return ports_.In(0x3D5);
  }
  std::uint8_t AttributeRead(std::uint8_t index) {
    ports_.In(0x3DA);
    ports_.Out(0x3C0, index);
    const std::uint8_t value = ports_.In(0x3C1);
    ports_.In(0x3DA);
    return value;
  }
  // The driver's palette burst: reset the flip-flop, 16 address/data pairs, then 20h.
  void SetPalette(const std::array<std::uint8_t, 16>& palette) {
    ports_.In(0x3DA);
    for (std::uint8_t i = 0; i < 16; ++i) {
      ports_.Out(0x3C0, i);
      ports_.Out(0x3C0, palette[i]);
      ports_.In(0x3DA);
    }
    ports_.Out(0x3C0, 0x20);
  }
  // Paints pixel (x, y) of page 0 in colour `index`, one plane at a time.
  void Paint(int x, int y, std::uint8_t index) {
    const FarPtr byte{kScreen, static_cast<std::uint16_t>(y * 40 + x / 8)};
    const auto bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
    for (std::uint8_t p = 0; p < 4; ++p) {
      ReadMap(p);
      MapMask(static_cast<std::uint8_t>(1 << p));
      const std::uint8_t old = memory_->Read8(byte);
      memory_->Write8(byte, (index >> p) & 1 ? old | bit : old & ~bit);
    }
  }
  const Frame& Scan() {
    ega_->Scan(*frame_);
    return *frame_;
  }
  bool RowShowsNothing(int y) {
    const Frame& frame = Scan();
    for (int x = 0; x < Frame::kWidth; ++x) {
      if (frame.IndexAt(x, y) != Frame::kNothing) return false;
    }
    return true;
  }

  Scheduler clock_;
  // Held apart from the fixture, whose base classes must stay close together.
  std::unique_ptr<Memory> memory_ = std::make_unique<Memory>();
  PortBus ports_;
  std::unique_ptr<Ega> ega_ = std::make_unique<Ega>(clock_);
  std::unique_ptr<Frame> frame_ = std::make_unique<Frame>();
};

class MapMaskTest : public EgaTest, public testing::WithParamInterface<int> {};

TEST_P(MapMaskTest, WriteLandsInExactlyTheMaskedPlanes) {
  const auto mask = static_cast<std::uint8_t>(GetParam());
  MapMask(mask);
  memory_->Write8(FarPtr{kScreen, 0x1234}, 0x5A);
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(ega_->Plane(p)[0x1234], (mask >> p) & 1 ? 0x5A : 0x00) << "plane " << p;
    EXPECT_EQ(ega_->Plane(p)[0x1233], 0x00);
    EXPECT_EQ(ega_->Plane(p)[0x1235], 0x00);
  }
}

INSTANTIATE_TEST_SUITE_P(AllMasks, MapMaskTest, testing::Range(0x00, 0x10));

TEST_F(EgaTest, ReadReturnsTheReadMapPlane) {
  for (std::uint8_t p = 0; p < 4; ++p) {
    MapMask(static_cast<std::uint8_t>(1 << p));
    memory_->Write8(FarPtr{kScreen, 0xFFFF}, static_cast<std::uint8_t>(0x10 + p));
  }
  for (std::uint8_t p = 0; p < 4; ++p) {
    ReadMap(p);
    EXPECT_EQ(memory_->Read8(FarPtr{kScreen, 0xFFFF}), 0x10 + p);
  }
}

// Each plane select, map mask and read map, changes what the window reaches at once: one plane
// enabled and read (the memory then reaches its bytes itself), several, or one other than the read.
TEST_F(EgaTest, TheWindowFollowsEveryPlaneSelect) {
  const FarPtr one{kScreen, 0x0010}, all{kScreen, 0x0020}, other{kScreen, 0x0030};
  for (std::uint8_t p = 0; p < 4; ++p) {
    MapMask(static_cast<std::uint8_t>(1 << p));
    ReadMap(p);
    memory_->Write8(one, static_cast<std::uint8_t>(0x10 + p));
    EXPECT_EQ(memory_->Read8(one), 0x10 + p);
  }
  // From plane 3 alone to all four by the map mask; back to plane 3 alone, then reads of plane 1
  // by the read map.
  MapMask(0x0F);
  memory_->Write8(all, 0x77);
  MapMask(0x08);
  ReadMap(1);
  EXPECT_EQ(memory_->Read8(one), 0x11);
  MapMask(0x04);
  memory_->Write8(other, 0x99);
  EXPECT_EQ(memory_->Read8(other), 0x00);
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(ega_->Plane(p)[0x0010], 0x10 + p) << "plane " << p;
    EXPECT_EQ(ega_->Plane(p)[0x0020], 0x77) << "plane " << p;
    EXPECT_EQ(ega_->Plane(p)[0x0030], p == 2 ? 0x99 : 0x00) << "plane " << p;
  }
}

// A run of port writes (interrupts off, nothing between them) leaves the window as the same writes
// one at a time: the plane the run selects last, whatever comes after its data writes, also with
// port numbers above the decoded range and a port no card answers among them.
TEST_F(EgaTest, TheWindowFollowsAPlaneSelectWrittenAsOneRun) {
  const FarPtr at{kScreen, 0x0040};
  MapMask(0x08);
  ReadMap(3);  // the window starts as plane 3's bytes
  for (std::uint8_t p = 0; p < 4; ++p) {
    const std::uint8_t mask = static_cast<std::uint8_t>(1 << p);
    const PortWrite run[] = {{0x3C4, 0x02}, {0x3C5, 0x0F}, {0x0080, 0x00}, {0x7C5, mask},
                             {0x3CE, 0x04}, {0x3CF, p},    {0x3D4, 0x0C}};
    ports_.OutRun(run);
    memory_->Write8(at, static_cast<std::uint8_t>(0x40 + p));
    EXPECT_EQ(memory_->Read8(at), 0x40 + p) << "plane " << int{p};
  }
  for (int p = 0; p < 4; ++p) EXPECT_EQ(ega_->Plane(p)[0x0040], 0x40 + p) << "plane " << p;
}

// A move inside the plane window in one go leaves the planes and the write watch as reading and
// writing its bytes one at a time would: for every read plane and map mask, onto bytes behind its
// source that it has yet to read, apart from it and onto itself.
TEST(EgaMoveTest, MoveInWindowGivesWhatSingleAccessesGive) {
  struct Move {
    std::uint32_t dst, src, bytes;
  };
  const Move kMoves[] = {{0xA0100, 0xA0180, 0x200}, {0xA2000, 0xA0000, 0x1F40}, {0xA0300, 0xA0300, 0x80},
                         {0xAFF00, 0xA0000, 0x100}, {0xA0000, 0xAFF00, 0x100}, {0xA0001, 0xA0000, 0}};
  struct Card {
    Scheduler clock;
    PortBus ports;
    std::unique_ptr<Memory> memory = std::make_unique<Memory>();
    std::unique_ptr<Ega> ega = std::make_unique<Ega>(clock);
    WriteWatch watch{0xA0000, 0xB0000};
    Card(std::uint8_t read_plane, std::uint8_t mask) {
      ega->AttachPorts(ports);
      memory->MapVideo(ega.get());
      ega->SetMode(0x0D, false);
      for (std::uint8_t p = 0; p < 4; ++p) {
        ports.Out(0x3C4, 0x02);
        ports.Out(0x3C5, static_cast<std::uint8_t>(1 << p));
        for (std::uint32_t i = 0; i < 0x10000; ++i) memory->Write8(0xA0000 + i, static_cast<std::uint8_t>(i * 13 + p * 61 + (i >> 8)));
      }
      ports.Out(0x3C4, 0x02);
      ports.Out(0x3C5, mask);
      ports.Out(0x3CE, 0x04);
      ports.Out(0x3CF, read_plane);
      memory->SetWatch(&watch);
    }
  };
  for (std::uint8_t read_plane = 0; read_plane < 4; ++read_plane) {
    for (std::uint8_t mask = 0; mask < 0x10; ++mask) {
      for (const Move& move : kMoves) {
        Card single(read_plane, mask), whole(read_plane, mask);
        for (std::uint32_t i = 0; i < move.bytes; ++i) single.memory->Write8(move.dst + i, single.memory->Read8(move.src + i));
        ASSERT_TRUE(whole.memory->MoveInWindow(move.dst, move.src, move.bytes));
        for (int p = 0; p < 4; ++p) {
          ASSERT_TRUE(std::ranges::equal(whole.ega->Plane(p), single.ega->Plane(p)))
              << "read plane " << int(read_plane) << ", mask " << int(mask) << ", plane " << p << ", move to " << move.dst;
        }
        EXPECT_EQ(whole.watch.Stores(), single.watch.Stores());
        EXPECT_EQ(whole.watch.WrittenBegin(), single.watch.WrittenBegin());
        EXPECT_EQ(whole.watch.WrittenEnd(), single.watch.WrittenEnd());
      }
    }
  }
  // Outside the plane window, or across its end, the move is left to single accesses.
  Card card(0, 0x0F);
  EXPECT_FALSE(card.memory->MoveInWindow(0xAFFF0, 0xA0000, 0x20));
  EXPECT_FALSE(card.memory->MoveInWindow(0xA0000, 0xB0000, 0x20));
  EXPECT_EQ(card.watch.Stores(), 0u);
}

// A graphics controller register holding what the card does not model: every write (and, for
// read mode 1, every read) through the window is a machine fault naming the register, and the
// planes are left as they were.
struct UnmodelledCase {
  std::uint8_t index;
  std::uint8_t value;
  bool faults_writes;
  bool faults_reads;
  const char* named;
};

class UnmodelledRegisterTest : public EgaTest, public testing::WithParamInterface<UnmodelledCase> {};

// Also with one plane enabled, the plane-at-a-time drawing whose bytes the memory otherwise
// reaches without the card.
TEST_P(UnmodelledRegisterTest, WriteOrReadIsAMachineFault) {
  const UnmodelledCase& c = GetParam();
  for (std::uint8_t mask : {0x01, 0x0F}) {
    SCOPED_TRACE(mask);
    MapMask(mask);
    ports_.Out(0x3CE, c.index);
    ports_.Out(0x3CF, c.value);
    auto names_register = [&](auto&& access) {
      try {
        access();
      } catch (const MachineFault& fault) {
        EXPECT_NE(std::string(fault.what()).find(c.named), std::string::npos) << fault.what();
        return true;
      }
      return false;
    };
    EXPECT_EQ(names_register([&] { memory_->Write8(FarPtr{kScreen, 0x0100}, 0x5A); }), c.faults_writes);
    const std::array<std::uint8_t, 4> block{1, 2, 3, 4};
    EXPECT_EQ(names_register([&] { memory_->WriteBlock(0xA0200, block); }), c.faults_writes);
    if (c.faults_writes) {
      for (int p = 0; p < 4; ++p) EXPECT_EQ(ega_->Plane(p)[0x0100], 0x00);
    }
    std::array<std::uint8_t, 4> read{};
    EXPECT_EQ(names_register([&] { memory_->Read8(FarPtr{kScreen, 0x0100}); }), c.faults_reads);
    EXPECT_EQ(names_register([&] { memory_->ReadBlock(0xA0200, read); }), c.faults_reads);
    EXPECT_EQ(names_register([&] { memory_->MoveInWindow(0xA0300, 0xA0200, 4); }), c.faults_reads || c.faults_writes);
    // Outside the plane window nothing is asked of the card.
    EXPECT_NO_THROW(memory_->Write8(0xB0000, 0x77));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Registers, UnmodelledRegisterTest,
    testing::Values(UnmodelledCase{0x05, 0x01, true, false, "write mode"}, UnmodelledCase{0x05, 0x02, true, false, "write mode"},
                    UnmodelledCase{0x05, 0x08, false, true, "read mode 1"}, UnmodelledCase{0x08, 0x7F, true, false, "Bit Mask"},
                    UnmodelledCase{0x01, 0x01, true, false, "Enable Set/Reset"},
                    UnmodelledCase{0x03, 0x01, true, false, "Data Rotate"}, UnmodelledCase{0x03, 0x18, true, false, "Data Rotate"}));

TEST_F(EgaTest, SetResetValueWithoutItsEnableDrawsAsWriteModeZero) {
  // The set/reset value counts only in planes where it is enabled; the odd/even bit is stored only.
  ports_.Out(0x3CE, 0x00);
  ports_.Out(0x3CF, 0x0F);
  ports_.Out(0x3CE, 0x05);
  ports_.Out(0x3CF, 0x10);
  MapMask(0x0F);
  EXPECT_NO_THROW(memory_->Write8(FarPtr{kScreen, 0x0100}, 0x5A));
  EXPECT_EQ(memory_->Read8(FarPtr{kScreen, 0x0100}), 0x5A);
}

TEST_F(EgaTest, OnlyTheA000WindowIsDisplayMemory) {
  MapMask(0x0F);
  memory_->Write8(0xB0000, 0x77);
  memory_->Write8(0xBFFFF, 0x77);
  EXPECT_EQ(memory_->Read8(0xB0000), 0xFF);
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(ega_->Plane(p)[0x0000], 0x00);
    EXPECT_EQ(ega_->Plane(p)[0xFFFF], 0x00);
  }
}

TEST_F(EgaTest, RegisterBlocksReadBackThroughTheirDataPorts) {
  ports_.Out(0x3C4, 0x01);
  ports_.Out(0x3C5, 0x2B);
  EXPECT_EQ(ports_.In(0x3C5), 0x2B);
  ports_.Out(0x3CE, 0x08);
  ports_.Out(0x3CF, 0x3C);
  EXPECT_EQ(ports_.In(0x3CF), 0x3C);
  ports_.Out(0x3CE, 0x09);
  ports_.Out(0x3CF, 0x3C);
  EXPECT_EQ(ports_.In(0x3CF), 0xFF);
}

TEST_F(EgaTest, ModeSetLeavesTheCrtcAsTheDriverExpects) {
  EXPECT_EQ(CrtcRead(0x0C), 0x00);
  EXPECT_EQ(CrtcRead(0x0D), 0x00);
  EXPECT_EQ(CrtcRead(0x12), 0xC7);
  EXPECT_EQ(CrtcRead(0x07) & 0x02, 0x00);
  EXPECT_EQ(CrtcRead(0x13), 0x14);
}

TEST_F(EgaTest, EveryCrtcRegisterReadsBack) {
  for (std::uint8_t i = 0; i < 25; ++i) Crtc(i, static_cast<std::uint8_t>(0xA0 + i));
  for (std::uint8_t i = 0; i < 25; ++i) EXPECT_EQ(CrtcRead(i), 0xA0 + i) << "index " << int{i};
  Crtc(25, 0x12);
  EXPECT_EQ(CrtcRead(25), 0xFF);
}

TEST_F(EgaTest, StandardPaletteIsInForceAfterTheBurst) {
  SetPalette({0x01, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x10, 0x11, 0x12, 0x13, 0x14, 0x00, 0x16, 0x17});
  EXPECT_EQ(AttributeRead(0x20 | 0x0D), 0x00);
  EXPECT_EQ(AttributeRead(0x20 | 0x00), 0x01);
  Paint(0, 0, 0x0D);
  Paint(1, 0, 0x0F);
  const Frame& frame = Scan();
  EXPECT_EQ(frame.IndexAt(0, 0), 0x0D);
  EXPECT_EQ(frame.rgbi[0], 0x00);
  EXPECT_EQ(frame.rgbi[1], 0x0F);
  EXPECT_EQ(frame.rgbi[2], 0x01);  // colour 0 shows blue
}

TEST_F(EgaTest, DisplayStaysBlankUntilThePaletteIsHandedBack) {
  ports_.In(0x3DA);
  ports_.Out(0x3C0, 0x00);
  EXPECT_TRUE(RowShowsNothing(0));
  EXPECT_EQ(Scan().rgbi[0], 0x00);
  ports_.Out(0x3C0, 0x04);  // data for palette register 0
  EXPECT_TRUE(RowShowsNothing(0));
  ports_.Out(0x3C0, 0x20);
  EXPECT_FALSE(RowShowsNothing(0));
  EXPECT_EQ(Scan().rgbi[0], 0x04);
}

TEST_F(EgaTest, InputStatusReadPutsTheFlipFlopBackToAddress) {
  ports_.In(0x3DA);
  ports_.Out(0x3C0, 0x05);  // address of palette register 5, palette taken from the display
  EXPECT_TRUE(RowShowsNothing(0));
  ports_.In(0x3DA);
  ports_.Out(0x3C0, 0x21);  // an address again, not data for register 5
  EXPECT_FALSE(RowShowsNothing(0));
  EXPECT_EQ(AttributeRead(0x25), 0x05);
  EXPECT_EQ(ports_.In(0x3C0), 0x25);
}

TEST_F(EgaTest, A20hWrittenAsDataDoesNotUnblank) {
  ports_.In(0x3DA);
  ports_.Out(0x3C0, 0x03);
  ports_.Out(0x3C0, 0x20);  // the data for palette register 3
  EXPECT_TRUE(RowShowsNothing(0));
  ports_.Out(0x3C0, 0x20);
  EXPECT_FALSE(RowShowsNothing(0));
  EXPECT_EQ(AttributeRead(0x23), 0x20);
}

TEST_F(EgaTest, PixelsComeFromThePlaneBitsLeftmostInBit7) {
  Paint(319, 199, 0x0B);
  Paint(8, 0, 0x06);
  const Frame& frame = Scan();
  EXPECT_EQ(ega_->Plane(0)[7999], 0x01);
  EXPECT_EQ(ega_->Plane(2)[7999], 0x00);
  EXPECT_EQ(frame.IndexAt(319, 199), 0x0B);
  EXPECT_EQ(frame.IndexAt(318, 199), 0x00);
  EXPECT_EQ(ega_->Plane(1)[1], 0x80);
  EXPECT_EQ(frame.IndexAt(8, 0), 0x06);
  EXPECT_EQ(frame.IndexAt(7, 0), 0x00);
  EXPECT_EQ(frame.IndexAt(9, 0), 0x00);
}

TEST_F(EgaTest, ColourPlaneEnableMasksPlanes) {
  Paint(0, 0, 0x0F);
  ports_.In(0x3DA);
  ports_.Out(0x3C0, 0x20 | 0x12);
  ports_.Out(0x3C0, 0x05);
  EXPECT_EQ(Scan().IndexAt(0, 0), 0x05);
}

struct PaletteCase {
  std::uint8_t value;
  std::uint8_t rgbi;
};

class PaletteValueTest : public EgaTest, public testing::WithParamInterface<PaletteCase> {};

// Bit 0 blue, 1 green, 2 red, 4 intensity; bits 3 and 5 mean nothing to the 200-line monitor.
TEST_P(PaletteValueTest, IsSentAsRgbi) {
  std::array<std::uint8_t, 16> palette{};
  palette[9] = GetParam().value;
  SetPalette(palette);
  Paint(100, 50, 9);
  EXPECT_EQ(Scan().rgbi[50 * Frame::kWidth + 100], GetParam().rgbi);
}

INSTANTIATE_TEST_SUITE_P(Values, PaletteValueTest,
                         testing::Values(PaletteCase{0x00, 0x00}, PaletteCase{0x01, 0x01}, PaletteCase{0x02, 0x02},
                                         PaletteCase{0x04, 0x04}, PaletteCase{0x06, 0x06}, PaletteCase{0x10, 0x08},
                                         PaletteCase{0x17, 0x0F}, PaletteCase{0x08, 0x00}, PaletteCase{0x20, 0x00},
                                         PaletteCase{0x3F, 0x0F}));

struct StartCase {
  std::uint16_t start;
  std::uint16_t marker;  // offset of the marked byte in plane 2
  bool shown;
  int x;  // where it shows: pixels x and x + 7 of row y
  int y;
};

class StartAddressTest : public EgaTest, public testing::WithParamInterface<StartCase> {};

TEST_P(StartAddressTest, ChoosesTheBytesShown) {
  const StartCase& c = GetParam();
  MapMask(0x04);
  memory_->Write8(FarPtr{kScreen, c.marker}, 0x81);
  Crtc(0x0C, static_cast<std::uint8_t>(c.start >> 8));
  Crtc(0x0D, static_cast<std::uint8_t>(c.start));
  EXPECT_EQ(CrtcRead(0x0C), c.start >> 8);
  EXPECT_EQ(CrtcRead(0x0D), c.start & 0xFF);
  const Frame& frame = Scan();
  int marked = 0;
  for (std::uint8_t index : frame.index) marked += index == 0x04;
  EXPECT_EQ(marked, c.shown ? 2 : 0);
  if (c.shown) {
    EXPECT_EQ(frame.IndexAt(c.x, c.y), 0x04);
    EXPECT_EQ(frame.IndexAt(c.x + 7, c.y), 0x04);
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, StartAddressTest,
                         testing::Values(StartCase{0x0000, 3 * 40 + 5, true, 40, 3},
                                         StartCase{0x0000, 0x2000 + 3 * 40 + 5, false, 0, 0},
                                         StartCase{0x2000, 0x2000 + 3 * 40 + 5, true, 40, 3},
                                         StartCase{0x2000, 3 * 40 + 5, false, 0, 0},
                                         StartCase{0x2000, 0x2000 + 7999, true, 312, 199},
                                         StartCase{0xFFF8, 0x0000, true, 64, 0}));

TEST_F(EgaTest, OffsetRegisterSetsTheRowPitch) {
  MapMask(0x04);
  memory_->Write8(FarPtr{kScreen, 2 * 80}, 0x81);
  Crtc(0x13, 0x28);  // 80 bytes a row
  EXPECT_EQ(Scan().IndexAt(0, 2), 0x04);
}

struct DisplayEndCase {
  std::uint8_t end;
  std::uint8_t overflow;
  int rows_shown;
};

class DisplayEndTest : public EgaTest, public testing::WithParamInterface<DisplayEndCase> {};

TEST_P(DisplayEndTest, RowsBeyondItShowNothing) {
  Crtc(0x12, GetParam().end);
  Crtc(0x07, GetParam().overflow);
  EXPECT_EQ(CrtcRead(0x12), GetParam().end);
  const int rows = GetParam().rows_shown;
  EXPECT_FALSE(RowShowsNothing(rows - 1));
  if (rows < Frame::kHeight) {
    EXPECT_TRUE(RowShowsNothing(rows));
  }
}

INSTANTIATE_TEST_SUITE_P(Ends, DisplayEndTest,
                         testing::Values(DisplayEndCase{0xC7, 0x11, 200}, DisplayEndCase{0x63, 0x11, 100},
                                         DisplayEndCase{0x00, 0x11, 1}, DisplayEndCase{0x00, 0x13, 200}));

}  // namespace
}  // namespace sixtyfour
