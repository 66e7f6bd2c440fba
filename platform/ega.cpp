// The EGA card as mode 0Dh uses it: planes, register blocks, input status 1 and the picture it sends.
#include "platform/ega.h"

#include <array>

#include <algorithm>
#include <cstring>
#include <utility>

#include <fmt/format.h>

#include "platform/machine_fault.h"
#include "platform/raster.h"

namespace sixtyfour {

namespace {

// The field an index names, or nullptr when the block has no register there.
template <typename Block, std::size_t N>
std::uint8_t* FieldAt(Block& block, std::uint8_t index, std::uint8_t Block::* const (&fields)[N]) {
  // A register's position in the array is its index on the card, so the order of each table below
  // matters. The whole index byte is compared, without masking: an index past the table's end
  // selects nothing.
  return index < N ? &(block.*fields[index]) : nullptr;
}

std::uint8_t ReadField(const std::uint8_t* field) { return field ? *field : 0xFF; }

// A write to an index without a register is dropped. Otherwise all eight bits are stored as given,
// so code that uses a register must mask out the bits it needs.
void WriteField(std::uint8_t* field, std::uint8_t value) {
  if (field) *field = value;
}

// Attribute Mode Control Register (index 10h), bit 0: graphics rather than text.
constexpr std::uint8_t kGraphicsMode = 0x01;

// A palette value as the 200-line monitor takes it: bit 0 blue, 1 green, 2 red, 4 intensity.
constexpr std::uint8_t PaletteToRgbi(std::uint8_t value) {
  // Bits 3 and 5 are ignored. For example 14h gives 04h from the low bits and 08h from bit 4,
  // together 0Ch.
  return static_cast<std::uint8_t>((value & 0x07) | ((value >> 4) & 0x01) << 3);
}

}  // namespace

std::uint8_t* Ega::Sequencer::Addressed() {
  static constexpr std::uint8_t Sequencer::* const kFields[] = {
      &Sequencer::reset, &Sequencer::clocking_mode, &Sequencer::map_mask,
      &Sequencer::character_map_select, &Sequencer::memory_mode};
  return FieldAt(*this, index, kFields);
}

std::uint8_t* Ega::GraphicsController::Addressed() {
  static constexpr std::uint8_t GraphicsController::* const kFields[] = {
      &GraphicsController::set_reset,       &GraphicsController::enable_set_reset,
      &GraphicsController::color_compare,   &GraphicsController::data_rotate,
      &GraphicsController::read_map_select, &GraphicsController::mode,
      &GraphicsController::miscellaneous,   &GraphicsController::color_dont_care,
      &GraphicsController::bit_mask};
  return FieldAt(*this, index, kFields);
}

std::uint8_t* Ega::AttributeController::Addressed() {
  // The low five bits select the register; the palette address source shares the same byte and
  // must not disturb the choice. Address 31h becomes 11h, which is entry 1 after the sixteen
  // palette registers: overscan.
  const std::uint8_t i = address & 0x1F;
  if (i < palette.size()) return &palette[i];
  static constexpr std::uint8_t AttributeController::* const kFields[] = {
      &AttributeController::mode_control, &AttributeController::overscan,
      &AttributeController::color_plane_enable, &AttributeController::horizontal_pel_panning};
  return FieldAt(*this, static_cast<std::uint8_t>(i - palette.size()), kFields);
}

std::uint8_t* Ega::Crtc::Addressed() {
  static constexpr std::uint8_t Crtc::* const kFields[] = {
      &Crtc::horizontal_total,       &Crtc::horizontal_display_end, &Crtc::start_horizontal_blank,
      &Crtc::end_horizontal_blank,   &Crtc::start_horizontal_retrace, &Crtc::end_horizontal_retrace,
      &Crtc::vertical_total,         &Crtc::overflow,               &Crtc::preset_row_scan,
      &Crtc::max_scan_line,          &Crtc::cursor_start,           &Crtc::cursor_end,
      &Crtc::start_address_high,     &Crtc::start_address_low,      &Crtc::cursor_location_high,
      &Crtc::cursor_location_low,    &Crtc::vertical_retrace_start, &Crtc::vertical_retrace_end,
      &Crtc::vertical_display_end,   &Crtc::offset,                 &Crtc::underline_location,
      &Crtc::start_vertical_blank,   &Crtc::end_vertical_blank,     &Crtc::mode_control,
      &Crtc::line_compare};
  return FieldAt(*this, index, kFields);
}

// In and WriteRegister switch on these same port constants, so a port added to either also has to
// be attached here.
void Ega::AttachPorts(PortBus& bus) {
  for (std::uint16_t port : {kAttributePort, kAttributeReadPort, kSequencerIndexPort, kSequencerDataPort,
                             kGraphicsIndexPort, kGraphicsDataPort, kCrtcIndexPort, kCrtcDataPort,
                             kInputStatus1Port}) {
    bus.Attach(port, this);
  }
}

// Any mode but 0Dh is refused before registers or planes are touched. Whole register blocks are
// assigned, so fields not named here, such as the index registers, return to their defaults too.
bool Ega::SetMode(std::uint8_t mode, bool keep_memory) {
  if (mode != 0x0D) return false;
  if (!keep_memory) {
    for (auto& plane : planes_) plane.fill(0);
  }
  sequencer_ = Sequencer{.reset = 0x03,
                         .clocking_mode = 0x0B,
                         .map_mask = 0x0F,
                         .character_map_select = 0x00,
                         .memory_mode = 0x06};
  graphics_ = GraphicsController{.miscellaneous = 0x05, .color_dont_care = 0x0F, .bit_mask = 0xFF};
  // Colours 8 to 15 use palette values 10h to 17h because intensity is bit 4 of a palette value:
  // entry 9 holds 11h, which PaletteToRgbi turns into 9.
  attribute_ = AttributeController{
      .address = kPaletteAddressSource,
      .palette = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17},
      .mode_control = kGraphicsMode,
      .color_plane_enable = 0x0F};
  // 262 lines a frame (vertical total 104h), rows 0..199 shown, retrace from line 225 to 227,
  // 40 bytes (14h words) a row, byte addressing.
  crtc_ = Crtc{.horizontal_total = 0x37,
               .horizontal_display_end = 0x27,
               .start_horizontal_blank = 0x2D,
               .end_horizontal_blank = 0x37,
               .start_horizontal_retrace = 0x30,
               .end_horizontal_retrace = 0x14,
               .vertical_total = 0x04,
               .overflow = 0x11,
               .vertical_retrace_start = 0xE1,
               .vertical_retrace_end = 0x24,
               .vertical_display_end = 0xC7,
               .offset = 0x14,
               .start_vertical_blank = 0xE0,
               .end_vertical_blank = 0xF0,
               .mode_control = 0xE3,
               .line_compare = 0xFF};
  // This has to follow the register setup, since Plain reads it. The map mask of 0Fh writes four
  // planes while a read sees one, so the result after a mode set is an empty range.
  PlainBytesChanged(Plain());
  return true;
}

