// Opaque text and label text on both adapters, with a few glyphs written into the font area.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "adapters/cga/cga_screen.h"
#include "adapters/cga/cga_text.h"
#include "adapters/ega/ega_screen.h"
#include "adapters/ega/ega_text.h"
#include "platform/machine.h"
#include "memory_map/data_segment.h"
#include "text/text_drawing.h"

namespace sixtyfour {
namespace {

// These are segments, paired with 16-bit offsets in FarPtr; kString below is an offset within
// kData.
constexpr std::uint16_t kData = 0x3000;
constexpr std::uint16_t kOffscreen = 0x4000;
constexpr std::uint16_t kString = 0x6000;  // where the tests put their strings in the data segment

using Glyph = std::array<std::uint8_t, 8>;  // rows top to bottom, bit 7 leftmost
constexpr Glyph kA{0x18, 0x3C, 0x66, 0x66, 0x7E, 0x66, 0x66, 0x00};
constexpr Glyph kB{0xFC, 0x66, 0x66, 0x7C, 0x66, 0x66, 0xFC, 0x00};

// Needs x and y in 0..7. Row 0 of kA is 18h, so x = 3 (mask 10h) and x = 4 (mask 08h) are set.
bool GlyphPixel(const Glyph& glyph, int x, int y) { return glyph[y] & (0x80 >> x); }

class TextTest : public ::testing::Test {
 protected:
  explicit TextTest(Adapter adapter) : machine_(MachineConfig{.adapter = adapter}) {
    machine_.dos().CreateHostProcess(0x1000);
  }
  Memory& memory() { return machine_.memory(); }
  // Writes the string with its NUL at kString.
  std::uint16_t String(const std::string& text) {
    // The loop runs one step past the text, to i == size, and that step writes the NUL. A later
    // call overwrites the earlier string, so a test draws one before it writes the next.
    for (std::size_t i = 0; i <= text.size(); ++i) {
      memory().Write8(FarPtr{kData, static_cast<std::uint16_t>(kString + i)}, i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0);
    }
    return kString;
  }
  // Bytes right after the font area, which a character beyond the font's range would address.
  void FillAfterFont() {
    // The bytes are FFh so that a glyph wrongly fetched from here would show up as solid pixels
    // instead of passing for an empty cell.
    for (int i = 0; i < 256; ++i) memory().Write8(FarPtr{kData, static_cast<std::uint16_t>(data::kImageTables + i)}, 0xFF);
  }

  // Being in the base class, the machine is built before the screens and text objects of the
  // derived fixtures, which take its CPU, and is destroyed after them.
  Machine machine_;
};

// EGA: 32-byte slots, the glyph in the first 8.
class EgaTextTest : public TextTest {
 protected:
  EgaTextTest()
      : TextTest(Adapter::kEga),
        screen_(machine_.cpu(), kData, kOffscreen),
        text_(machine_.cpu(), screen_, kData, std::make_unique<EgaText>(screen_)) {
    screen_.SetVideoMode();
    screen_.BuildScanlineTables();
    for (auto [character, glyph] : {std::pair{'A', kA}, std::pair{'B', kB}}) {
      for (int r = 0; r < 8; ++r) {
        // Slots count from the space, 20h: 'A' is 41h, slot 33, so its rows start 33 * 32 = 1056
        // bytes into the font area.
        memory().Write8(FarPtr{kData, static_cast<std::uint16_t>(data::kFontArea + (character - 0x20) * 32 + r)}, glyph[r]);
      }
    }
  }
  // A5h has both set and clear bits in all four planes, so the old pixels are a mix of colours 15
  // and 0. A cell that was not fully redrawn, or a neighbouring byte that was touched, then shows.
  void FillPages(std::uint8_t value) {
    screen_.SetPlaneMask(0x0F, 0);
    machine_.cpu().StosB(FarPtr{EgaScreen::kVideoSegment, 0}, value, 0x4000);
  }
  // Plane p holds bit p of the colour, and a row is 40 bytes of eight pixels. Reads the card's
  // planes directly, so the result does not depend on how the card is set up for CPU reads.
  std::uint8_t PageColour(std::uint16_t page, int x, int y) {
    std::uint8_t colour = 0;
    for (int plane = 0; plane < 4; ++plane) {
      if (machine_.card().Plane(plane)[page + y * 40 + x / 8] & (0x80 >> (x % 8))) colour |= 1 << plane;
    }
    return colour;
  }
  // The off-screen copy before drawing: planes 55h, 33h, 0Fh, 00h, so neighbouring pixels differ.
  static constexpr std::array<std::uint8_t, 4> kOffscreenPlanes{0x55, 0x33, 0x0F, 0x00};
  // Depends on x alone, because FillOffscreen repeats one byte through a whole plane. The four
  // bytes make the colour x mod 8: at x = 5, planes 0 and 2 have their bit set, which gives 1 + 4
  // = 5.
  static std::uint8_t OffscreenBefore(int x) {
    std::uint8_t colour = 0;
    for (int plane = 0; plane < 4; ++plane) {
      if (kOffscreenPlanes[plane] & (0x80 >> (x % 8))) colour |= 1 << plane;
    }
    return colour;
  }
  void FillOffscreen() {
    for (int plane = 0; plane < 4; ++plane) {
      // The copy keeps the planes one after another, 8000 bytes (200 rows of 40) apiece, in a
      // single segment.
      machine_.cpu().StosB(FarPtr{kOffscreen, static_cast<std::uint16_t>(plane * 8000)}, kOffscreenPlanes[plane], 8000);
    }
  }
  // The planar counterpart of PageColour for ordinary memory. For pixel (9, 20) plane 2 is read at
  // 16000 + 800 + 1 = 16801 with mask 40h.
  std::uint8_t OffscreenColour(int x, int y) {
    std::uint8_t colour = 0;
    for (int plane = 0; plane < 4; ++plane) {
      if (memory().Read8(FarPtr{kOffscreen, static_cast<std::uint16_t>(plane * 8000 + y * 40 + x / 8)}) & (0x80 >> (x % 8))) {
        colour |= 1 << plane;
      }
    }
    return colour;
  }

