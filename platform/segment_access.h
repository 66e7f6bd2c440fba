// One segment of the address space as the driver reaches it: byte and word reads and writes,
// fills and copies (rep stos, rep movs), and the row operations drawing is made of. Offsets are 16
// bits: one worked out in wider arithmetic wraps inside the segment like an index register.
//
// Each operation costs what the instructions it stands for cost, worked out once by the operation
// and used both to decide and to charge. Where all its bytes are plain bytes (RAM, or display memory
// its card keeps as bytes; inside the segment; outside the write watch) and nothing can happen
// before that cost has passed, it is made on those bytes in one go and its cost passed; else it goes
// access by access through the CPU, an event or interrupt coming between the accesses it falls
// between. Memory, clock, events and interrupts come out the same either way.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/block_mover.h"
#include "platform/clock.h"
#include "platform/cpu.h"
#include "platform/far_ptr.h"
#include "platform/memory.h"
#include "platform/page_rows.h"
#include "platform/row_bytes.h"

namespace sixtyfour {

class SegmentAccess {
 public:
  SegmentAccess(Cpu& cpu, std::uint16_t segment)
      : cpu_(cpu), memory_(cpu.memory_), scheduler_(cpu.scheduler_), pic_(cpu.pic_), tick_storm_(cpu.tick_storm_), segment_(segment) {}

  std::uint16_t segment() const { return segment_; }
  FarPtr At(int offset) const { return FarPtr{segment_, 0} + offset; }

  std::uint8_t Read8(int offset) {
    if (const std::uint8_t* plain = Plain(offset, 1, cost::kMemoryAccess)) return *plain;
    return Read8ThroughCpu(offset);
  }
  std::uint16_t Read16(int offset) {
    if (const std::uint8_t* plain = Plain(offset, 2, cost::kMemoryAccess)) return static_cast<std::uint16_t>(plain[0] | plain[1] << 8);
    return Read16ThroughCpu(offset);
  }
  void Write8(int offset, std::uint8_t value) {
    if (std::uint8_t* plain = Plain(offset, 1, cost::kMemoryAccess)) {
      *plain = value;
      return;
    }
    Write8ThroughCpu(offset, value);
  }
  void Write16(int offset, std::uint16_t value) {
    if (std::uint8_t* plain = Plain(offset, 2, cost::kMemoryAccess)) {
      plain[0] = static_cast<std::uint8_t>(value);
      plain[1] = static_cast<std::uint8_t>(value >> 8);
      return;
    }
    Write16ThroughCpu(offset, value);
  }
  // The byte becomes (byte & keep) | set: a read, then a write.
  void Update8(int offset, std::uint8_t keep, std::uint8_t set) {
    if (std::uint8_t* plain = Plain(offset, 1, 2 * cost::kMemoryAccess)) {
      *plain = static_cast<std::uint8_t>((*plain & keep) | set);
      return;
    }
    Update8ThroughCpu(offset, keep, set);
  }

  // rep stosb of `count` bytes, rep stosw of `words` words.
  void Fill(int offset, std::uint8_t value, std::uint16_t count) {
    if (std::uint8_t* plain = Plain(offset, count, count * cost::kStringElement)) {
      FillPlainBytes(plain, BlockMover::Pattern(value, 1), count);
      return;
    }
    FillThroughCpu(offset, value, count);
  }
  void FillWords(int offset, std::uint16_t value, std::uint16_t words) {
    if (std::uint8_t* plain = Plain(offset, 2 * words, words * cost::kStringElement)) {
      FillPlainBytes(plain, value, 2u * words);
      return;
    }
    FillWordsThroughCpu(offset, value, words);
  }
  // rep movsb of `count` bytes from `from_offset` of `from` to `offset` here; rep movsw of `words`
  // words likewise.
  void CopyFrom(int offset, SegmentAccess& from, int from_offset, std::uint16_t count) {
    if (CopyPlain(offset, from, from_offset, count, count * cost::kStringElement)) return;
    CopyThroughCpu(offset, from, from_offset, count);
  }
  void CopyWordsFrom(int offset, SegmentAccess& from, int from_offset, std::uint16_t words) {
    if (CopyPlain(offset, from, from_offset, 2u * words, words * cost::kStringElement)) return;
    CopyWordsThroughCpu(offset, from, from_offset, words);
  }
  // rep movsw of each of `rows` in turn from `from`, the same offset at both ends (the rows of a
  // page to the same rows of another); or from the rows of `from` that follow one another
  // `from_stride` apart from `from_first` on (a linear copy's rows to a page's).
  void CopyRowsFrom(SegmentAccess& from, const PageRows& rows);
  void CopyRowsFrom(SegmentAccess& from, std::uint16_t from_first, std::uint16_t from_stride, const PageRows& rows);