std::span<const std::uint8_t> Ega::Plane(int plane) const {
  // An unknown plane number gives an empty span; the test comes before the cast, which would turn
  // a negative number into a huge index.
  if (plane < 0 || plane >= kPlanes) return {};
  return planes_[static_cast<std::size_t>(plane)];
}

// To be called only once a write is known to be unsupported: the Data Rotate Register is named by
// elimination, without a test of its own.
void Ega::WriteNotModelled() const {
  // The first register, in this order, that asks for more.
  const auto [name, value] =
      (graphics_.mode & kWriteModeBits)        ? std::pair("Mode Register (3CEh index 05h, write mode)", graphics_.mode)
      : graphics_.bit_mask != 0xFF             ? std::pair("Bit Mask Register (3CEh index 08h)", graphics_.bit_mask)
      : (graphics_.enable_set_reset & 0x0F)    ? std::pair("Enable Set/Reset Register (3CEh index 01h)", graphics_.enable_set_reset)
                                               : std::pair("Data Rotate Register (3CEh index 03h)", graphics_.data_rotate);
  throw MachineFault(fmt::format("EGA write while the {} holds {:02X}h, which this card does not model", name, value));
}

void Ega::ReadNotModelled() const {
  throw MachineFault(fmt::format(
      "EGA read while the Mode Register (3CEh index 05h, read mode 1) holds {:02X}h, which this card does not model",
      graphics_.mode));
}

