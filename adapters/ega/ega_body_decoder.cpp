#include "adapters/ega/ega_body_decoder.h"

#include <algorithm>

#include "pictures/body_decoder.h"
#include "platform/segment_access.h"

namespace sixtyfour {

namespace {

constexpr std::uint32_t kPageBytes = 8000;  // 200 rows of 40 bytes

class EgaBodyTarget final : public pictures::BodyTarget {
 public:
  EgaBodyTarget(Cpu& cpu, EgaScreen& screen) : cpu_(cpu), screen_(screen), window_(cpu, EgaScreen::kGeometry.segment) {}

  void PutRun(const pictures::ByteRun1Run& run, std::uint32_t at, int) override {
    // BUGFIX: runs that cross row ends move every later plane row on, so a body can reach past
    // the page whatever its row count. Only the bytes that land before offset 8000 of the page are
    // written; the rest of the run is dropped and decoding goes on.
    const std::uint32_t room = at < kPageBytes ? kPageBytes - at : 0;
    const auto kept = static_cast<std::uint16_t>(std::min<std::uint32_t>(run.length, room));
    if (kept == 0) return;
    const int target = static_cast<int>(screen_.VisiblePageOffset() + at);
    if (run.kind == pictures::ByteRun1Run::Kind::kLiteral) {
      SegmentAccess source(cpu_, run.literal.segment);
      window_.CopyFrom(target, source, run.literal.offset, kept);
    } else {
      window_.Fill(target, run.value, kept);
    }
  }

 private:
  Cpu& cpu_;
  EgaScreen& screen_;
  SegmentAccess window_;
};

}  // namespace

void DecodeEgaBody(Cpu& cpu, EgaScreen& screen, const PictureBody& body) {
  EgaBodyTarget target(cpu, screen);
  pictures::DecodeBody(pictures::ByteRun1Reader(cpu, body.file_buffer, body.position, body.end), screen.Geometry(), screen, target);
}

}  // namespace sixtyfour
