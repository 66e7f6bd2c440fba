// Reading PSF1/PSF2 console fonts and mapping their glyphs to code page 437.
#include "assets/console_font.h"

#include <zlib.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/cp437.h"

namespace sixtyfour::assets {
namespace {

// Reads a console font, plain or gzipped, and rearranges its glyphs by code page 437 code.
// LoadConsoleFont unpacks the file into memory, and ParseConsoleFont recognises the format by its
// first bytes and passes the same Reader to the matching parser. Both parsers fill a ParsedFont:
// glyph bitmaps first, then the character table that follows them. The final step looks up each
// code's Unicode character there. Bad data ends in std::runtime_error.
constexpr std::size_t kMaxFontBytes = 1 << 20;

// A cursor over bytes it does not own, so the data must outlive it. Each read advances the
// position and throws at the end of the data, which spares the parsers their own length checks.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> data) : data_(data) {}
  bool AtEnd() const { return pos_ >= data_.size(); }
  std::size_t Position() const { return pos_; }
  void Seek(std::size_t pos) {
    // The position just past the last byte is allowed; the next read from there throws.
    if (pos > data_.size()) throw std::runtime_error("console font is cut short");
    pos_ = pos;
  }
  std::uint8_t U8() {
    if (AtEnd()) throw std::runtime_error("console font is cut short");
    return data_[pos_++];
  }
  std::uint16_t U16() { return static_cast<std::uint16_t>(U8() | (U8() << 8)); }
  std::uint32_t U32() { return U16() | (static_cast<std::uint32_t>(U16()) << 16); }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;
};

struct ParsedFont {
  std::vector<Glyph> glyphs;
  std::map<char32_t, std::size_t> glyph_of;  // first glyph that names each character
};

// Must run before the table is read, since the table loops take their number of glyphs from
// `font.glyphs`.
void ReadGlyphs(Reader& in, std::size_t count, ParsedFont& font) {
  for (std::size_t i = 0; i < count; ++i) {
    Glyph g{};
    for (auto& row : g) row = in.U8();
    font.glyphs.push_back(g);
  }
}

// PSF1 table: per glyph, 16-bit characters up to FFFFh; FFFEh starts multi-character
// sequences, which name no single character and are skipped.
void ReadPsf1Table(Reader& in, ParsedFont& font) {
  // Table entries carry no glyph number; their order gives it. Each one must therefore be read to
  // its terminator, even the parts that are skipped.
  for (std::size_t glyph = 0; glyph < font.glyphs.size(); ++glyph) {
    bool in_sequence = false;
    for (std::uint16_t c = in.U16(); c != 0xFFFF; c = in.U16()) {
      if (c == 0xFFFE) in_sequence = true;
      // try_emplace leaves an existing entry alone, so the first glyph wins when several name the
      // same character.
      if (!in_sequence) font.glyph_of.try_emplace(c, glyph);
    }
  }
}

// PSF2 table: per glyph, UTF-8 characters up to FFh; FEh starts sequences as in PSF1.
void ReadPsf2Table(Reader& in, ParsedFont& font) {
  for (std::size_t glyph = 0; glyph < font.glyphs.size(); ++glyph) {
    bool in_sequence = false;
    for (std::uint8_t lead = in.U8(); lead != 0xFF; lead = in.U8()) {
      if (lead == 0xFE) {
        in_sequence = true;
        continue;
      }
      // The lead byte tells how many bytes follow, and the shifted mask strips its length bits.
      // C3h A7h gives one extra byte, C3h & 1Fh = 3, then (3 << 6) | 27h = E7h. FEh and FFh never
      // occur in UTF-8, so they can serve as markers.
      int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
      char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
      for (; extra > 0; --extra) c = (c << 6) | (in.U8() & 0x3F);
      if (!in_sequence) font.glyph_of.try_emplace(c, glyph);
    }
  }
}

ParsedFont ParsePsf1(Reader& in) {
  const std::uint8_t mode = in.U8();
  const std::uint8_t height = in.U8();
  if (height != 8) throw std::runtime_error("console font is not 8 pixels high");
  // Either bit announces a table. Without one there is no telling which character a glyph shows.
  if ((mode & 0x06) == 0) throw std::runtime_error("console font has no Unicode table");
  ParsedFont font;
  ReadGlyphs(in, (mode & 0x01) != 0 ? 512 : 256, font);
  ReadPsf1Table(in, font);
  return font;
}

ParsedFont ParsePsf2(Reader& in) {
  in.U32();  // version
  const std::uint32_t header_size = in.U32();
  const std::uint32_t flags = in.U32();
  const std::uint32_t count = in.U32();
  const std::uint32_t glyph_bytes = in.U32();
  const std::uint32_t height = in.U32();
  const std::uint32_t width = in.U32();
  if (width != 8 || height != 8 || glyph_bytes != 8) throw std::runtime_error("console font is not 8 × 8");
  if ((flags & 0x01) == 0) throw std::runtime_error("console font has no Unicode table");
  // Bounds the count the header claims before glyphs are collected.
  if (count > 65536) throw std::runtime_error("console font claims too many glyphs");
  // The header states its own length, counted from the start of the file, so a longer header with
  // additional fields is skipped correctly.
  in.Seek(header_size);
  ParsedFont font;
  ReadGlyphs(in, count, font);
  ReadPsf2Table(in, font);
  return font;
}

}  // namespace

Font8x8 ParseConsoleFont(std::span<const std::uint8_t> psf) {
  Reader in(psf);
  ParsedFont parsed;
  // These reads move the Reader past the signature. The PSF2 test reads two more bytes, but only
  // once the first two match, so each parser starts right after its own signature.
  const std::uint8_t m0 = in.U8(), m1 = in.U8();
  if (m0 == 0x36 && m1 == 0x04) {
    parsed = ParsePsf1(in);
  } else if (m0 == 0x72 && m1 == 0xB5 && in.U8() == 0x4A && in.U8() == 0x86) {
    parsed = ParsePsf2(in);
  } else {
    throw std::runtime_error("not a PSF console font");
  }
  Font8x8 font;
  // Starts at 1, so code 0 stays blank. The counter is an int because an 8-bit one would wrap
  // after FFh and never end the loop.
  for (int code = 0x01; code <= 0xFF; ++code) {
    const auto found = parsed.glyph_of.find(Cp437ToUnicode(static_cast<std::uint8_t>(code)));
    if (found != parsed.glyph_of.end()) font.glyphs[code] = parsed.glyphs[found->second];
  }
  return font;
}

Font8x8 LoadConsoleFont(const std::filesystem::path& path) {
  // gzopen also reads files that are not compressed. The unique_ptr closes the file on each way
  // out, including the throws below.
  const std::unique_ptr<gzFile_s, int (*)(gzFile)> file(gzopen(path.c_str(), "rb"), gzclose);
  if (!file) throw std::runtime_error("cannot open console font " + path.string());
  // Caps the unpacked size at 1 MiB; anything beyond that is not read.
  std::vector<std::uint8_t> data(kMaxFontBytes);
  const int got = gzread(file.get(), data.data(), static_cast<unsigned>(data.size()));
  if (got < 0) throw std::runtime_error("cannot read console font " + path.string());
  data.resize(static_cast<std::size_t>(got));
  try {
    return ParseConsoleFont(data);
  } catch (const std::runtime_error& e) {
    // Adds the file name, which the parser does not know.
    throw std::runtime_error(path.string() + ": " + e.what());
  }
}

}  // namespace sixtyfour::assets