  // The `bytes` bytes (at most 8) from `offset` as a row, the first in the top byte: a read each.
  std::uint64_t ReadRow(int offset, int bytes) {
    bytes = std::min(bytes, 8);
    if (bytes <= 0) return 0;
    const Nanoseconds cost = bytes * cost::kMemoryAccess;
    if (const std::uint8_t* word = Plain(offset, 8, cost)) return LoadRowWord(word) & FirstBytes(bytes);
    std::uint64_t row = 0;
    if (const std::uint8_t* plain = Plain(offset, bytes, cost)) {
      for (int k = 0; k < bytes; ++k) row |= std::uint64_t{plain[k]} << (56 - 8 * k);
      return row;
    }
    return ReadRowThroughCpu(offset, bytes);
  }
  // The update over the `bytes` bytes (at most 8) from `offset`: each byte it touches read and
  // written, in order.
  void UpdateRow(int offset, RowUpdate update, int bytes) {
    bytes = std::min(bytes, 8);
    if (bytes <= 0) return;
    update = update.FirstBytesOnly(bytes);
    const std::uint64_t touched = update.Touched();
    const Nanoseconds cost = 2 * NonZeroBytes(touched, bytes) * cost::kMemoryAccess;
    if (cost == 0) return;
    // Eight plain bytes go as one word; the bytes past the row, which the update leaves alone, are
    // stored back as they were.
    if (std::uint8_t* word = Plain(offset, 8, cost)) {
      StoreRowWord(word, update.ApplyWord(LoadRowWord(word)));
      return;
    }
    if (std::uint8_t* plain = Plain(offset, bytes, cost)) {
      for (int k = 0; k < bytes; ++k) plain[k] = update.Apply(k, plain[k]);
      return;
    }
    UpdateRowThroughCpu(offset, update, bytes);
  }
  // `value` written to byte n from `offset` for each bit 63 - n set in `which`, in order.
  void StoreUnder(int offset, std::uint64_t which, std::uint8_t value) {
    if (which == 0) return;
    const int extent = 64 - std::countr_zero(which);
    if (std::uint8_t* plain = Plain(offset, extent, SetBits(which) * cost::kMemoryAccess)) {
      ForEachByte(which, [&](int n) { plain[n] = value; });
      return;
    }
    StoreUnderThroughCpu(offset, which, value);
  }
  // `value` written to the byte at `offset` and to the byte `stride` after each, `rows` in all.
  void FillColumn(int offset, std::uint8_t value, int rows, int stride) {
    if (rows <= 0) return;
    // Plain bytes run upwards from `offset`: a column that goes up goes access by access.
    if (std::uint8_t* plain = stride >= 0 ? Plain(offset, (rows - 1) * stride + 1, rows * cost::kMemoryAccess) : nullptr) {
      for (int row = 0; row < rows; ++row) plain[row * stride] = value;
      return;
    }
    FillColumnThroughCpu(offset, value, rows, stride);
  }

