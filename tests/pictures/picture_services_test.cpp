// The title sequence of service 1, service 2 (show advert picture) and service 23 (load piece
// set), on both adapters, with picture files made for each test.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "memory_map/image_tables.h"
#include "pictures/picture_files.h"
#include "pictures/picture_records.h"
#include "pictures/pictures.h"
#include "platform/bios_data_area.h"

namespace sixtyfour {
namespace {

using testing::BodyFile;
using testing::DataRoot;
using testing::DriverFixture;
using testing::Filled;
using testing::GraphicsFile;
using testing::LayoutOf;
using testing::PictureFile;
using testing::ServiceArgs;
using testing::Shown;

constexpr int kWidth = Frame::kWidth;
constexpr int kHeight = Frame::kHeight;

// Arguments for service 2: the DOS path with the NUL that ends it.
ServiceArgs Path(const std::string& path) {
  ServiceArgs args;
  args.input.assign(path.begin(), path.end());
  args.input.push_back(0);
  return args;
}

std::uint8_t Colours(Adapter adapter) { return adapter == Adapter::kEga ? 16 : 4; }

// Bands of every colour, 20 pixels wide and 25 high.
assets::IndexedPicture Bands(Adapter adapter) {
  assets::IndexedPicture picture;
  for (int y = 0; y < kHeight; ++y) {
    // Colours step by one from band to band and wrap. At (300, 175) the sum is 15 + 7 = 22, colour
    // 6 on the EGA and 2 on the CGA. Since neighbouring bands differ, a shifted row or a swapped
    // plane shows.
    for (int x = 0; x < kWidth; ++x) picture.Set(x, y, static_cast<std::uint8_t>((x / 20 + y / 25) % Colours(adapter)));
  }
  return picture;
}

// A copy of driver memory, for comparing an area before and after a service.
std::vector<std::uint8_t> Bytes(DriverFixture& driver, FarPtr from, std::size_t n) {
  std::vector<std::uint8_t> bytes(n);
  for (std::size_t i = 0; i < n; ++i) bytes[i] = driver.machine().memory().Read8(from + static_cast<int>(i));
  return bytes;
}

// Runs `sample` every `period` from now on, `count` times, with what the monitor shows.
void Sample(DriverFixture& driver, Nanoseconds period, int count, std::function<void(const Frame&)> sample) {
  // The samples are events on the machine's clock, so they run while a later driver call lets time
  // pass. `sample` is copied into each event, but whatever it captured by reference, and the
  // driver itself, must still exist when the events run.
  Machine& machine = driver.machine();
  for (int k = 1; k <= count; ++k) {
    machine.scheduler().At(machine.cpu().Now() + k * period, [&machine, sample] { sample(machine.monitor().Capture()); });
  }
}

// Each test creates its driver itself, after the files that service 1 is to find have been written
// to root_.
class PictureServicesTest : public testing::BothAdapters {
 protected:
  Adapter adapter() const { return GetParam(); }
  // Service 2 with "ADVERTS\" and `name`, after `bytes` were written there.
  void ShowAdvert(DriverFixture& driver, const std::string& name, std::span<const std::uint8_t> bytes) {
    root_.Write("ADVERTS/" + name, bytes);
    driver.Call(2, Path("ADVERTS\\" + name));
  }
  // The low word of the BIOS tick count. It may wrap during a test, so callers cast differences
  // back to 16 bits: 0005h - FFFBh gives 10.
  std::uint16_t Ticks(DriverFixture& driver) { return driver.machine().memory().Read16(bda::kTickCount); }