  // Must stay declared before text_, whose initialiser uses it both directly and through the
  // layout object.
  EgaScreen screen_;
  TextDrawing text_;
};

class EgaOpaqueColourTest : public EgaTextTest, public ::testing::WithParamInterface<std::uint16_t> {};

TEST_P(EgaOpaqueColourTest, CharacterFillsItsWholeCellInBothPages) {
  // The low byte of the colour word is for the glyph's pixels and the high byte for the rest of
  // the cell: 0F0Dh means 13 on 15.
  const std::uint8_t foreground = GetParam() & 0x0F;
  const std::uint8_t background = GetParam() >> 8;
  FillPages(0xA5);
  const TextEnd end = text_.OpaqueText(String("A"), 0, GetParam(), kTextRows);
  // string_end is the offset of the NUL itself, not the one after it; next_offset has moved by one
  // byte, which is eight pixels on EGA.
  EXPECT_EQ(end.string_end, kString + 1);
  EXPECT_EQ(end.next_offset, 1);
  for (std::uint16_t page : {std::uint16_t{0}, EgaScreen::kPage1}) {
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(PageColour(page, x, y), GlyphPixel(kA, x, y) ? foreground : background) << "page " << page << " at " << x << "," << y;
      }
    }
  }
}

// The callers' black and dark grey on white, and colours that share no plane.
INSTANTIATE_TEST_SUITE_P(Words, EgaOpaqueColourTest, ::testing::Values(0x0F0D, 0x0F08, 0x0508, 0x0003));

TEST_F(EgaTextTest, LongStringDraws255CellsAndEndsAtItsOwnNul) {
  // A string of the language block: the walk to its NUL goes past the 255 characters drawn.
  constexpr std::uint16_t kLong = data::kLanguageBlock + 0x100;
  for (int i = 0; i <= 300; ++i) {
    memory().Write8(FarPtr{kData, static_cast<std::uint16_t>(kLong + i)}, i < 300 ? std::uint8_t{'A'} : std::uint8_t{0});
  }
  const TextEnd end = text_.OpaqueText(kLong, 0, 0x0F08, kTextRows);
  EXPECT_EQ(end.string_end, kLong + 300);
  // The two results part here: drawing stops at 255 cells, while string_end still reports the NUL
  // at 300.
  EXPECT_EQ(end.next_offset, 255);
  EXPECT_EQ(text_.LabelText(kLong, 0, 100, 4), kLong + 300);
}

TEST_F(EgaTextTest, StringsStandSideBySideAndLeaveTheBytesBeside) {
  FillPages(0xA5);
  // Offset 322 is pixel row 8, byte column 2. "ABA" fills columns 2 to 4 and the second call's "B"
  // column 5, so columns 1 and 6 must keep their A5h.
  constexpr std::uint16_t kOffset = 40 * 8 + 2;
  const TextEnd end = text_.OpaqueText(String("ABA"), kOffset, 0x0F08, kTextRows);
  EXPECT_EQ(end.string_end, kString + 3);
  EXPECT_EQ(end.next_offset, kOffset + 3);
  text_.OpaqueText(String("B"), end.next_offset, 0x0F08, kTextRows);
  for (std::uint16_t page : {std::uint16_t{0}, EgaScreen::kPage1}) {
    for (int plane = 0; plane < 4; ++plane) {
      for (int r = 0; r < 8; ++r) {
        EXPECT_EQ(machine_.card().Plane(plane)[page + kOffset - 1 + 40 * r], 0xA5);
        EXPECT_EQ(machine_.card().Plane(plane)[page + kOffset + 4 + 40 * r], 0xA5);
      }
    }
    for (int y = 0; y < 8; ++y) {
      // Checks the "B" drawn from the first call's next_offset: column 2 + 3 = 5, so x runs from
      // 40 to 47, in rows 8 to 15.
      for (int x = 0; x < 8; ++x) EXPECT_EQ(PageColour(page, 8 * (kOffset % 40 + 3) + x, 8 + y), GlyphPixel(kB, x, y) ? 8 : 15);
    }
  }
}

