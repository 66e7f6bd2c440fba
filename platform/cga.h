// The CGA card as mode 04h uses it: 16 KiB of interleaved display memory at B800h, the 6845 CRTC,
// the mode control and colour select registers and the status register.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/scheduler.h"
#include "platform/video_card.h"

namespace sixtyfour {

// The picture is drawn in 320 x 200 four-colour graphics only (mode control: graphics on, high
// resolution off); text and 640-pixel modes are not modelled and show nothing, as does the card
// with video disabled. The CRTC's registers 00h..11h are stored and read back through 3D5h; only
// vertical displayed (06h) and the start address (0Ch/0Dh) shape the picture. The mode control and
// colour select registers are write-only, as on the card.
class Cga final : public VideoCard {
 public:
  static constexpr std::uint16_t kCrtcIndexPort = 0x3D4;
  static constexpr std::uint16_t kCrtcDataPort = 0x3D5;
  static constexpr std::uint16_t kModeControlPort = 0x3D8;
  static constexpr std::uint16_t kColorSelectPort = 0x3D9;
  static constexpr std::uint16_t kStatusPort = 0x3DA;

  // The 16 KiB answer from B8000h and again from BC000h.
  static constexpr std::uint32_t kWindowBegin = 0xB8000;
  static constexpr std::uint32_t kMemoryBytes = 0x4000;
  // Odd rows live in the second half of the memory.
  static constexpr std::uint32_t kOddBank = 0x2000;
  static constexpr std::uint32_t kRowBytes = 80;

  // Mode control register (3D8h) bits.
  static constexpr std::uint8_t kGraphics = 0x02;
  static constexpr std::uint8_t kVideoEnable = 0x08;
  static constexpr std::uint8_t kHighResolutionGraphics = 0x10;
  // Colour select register (3D9h) fields.
  static constexpr std::uint8_t kBackgroundMask = 0x0F;
  static constexpr std::uint8_t kIntensePalette = 0x10;
  static constexpr std::uint8_t kPalette1 = 0x20;
  // Status register bits.
  static constexpr std::uint8_t kDisplayOff = 0x01;
  static constexpr std::uint8_t kVerticalRetrace = 0x08;

  // The vertical sync pulse of mode 04h, in lines of the frame.
  static constexpr std::uint64_t kRetraceFirstLine = 224;
  static constexpr std::uint64_t kRetraceLastLine = 239;

  // The card powers up in a text mode, which this model does not draw: it shows nothing.
  explicit Cga(const Scheduler& clock) : clock_(clock) {}

  Adapter Kind() const override { return Adapter::kCga; }
  void AttachPorts(PortBus& bus) override;
  // Offers mode 04h only.
  bool SetMode(std::uint8_t mode, bool keep_memory) override;
  void Scan(Frame& frame) const override;
  // Plane 0 is the 16 KiB bank; an empty span for any other number.
  std::span<const std::uint8_t> Plane(int plane) const override;

  // B8000h..BFFFFh is display memory; A0000h..B7FFFh reads FFh and ignores writes.
  std::uint8_t Read(std::uint32_t physical) override;
  void Write(std::uint32_t physical, std::uint8_t value) override;
  void ReadBlock(std::uint32_t physical, std::span<std::uint8_t> bytes) override;
  void WriteBlock(std::uint32_t physical, std::span<const std::uint8_t> bytes) override;
  PlainBytes Plain() override;
  Nanoseconds NextChange(std::uint16_t port, std::uint8_t mask, Nanoseconds now) const override;
  std::uint8_t In(std::uint16_t port) override;
  void Out(std::uint16_t port, std::uint8_t value) override;

 private:
  // 6845 CRT controller, index at 3D4h, data at 3D5h.
  struct Crtc {
    std::uint8_t index = 0;
    std::uint8_t horizontal_total = 0;          // Horizontal Total (R0)
    std::uint8_t horizontal_displayed = 0;      // Horizontal Displayed (R1)
    std::uint8_t horizontal_sync_position = 0;  // Horizontal Sync Position (R2)
    std::uint8_t sync_width = 0;                // Sync Width (R3)
    std::uint8_t vertical_total = 0;            // Vertical Total (R4)
    std::uint8_t vertical_total_adjust = 0;     // Vertical Total Adjust (R5)
    std::uint8_t vertical_displayed = 0;        // Vertical Displayed (R6): character rows of 2 scan lines
    std::uint8_t vertical_sync_position = 0;    // Vertical Sync Position (R7)
    std::uint8_t interlace_mode = 0;            // Interlace Mode (R8)
    std::uint8_t max_scan_line = 0;             // Maximum Scan Line Address (R9)
    std::uint8_t cursor_start = 0;              // Cursor Start (R10)
    std::uint8_t cursor_end = 0;                // Cursor End (R11)
    std::uint8_t start_address_high = 0;        // Start Address High (R12), in words
    std::uint8_t start_address_low = 0;         // Start Address Low (R13)
    std::uint8_t cursor_high = 0;               // Cursor Address High (R14)
    std::uint8_t cursor_low = 0;                // Cursor Address Low (R15)
    std::uint8_t light_pen_high = 0;            // Light Pen High (R16)
    std::uint8_t light_pen_low = 0;             // Light Pen Low (R17)

    std::uint8_t* Addressed();
  };

  const Scheduler& clock_;
  std::array<std::uint8_t, kMemoryBytes> memory_{};
  Crtc crtc_;
  std::uint8_t mode_control_ = 0;  // Mode Control Register (3D8h)
  std::uint8_t color_select_ = 0;  // Color Select Register (3D9h)
};

}  // namespace sixtyfour
