// Console fonts: glyphs found through the Unicode table in both PSF formats; bad files refused.
#include "assets/console_font.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "generated_files.h"

namespace sixtyfour::assets {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kAcuteE = 0x82;  // é in code page 437

// Gives glyph 0 the rows 1 to 8 and glyph 1 the rows 9 to 16, so they differ from each other and
// from a blank glyph. The cast wraps at 256, so the patterns repeat every 32 glyphs.
Glyph TestGlyph(int g) {
  Glyph glyph;
  for (int r = 0; r < 8; ++r) glyph[static_cast<std::size_t>(r)] = static_cast<std::uint8_t>(g * 8 + r + 1);
  return glyph;
}

void AppendGlyphs(Bytes& out) {
  for (int g = 0; g < 256; ++g) {
    const Glyph glyph = TestGlyph(g);
    out.insert(out.end(), glyph.begin(), glyph.end());
  }
}

// Glyph 0 is é, glyph 1 is 'A' followed by a sequence holding 'B', which names no glyph.
Bytes Psf1(std::uint8_t mode = 0x02, std::uint8_t height = 8) {
  // The arguments change only the header; the glyph data stays 256 glyphs of 8 rows, so other
  // values make a header that disagrees with it.
  Bytes out = {0x36, 0x04, mode, height};
  AppendGlyphs(out);
  auto u16 = [&](std::uint16_t v) { out.insert(out.end(), {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)}); };
  u16(0x00E9), u16(0xFFFF);
  // 0xFFFE opens a sequence and 0xFFFF ends the glyph's entry, so 'B' with the combining acute
  // 0x0301 belongs to the sequence, not to glyph 1 alone.
  u16('A'), u16(0xFFFE), u16('B'), u16(0x0301), u16(0xFFFF);
  // The other 254 glyphs get empty entries, as the table has one for each glyph.
  for (int g = 2; g < 256; ++g) u16(0xFFFF);
  return out;
}

Bytes Psf2(std::uint32_t flags = 1, std::uint32_t width = 8, std::uint32_t header_size = 32, std::uint32_t count = 256) {
  Bytes out = {0x72, 0xB5, 0x4A, 0x86};
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  // In order: version, header size, flags, glyph count, bytes per glyph, height, width. With the
  // magic that makes 4 + 7 * 4 = 32 bytes, the default header_size.
  u32(0), u32(header_size), u32(flags), u32(count), u32(8), u32(8), u32(width);
  AppendGlyphs(out);
  // The same table in UTF-8: C3 A9 is é, FF ends an entry and FE opens a sequence.
  out.insert(out.end(), {0xC3, 0xA9, 0xFF, 'A', 0xFE, 'B', 0xFF});
  out.insert(out.end(), 254, 0xFF);
  return out;
}

class PsfFormatTest : public ::testing::TestWithParam<Bytes> {};

TEST_P(PsfFormatTest, PicksGlyphsThroughTheUnicodeTable) {
  const Font8x8 font = ParseConsoleFont(GetParam());
  EXPECT_EQ(font[kAcuteE], TestGlyph(0));
  EXPECT_EQ(font['A'], TestGlyph(1));
  EXPECT_EQ(font['B'], Glyph{}) << "a character only inside a sequence names no glyph";
  EXPECT_EQ(font['e'], Glyph{}) << "a character the font lacks is blank";
}

INSTANTIATE_TEST_SUITE_P(Formats, PsfFormatTest, ::testing::Values(Psf1(), Psf2()),
                         [](const auto& info) { return info.index == 0 ? "Psf1" : "Psf2"; });

struct BadFont {
  std::string name;
  Bytes data;
};

class BadFontTest : public ::testing::TestWithParam<BadFont> {};

TEST_P(BadFontTest, IsRefused) { EXPECT_THROW(ParseConsoleFont(GetParam().data), std::runtime_error); }

// `drop` must not exceed the size, or the unsigned subtraction wraps to a huge length.
Bytes CutShort(Bytes data, std::size_t drop) {
  data.resize(data.size() - drop);
  return data;
}

// Each PSF case departs from a good font in one respect. Psf1Claims512Glyphs promises 4096 bytes
// of glyphs in a file of 2574, and the TableCut cases lose just the terminator of the last glyph's
// entry.
INSTANTIATE_TEST_SUITE_P(
    Files, BadFontTest,
    ::testing::Values(BadFont{"Empty", {}}, BadFont{"NotPsf", {'P', '6', '\n', '3'}},
                      BadFont{"Psf1HeaderOnly", {0x36, 0x04, 0x02, 0x08}}, BadFont{"Psf1Tall", Psf1(0x02, 16)},
                      BadFont{"Psf1NoTable", Psf1(0x00)}, BadFont{"Psf1TableCut", CutShort(Psf1(), 2)},
                      BadFont{"Psf1Claims512Glyphs", Psf1(0x03)}, BadFont{"Psf2Wide", Psf2(1, 9)},
                      BadFont{"Psf2NoTable", Psf2(0)}, BadFont{"Psf2HeaderPastEnd", Psf2(1, 8, 1 << 20)},
                      BadFont{"Psf2TooManyGlyphs", Psf2(1, 8, 32, 0xFFFFFFFF)},
                      BadFont{"Psf2TableCut", CutShort(Psf2(), 1)}),
    [](const ::testing::TestParamInfo<BadFont>& info) { return info.param.name; });

TEST(ConsoleFontFileTest, MissingFileIsReportedByName) {
  // Caught by hand because the text of the exception is checked too; FAIL covers a load that
  // returns normally.
  try {
    LoadConsoleFont("/nonexistent/font.psf.gz");
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent/font.psf.gz"), std::string::npos);
  }
}

TEST(ConsoleFontFileTest, DebianFontHasLettersAndAccents) {
  // The font belongs to the system, not to the tests, so a machine without it skips.
  if (!testing::HaveConsoleFont()) GTEST_SKIP() << "console-setup-linux is not installed";
  const Font8x8 font = LoadConsoleFont(testing::kConsoleFont);
  EXPECT_NE(font['A'], Glyph{});
  EXPECT_NE(font['e'], Glyph{});
  EXPECT_NE(font[kAcuteE], Glyph{});
  // An accented letter equal to the plain one would mean the lookup had lost the accent.
  EXPECT_NE(font[kAcuteE], font['e']);
  EXPECT_NE(font[0xA4], font['n']) << "ñ";
  EXPECT_EQ(font[' '], Glyph{});
}

}  // namespace
}  // namespace sixtyfour::assets
