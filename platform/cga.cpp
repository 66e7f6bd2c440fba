// The CGA card as mode 04h uses it: display memory, registers, status and the picture it sends.
#include "platform/cga.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/raster.h"

namespace sixtyfour {

namespace {

// Where row y of the picture starts when the CRTC starts at byte `start`: even rows in the first
// 8 KiB, odd rows in the second, 80 bytes a row, wrapping inside the 16 KiB.
std::uint32_t RowOffset(std::uint32_t start, int y) {
  // With start 0, row 3 lies at 2000h + 1 * 80 = 2050h. The mask can do the wrapping because the
  // memory size is a power of two.
  const auto row = static_cast<std::uint32_t>(y);
  return (start + (row & 1) * Cga::kOddBank + row / 2 * Cga::kRowBytes) & (Cga::kMemoryBytes - 1);
}

}  // namespace

// The table follows the 6845's register numbers, so its order must not change. An index above 11h
// gives null, which In turns into FFh and Out into a dropped write.
std::uint8_t* Cga::Crtc::Addressed() {
  static constexpr std::uint8_t Crtc::* const kFields[] = {
      &Crtc::horizontal_total,   &Crtc::horizontal_displayed, &Crtc::horizontal_sync_position,
      &Crtc::sync_width,         &Crtc::vertical_total,       &Crtc::vertical_total_adjust,
      &Crtc::vertical_displayed, &Crtc::vertical_sync_position, &Crtc::interlace_mode,
      &Crtc::max_scan_line,      &Crtc::cursor_start,         &Crtc::cursor_end,
      &Crtc::start_address_high, &Crtc::start_address_low,    &Crtc::cursor_high,
      &Crtc::cursor_low,         &Crtc::light_pen_high,       &Crtc::light_pen_low};
  return index < std::size(kFields) ? &(this->*kFields[index]) : nullptr;
}

void Cga::AttachPorts(PortBus& bus) {
  for (std::uint16_t port : {kCrtcIndexPort, kCrtcDataPort, kModeControlPort, kColorSelectPort, kStatusPort}) {
    bus.Attach(port, this);
  }
}

bool Cga::SetMode(std::uint8_t mode, bool keep_memory) {
  // Refused before anything changes, so the picture and registers survive a request for another
  // mode.
  if (mode != 0x04) return false;
  if (!keep_memory) memory_.fill(0);
  // 40 characters of 8 pixels a row; 100 rows of 2 scan lines shown out of 128 rows and 6 lines
  // (262 lines), vertical sync from row 112 (line 224).
  crtc_ = Crtc{.horizontal_total = 0x38,
               .horizontal_displayed = 0x28,
               .horizontal_sync_position = 0x2D,
               .sync_width = 0x0A,
               .vertical_total = 0x7F,
               .vertical_total_adjust = 0x06,
               .vertical_displayed = 0x64,
               .vertical_sync_position = 0x70,
               .interlace_mode = 0x02,
               .max_scan_line = 0x01,
               .cursor_start = 0x06,
               .cursor_end = 0x07};
  // 0Ah and 30h, the values Bios::Video records in its data area; the two must agree, since the
  // BIOS later changes single fields of its copy.
  mode_control_ = kVideoEnable | kGraphics;
  color_select_ = kPalette1 | kIntensePalette;
  return true;
}

// The span is a view of the live display memory, so later writes show through it.
std::span<const std::uint8_t> Cga::Plane(int plane) const {
  if (plane != 0) return {};
  return memory_;
}

std::uint8_t Cga::Read(std::uint32_t physical) {
  // The subtraction is unsigned, so an address below B8000h wraps to a huge number and this one
  // test covers both ends of the window.
  if (physical - kWindowBegin >= 2 * kMemoryBytes) return 0xFF;
  // B8000h is a multiple of 16 KiB, so the low 14 bits are the offset: B8005h and BC005h both
  // reach byte 5.
  return memory_[physical & (kMemoryBytes - 1)];
}

void Cga::Write(std::uint32_t physical, std::uint8_t value) {
  if (physical - kWindowBegin >= 2 * kMemoryBytes) return;
  memory_[physical & (kMemoryBytes - 1)] = value;
}

void Cga::ReadBlock(std::uint32_t physical, std::span<std::uint8_t> bytes) {
  if (physical - kWindowBegin >= 2 * kMemoryBytes) return MemoryWindow::ReadBlock(physical, bytes);
  // Runs up to the next wrap of the mirrored 16 KiB.
  while (!bytes.empty() && physical - kWindowBegin < 2 * kMemoryBytes) {
    // 32 bytes from BBFF0h take two runs: 16 from offset 3FF0h, then 16 from offset 0 at BC000h.
    const std::uint32_t at = physical & (kMemoryBytes - 1);
    const std::size_t run = std::min<std::size_t>(bytes.size(), kMemoryBytes - at);
    std::memcpy(bytes.data(), memory_.data() + at, run);
    bytes = bytes.subspan(run);
    physical += static_cast<std::uint32_t>(run);
  }
  // Whatever is left lies past BFFFFh and goes to the base class; the span is empty when the block
  // ended inside the window.
  MemoryWindow::ReadBlock(physical, bytes);
}

void Cga::WriteBlock(std::uint32_t physical, std::span<const std::uint8_t> bytes) {
  // Ends at BFFFFh even if bytes remain; those are dropped, as Write does with them.
  while (!bytes.empty() && physical - kWindowBegin < 2 * kMemoryBytes) {
    const std::uint32_t at = physical & (kMemoryBytes - 1);
    const std::size_t run = std::min<std::size_t>(bytes.size(), kMemoryBytes - at);
    std::memcpy(memory_.data() + at, bytes.data(), run);
    bytes = bytes.subspan(run);
    physical += static_cast<std::uint32_t>(run);
  }
}

MemoryWindow::PlainBytes Cga::Plain() {
  // The address range is twice as long as the bytes behind it, which is how the mirror at BC000h
  // is expressed.
  return PlainBytes{.begin = kWindowBegin, .end = kWindowBegin + 2 * kMemoryBytes, .base = memory_.data(), .bytes = kMemoryBytes};
}

Nanoseconds Cga::NextChange(std::uint16_t port, std::uint8_t mask, Nanoseconds now) const {
  if (port != kStatusPort) return now;
  // The retrace lines must be the ones In tests, or the predicted change would not match the
  // status a program reads.
  return NextStatusChange(now, mask, kRetraceFirstLine, kRetraceLastLine);
}

std::uint8_t Cga::In(std::uint16_t port) {
  switch (port) {
    case kCrtcIndexPort: return crtc_.index;
    case kCrtcDataPort: {
      const std::uint8_t* field = crtc_.Addressed();
      return field ? *field : 0xFF;
    }
    case kStatusPort: {
      // The status is worked out from the clock at each read and nothing is stored, so it moves on
      // only as emulated time does.
      const RasterPosition raster = RasterAt(clock_.Now());
      std::uint8_t status = 0;
      if (raster.DisplayOff()) status |= kDisplayOff;
      if (raster.line >= kRetraceFirstLine && raster.line <= kRetraceLastLine) status |= kVerticalRetrace;
      return status;
    }
    default: return 0xFF;  // 3D8h and 3D9h are write-only
  }
}

void Cga::Out(std::uint16_t port, std::uint8_t value) {
  switch (port) {
    case kCrtcIndexPort: crtc_.index = value; break;
    case kCrtcDataPort:
      if (std::uint8_t* field = crtc_.Addressed()) *field = value;
      break;
    case kModeControlPort: mode_control_ = value; break;
    case kColorSelectPort: color_select_ = value; break;
    default: break;
  }
}

void Cga::Scan(Frame& frame) const {
  // Clearing first means that a disabled picture, and the rows below a shortened one, show nothing
  // instead of the previous frame.
  frame.index.fill(Frame::kNothing);
  frame.rgbi.fill(0);
  // Three bits are tested at once: 0Ah passes, while 02h (video off) and 1Ah (high resolution) do
  // not. Other bits have no say.
  if ((mode_control_ & (kVideoEnable | kGraphics | kHighResolutionGraphics)) != (kVideoEnable | kGraphics)) return;

  // Index 0 shows the background; 1..3 are green, red, brown (palette 0) or cyan, magenta, white
  // (palette 1), all of them intense with bit 4.
  const std::uint8_t palette = (color_select_ & kPalette1) ? 1 : 0;
  const std::uint8_t intensity = (color_select_ & kIntensePalette) ? 0x08 : 0;
  // The palette choice is the blue bit added to 2, 4 and 6. Colour select 30h gives 0, 0Bh, 0Dh
  // and 0Fh; 00h gives 0, 2, 4 and 6. Intensity leaves the background alone.
  const std::array<std::uint8_t, 4> colours = {
      static_cast<std::uint8_t>(color_select_ & kBackgroundMask),
      static_cast<std::uint8_t>(0x02 | palette | intensity),
      static_cast<std::uint8_t>(0x04 | palette | intensity),
      static_cast<std::uint8_t>(0x06 | palette | intensity)};

  // The CRTC counts in words: a start address of 0100h is byte 200h.
  const std::uint32_t start = 2u * (crtc_.start_address_high << 8 | crtc_.start_address_low);
  // 64h character rows of two lines make 200. A larger value is cut to the frame's height, which
  // keeps the pixel index inside the arrays.
  const int rows = std::min(Frame::kHeight, 2 * (crtc_.vertical_displayed & 0x7F));
  for (int y = 0; y < rows; ++y) {
    const std::uint32_t row = RowOffset(start, y);
    for (int x = 0; x < Frame::kWidth; ++x) {
      // Masked again because a scrolled row can cross the end of memory: from row offset 3FF0h,
      // the pixel at x = 64 comes from byte 0.
      const std::uint8_t byte = memory_[(row + static_cast<std::uint32_t>(x) / 4) & (kMemoryBytes - 1)];
      // The leftmost pixel sits in the top two bits, so a byte of 1Bh gives the indexes 0, 1, 2,
      // 3.
      const auto index = static_cast<std::uint8_t>((byte >> (6 - 2 * (x % 4))) & 0x03);
      const std::size_t pixel = static_cast<std::size_t>(y * Frame::kWidth + x);
      frame.index[pixel] = index;
      frame.rgbi[pixel] = colours[index];
    }
  }
}

}  // namespace sixtyfour
