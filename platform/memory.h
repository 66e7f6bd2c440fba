// The 1 MiB real-mode address space: RAM, with the display adapter's memory mapped in at A0000h..BFFFFh.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/far_ptr.h"
#include "platform/zeroed_bytes.h"

namespace sixtyfour {

// Whether host bytes [a, a + a_bytes) and [b, b + b_bytes) share a byte (of any two arrays).
inline bool PlainBytesOverlap(const std::uint8_t* a, std::size_t a_bytes, const std::uint8_t* b, std::size_t b_bytes) {
  const auto x = reinterpret_cast<std::uintptr_t>(a), y = reinterpret_cast<std::uintptr_t>(b);
  return x < y + b_bytes && y < x + a_bytes;
}

class Memory;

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
  // Where reading and writing the window does nothing but read and store bytes of the card's own:
  // from `begin` on, `bytes` bytes at `base`, repeated up to `end`. Empty (no bytes) while its
  // accesses do more (several planes written at once, a register the card does not model). A card
  // whose answer depends on its registers calls PlainBytesChanged(Plain()) whenever a register write changes it.
  struct PlainBytes {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
    std::uint8_t* base = nullptr;
    std::uint32_t bytes = 0;  // a power of two
  };
  virtual PlainBytes Plain() { return {}; }
  // `bytes` bytes from `src` to `dst`, both ranges inside the window, with the effect of reading
  // each byte and then writing it, in order upwards; false (nothing done) where the card leaves
  // that to single accesses. The caller has ruled out a destination that overlaps the source ahead.
  virtual bool MoveBlock(std::uint32_t /*dst*/, std::uint32_t /*src*/, std::uint32_t /*bytes*/) { return false; }

 protected:
  // Tells the memory the window is mapped into (if any) that Plain() now answers `now`.
  void PlainBytesChanged(const PlainBytes& now);

 private:
  friend class Memory;
  Memory* mapped_into_ = nullptr;
};

// Records which bytes of one physical range were written, so a host can tell a service's result
// from a stray write into its memory, and how many byte stores reached the range.
class WriteWatch {
 public:
  WriteWatch(std::uint32_t begin, std::uint32_t end) : begin_(begin), written_(end - begin) {}
  bool Covers(std::uint32_t physical) const { return physical - begin_ < written_.size(); }
  void Mark(std::uint32_t physical) {
    const std::uint32_t at = physical - begin_;
    written_[at] = 1;
    lowest_ = std::min(lowest_, at);
    highest_ = std::max(highest_, at + 1);
    ++stores_;
  }
  // Marks the part of [first, last) that the watch covers.
  void MarkRange(std::uint32_t first, std::uint32_t last) {
    if (first >= end() || last <= begin_ || first >= last) return;
    const std::uint32_t from = std::max(first, begin_) - begin_;
    const std::uint32_t to = std::min(last, end()) - begin_;
    std::fill(written_.begin() + from, written_.begin() + to, 1);
    lowest_ = std::min(lowest_, from);
    highest_ = std::max(highest_, to);
    stores_ += to - from;
  }
  bool Written(std::uint32_t physical) const { return Covers(physical) && written_[physical - begin_]; }
  void Clear() {
    if (lowest_ < highest_) std::fill(written_.begin() + lowest_, written_.begin() + highest_, 0);
    lowest_ = kNone;
    highest_ = 0;
    stores_ = 0;
  }
  std::uint32_t begin() const { return begin_; }
  std::uint32_t end() const { return begin_ + static_cast<std::uint32_t>(written_.size()); }
  // The range from the lowest to past the highest byte written; empty (begin = end) when none was.
  std::uint32_t WrittenBegin() const { return lowest_ < highest_ ? begin_ + lowest_ : begin_; }
  std::uint32_t WrittenEnd() const { return lowest_ < highest_ ? begin_ + highest_ : begin_; }
  // Byte stores since the watch began or was cleared, a byte stored twice counted twice (a store
  // into display memory once, however many planes it reaches).
  std::uint64_t Stores() const { return stores_; }

 private:
  static constexpr std::uint32_t kNone = ~std::uint32_t{0};

  std::uint32_t begin_;
  std::vector<std::uint8_t> written_;
  std::uint32_t lowest_ = kNone;  // offsets from begin_
  std::uint32_t highest_ = 0;
  std::uint64_t stores_ = 0;
};

class Memory {
 public:
  static constexpr std::uint32_t kVideoBegin = 0xA0000;
  static constexpr std::uint32_t kVideoEnd = 0xC0000;