  // A masked row merge in each of kPlanes planes `plane_bytes` apart: the span's bits of the row from
  // `offset` := those of the plane's byte in `values`. Its edge bytes are read and written (every
  // plane's first edge, then every plane's bytes between as one string store, then every plane's
  // last edge).
  template <int kPlanes>
  void MergeSpan(int offset, const RowSpan& span, const std::array<std::uint8_t, kPlanes>& values, int plane_bytes) {
    if (span.last < 0) return;
    const Nanoseconds edges = (span.last == 0 ? 2 : 4) * kPlanes * cost::kMemoryAccess;
    const Nanoseconds cost = edges + (span.last == 0 ? 0 : kPlanes * (span.last - 1) * cost::kStringElement);
    const RowSpanWords words(span);
    // Plain bytes run upwards from `offset`: planes that go down go access by access.
    const bool upwards = plane_bytes >= 0;
    if (std::uint8_t* plain = upwards ? Plain(offset, (kPlanes - 1) * plane_bytes + words.Extent(), cost) : nullptr) {
      std::array<std::uint64_t, kPlanes> colours;
      for (int plane = 0; plane < kPlanes; ++plane) colours[plane] = values[plane] * 0x0101010101010101u;
      for (int plane = 0; plane < kPlanes; ++plane) words.Fill(plain + plane * plane_bytes, colours[plane]);
      return;
    }
    if (std::uint8_t* plain = upwards ? Plain(offset, (kPlanes - 1) * plane_bytes + span.last + 1, cost) : nullptr) {
      for (int plane = 0; plane < kPlanes; ++plane) {
        std::uint8_t* row = plain + plane * plane_bytes;
        span.ForBytes([&](int byte, std::uint8_t mask) { row[byte] = static_cast<std::uint8_t>((row[byte] & ~mask) | (values[plane] & mask)); },
                      [&](int byte, int count) { std::memset(row + byte, values[plane], static_cast<std::size_t>(count)); });
      }
      return;
    }
    MergeSpanThroughCpu<kPlanes>(offset, span, values, plane_bytes);
  }
  // A masked column merge in each of kPlanes planes `plane_bytes` apart: the `mask` bits of the byte
  // at `offset` and of the byte `stride` after each, `rows` in all, := those of the plane's byte in
  // `values`; row by row, every plane's byte read and written.
  template <int kPlanes>
  void MergeColumn(int offset, std::uint8_t mask, int rows, int stride, const std::array<std::uint8_t, kPlanes>& values,
                   int plane_bytes) {
    if (rows <= 0) return;
    const auto keep = static_cast<std::uint8_t>(~mask);
    std::array<std::uint8_t, kPlanes> sets;
    for (int plane = 0; plane < kPlanes; ++plane) sets[plane] = values[plane] & mask;
    const Nanoseconds cost = rows * 2 * kPlanes * cost::kMemoryAccess;
    // Plain bytes run upwards from `offset`: a column that goes up, or planes that go down, go access by access.
    const bool upwards = stride >= 0 && plane_bytes >= 0;
    if (std::uint8_t* plain = upwards ? Plain(offset, (kPlanes - 1) * plane_bytes + (rows - 1) * stride + 1, cost) : nullptr) {
      for (int row = 0; row < rows; ++row, plain += stride) {
        for (int plane = 0; plane < kPlanes; ++plane) {
          std::uint8_t& byte = plain[plane * plane_bytes];
          byte = static_cast<std::uint8_t>((byte & keep) | sets[plane]);
        }
      }
      return;
    }
    MergeColumnThroughCpu<kPlanes>(offset, keep, rows, stride, sets, plane_bytes);
  }