TEST_F(EgaTextTest, LabelSetsOnlyTheGlyphPixels) {
  FillOffscreen();
  EXPECT_EQ(text_.LabelText(String("AB"), 3, 20, 9), kString + 2);
  // The window is larger than the label, which covers x 3..18 and y 20..27, so stray pixels on all
  // four sides are caught. Starting at x = 3 makes the glyphs straddle byte boundaries.
  for (int y = 18; y < 30; ++y) {
    for (int x = 0; x < 24; ++x) {
      // Division rounds towards zero, so x = 0..2 also gives k = 0; the x >= 3 test below keeps
      // those pixels out before GlyphPixel could get a negative x.
      const int k = (x - 3) / 8;
      const bool glyph = x >= 3 && k < 2 && y >= 20 && y < 28 && GlyphPixel(k == 0 ? kA : kB, (x - 3) % 8, y - 20);
      EXPECT_EQ(OffscreenColour(x, y), glyph ? 9 : OffscreenBefore(x)) << x << "," << y;
    }
  }
}

TEST_F(EgaTextTest, CharacterBeyondTheFontDrawsAnEmptyCell) {
  FillAfterFont();
  FillPages(0xA5);
  FillOffscreen();
  // C0h lies above the font's range and 10h below its first character, 20h. Both cells must come
  // out in plain background, 15, while the label leaves the off-screen copy as it was.
  text_.OpaqueText(String("\xC0\x10"), 0, 0x0F0D, kTextRows);
  text_.LabelText(String("\xC0\x10"), 0, 0, 13);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 16; ++x) {
      EXPECT_EQ(PageColour(0, x, y), 15);
      EXPECT_EQ(OffscreenColour(x, y), OffscreenBefore(x));
    }
  }
}

// CGA: 16-byte glyphs, 8 rows of two bytes, a glyph pixel 11b.
class CgaTextTest : public TextTest {
 protected:
  CgaTextTest()
      : TextTest(Adapter::kCga),
        screen_(machine_.cpu(), CgaSegments{kData, 0x5000, kOffscreen, 0x6000}),
        text_(machine_.cpu(), screen_, kData, std::make_unique<CgaText>(screen_)) {
    screen_.SetVideoMode();
    screen_.BuildScanlineTables();
    for (auto [character, glyph] : {std::pair{'A', kA}, std::pair{'B', kB}}) {
      for (int r = 0; r < 8; ++r) {
        // Widens one glyph row to two bytes, four pixels in each, a set pixel becoming 11b. Row
        // 18h has pixels 3 and 4 set and so becomes 03h, C0h.
        for (int half = 0; half < 2; ++half) {
          std::uint8_t byte = 0;
          for (int k = 0; k < 4; ++k) {
            if (GlyphPixel(glyph, 4 * half + k, r)) byte |= static_cast<std::uint8_t>(0xC0 >> (2 * k));
          }
          memory().Write8(FarPtr{kData, static_cast<std::uint16_t>(data::kFontArea + (character - 0x20) * 16 + 2 * r + half)}, byte);
        }
      }
    }
  }
  // Every pixel colour 2 (bytes AAh) on the screen, or x mod 4 in the off-screen copy (1Bh).
  void FillScreen() { machine_.cpu().StosB(FarPtr{CgaScreen::kVideoSegment, 0}, 0xAA, 0x4000); }
  // 16000 bytes are 200 rows of 80; unlike EGA's copy there are no planes to fill separately.
  void FillOffscreen() { machine_.cpu().StosB(FarPtr{kOffscreen, 0}, 0x1B, 16000); }
  // Screen pixels are checked in the captured picture, so the tests need not work out CGA's
  // separate banks of even and odd rows. Capture after drawing.
  const Frame& Shown() { return machine_.monitor().Capture(); }
  // Rows follow one another, 80 bytes each, with the leftmost pixel in a byte's top two bits:
  // pixel (5, 20) is in byte 1601, shifted right by 4.
  std::uint8_t OffscreenColour(int x, int y) {
    const std::uint8_t byte = memory().Read8(FarPtr{kOffscreen, static_cast<std::uint16_t>(y * 80 + x / 4)});
    return static_cast<std::uint8_t>(byte >> (6 - 2 * (x % 4)) & 3);
  }