// The part of the window that can be accessed directly as ordinary memory, bypassing Read and
// Write. That holds only when a byte written is the byte read back, so exactly one plane must be
// writable and it must be the one selected for reading. Read map 2 with map mask 04h gives plane
// 2; with map mask 0Ch a write would also have to reach plane 3, so the range is empty.
MemoryWindow::PlainBytes Ega::Plain() {
  const std::uint8_t read = graphics_.read_map_select & 0x03;
  if (!WritesModelled() || !ReadsModelled() || (sequencer_.map_mask & 0x0F) != 1u << read) return {};
  return PlainBytes{.begin = kWindowBegin, .end = kWindowBegin + kPlaneBytes, .base = planes_[read].data(), .bytes = kPlaneBytes};
}

std::uint8_t Ega::Read(std::uint32_t physical) {
  // The subtraction is unsigned: an address below the window wraps to a large offset, and the
  // single comparison that follows rejects both sides.
  const std::uint32_t offset = physical - kWindowBegin;
  if (offset >= kPlaneBytes) return 0xFF;
  // Checked after the range test, so a read outside the planes gives FFh whatever the registers
  // hold.
  CheckReadModelled();
  return planes_[graphics_.read_map_select & 0x03][offset];
}

void Ega::Write(std::uint32_t physical, std::uint8_t value) {
  const std::uint32_t offset = physical - kWindowBegin;
  if (offset >= kPlaneBytes) return;
  CheckWriteModelled();
  for (std::size_t p = 0; p < kPlanes; ++p) {
    // Each plane whose mask bit is set receives the same byte.
    if (sequencer_.map_mask & (1u << p)) planes_[p][offset] = value;
  }
}

void Ega::ReadBlock(std::uint32_t physical, std::span<std::uint8_t> bytes) {
  const std::uint32_t offset = physical - kWindowBegin;
  if (offset >= kPlaneBytes) return MemoryWindow::ReadBlock(physical, bytes);
  CheckReadModelled();
  // Only the part inside the planes is copied here and the base class handles the rest. A block of
  // 16 bytes that starts 4 bytes before the end is split into 4 and 12.
  const std::size_t inside = std::min<std::size_t>(bytes.size(), kPlaneBytes - offset);
  std::memcpy(bytes.data(), planes_[graphics_.read_map_select & 0x03].data() + offset, inside);
  MemoryWindow::ReadBlock(physical + static_cast<std::uint32_t>(inside), bytes.subspan(inside));
}

void Ega::WriteBlock(std::uint32_t physical, std::span<const std::uint8_t> bytes) {
  const std::uint32_t offset = physical - kWindowBegin;
  if (offset >= kPlaneBytes) return;  // outside the plane window writes reach nothing
  // One check covers the whole block, as no register changes during the copy.
  CheckWriteModelled();
  const std::size_t inside = std::min<std::size_t>(bytes.size(), kPlaneBytes - offset);
  for (std::size_t p = 0; p < kPlanes; ++p) {
    if (sequencer_.map_mask & (1u << p)) std::memcpy(planes_[p].data() + offset, bytes.data(), inside);
  }
}