  std::uint8_t Read8(std::uint32_t physical) {
    physical &= kAddressSpace - 1;
    if (physical - kVideoBegin < kVideoEnd - kVideoBegin) {
      if (std::uint8_t* plain = WindowByte(physical)) return *plain;
      return window_ ? window_->Read(physical) : 0xFF;
    }
    return ram_[physical];
  }
  void Write8(std::uint32_t physical, std::uint8_t value) {
    physical &= kAddressSpace - 1;
    if (watch_ && watch_->Covers(physical)) watch_->Mark(physical);
    if (physical - kVideoBegin < kVideoEnd - kVideoBegin) {
      if (std::uint8_t* plain = WindowByte(physical)) {
        *plain = value;
      } else if (window_) {
        window_->Write(physical, value);
      }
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
  // A forward move from `src` to `dst` (no overlap ahead) inside the video window that its card
  // makes in one go, the write watch taking the destination as written; false (nothing done) for
  // any other move.
  bool MoveInWindow(std::uint32_t dst, std::uint32_t src, std::uint32_t bytes) {
    const auto inside = [](std::uint32_t at, std::uint32_t n) { return at >= kVideoBegin && at < kVideoEnd && n <= kVideoEnd - at; };
    if (!window_ || !inside(dst, bytes) || !inside(src, bytes) || !window_->MoveBlock(dst, src, bytes)) return false;
    if (watch_) watch_->MarkRange(dst, dst + bytes);
    return true;
  }

  void MapVideo(MemoryWindow* window) {
    if (window_) window_->mapped_into_ = nullptr;
    window_ = window;
    if (window_) window_->mapped_into_ = this;
    WindowPlainBytesAre(window_ ? window_->Plain() : MemoryWindow::PlainBytes{});
  }
  // The mapped window's plain bytes as it now gives them (MemoryWindow::PlainBytesChanged).
  void WindowPlainBytesAre(const MemoryWindow::PlainBytes& now) {
    window_plain_ = now;
    ++plain_generation_;
  }
  // Changes whenever the plain bytes may have (the window's, or a watch set or ended): plain bytes
  // looked up before are still good while it stays the same.
  std::uint64_t PlainGeneration() const { return plain_generation_; }
  // At most one watch at a time; nullptr ends it. The watch must outlive its use. Only its range
  // loses plain bytes: a segment's plain bytes end where the watch begins (PlainBytesOf), so that
  // every write into the range is seen and writes elsewhere keep their plain bytes.
  void SetWatch(WriteWatch* watch) {
    watch_ = watch;
    ++plain_generation_;
  }
  // Whether the watch covers any of the `bytes` bytes from `physical` on: a run that may write
  // only some of them then goes access by access.
  bool WatchTouches(std::uint32_t physical, std::uint32_t bytes) const {
    return watch_ && physical < watch_->end() && watch_->begin() < physical + bytes;
  }

  // Host bytes holding the `bytes` bytes from `physical` on, for a move that reads or writes them in
  // one go: RAM, or display memory that its card keeps as plain bytes. nullptr where single
  // accesses would do more (planes, latches), or the range leaves one kind of memory or wraps at
  // 1 MiB.
  const std::uint8_t* PlainRead(std::uint32_t physical, std::uint32_t bytes) { return PlainAt(physical, bytes); }
  // The same for writing: the write watch takes the whole range as written. With `apart_from`
  // (the source of a move) also nullptr, nothing taken as written, where the bytes overlap the
  // `bytes` bytes there.
  std::uint8_t* PlainWrite(std::uint32_t physical, std::uint32_t bytes, const std::uint8_t* apart_from = nullptr) {
    std::uint8_t* at = PlainAt(physical, bytes);
    if (!at || (apart_from && PlainBytesOverlap(at, bytes, apart_from, bytes))) return nullptr;
    if (watch_) watch_->MarkRange(physical, physical + bytes);
    return at;
  }

  // A segment's offsets 0 .. limit - 1 as plain host bytes from `base` on (limit 0: none of them),
  // ending where the write watch's range begins.
  struct SegmentBytes {
    std::uint8_t* base = nullptr;
    std::uint32_t limit = 0;
  };
  SegmentBytes PlainBytesOf(std::uint16_t segment) {
    const std::uint32_t begin = std::uint32_t{segment} << 4;
    SegmentBytes run = PlainRun(begin, 0x10000);
    if (WatchTouches(begin, run.limit)) run.limit = watch_->begin() > begin ? watch_->begin() - begin : 0;
    return run;
  }

  // RAM itself, for the platform's own devices (DOS file reads, the BIOS data area).
  // Addresses in the video range are not RAM; callers go through Read8/Write8 for those.
  std::uint8_t* Ram() { return ram_.data(); }

 private:
  std::uint8_t* PlainAt(std::uint32_t physical, std::uint32_t bytes) {
    const SegmentBytes run = PlainRun(physical, bytes);
    return run.limit >= bytes ? run.base : nullptr;
  }
  // The plain bytes from `physical` on, at most `wanted` of them: up to the end of RAM below the
  // video window, of the window's plain bytes (or its mirror of them), or of the address space.
  SegmentBytes PlainRun(std::uint32_t physical, std::uint32_t wanted) {
    if (physical >= kAddressSpace) return {};
    wanted = std::min(wanted, kAddressSpace - physical);
    if (physical < kVideoBegin) return {ram_.data() + physical, std::min(wanted, kVideoBegin - physical)};
    if (physical >= kVideoEnd) return {ram_.data() + physical, wanted};
    const MemoryWindow::PlainBytes& window = window_plain_;
    if (physical < window.begin || physical >= window.end) return {};
    const std::uint32_t at = (physical - window.begin) & (window.bytes - 1);
    return {window.base + at, std::min({wanted, window.bytes - at, window.end - physical})};
  }

  // The window's plain byte at `physical` (inside the video range), or nullptr where an access
  // does more there: a byte the card keeps as it is written needs no call into the card.
  std::uint8_t* WindowByte(std::uint32_t physical) {
    const MemoryWindow::PlainBytes& window = window_plain_;
    if (physical - window.begin >= window.end - window.begin) return nullptr;
    return window.base + ((physical - window.begin) & (window.bytes - 1));
  }

  ZeroedBytes<kAddressSpace> ram_;
  MemoryWindow* window_ = nullptr;
  MemoryWindow::PlainBytes window_plain_{};
  std::uint64_t plain_generation_ = 0;
  WriteWatch* watch_ = nullptr;
};

inline void MemoryWindow::PlainBytesChanged(const PlainBytes& now) {
  if (mapped_into_) mapped_into_->WindowPlainBytesAre(now);
}

}  // namespace sixtyfour
