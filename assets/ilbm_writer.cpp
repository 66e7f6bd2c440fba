// Chunk layout and bit-plane packing of ILBM files.
#include "assets/ilbm_writer.h"

#include <stdexcept>
#include <string_view>

#include "assets/byte_run1.h"

namespace sixtyfour::assets {
namespace {

// Builds an ILBM file in memory from the inside out: a chunk's data is complete before PutChunk
// sets its id and length in front, and the finished chunks become the data of the outer FORM.
// WriteIlbm checks the plane count and the pixels first, because Body relies on both. Numbers are
// stored high byte first, as IFF requires.
constexpr int kRowBytes = IndexedPicture::kWidth / 8;
constexpr std::uint8_t kNoOperation = 0x80;  // a ByteRun1 control byte that writes nothing

void PutU16(std::vector<std::uint8_t>& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value));
}

void PutU32(std::vector<std::uint8_t>& out, std::size_t value) {
  PutU16(out, static_cast<unsigned>((value >> 16) & 0xFFFF));
  PutU16(out, static_cast<unsigned>(value & 0xFFFF));
}

// The length field leaves out the pad byte, which only brings the next chunk to an even offset: 5
// bytes of data store length 5 but take 6.
void PutChunk(std::vector<std::uint8_t>& out, std::string_view id, const std::vector<std::uint8_t>& data) {
  out.insert(out.end(), id.begin(), id.end());
  PutU32(out, data.size());
  out.insert(out.end(), data.begin(), data.end());
  if (data.size() % 2 != 0) out.push_back(0);
}

std::vector<std::uint8_t> Header(int planes) {
  std::vector<std::uint8_t> bmhd;
  PutU16(bmhd, IndexedPicture::kWidth);
  PutU16(bmhd, IndexedPicture::kHeight);
  PutU16(bmhd, 0);  // x origin
  PutU16(bmhd, 0);  // y origin
  bmhd.push_back(static_cast<std::uint8_t>(planes));
  bmhd.push_back(0);  // masking: none
  bmhd.push_back(1);  // compression: ByteRun1
  bmhd.push_back(0);  // pad
  PutU16(bmhd, 0);    // transparent colour
  bmhd.push_back(5);  // pixel aspect 5:6, a 320 × 200 screen filling a 4:3 monitor
  bmhd.push_back(6);
  PutU16(bmhd, IndexedPicture::kWidth);
  PutU16(bmhd, IndexedPicture::kHeight);
  return bmhd;
}

std::vector<std::uint8_t> Body(const IndexedPicture& picture, int planes) {
  std::vector<std::uint8_t> body;
  std::vector<std::uint8_t> row(kRowBytes);
  for (int y = 0; y < IndexedPicture::kHeight; ++y) {
    for (int plane = 0; plane < planes; ++plane) {
      for (int byte = 0; byte < kRowBytes; ++byte) {
        std::uint8_t bits = 0;
        for (int bit = 0; bit < 8; ++bit) {
          // The pixel at x = 10 is byte 1, bit 2, mask 20h; index 5 sets it in planes 0 and 2 and
          // leaves it clear in plane 1.
          if ((picture.At(byte * 8 + bit, y) >> plane) & 1) bits |= static_cast<std::uint8_t>(0x80 >> bit);
        }
        row[static_cast<std::size_t>(byte)] = bits;
      }
      const std::vector<std::uint8_t> packed = PackByteRun1(row);
      body.insert(body.end(), packed.begin(), packed.end());
    }
  }
  // The driver decodes to the very end of the file, so BODY must need no pad byte after it.
  if (body.size() % 2 != 0) body.insert(body.begin(), kNoOperation);
  return body;
}

}  // namespace

std::vector<std::uint8_t> WriteIlbm(const IndexedPicture& picture, int planes, std::span<const Rgb> colour_map) {
  if (planes < 1 || planes > 8) throw std::invalid_argument("ILBM plane count out of range");
  for (const std::uint8_t index : picture.pixels) {
    // Body would silently drop the higher bits: with 2 planes, index 4 would come out as 0. Here 4
    // >> 2 is 1, so it is refused.
    if (index >> planes != 0) throw std::invalid_argument("colour index does not fit the plane count");
  }
  std::vector<std::uint8_t> cmap;
  for (const Rgb& rgb : colour_map) cmap.insert(cmap.end(), {rgb.r, rgb.g, rgb.b});

  std::vector<std::uint8_t> form = {'I', 'L', 'B', 'M'};
  PutChunk(form, "BMHD", Header(planes));
  PutChunk(form, "CMAP", cmap);
  // Body returns an even length, so neither this chunk nor the FORM around it gets a pad byte.
  PutChunk(form, "BODY", Body(picture, planes));

  std::vector<std::uint8_t> file;
  PutChunk(file, "FORM", form);
  return file;
}

}  // namespace sixtyfour::assets
