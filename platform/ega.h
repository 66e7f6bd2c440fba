// The EGA card as mode 0Dh uses it: four 64 KiB bit planes behind the A000h window, the sequencer,
// graphics controller, attribute controller and CRTC register blocks, and input status 1.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/scheduler.h"
#include "platform/video_card.h"

namespace sixtyfour {

// Writes go through write mode 0 with every bit of the bit mask enabled, set/reset off and no
// rotation or logic function, which is all the driver ever programs: a CPU write replaces the byte
// in every plane the map mask enables, and a read (read mode 0) returns the byte of the read map
// plane; no latches are kept. A write while the mode, bit mask, enable set/reset or data rotate
// register asks for more, or a read in read mode 1, is a MachineFault naming the register, so
// that a driver which programmed them could not draw wrongly without a word. The other sequencer
// and graphics controller registers are stored and read back, and change nothing else.
// The picture follows the start address, offset, vertical display end, colour plane enable and
// palette registers; panning, line compare and the timing registers are stored only, and the
// status port keeps mode 0Dh's raster whatever they hold. Every register block reads back through
// its data port (3C0h reads the attribute address); out-of-range indexes ignore writes and read FFh.
class Ega final : public VideoCard {
 public:
  static constexpr std::uint16_t kAttributePort = 0x3C0;
  static constexpr std::uint16_t kAttributeReadPort = 0x3C1;
  static constexpr std::uint16_t kSequencerIndexPort = 0x3C4;
  static constexpr std::uint16_t kSequencerDataPort = 0x3C5;
  static constexpr std::uint16_t kGraphicsIndexPort = 0x3CE;
  static constexpr std::uint16_t kGraphicsDataPort = 0x3CF;
  static constexpr std::uint16_t kCrtcIndexPort = 0x3D4;
  static constexpr std::uint16_t kCrtcDataPort = 0x3D5;
  static constexpr std::uint16_t kInputStatus1Port = 0x3DA;

  static constexpr std::uint32_t kWindowBegin = 0xA0000;
  static constexpr std::uint32_t kPlaneBytes = 0x10000;
  static constexpr int kPlanes = 4;

  // Input status 1 bits.
  static constexpr std::uint8_t kDisplayOff = 0x01;
  static constexpr std::uint8_t kVerticalRetrace = 0x08;
  // Bit 5 of the value written to 3C0h as an address: the palette goes back to the display.
  static constexpr std::uint8_t kPaletteAddressSource = 0x20;

  // Mode 0Dh's vertical retrace, in lines of the frame.
  static constexpr std::uint64_t kRetraceFirstLine = 225;
  static constexpr std::uint64_t kRetraceLastLine = 227;

  // The card powers up in a text mode, which this model does not draw: it shows nothing.
  explicit Ega(const Scheduler& clock) : clock_(clock) {}

  Adapter Kind() const override { return Adapter::kEga; }
  void AttachPorts(PortBus& bus) override;
  // Offers mode 0Dh only.
  bool SetMode(std::uint8_t mode, bool keep_memory) override;
  void Scan(Frame& frame) const override;
  // Planes 0..3; an empty span for any other number.
  std::span<const std::uint8_t> Plane(int plane) const override;

  // A0000h..AFFFFh is the plane window; B0000h..BFFFFh reads FFh and ignores writes.
  std::uint8_t Read(std::uint32_t physical) override;
  void Write(std::uint32_t physical, std::uint8_t value) override;
  void ReadBlock(std::uint32_t physical, std::span<std::uint8_t> bytes) override;
  void WriteBlock(std::uint32_t physical, std::span<const std::uint8_t> bytes) override;
  // Inside the plane window: the read map plane's bytes straight into every plane the map mask enables.
  bool MoveBlock(std::uint32_t dst, std::uint32_t src, std::uint32_t bytes) override;
  // The plane window as one plane's bytes while the map mask enables only the read map plane and
  // reads and writes are as modelled (the driver's plane-at-a-time drawing); else none.
  PlainBytes Plain() override;
  Nanoseconds NextChange(std::uint16_t port, std::uint8_t mask, Nanoseconds now) const override;
  std::uint8_t In(std::uint16_t port) override;
  void Out(std::uint16_t port, std::uint8_t value) override;
  // The window's plain bytes are worked out once, after the run's last write.
  void OutRun(std::span<const PortWrite> writes) override;

 private:
  // Out without telling the memory: true where the write may change what Plain() answers.
  bool WriteRegister(std::uint16_t port, std::uint8_t value);
  // Sequencer, index at 3C4h, data at 3C5h.
  struct Sequencer {
    std::uint8_t index = 0;
    std::uint8_t reset = 0;                 // Reset Register (index 00h)
    std::uint8_t clocking_mode = 0;         // Clocking Mode Register (index 01h)
    std::uint8_t map_mask = 0;              // Map Mask Register (index 02h): planes CPU writes go to
    std::uint8_t character_map_select = 0;  // Character Map Select Register (index 03h)
    std::uint8_t memory_mode = 0;           // Memory Mode Register (index 04h)

    std::uint8_t* Addressed();
  };

