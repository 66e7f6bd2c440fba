// The memory operations of the CPU-side interface for straight code that runs as one step
// (Cpu::Straight): the same effects on memory, with the cost counted instead of spent.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>

#include "platform/block_mover.h"
#include "platform/clock.h"
#include "platform/far_ptr.h"
#include "platform/memory.h"
#include "platform/page_rows.h"
#include "platform/pic.h"
#include "platform/ports.h"

namespace sixtyfour {

class StraightAccess {
 public:
  // `interrupts_enabled`: the interrupt flag as the code finds it (and leaves it).
  StraightAccess(Memory& memory, BlockMover& mover, PortBus& ports, const Pic& pic, bool interrupts_enabled)
      : memory_(memory), mover_(mover), ports_(ports), pic_(pic), interrupts_enabled_(interrupts_enabled) {}

  std::uint8_t Read8(FarPtr p) {
    spent_ += cost::kMemoryAccess;
    return memory_.Read8(p);
  }
  std::uint16_t Read16(FarPtr p) {
    spent_ += cost::kMemoryAccess;
    return memory_.Read16(p);
  }
  void Write8(FarPtr p, std::uint8_t v) {
    spent_ += cost::kMemoryAccess;
    memory_.Write8(p, v);
  }
  void Write16(FarPtr p, std::uint16_t v) {
    spent_ += cost::kMemoryAccess;
    memory_.Write16(p, v);
  }
  void Update8(FarPtr p, std::uint8_t keep, std::uint8_t set) {
    spent_ += 2 * cost::kMemoryAccess;
    memory_.Write8(p, static_cast<std::uint8_t>((memory_.Read8(p) & keep) | set));
  }

  void MovsB(FarPtr dst, FarPtr src, std::uint16_t count) {
    spent_ += count * cost::kStringElement;
    const Memory::SegmentBytes from = SegmentOf(src.segment), to = SegmentOf(dst.segment);
    if (CopyPlain(to, dst.offset, from, src.offset, count)) return;
    mover_.Move(dst, src, count, 1);
  }
  void MovsW(FarPtr dst, FarPtr src, std::uint16_t count) {
    spent_ += count * cost::kStringElement;
    mover_.Move(dst, src, 2u * count, 2);
  }
  // rep movsw of each of `rows` in turn, the same offset at both ends.
  void MovsWAt(std::uint16_t dst_segment, std::uint16_t src_segment, const PageRows& rows) {
    const std::uint32_t bytes = 2u * rows.words;
    const Memory::SegmentBytes from = memory_.PlainBytesOf(src_segment);
    const Memory::SegmentBytes to = memory_.PlainBytesOf(dst_segment);
    // The highest row must end inside plain bytes at both ends.
    if (PlainBytesOverlap(from.base, from.limit, to.base, to.limit) || rows.end > std::min(from.limit, to.limit)) {
      for (const std::uint16_t offset : rows.offsets) MovsW(FarPtr{dst_segment, offset}, FarPtr{src_segment, offset}, rows.words);
      return;
    }
    // Every row lies in plain bytes at both ends, the two segments apart: nothing can tell the
    // order of the rows. Where each row continues the row two before it (the two banks of a CGA
    // page), the rows go as two long copies.
    spent_ += rows.offsets.size() * rows.words * cost::kStringElement;
    const auto copy = [&](std::uint32_t offset, std::size_t count) {
      std::memcpy(to.base + offset, from.base + offset, count * bytes);
    };
    if (rows.two_runs) {
      copy(rows.offsets[0], (rows.offsets.size() + 1) / 2);
      copy(rows.offsets[1], rows.offsets.size() / 2);
      return;
    }
    for (const std::uint16_t offset : rows.offsets) copy(offset, 1);
  }
  // cli, the writes, sti when interrupts were enabled: with nothing due before the code ends, the
  // flag comes back as it was and no interrupt falls between. A write that changed which interrupt
  // requests are waiting would be taken at the sti one by one, so it has no place in straight code.
  void OutWithInterruptsOff(std::span<const PortWrite> writes) {
    const bool waiting = pic_.HasPending();
    spent_ += (interrupts_enabled_ ? 2 : 1) * cost::kFlagChange + writes.size() * cost::kPortAccess;
    ports_.OutRun(writes);
    if (pic_.HasPending() != waiting) throw std::logic_error("straight code changed the waiting interrupt requests");
  }
  void StosB(FarPtr dst, std::uint8_t value, std::uint16_t count) {
    spent_ += count * cost::kStringElement;
    if (FillPlain(SegmentOf(dst.segment), dst.offset, value, count)) return;
    mover_.Fill(dst, value, count, 1);
  }
  void StosW(FarPtr dst, std::uint16_t value, std::uint16_t count) {
    spent_ += count * cost::kStringElement;
    mover_.Fill(dst, value, 2u * count, 2);
  }