 private:
  // The `count` bytes from `offset` as plain bytes, `cost` passed, where they all are plain bytes
  // and nothing can happen before `cost` has passed; else nullptr, nothing passed.
  std::uint8_t* Plain(int offset, int count, Nanoseconds cost) {
    const auto at = static_cast<std::uint16_t>(offset);
    const Memory::SegmentBytes& bytes = Bytes();
    if (at + static_cast<std::uint32_t>(count) > bytes.limit || !PassIfQuiet(cost)) return nullptr;
    return bytes.base + at;
  }
  // A byte move between two segments' plain bytes, made where both ends lie in them apart (nothing
  // can then tell the order of its bytes) and nothing can happen before `cost` has passed.
  bool CopyPlain(int offset, SegmentAccess& from, int from_offset, std::uint32_t count, Nanoseconds cost) {
    if (count == 0) return true;  // nothing to move, and maybe no plain bytes to move it in
    const auto at = static_cast<std::uint16_t>(offset), from_at = static_cast<std::uint16_t>(from_offset);
    const Memory::SegmentBytes &to_bytes = Bytes(), &from_bytes = from.Bytes();
    if (at + count > to_bytes.limit || from_at + count > from_bytes.limit ||
        PlainBytesOverlap(to_bytes.base + at, count, from_bytes.base + from_at, count) || !PassIfQuiet(cost)) {
      return false;
    }
    std::memcpy(to_bytes.base + at, from_bytes.base + from_at, count);
    return true;
  }
  // The segment's plain bytes, looked up again whenever they may have changed (a card's register
  // write, a watch set or ended).
  const Memory::SegmentBytes& Bytes() {
    if (memory_.PlainGeneration() != generation_) LookUpPlainBytes();
    return bytes_;
  }
  // each(n) for each bit 63 - n set in `which`, n rising.
  template <typename Each>
  static void ForEachByte(std::uint64_t which, Each&& each) {
    for (std::uint64_t rest = which; rest != 0;) {
      const int n = std::countl_zero(rest);
      each(n);
      rest &= ~(std::uint64_t{1} << (63 - n));
    }
  }

  // Each operation access by access through the CPU, the path taken when its bytes are not all
  // plain or something may happen before it ends; out of line, so that the one-go paths stay small.
  [[gnu::cold]] std::uint8_t Read8ThroughCpu(int offset);
  [[gnu::cold]] std::uint16_t Read16ThroughCpu(int offset);
  [[gnu::cold]] void Write8ThroughCpu(int offset, std::uint8_t value);
  [[gnu::cold]] void Write16ThroughCpu(int offset, std::uint16_t value);
  [[gnu::cold]] void Update8ThroughCpu(int offset, std::uint8_t keep, std::uint8_t set);
  [[gnu::cold]] void FillThroughCpu(int offset, std::uint8_t value, std::uint16_t count);
  [[gnu::cold]] void FillWordsThroughCpu(int offset, std::uint16_t value, std::uint16_t words);
  [[gnu::cold]] void CopyThroughCpu(int offset, const SegmentAccess& from, int from_offset, std::uint16_t count);
  [[gnu::cold]] void CopyWordsThroughCpu(int offset, const SegmentAccess& from, int from_offset, std::uint16_t words);
  [[gnu::cold]] std::uint64_t ReadRowThroughCpu(int offset, int bytes);
  [[gnu::cold]] void UpdateRowThroughCpu(int offset, const RowUpdate& update, int bytes);
  [[gnu::cold]] void StoreUnderThroughCpu(int offset, std::uint64_t which, std::uint8_t value);
  [[gnu::cold]] void FillColumnThroughCpu(int offset, std::uint8_t value, int rows, int stride);
  [[gnu::cold]] void LookUpPlainBytes();
  // The row copies, row i of `rows` from source_of(i, its offset) of `from`, whose rows end by
  // `from_end` (`same_offsets`: each row's source offset is its own).
  template <typename SourceOf>
  void CopyRows(SegmentAccess& from, const PageRows& rows, std::uint32_t from_end, bool same_offsets, SourceOf source_of);
  // Cpu::PassIfQuiet, the CPU's state it asks reached from here.
  bool PassIfQuiet(Nanoseconds cost) {
    if (!tick_storm_ && !pic_.HasRequests()) return scheduler_.AdvanceBeforeNextEvent(cost);
    return cpu_.PassIfQuietWithRequests(cost);
  }
  template <int kPlanes>
  [[gnu::cold, gnu::noinline]] void MergeSpanThroughCpu(int offset, const RowSpan& span, const std::array<std::uint8_t, kPlanes>& values,
                                             int plane_bytes) {
    span.ForBytes(
        [&](int byte, std::uint8_t mask) {
          for (int plane = 0; plane < kPlanes; ++plane) {
            cpu_.Update8(At(plane * plane_bytes + offset + byte), static_cast<std::uint8_t>(~mask), values[plane] & mask);
          }
        },
        [&](int byte, int count) {
          for (int plane = 0; plane < kPlanes; ++plane) {
            cpu_.StosB(At(plane * plane_bytes + offset + byte), values[plane], static_cast<std::uint16_t>(count));
          }
        });
  }
  template <int kPlanes>
  [[gnu::cold, gnu::noinline]] void MergeColumnThroughCpu(int offset, std::uint8_t keep, int rows, int stride,
                                               const std::array<std::uint8_t, kPlanes>& sets, int plane_bytes) {
    for (int row = 0; row < rows; ++row) {
      for (int plane = 0; plane < kPlanes; ++plane) cpu_.Update8(At(plane * plane_bytes + offset + row * stride), keep, sets[plane]);
    }
  }