  // Graphics controller, index at 3CEh, data at 3CFh.
  struct GraphicsController {
    std::uint8_t index = 0;
    std::uint8_t set_reset = 0;         // Set/Reset Register (index 00h)
    std::uint8_t enable_set_reset = 0;  // Enable Set/Reset Register (index 01h)
    std::uint8_t color_compare = 0;     // Color Compare Register (index 02h)
    std::uint8_t data_rotate = 0;       // Data Rotate Register (index 03h)
    std::uint8_t read_map_select = 0;   // Read Map Select Register (index 04h): bits 0..1, the plane CPU reads see
    std::uint8_t mode = 0;              // Mode Register (index 05h)
    std::uint8_t miscellaneous = 0;     // Miscellaneous Register (index 06h)
    std::uint8_t color_dont_care = 0;   // Color Don't Care Register (index 07h)
    std::uint8_t bit_mask = 0xFF;       // Bit Mask Register (index 08h): every bit from the CPU, as the BIOS leaves it

    std::uint8_t* Addressed();
  };

  // Attribute controller: address and data both written to 3C0h, in turn, as the flip-flop says;
  // 3C1h reads the addressed register.
  struct AttributeController {
    std::uint8_t address = 0;    // index in bits 0..4, palette address source in bit 5
    bool expect_data = false;    // the flip-flop: the next 3C0h write is data
    std::array<std::uint8_t, 16> palette{};  // Palette Registers (index 00h..0Fh)
    std::uint8_t mode_control = 0;           // Attribute Mode Control Register (index 10h): bit 0 graphics
    std::uint8_t overscan = 0;               // Overscan Color Register (index 11h)
    std::uint8_t color_plane_enable = 0;     // Color Plane Enable Register (index 12h): bits 0..3
    std::uint8_t horizontal_pel_panning = 0; // Horizontal Pel Panning Register (index 13h)

    std::uint8_t* Addressed();
  };

  // CRT controller, index at 3D4h, data at 3D5h.
  struct Crtc {
    std::uint8_t index = 0;
    std::uint8_t horizontal_total = 0;          // Horizontal Total Register (index 00h)
    std::uint8_t horizontal_display_end = 0;    // End Horizontal Display Register (index 01h)
    std::uint8_t start_horizontal_blank = 0;    // Start Horizontal Blanking Register (index 02h)
    std::uint8_t end_horizontal_blank = 0;      // End Horizontal Blanking Register (index 03h)
    std::uint8_t start_horizontal_retrace = 0;  // Start Horizontal Retrace Register (index 04h)
    std::uint8_t end_horizontal_retrace = 0;    // End Horizontal Retrace Register (index 05h)
    std::uint8_t vertical_total = 0;            // Vertical Total Register (index 06h)
    std::uint8_t overflow = 0;                  // Overflow Register (index 07h): bit 1 is bit 8 of index 12h
    std::uint8_t preset_row_scan = 0;           // Preset Row Scan Register (index 08h)
    std::uint8_t max_scan_line = 0;             // Maximum Scan Line Register (index 09h)
    std::uint8_t cursor_start = 0;              // Cursor Start Register (index 0Ah)
    std::uint8_t cursor_end = 0;                // Cursor End Register (index 0Bh)
    std::uint8_t start_address_high = 0;        // Start Address High Register (index 0Ch)
    std::uint8_t start_address_low = 0;         // Start Address Low Register (index 0Dh)
    std::uint8_t cursor_location_high = 0;      // Cursor Location High Register (index 0Eh)
    std::uint8_t cursor_location_low = 0;       // Cursor Location Low Register (index 0Fh)
    std::uint8_t vertical_retrace_start = 0;    // Vertical Retrace Start Register (index 10h)
    std::uint8_t vertical_retrace_end = 0;      // Vertical Retrace End Register (index 11h)
    std::uint8_t vertical_display_end = 0;      // Vertical Display End Register (index 12h): last row shown
    std::uint8_t offset = 0;                    // Offset Register (index 13h): words from row to row
    std::uint8_t underline_location = 0;        // Underline Location Register (index 14h)
    std::uint8_t start_vertical_blank = 0;      // Start Vertical Blanking Register (index 15h)
    std::uint8_t end_vertical_blank = 0;        // End Vertical Blanking Register (index 16h)
    std::uint8_t mode_control = 0;              // CRTC Mode Control Register (index 17h)
    std::uint8_t line_compare = 0;              // Line Compare Register (index 18h)

    std::uint8_t* Addressed();
  };

  std::uint8_t InputStatus1();
  // Whether the graphics controller asks for no more than the card models, for writes and reads.
  bool WritesModelled() const {
    return !((graphics_.mode & kWriteModeBits) | (graphics_.bit_mask ^ 0xFF) | (graphics_.enable_set_reset & 0x0F) |
             (graphics_.data_rotate & kRotateAndFunctionBits));
  }
  bool ReadsModelled() const { return !(graphics_.mode & kReadMode1); }
  // MachineFault when the graphics controller asks for what the card does not model.
  void CheckWriteModelled() const {
    if (!WritesModelled()) WriteNotModelled();
  }
  void CheckReadModelled() const {
    if (!ReadsModelled()) ReadNotModelled();
  }
  [[noreturn]] void WriteNotModelled() const;
  [[noreturn]] void ReadNotModelled() const;

  // Graphics controller Mode Register (index 05h): bits 0..1 the write mode, bit 3 read mode 1.
  static constexpr std::uint8_t kWriteModeBits = 0x03;
  static constexpr std::uint8_t kReadMode1 = 0x08;
  // Data Rotate Register (index 03h): bits 0..2 the rotate count, bits 3..4 the logic function.
  static constexpr std::uint8_t kRotateAndFunctionBits = 0x1F;

  const Scheduler& clock_;
  std::array<std::array<std::uint8_t, kPlaneBytes>, kPlanes> planes_{};
  Sequencer sequencer_;
  GraphicsController graphics_;
  AttributeController attribute_;
  Crtc crtc_;
};

}  // namespace sixtyfour