  CgaScreen screen_;
  TextDrawing text_;
};

// A colour word with the pixel values expected from it: glyph where the character has a pixel,
// other in the rest of its cell.
struct ColourWordCase {
  std::uint16_t colours;
  std::uint8_t glyph;
  std::uint8_t other;
};

class CgaOpaqueColourTest : public CgaTextTest, public ::testing::WithParamInterface<ColourWordCase> {};

TEST_P(CgaOpaqueColourTest, OnlyBitZeroOfEachColourCounts) {
  FillScreen();
  const TextEnd end = text_.OpaqueText(String("A"), 0, GetParam().colours, kTextRows);
  EXPECT_EQ(end.next_offset, 2);
  const Frame& shown = Shown();
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) EXPECT_EQ(shown.IndexAt(x, y), GlyphPixel(kA, x, y) ? GetParam().glyph : GetParam().other) << x << "," << y;
  }
  // The pixel just right of the cell keeps the fill's colour 2.
  EXPECT_EQ(shown.IndexAt(8, 0), 2);
}

// An odd glyph colour is expected as 0 and an even one as 1; an odd background as 3 and an even
// one as 0. 0F0Bh and 0F01h differ in the glyph colour's higher bits and must look the same.
INSTANTIATE_TEST_SUITE_P(Words, CgaOpaqueColourTest,
                         ::testing::Values(ColourWordCase{0x0F0B, 0, 3}, ColourWordCase{0x0F01, 0, 3},
                                           ColourWordCase{0x0F0E, 1, 3}, ColourWordCase{0x000E, 1, 0}));

TEST_F(CgaTextTest, LineFeedMovesFortyBytesOn) {
  FillScreen();
  const TextEnd end = text_.OpaqueText(String("A\nB"), 0, 0x0F0B, kTextRows);
  EXPECT_EQ(end.string_end, kString + 3);
  // A character advances two bytes and the line feed adds 40 without drawing. With 80-byte rows
  // that is half a row, 160 pixels, so "B" lands at x = 168 beside "A", not under it.
  EXPECT_EQ(end.next_offset, 2 + 40 + 2);
  const Frame& shown = Shown();
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // The cell right after "A" must still hold the fill: the line feed paints no background.
      EXPECT_EQ(shown.IndexAt(8 + x, y), 2);
      EXPECT_EQ(shown.IndexAt(8 + 160 + x, y), GlyphPixel(kB, x, y) ? 0 : 3) << x << "," << y;
    }
  }
}

class CgaLabelTest : public CgaTextTest, public ::testing::WithParamInterface<std::pair<std::uint8_t, std::uint8_t>> {};

TEST_P(CgaLabelTest, SetsOnlyTheGlyphPixels) {
  const auto [code, colour] = GetParam();
  FillOffscreen();
  EXPECT_EQ(text_.LabelText(String("AB"), 3, 20, code), kString + 2);
  for (int y = 18; y < 30; ++y) {
    for (int x = 0; x < 24; ++x) {
      const int k = (x - 3) / 8;
      const bool glyph = x >= 3 && k < 2 && y >= 20 && y < 28 && GlyphPixel(k == 0 ? kA : kB, (x - 3) % 8, y - 20);
      // Outside the glyphs the fill's x mod 4 must survive, also within the label's own cells,
      // since a label has no background.
      EXPECT_EQ(OffscreenColour(x, y), glyph ? colour : x % 4) << x << "," << y;
    }
  }
}

// Pairs of label code and resulting pixel colour: code 0 gives 3, while 1 and 2 stand for
// themselves.
INSTANTIATE_TEST_SUITE_P(Codes, CgaLabelTest, ::testing::Values(std::pair{0, 3}, std::pair{1, 1}, std::pair{2, 2}));

TEST_F(CgaTextTest, CharacterBeforeTheFontDrawsAnEmptyCell) {
  FillScreen();
  FillOffscreen();
  // 10h is below the font's first character, 20h. The opaque cell must be all background, 3 for
  // 0Fh, and the label must change nothing.
  text_.OpaqueText(String("\x10"), 0, 0x0F0B, kTextRows);
  text_.LabelText(String("\x10"), 0, 0, 1);
  const Frame& shown = Shown();
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(shown.IndexAt(x, y), 3);
      EXPECT_EQ(OffscreenColour(x, y), x % 4);
    }
  }
}

}  // namespace
}  // namespace sixtyfour
