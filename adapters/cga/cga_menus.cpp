#include "adapters/cga/cga_menus.h"

#include "platform/segment_access.h"

namespace sixtyfour {

namespace {

constexpr const DisplayGeometry& kGeometry = CgaScreen::kGeometry;
constexpr int kBytesPerRow = kGeometry.bytes_per_row;
constexpr std::uint16_t kStatusRows = 11;
constexpr std::uint16_t kHalfRows = 100;

}  // namespace

void CgaMenuBackground::KeepUnderBar() {
  SegmentAccess display(cpu_, kGeometry.segment), hidden(cpu_, segments_.hidden_page),
      status(cpu_, segments_.status_save);
  // The hidden page becomes the screen as it stands, so that closing a list can restore it.
  for (std::uint16_t half : {std::uint16_t{0}, kGeometry.odd_rows}) {
    hidden.CopyWordsFrom(half, display, half, kHalfRows * kBytesPerRow / 2);
  }
  for (std::uint16_t row = 0; row < kStatusRows; ++row) {
    status.CopyWordsFrom(row * kBytesPerRow, display, kGeometry.RowOffset(row), kBytesPerRow / 2);
  }
}

void CgaMenuBackground::PutBackUnderBar() {
  SegmentAccess display(cpu_, kGeometry.segment), status(cpu_, segments_.status_save);
  for (std::uint16_t row = 0; row < kStatusRows; ++row) {
    display.CopyWordsFrom(kGeometry.RowOffset(row), status, row * kBytesPerRow, kBytesPerRow / 2);
  }
}

}  // namespace sixtyfour