// Copies within the window as a run of reads and writes would: bytes come from the plane selected
// for reading and go to each plane in the map mask. False means that a range leaves the planes and
// nothing was moved, so the caller has to do the copy another way.
bool Ega::MoveBlock(std::uint32_t dst, std::uint32_t src, std::uint32_t bytes) {
  const std::uint32_t to = dst - kWindowBegin, from = src - kWindowBegin;
  // The lengths are compared with the space left rather than added to the offsets, because such a
  // sum could overflow 32 bits.
  if (to >= kPlaneBytes || from >= kPlaneBytes || bytes > kPlaneBytes - to || bytes > kPlaneBytes - from) return false;
  if (bytes == 0) return true;
  CheckReadModelled();
  CheckWriteModelled();
  const std::size_t read = graphics_.read_map_select & 0x03;
  // The other planes first: the read plane, written last, still holds every byte they copy.
  for (std::size_t p = 0; p < kPlanes; ++p) {
    // Source and destination are different planes here, so they cannot overlap and memcpy is
    // enough.
    if (p != read && (sequencer_.map_mask & (1u << p))) std::memcpy(planes_[p].data() + to, planes_[read].data() + from, bytes);
  }
  // Upwards onto its own bytes with no overlap ahead: memmove gives what byte by byte gives.
  if (sequencer_.map_mask & (1u << read)) std::memmove(planes_[read].data() + to, planes_[read].data() + from, bytes);
  return true;
}

Nanoseconds Ega::NextChange(std::uint16_t port, std::uint8_t mask, Nanoseconds now) const {
  // For other ports the answer is the present moment, which promises no period without change.
  if (port != kInputStatus1Port) return now;
  return NextStatusChange(now, mask, kRetraceFirstLine, kRetraceLastLine);
}

std::uint8_t Ega::InputStatus1() {
  // Reading the status has a side effect: the next write to the attribute port is taken as an
  // address. Programs rely on this to bring the port into a known state.
  attribute_.expect_data = false;
  // The position is sampled once so that both status bits describe the same instant. The retrace
  // bit follows fixed line numbers, not the values programmed into the CRTC.
  const RasterPosition raster = RasterAt(clock_.Now());
  std::uint8_t status = 0;
  if (raster.DisplayOff()) status |= kDisplayOff;
  if (raster.line >= kRetraceFirstLine && raster.line <= kRetraceLastLine) status |= kVerticalRetrace;
  return status;
}

std::uint8_t Ega::In(std::uint16_t port) {
  switch (port) {
    // Reading the address leaves the address/data toggle alone; only the status read resets it.
    case kAttributePort: return attribute_.address;
    case kAttributeReadPort: return ReadField(attribute_.Addressed());
    case kSequencerIndexPort: return sequencer_.index;
    case kSequencerDataPort: return ReadField(sequencer_.Addressed());
    case kGraphicsIndexPort: return graphics_.index;
    case kGraphicsDataPort: return ReadField(graphics_.Addressed());
    case kCrtcIndexPort: return crtc_.index;
    case kCrtcDataPort: return ReadField(crtc_.Addressed());
    case kInputStatus1Port: return InputStatus1();
    default: return 0xFF;
  }
}

// Inlined into Out and OutRun: a plane select is a run of four of these.
[[gnu::always_inline]] inline bool Ega::WriteRegister(std::uint16_t port, std::uint8_t value) {
  switch (port) {
    case kAttributePort:
      // Address and data share one port and alternate. After a status read, writing 31h and then
      // 05h selects overscan and sets it to 5.
      if (attribute_.expect_data) {
        WriteField(attribute_.Addressed(), value);
      } else {
        attribute_.address = value & 0x3F;
      }
      // The toggle flips even when the address names no register, otherwise the following pairs
      // would be read the wrong way round.
      attribute_.expect_data = !attribute_.expect_data;
      return false;
    case kSequencerIndexPort: sequencer_.index = value; return false;
    case kSequencerDataPort: WriteField(sequencer_.Addressed(), value); return true;
    case kGraphicsIndexPort: graphics_.index = value; return false;
    case kGraphicsDataPort: WriteField(graphics_.Addressed(), value); return true;
    case kCrtcIndexPort: crtc_.index = value; return false;
    case kCrtcDataPort: WriteField(crtc_.Addressed(), value); return false;
    default: return false;  // 3C1h and 3DAh (feature control) take no writes here
  }
}