  Cpu& cpu_;
  Memory& memory_;
  Scheduler& scheduler_;
  const Pic& pic_;
  const bool& tick_storm_;
  std::uint16_t segment_;
  std::uint64_t generation_ = ~std::uint64_t{0};  // none looked up yet
  Memory::SegmentBytes bytes_;
};

inline void SegmentAccess::CopyRowsFrom(SegmentAccess& from, const PageRows& rows) {
  CopyRows(from, rows, rows.end, true, [](std::size_t, std::uint16_t offset) { return offset; });
}

inline void SegmentAccess::CopyRowsFrom(SegmentAccess& from, std::uint16_t from_first, std::uint16_t from_stride,
                                        const PageRows& rows) {
  const std::uint32_t from_end =
      rows.offsets.empty() ? 0 : from_first + static_cast<std::uint32_t>(rows.offsets.size() - 1) * from_stride + 2u * rows.words;
  CopyRows(from, rows, from_end, false, [&](std::size_t row, std::uint16_t) { return static_cast<std::uint16_t>(from_first + row * from_stride); });
}

template <typename SourceOf>
void SegmentAccess::CopyRows(SegmentAccess& from, const PageRows& rows, std::uint32_t from_end, bool same_offsets,
                             SourceOf source_of) {
  if (rows.words == 0) return;  // nothing to move, and maybe no plain bytes to move it in
  const std::uint32_t bytes = 2u * rows.words;
  const Nanoseconds row_cost = rows.words * cost::kStringElement;
  const Memory::SegmentBytes &to_bytes = Bytes(), &from_bytes = from.Bytes();
  // Every row in plain bytes at both ends, the two segments apart: nothing can tell the order of
  // the rows that end before anything can happen, and they go in one go. Where each row continues
  // the row two before it at both ends (the two banks of a CGA page), the rows go as two long copies.
  const bool plain = !PlainBytesOverlap(from_bytes.base, from_bytes.limit, to_bytes.base, to_bytes.limit) &&
                     rows.end <= to_bytes.limit && from_end <= from_bytes.limit;
  std::size_t done = 0;
  PageRows left = rows;
  while (!left.offsets.empty()) {
    const Nanoseconds quiet = plain ? cpu_.QuietTime() : 0;
    const std::size_t quiet_rows = quiet > 0 ? std::min<std::size_t>(left.offsets.size(), (quiet - 1) / row_cost) : 0;
    if (quiet_rows == 0 || !cpu_.PassIfQuiet(quiet_rows * row_cost)) {
      // The row an event falls in goes element by element.
      CopyWordsFrom(left.offsets.front(), from, source_of(done, left.offsets.front()), left.words);
      left = left.After(1);
      ++done;
      continue;
    }
    const PageRows now = quiet_rows == left.offsets.size() ? left : left.First(quiet_rows);
    const auto copy = [&](std::uint32_t to, std::uint32_t source, std::size_t count) {
      std::memcpy(to_bytes.base + to, from_bytes.base + source, count * bytes);
    };
    if (same_offsets && now.two_runs) {
      copy(now.offsets[0], now.offsets[0], (now.offsets.size() + 1) / 2);
      copy(now.offsets[1], now.offsets[1], now.offsets.size() / 2);
    } else {
      for (std::size_t row = 0; row < now.offsets.size(); ++row) copy(now.offsets[row], source_of(done + row, now.offsets[row]), 1);
    }
    left = left.After(quiet_rows);
    done += quiet_rows;
  }
}

}  // namespace sixtyfour