  DataRoot root_;
};

TEST_P(PictureServicesTest, TitleStaysForTwentyTicksAndLeavesTheScreenBlank) {
  const std::uint8_t colour = adapter() == Adapter::kEga ? 9 : 2;
  root_.Write(GraphicsFile(adapter(), "Etitle.lbm"), PictureFile(Filled(colour), adapter()));
  DriverFixture driver(adapter(), MousePresence::kPresent, root_.path());
  const std::uint16_t start = Ticks(driver);
  int title_samples = 0;
  // 105 samples at 10 ms cover 1.05 seconds, a little over 19 ticks of about 55 ms. That is nearly
  // the whole time the title has to stay.
  Sample(driver, 10 * kMillisecond, 105, [&](const Frame& frame) {
    const auto ticks = static_cast<std::uint16_t>(Ticks(driver) - start);
    // The first ticks are left out because the title is still being loaded and drawn, and the last
    // because it may be about to go. Ticks 2 to 18 remain.
    if (ticks < 2 || ticks >= 19) return;
    EXPECT_EQ(std::count(frame.index.begin(), frame.index.end(), colour), Frame::kPixels) << "tick " << ticks;
    ++title_samples;
  });
  driver.Call(1);
  EXPECT_GE(static_cast<std::uint16_t>(Ticks(driver) - start), 20);
  // Guards against a test that checked nothing. 17 ticks last about 930 ms, which gives some 93
  // samples.
  EXPECT_GT(title_samples, 80);
  EXPECT_EQ(Shown(driver), std::vector<std::uint8_t>(Frame::kPixels, 0));
  // The monitor shows one page, so the other is inspected separately: a title left there would
  // appear at a later page change.
  const PixelBytes page1 = driver.Inspect(ProgramBuffer::kPage1);
  EXPECT_EQ(std::count(page1.begin(), page1.end(), 0), Frame::kPixels);
}

// With an empty data root, service 1 must still finish. The tables from the piece images to their
// end then hold nothing but zeros.
TEST_P(PictureServicesTest, InitialiseWithoutFilesKeepsTheTablesEmpty) {
  DriverFixture driver(adapter(), MousePresence::kPresent, root_.path());
  driver.Call(1);
  EXPECT_EQ(Shown(driver), std::vector<std::uint8_t>(Frame::kPixels, 0));
  const ResidentLayout layout = LayoutOf(driver);
  EXPECT_EQ(Bytes(driver, FarPtr{layout.data, images::kPieceImages}, images::kImageTablesEnd - images::kPieceImages),
            std::vector<std::uint8_t>(images::kImageTablesEnd - images::kPieceImages, 0));
}

TEST_P(PictureServicesTest, AdvertShowsThePicture) {
  DriverFixture driver(adapter(), MousePresence::kPresent, root_.path());
  driver.Call(1);
  const assets::IndexedPicture bands = Bands(adapter());
  ShowAdvert(driver, "BANDS.LBM", PictureFile(bands, adapter()));
  EXPECT_EQ(Shown(driver), bands.pixels);
}

TEST_P(PictureServicesTest, AdvertPathMustFitItsArea) {
  DriverFixture driver(adapter(), MousePresence::kPresent, root_.path());
  driver.Call(1);
  const assets::IndexedPicture first = Filled(1);
  // "ADVERTS\" has 8 characters and "ABCDEFGH.LBM" has 12. One more letter makes 21, and that call
  // must change neither the screen nor the stored path.
  ShowAdvert(driver, "ABCDEFGH.LBM", PictureFile(first, adapter()));  // 20 characters: the longest
  ASSERT_EQ(Shown(driver), first.pixels);
  ShowAdvert(driver, "ABCDEFGHI.LBM", PictureFile(Filled(2), adapter()));
  EXPECT_EQ(Shown(driver), first.pixels);
  const std::uint16_t data = LayoutOf(driver).data;
  const std::string kept = "ADVERTS\\ABCDEFGH.LBM";
  std::vector<std::uint8_t> expected(kept.begin(), kept.end());
  // The NUL belongs to the comparison: it shows that the stored path still ends where the first
  // one did.
  expected.push_back(0);
  EXPECT_EQ(Bytes(driver, FarPtr{data, pictures::RecordPath(pictures::PictureRecord::kAdvert)}, expected.size()), expected);
}

TEST_P(PictureServicesTest, MissingAdvertLeavesTheScreen) {
  DriverFixture driver(adapter(), MousePresence::kPresent, root_.path());
  driver.Call(1);
  ShowAdvert(driver, "BANDS.LBM", PictureFile(Bands(adapter()), adapter()));
  // A copy, unlike the reference below, because the second capture must not overwrite it. Both
  // fields are compared: a changed palette would alter the colours in rgbi while the indexes stay
  // the same.
  const Frame before = driver.machine().monitor().Capture();
  driver.Call(2, Path("ADVERTS\\MISSING.LBM"));
  const Frame& after = driver.machine().monitor().Capture();
  EXPECT_EQ(after.index, before.index);
  EXPECT_EQ(after.rgbi, before.rgbi);
}

TEST_P(PictureServicesTest, PieceSetNumberNamesTheFile) {
  root_.Write(GraphicsFile(adapter(), "Eset3.lbm"), PictureFile(Filled(1), adapter()));
  DriverFixture driver(adapter(), MousePresence::kPresent, root_.path());
  driver.Call(1);
  const ResidentLayout layout = LayoutOf(driver);
  const FarPtr first_image{layout.data, images::PieceImage(0)};
  ASSERT_EQ(driver.machine().memory().Read8(first_image), 0);  // service 1 found no set1
  // The number counts from 0, so 2 selects the file of set 3.
  driver.machine().memory().Write8(FarPtr{layout.data, pictures::kPieceSetNumber}, 2);
  driver.Call(23);
  // Colour 1 in eight pixels is FFh in the EGA's plane 0. The CGA packs four pixels of two bits
  // into a byte: 01 01 01 01, or 55h.
  EXPECT_EQ(driver.machine().memory().Read8(first_image), adapter() == Adapter::kEga ? 0xFF : 0x55);
  // The piece set passes through memory without showing on the screen.
  EXPECT_EQ(Shown(driver), std::vector<std::uint8_t>(Frame::kPixels, 0));
}

// Set 1 and the bits file fill the tables and the icon strip first, and an advert fills the
// screen. Zeros written by a failed load would go unnoticed in empty areas.
TEST_P(PictureServicesTest, MissingPieceSetChangesNothing) {
  root_.Write(GraphicsFile(adapter(), "Eset1.lbm"), PictureFile(Bands(adapter()), adapter()));
  root_.Write(GraphicsFile(adapter(), "EBits.lbm"), PictureFile(Bands(adapter()), adapter()));
  DriverFixture driver(adapter(), MousePresence::kPresent, root_.path());
  driver.Call(1);
  ShowAdvert(driver, "BANDS.LBM", PictureFile(Bands(adapter()), adapter()));
  const ResidentLayout layout = LayoutOf(driver);
  const FarPtr tables{layout.data, images::kPieceImages};
  const FarPtr icons{layout.icon_strip, 0};
  const auto tables_before = Bytes(driver, tables, images::kImageTablesEnd - images::kPieceImages);
  const auto icons_before = Bytes(driver, icons, 3520);
  const Frame before = driver.machine().monitor().Capture();
  // Number 5 stands for set 6, for which no file was written.
  driver.machine().memory().Write8(FarPtr{layout.data, pictures::kPieceSetNumber}, 5);
  driver.Call(23);
  EXPECT_EQ(Bytes(driver, tables, tables_before.size()), tables_before);
  EXPECT_EQ(Bytes(driver, icons, icons_before.size()), icons_before);
  const Frame& after = driver.machine().monitor().Capture();
  EXPECT_EQ(after.index, before.index);
  EXPECT_EQ(after.rgbi, before.rgbi);
}

SIXTYFOUR_ON_BOTH_ADAPTERS(PictureServicesTest);

// On the EGA the advert is decoded under the black palette and appears in one step.
TEST(EgaAdvertTest, NothingShowsUntilThePictureIsWhole) {
  DataRoot root;
  const assets::IndexedPicture bands = Bands(Adapter::kEga);
  root.Write("ADVERTS/BANDS.LBM", PictureFile(bands, Adapter::kEga));
  DriverFixture driver(Adapter::kEga, MousePresence::kPresent, root.path());
  driver.Call(1);
  const Frame blank = driver.machine().monitor().Capture();
  // The states may only advance, from the blank screen over black to the picture. A frame that
  // matches neither black nor the picture must come before both and still hold the blank screen's
  // indexes, so a half-decoded picture in visible colours fails.
  enum class Seen { kBlank, kBlack, kPicture } seen = Seen::kBlank;
  int black_samples = 0;
  // 400 samples, 250 microseconds apart, watch the first 100 ms of the call.
  Sample(driver, 250 * kMicrosecond, 400, [&](const Frame& frame) {
    const bool black = std::count(frame.rgbi.begin(), frame.rgbi.end(), 0) == Frame::kPixels;
    // The indexes are complete before the palette returns, so a black frame does not count as the
    // picture even when its indexes match.
    const bool picture = std::equal(frame.index.begin(), frame.index.end(), bands.pixels.begin()) && !black;
    if (black) {
      EXPECT_NE(seen, Seen::kPicture);
      seen = Seen::kBlack;
      ++black_samples;
    } else if (picture) {
      seen = Seen::kPicture;
    } else {
      EXPECT_EQ(seen, Seen::kBlank);
      EXPECT_EQ(frame.index, blank.index);
    }
  });
  driver.Call(2, Path("ADVERTS\\BANDS.LBM"));
  // At least 11 samples must have seen black. Otherwise the sampling missed the decoding and the
  // checks above prove nothing.
  EXPECT_GT(black_samples, 10);
  EXPECT_EQ(Shown(driver), bands.pixels);
}

// Uniform rows: each plane row a repeat run of 40 bytes.
void AppendRows(std::vector<std::uint8_t>& body, int rows, std::uint8_t colour, int planes) {
  // Two body bytes make one plane row of 40 bytes, or 320 pixels. Colour 3 sets planes 0 and 1,
  // and on the EGA planes 2 and 3 get zeros. 100 rows take 800 bytes with four planes and 400 with
  // two.
  for (int row = 0; row < rows; ++row) {
    for (int plane = 0; plane < planes; ++plane) {
      body.push_back(0xD9);  // -39: the next byte 40 times
      body.push_back(colour & (1 << plane) ? 0xFF : 0x00);
    }
  }
}

// `file` is a function because the body depends on the adapter's number of planes. rows_drawn
// counts the rows, from the top, that must come from the cut file.
struct CutCase {
  const char* name;
  std::function<std::vector<std::uint8_t>(int planes)> file;
  int rows_drawn;
};

class CutPictureTest : public ::testing::TestWithParam<std::tuple<Adapter, CutCase>> {};

// The file ends after the data of row 49.
std::vector<std::uint8_t> ShortFile(int planes) {
  std::vector<std::uint8_t> body;
  AppendRows(body, 50, 3, planes);
  return BodyFile(body);
}

// Row 100's data begins at byte 32000 of the file, after no-operation bytes.
std::vector<std::uint8_t> LongFile(int planes) {
  std::vector<std::uint8_t> body;
  AppendRows(body, 100, 3, planes);
  // The body starts at byte 20 of the file, so it is filled up to 32000 - 20 = 31980 bytes. The
  // filler yields no output, and the decoder runs through it to the end of the bytes read without
  // drawing a row.
  body.resize(pictures::kPictureBytes - testing::kBodyData, 0x80);
  AppendRows(body, 100, 3, planes);
  return BodyFile(body);
}

TEST_P(CutPictureTest, RowsBeyondTheDataKeepTheirContents) {
  const auto& [adapter, cut] = GetParam();
  DataRoot root;
  root.Write("ADVERTS/FIRST.LBM", PictureFile(Filled(1), adapter));
  root.Write("ADVERTS/CUT.LBM", cut.file(adapter == Adapter::kEga ? 4 : 2));
  DriverFixture driver(adapter, MousePresence::kPresent, root.path());
  driver.Call(1);
  // The first picture covers the screen in colour 1, which tells rows that were left alone from
  // rows that were cleared.
  driver.Call(2, Path("ADVERTS\\FIRST.LBM"));
  driver.Call(2, Path("ADVERTS\\CUT.LBM"));
  // The EGA decodes over the picture before; the CGA clears the screen first.
  const std::uint8_t beyond = adapter == Adapter::kEga ? 1 : 0;
  std::vector<std::uint8_t> expected(Frame::kPixels, beyond);
  // The drawn rows come first in the frame: 50 rows are the first 50 * 320 = 16000 pixels.
  std::fill_n(expected.begin(), cut.rows_drawn * kWidth, 3);
  EXPECT_EQ(Shown(driver), expected);
}

// Rows whose runs cross the row's end move every later plane row on: after 10 rows of colour 0,
// runs of 128 bytes of FFh, one a plane row, would reach far past the 200 rows.
std::vector<std::uint8_t> DriftingFile(int planes) {
  std::vector<std::uint8_t> body;
  for (int i = 0; i < 10 * planes; ++i) body.insert(body.end(), {0xD9, 0x00});  // 40 bytes of 00h
  // Each of these runs is 88 bytes longer than the 40-byte row it starts in, and the excess adds
  // up from run to run.
  for (int i = 0; i < 190 * planes; ++i) body.insert(body.end(), {0x81, 0xFF});  // 128 bytes of FFh
  return BodyFile(body);
}

// A page takes 200 rows of 40 bytes, so 8000 is the first offset behind it in each plane.
TEST(DriftingBodyTest, EgaWritesNothingAtOrPastOffset8000OfThePage) {
  DataRoot root;
  root.Write("ADVERTS/DRIFT.LBM", DriftingFile(4));
  DriverFixture driver(Adapter::kEga, MousePresence::kPresent, root.path());
  driver.Call(1);
  // Everything of display memory from offset 8000 of page 0 on (the gap and page 1).
  auto beyond_page = [&driver] {
    // The planes are put one after another into one list, so a stray byte in a single plane is
    // enough to make the comparison fail.
    std::vector<std::uint8_t> bytes;
    for (int plane = 0; plane < 4; ++plane) {
      const auto memory = driver.machine().card().Plane(plane);
      bytes.insert(bytes.end(), memory.begin() + 8000, memory.end());
    }
    return bytes;
  };
  const std::vector<std::uint8_t> before = beyond_page();
  driver.Call(2, Path("ADVERTS\\DRIFT.LBM"));
  EXPECT_TRUE(beyond_page() == before) << "bytes landed past offset 8000 of page 0";
  // Nothing wrapped onto the top rows, which hold colour 0; row 10 got the FFh runs.
  const std::vector<std::uint8_t> shown = Shown(driver);
  EXPECT_TRUE(std::all_of(shown.begin(), shown.begin() + 10 * kWidth, [](std::uint8_t c) { return c == 0; }));
  // Shows that the long runs were really decoded. Without it, a driver that drew nothing would
  // pass the checks above.
  EXPECT_NE(shown[10 * kWidth], 0);
}

TEST(DriftingBodyTest, CgaWritesNothingPast16KBOfItsTarget) {
  // The piece set is decoded into the pick buffer, which is cleared over its first 32 KB first.
  DataRoot root;
  // Service 23 loads set 1 here, as the test leaves the piece set number as it is.
  root.Write(GraphicsFile(Adapter::kCga, "Eset1.lbm"), DriftingFile(2));
  DriverFixture driver(Adapter::kCga, MousePresence::kPresent, root.path());
  driver.Call(1);
  const ResidentLayout layout = LayoutOf(driver);
  // From 8000h to the buffer's end at 64000 lie 31232 bytes. The clearing does not reach them, so
  // they can only be compared with their earlier contents.
  const std::vector<std::uint8_t> above = Bytes(driver, FarPtr{layout.pick_buffer, 0x8000}, 64000 - 0x8000);
  driver.Call(23);
  // The second 16 KB were cleared just before decoding, so an FFh written past the first 16 KB
  // would stand out here.
  EXPECT_EQ(Bytes(driver, FarPtr{layout.pick_buffer, 0x4000}, 0x4000), std::vector<std::uint8_t>(0x4000, 0));
  EXPECT_TRUE(Bytes(driver, FarPtr{layout.pick_buffer, 0x8000}, 64000 - 0x8000) == above);
  // The first 16 KB must hold something other than zeros, or nothing was decoded and the two
  // checks before it would pass for nothing.
  EXPECT_NE(Bytes(driver, FarPtr{layout.pick_buffer, 0}, 0x4000), std::vector<std::uint8_t>(0x4000, 0));
}


// Two adapters by two files give four tests, named EgaShort, EgaLong, CgaShort and CgaLong.
INSTANTIATE_TEST_SUITE_P(Cases, CutPictureTest,
                         ::testing::Combine(::testing::Values(Adapter::kEga, Adapter::kCga),
                                            ::testing::Values(CutCase{"Short", ShortFile, 50},
                                                              CutCase{"Long", LongFile, 100})),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) == Adapter::kEga ? "Ega" : "Cga") +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace sixtyfour