void Ega::Out(std::uint16_t port, std::uint8_t value) {
  // The port is matched as given, while OutRun first reduces its ports to the decoded range.
  if (WriteRegister(port, value)) PlainBytesChanged(Plain());
}

void Ega::OutRun(std::span<const PortWrite> writes) {
  bool changed = false;
  // The compound assignment does not short-circuit, so every write is carried out even after one
  // has reported a change. The direct range is then worked out once from the final registers
  // instead of after each write.
  for (const PortWrite& write : writes) changed |= WriteRegister(write.port % kDecodedPorts, write.value);
  if (changed) PlainBytesChanged(Plain());
}

// Draws the whole picture from the registers and planes as they stand at the call. Clearing the
// frame first leaves it blank on the early return and below the last displayed row.
void Ega::Scan(Frame& frame) const {
  frame.index.fill(Frame::kNothing);
  frame.rgbi.fill(0);
  // Text modes are not drawn; with the palette address source clear the attribute controller
  // belongs to the CPU and the display shows nothing.
  if (!(attribute_.mode_control & kGraphicsMode) || !(attribute_.address & kPaletteAddressSource)) return;

  const unsigned start = crtc_.start_address_high << 8 | crtc_.start_address_low;
  // The offset register counts words: 14h gives 40 bytes from one row to the next. A larger value
  // makes rows in memory wider than the picture.
  const unsigned row_bytes = 2u * crtc_.offset;
  // Bit 1 of the overflow register is bit 8 of the last row's number. The mode's own values, C7h
  // and 11h, leave it clear and give row 199, hence 200 rows.
  const int last_row = crtc_.vertical_display_end | (crtc_.overflow & 0x02) << 7;
  const int rows = std::min(Frame::kHeight, last_row + 1);
  const unsigned plane_enable = attribute_.color_plane_enable & 0x0F;

  // The palette is converted once for the frame, so the pixel loop needs only a lookup.
  std::array<std::uint8_t, 16> rgbi{};
  for (unsigned index = 0; index < rgbi.size(); ++index) rgbi[index] = PaletteToRgbi(attribute_.palette[index]);
  // A byte address at a time: its four plane bytes give eight pixels, the leftmost in bit 7.
  for (int y = 0; y < rows; ++y) {
    const unsigned row = start + static_cast<unsigned>(y) * row_bytes;
    std::size_t pixel = static_cast<std::size_t>(y * Frame::kWidth);
    for (unsigned byte = 0; byte < Frame::kWidth / 8; ++byte) {
      // Masked for each byte, not for each row, so a row that runs past FFFFh continues at address
      // 0.
      const std::size_t address = (row + byte) & 0xFFFF;
      const unsigned p0 = planes_[0][address], p1 = planes_[1][address], p2 = planes_[2][address],
                     p3 = planes_[3][address];
      for (int bit = 7; bit >= 0; --bit, ++pixel) {
        // Plane n supplies bit n of the colour index, and disabled planes count as 0 before the
        // palette is consulted. Bits set in planes 0 and 2 make 5; with a plane enable of 0Bh that
        // becomes 1.
        const unsigned index =
            (((p0 >> bit) & 1u) | ((p1 >> bit) & 1u) << 1 | ((p2 >> bit) & 1u) << 2 | ((p3 >> bit) & 1u) << 3) &
            plane_enable;
        frame.index[pixel] = static_cast<std::uint8_t>(index);
        frame.rgbi[pixel] = rgbi[index];
      }
    }
  }
}

}  // namespace sixtyfour