  // For a short run of accesses that all fall in the `count` bytes from `at` and cost `cost` in
  // all: those bytes as plain host bytes, the cost counted; nullptr, nothing counted, where they are
  // not all plain (they wrap at the segment's end, reach memory that does more, or a write watch
  // covers some of them): the run then goes access by access. The form Cpu::PlainBytes has for
  // straight code.
  std::uint8_t* PlainBytes(FarPtr at, int count, Nanoseconds cost) {
    if (count < 0) return nullptr;
    const Memory::SegmentBytes& bytes = SegmentOf(at.segment);
    if (at.offset + static_cast<std::uint32_t>(count) > bytes.limit) return nullptr;
    spent_ += cost;
    return bytes.base + at.offset;
  }

  // The accesses of a run that all fall in one segment, by offset: the segment's plain bytes are
  // looked up once, and the accessor, a local of the run, stays in registers. A port write that
  // changes what a card's window holds (the EGA's plane selects) needs a new one for the window.
  class Segment {
   public:
    Segment(StraightAccess& access, std::uint16_t segment)
        : access_(access), segment_(segment), bytes_(access.memory_.PlainBytesOf(segment)) {}

    void Update8(std::uint16_t offset, std::uint8_t keep, std::uint8_t set) {
      if (offset < bytes_.limit) {
        access_.spent_ += 2 * cost::kMemoryAccess;
        bytes_.base[offset] = static_cast<std::uint8_t>((bytes_.base[offset] & keep) | set);
        return;
      }
      access_.Update8(FarPtr{segment_, offset}, keep, set);
    }
    void Write8(std::uint16_t offset, std::uint8_t value) {
      if (offset < bytes_.limit) {
        access_.spent_ += cost::kMemoryAccess;
        bytes_.base[offset] = value;
        return;
      }
      access_.Write8(FarPtr{segment_, offset}, value);
    }
    [[gnu::always_inline]] std::uint16_t Read16(int offset) {
      const auto at = static_cast<std::uint16_t>(offset);
      if (at + 1u < bytes_.limit) {
        access_.spent_ += cost::kMemoryAccess;
        return static_cast<std::uint16_t>(bytes_.base[at] | bytes_.base[at + 1] << 8);
      }
      return access_.Read16(FarPtr{segment_, at});
    }
    void StosB(std::uint16_t offset, std::uint8_t value, std::uint16_t count) {
      if (FillPlain(bytes_, offset, value, count)) {
        access_.spent_ += count * cost::kStringElement;
        return;
      }
      access_.StosB(FarPtr{segment_, offset}, value, count);
    }
    // rep movsb of `count` bytes from `from_offset` in segment `from` to `offset` here.
    void MovsBFrom(std::uint16_t offset, const Segment& from, std::uint16_t from_offset, std::uint16_t count) {
      if (CopyPlain(bytes_, offset, from.bytes_, from_offset, count)) {
        access_.spent_ += count * cost::kStringElement;
        return;
      }
      access_.MovsB(FarPtr{segment_, offset}, FarPtr{from.segment_, from_offset}, count);
    }
    // rep movsw of `words` words likewise.
    void MovsWFrom(std::uint16_t offset, const Segment& from, std::uint16_t from_offset, std::uint16_t words) {
      if (CopyPlain(bytes_, offset, from.bytes_, from_offset, 2u * words)) {
        access_.spent_ += words * cost::kStringElement;
        return;
      }
      access_.MovsW(FarPtr{segment_, offset}, FarPtr{from.segment_, from_offset}, words);
    }

