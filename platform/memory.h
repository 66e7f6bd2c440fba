// The 1 MiB real-mode address space: RAM, with the display adapter's memory mapped in at A0000h..BFFFFh.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/far_ptr.h"

namespace sixtyfour {

// A card's display memory as the CPU sees it through its window.
class MemoryWindow {
 public:
  virtual ~MemoryWindow() = default;
  virtual std::uint8_t Read(std::uint32_t physical) = 0;
  virtual void Write(std::uint32_t physical, std::uint8_t value) = 0;
  // Consecutive bytes from `physical` on, with the effect of that many single accesses; a card
  // whose memory allows it moves them in one go. The range lies inside the window.
  virtual void ReadBlock(std::uint32_t physical, std::span<std::uint8_t> bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = Read(physical + static_cast<std::uint32_t>(i));
  }
  virtual void WriteBlock(std::uint32_t physical, std::span<const std::uint8_t> bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) Write(physical + static_cast<std::uint32_t>(i), bytes[i]);
  }
};

// Records which bytes of one physical range were written, so a host can tell a service's result
// from a stray write into its memory.
class WriteWatch {
 public:
  WriteWatch(std::uint32_t begin, std::uint32_t end) : begin_(begin), written_(end - begin) {}
  bool Covers(std::uint32_t physical) const { return physical - begin_ < written_.size(); }
  void Mark(std::uint32_t physical) {
    const std::uint32_t at = physical - begin_;
    written_[at] = 1;
    lowest_ = std::min(lowest_, at);
    highest_ = std::max(highest_, at + 1);
  }
  bool Written(std::uint32_t physical) const { return Covers(physical) && written_[physical - begin_]; }
  void Clear() {
    if (lowest_ < highest_) std::fill(written_.begin() + lowest_, written_.begin() + highest_, 0);
    lowest_ = kNone;
    highest_ = 0;
  }
  std::uint32_t begin() const { return begin_; }
  std::uint32_t end() const { return begin_ + static_cast<std::uint32_t>(written_.size()); }
  // The range from the lowest to past the highest byte written; empty (begin = end) when none was.
  std::uint32_t WrittenBegin() const { return lowest_ < highest_ ? begin_ + lowest_ : begin_; }
  std::uint32_t WrittenEnd() const { return lowest_ < highest_ ? begin_ + highest_ : begin_; }

 private:
  static constexpr std::uint32_t kNone = ~std::uint32_t{0};

  std::uint32_t begin_;
  std::vector<std::uint8_t> written_;
  std::uint32_t lowest_ = kNone;  // offsets from begin_
  std::uint32_t highest_ = 0;
};

class Memory {
 public:
  static constexpr std::uint32_t kVideoBegin = 0xA0000;
  static constexpr std::uint32_t kVideoEnd = 0xC0000;

  Memory() { ram_.fill(0); }

  std::uint8_t Read8(std::uint32_t physical) {
    physical &= kAddressSpace - 1;
    if (physical - kVideoBegin < kVideoEnd - kVideoBegin) return window_ ? window_->Read(physical) : 0xFF;
    return ram_[physical];
  }
  void Write8(std::uint32_t physical, std::uint8_t value) {
    physical &= kAddressSpace - 1;
    if (watch_ && watch_->Covers(physical)) watch_->Mark(physical);
    if (physical - kVideoBegin < kVideoEnd - kVideoBegin) {
      if (window_) window_->Write(physical, value);
      return;
    }
    ram_[physical] = value;
  }
  std::uint8_t Read8(FarPtr p) { return Read8(p.Physical()); }
  void Write8(FarPtr p, std::uint8_t value) { Write8(p.Physical(), value); }
  // Words are little-endian; the high byte's offset wraps inside the segment.
  std::uint16_t Read16(FarPtr p) { return static_cast<std::uint16_t>(Read8(p) | Read8(p + 1) << 8); }
  void Write16(FarPtr p, std::uint16_t value) {
    Write8(p, static_cast<std::uint8_t>(value));
    Write8(p + 1, static_cast<std::uint8_t>(value >> 8));
  }

  // Consecutive physical bytes (wrapping at 1 MiB), as single accesses would read or write them.
  void ReadBlock(std::uint32_t physical, std::span<std::uint8_t> bytes);
  void WriteBlock(std::uint32_t physical, std::span<const std::uint8_t> bytes);

  void MapVideo(MemoryWindow* window) { window_ = window; }
  // At most one watch at a time; nullptr ends it. The watch must outlive its use.
  void SetWatch(WriteWatch* watch) { watch_ = watch; }

  // The bytes from `physical` on when all `bytes` of them are RAM (not video, no wrap at 1 MiB), for
  // a move to read them in place; nothing otherwise.
  std::optional<std::span<const std::uint8_t>> RamRange(std::uint32_t physical, std::uint32_t bytes) const {
    if (physical >= kAddressSpace || bytes > kAddressSpace - physical) return std::nullopt;
    if (physical < kVideoEnd && physical + bytes > kVideoBegin) return std::nullopt;
    return std::span<const std::uint8_t>(ram_.data() + physical, bytes);
  }

  // Direct access to RAM for the platform's own devices (DOS file reads, the BIOS data area).
  // Addresses in the video range are not RAM; callers go through Read8/Write8 for those.
  std::uint8_t* Ram() { return ram_.data(); }

 private:
  std::array<std::uint8_t, kAddressSpace> ram_;
  MemoryWindow* window_ = nullptr;
  WriteWatch* watch_ = nullptr;
};

}  // namespace sixtyfour
