#include "video/cga/cga_body_decoder.h"

#include <array>

#include "pictures/body_decoder.h"
#include "video/cga/cga_screen.h"

namespace sixtyfour {

namespace {

constexpr std::uint32_t kTargetBytes = 0x4000;  // both banks of the interleaved layout
// From an odd row to the even row after it.
constexpr std::uint32_t kOddToNextEven = CgaScreen::kOddRows - CgaScreen::kBytesPerRow;

// Bit k of a plane byte (k = 7 the leftmost pixel) goes to bit 2k: the pixel's low bit.
constexpr std::array<std::uint16_t, 256> kSpread = [] {
  std::array<std::uint16_t, 256> table{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    for (unsigned k = 0; k < 8; ++k) {
      if (byte & (1u << k)) table[byte] = static_cast<std::uint16_t>(table[byte] | 1u << (2 * k));
    }
  }
  return table;
}();

class CgaBodyTarget final : public pictures::BodyTarget {
 public:
  CgaBodyTarget(Cpu& cpu, std::uint16_t segment) : cpu_(cpu), segment_(segment) {}

  int Planes() const override { return 2; }
  std::uint32_t BytesPerBodyByte() const override { return 2; }
  void SelectPlane(int) override {}
  std::uint32_t NextRow(std::uint32_t at) const override {
    return at < CgaScreen::kOddRows ? at + CgaScreen::kOddRows : at - kOddToNextEven;
  }

  void PutRun(const pictures::ByteRun1Run& run, std::uint32_t at, int plane) override {
    for (std::uint16_t i = 0; i < run.length; ++i) {
      const std::uint8_t byte =
          run.kind == pictures::ByteRun1Run::Kind::kLiteral ? cpu_.Read8(run.literal + i) : run.value;
      const auto pixels = static_cast<std::uint16_t>(kSpread[byte] << plane);
      Merge(at + 2 * i, static_cast<std::uint8_t>(pixels >> 8));
      Merge(at + 2 * i + 1, static_cast<std::uint8_t>(pixels));
    }
  }

 private:
  // BUGFIX: runs that cross row ends move every later plane row on, so a body can reach past the
  // two banks whatever its row count, and from there the display memory would wrap onto the top
  // rows. A byte that would land at or past 16 KB of the target is dropped; decoding goes on.
  void Merge(std::uint32_t offset, std::uint8_t bits) {
    if (offset >= kTargetBytes) return;
    const FarPtr at = FarPtr{segment_, 0} + static_cast<int>(offset);
    cpu_.Write8(at, static_cast<std::uint8_t>(cpu_.Read8(at) | bits));
  }

  Cpu& cpu_;
  std::uint16_t segment_;
};

}  // namespace

void DecodeCgaBody(Cpu& cpu, const PictureBody& body, std::uint16_t target_segment) {
  CgaBodyTarget target(cpu, target_segment);
  pictures::DecodeBody(pictures::ByteRun1Reader(cpu, body.file_buffer, body.position, body.end), target);
}

}  // namespace sixtyfour