    // Offsets offset .. offset + count - 1 as plain host bytes, for a run that reads and writes
    // them itself, `cost` (what the accesses it makes there would cost) charged at once; nullptr,
    // nothing charged, where they are not all plain bytes (they wrap at the segment's end, reach
    // memory that does more, or a write watch covers some of them): the run then goes access by
    // access.
    std::uint8_t* Plain(int offset, int count, Nanoseconds cost) {
      if (offset < 0 || count < 0 || static_cast<std::uint32_t>(offset + count) > bytes_.limit) return nullptr;
      access_.spent_ += cost;
      return bytes_.base + offset;
    }

   private:
    StraightAccess& access_;
    std::uint16_t segment_;
    Memory::SegmentBytes bytes_;  // ending where a write watch begins: every access there marks it
  };
  Segment InSegment(std::uint16_t segment) { return Segment(*this, segment); }

  Nanoseconds Spent() const { return spent_; }
  // The cost of accesses the code made straight into plain bytes it asked for at no cost
  // (Segment::Plain with cost 0), counted by that code itself.
  void Charge(Nanoseconds cost) { spent_ += cost; }

 private:
  // A byte move between two segments' plain bytes, done where both ends lie in them apart (nothing
  // can then tell the order of its bytes); false, nothing done, else.
  static bool CopyPlain(const Memory::SegmentBytes& to, std::uint16_t dst_offset, const Memory::SegmentBytes& from,
                        std::uint16_t src_offset, std::uint32_t count) {
    if (dst_offset + count > to.limit || src_offset + count > from.limit ||
        PlainBytesOverlap(to.base + dst_offset, count, from.base + src_offset, count)) {
      return false;
    }
    std::memcpy(to.base + dst_offset, from.base + src_offset, count);
    return true;
  }
  // A byte fill into a segment's plain bytes, done where they hold all of it; false, nothing done,
  // else.
  static bool FillPlain(const Memory::SegmentBytes& to, std::uint16_t offset, std::uint8_t value, std::uint16_t count) {
    if (offset + count > to.limit) return false;
    FillPlainBytes(to.base + offset, BlockMover::Pattern(value, 1), count);
    return true;
  }
  // A segment's plain bytes, from the two segments looked up last (a sprite's rows go to one and
  // its pick ids to another) while the window's plain bytes stay as they were.
  const Memory::SegmentBytes& SegmentOf(std::uint16_t segment) {
    const std::uint64_t generation = memory_.PlainGeneration();
    for (const KnownSegment& known : known_) {
      if (known.segment == segment && known.generation == generation) return known.bytes;
    }
    KnownSegment& replaced = known_[next_known_];
    next_known_ ^= 1;
    replaced = KnownSegment{segment, generation, memory_.PlainBytesOf(segment)};
    return replaced.bytes;
  }
  struct KnownSegment {
    std::uint16_t segment = 0;
    std::uint64_t generation = ~std::uint64_t{0};  // none yet
    Memory::SegmentBytes bytes;
  };
  std::array<KnownSegment, 2> known_{};
  int next_known_ = 0;

  Memory& memory_;
  BlockMover& mover_;
  PortBus& ports_;
  const Pic& pic_;
  const bool interrupts_enabled_;
  Nanoseconds spent_ = 0;
};

}  // namespace sixtyfour
