// A segment's operations give what the CPU's single accesses they stand for give: the same memory
// (RAM and either card's display memory), virtual time, write-watch marks and store count, and the
// same interrupts seeing the same bytes between the same accesses, whether an operation goes in one
// go on plain bytes or access by access (a watch on part of its bytes, a tick falling inside it,
// the tick storm, bytes that wrap at the segment's end or reach the end of plain display memory).
#include <gtest/gtest.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bios.h"
#include "platform/machine.h"
#include "platform/machine_fault.h"
#include "platform/segment_access.h"

namespace sixtyfour {
namespace {

constexpr FarPtr kTickHandler{0x2000, 0x0010};

// Where an operation's bytes are: two RAM segments, and display memory at the card's window (A000h
// on the EGA, B800h on the CGA), at its 16 KiB mark (the CGA's mirror of its bytes, more of the
// EGA's plane) and in its last 4 KiB, from where bytes run past the window's end.
enum class Place { kData, kSource, kScreen, kMirror, kTop };

bool OnScreen(Place place) { return place != Place::kData && place != Place::kSource; }

const char* NameOf(Place place) {
  switch (place) {
    case Place::kData: return "data";
    case Place::kSource: return "source";
    case Place::kScreen: return "screen";
    case Place::kMirror: return "mirror";
    case Place::kTop: return "top";
  }
  return "";
}

// The card and how its registers leave display memory: the CGA's plain bytes; the EGA with one
// plane written and read (plain), with two planes written (not plain), in write mode 1 (not plain,
// and a fault for every write).
enum class Display { kCga, kEgaOnePlane, kEgaTwoPlanes, kEgaWriteMode1 };

const char* NameOf(Display display) {
  switch (display) {
    case Display::kCga: return "Cga";
    case Display::kEgaOnePlane: return "EgaOnePlane";
    case Display::kEgaTwoPlanes: return "EgaTwoPlanes";
    case Display::kEgaWriteMode1: return "EgaWriteMode1";
  }
  return "";
}

std::uint16_t SegmentOf(Place place, Display display) {
  const std::uint16_t screen = display == Display::kCga ? 0xB800 : 0xA000;
  switch (place) {
    case Place::kData: return 0x3000;
    case Place::kSource: return 0x5000;
    case Place::kScreen: return screen;
    case Place::kMirror: return static_cast<std::uint16_t>(screen + 0x0400);
    case Place::kTop: return static_cast<std::uint16_t>(screen + 0x0F00);
  }
  return 0;
}

// One operation: made through a segment's accessor, and as the CPU's single accesses it stands for
// (`to` and `from` at offset 0 of their segments). Either returns what it read.
struct Case {
  std::string name;
  Place to = Place::kData;
  int offset = 0;  // the first byte it reaches in `to`
  Place from = Place::kSource;
  int from_offset = 0;
  std::function<std::uint64_t(SegmentAccess& to, SegmentAccess& from)> primitive;
  std::function<std::uint64_t(Cpu& cpu, FarPtr to, FarPtr from)> single;
};

std::string Where(Place place, int offset) { return fmt::format("{}_{:04X}", NameOf(place), offset & 0xFFFF); }

Case Read8Case(Place to, int offset) {
  return {fmt::format("Read8_{}", Where(to, offset)), to, offset, to, offset,
          [=](SegmentAccess& s, SegmentAccess&) -> std::uint64_t { return s.Read8(offset); },
          [=](Cpu& cpu, FarPtr s, FarPtr) -> std::uint64_t { return cpu.Read8(s + offset); }};
}

Case Read16Case(Place to, int offset) {
  return {fmt::format("Read16_{}", Where(to, offset)), to, offset, to, offset,
          [=](SegmentAccess& s, SegmentAccess&) -> std::uint64_t { return s.Read16(offset); },
          [=](Cpu& cpu, FarPtr s, FarPtr) -> std::uint64_t { return cpu.Read16(s + offset); }};
}

Case Write8Case(Place to, int offset) {
  return {fmt::format("Write8_{}", Where(to, offset)), to, offset, to, offset,
          [=](SegmentAccess& s, SegmentAccess&) -> std::uint64_t {
            s.Write8(offset, 0xC3);
            return 0;
          },
          [=](Cpu& cpu, FarPtr s, FarPtr) -> std::uint64_t {
            cpu.Write8(s + offset, 0xC3);
            return 0;
          }};
}

Case Write16Case(Place to, int offset) {
  return {fmt::format("Write16_{}", Where(to, offset)), to, offset, to, offset,
          [=](SegmentAccess& s, SegmentAccess&) -> std::uint64_t {
            s.Write16(offset, 0xA55A);
            return 0;
          },
          [=](Cpu& cpu, FarPtr s, FarPtr) -> std::uint64_t {
            cpu.Write16(s + offset, 0xA55A);
            return 0;
          }};
}

Case Update8Case(Place to, int offset) {
  return {fmt::format("Update8_{}", Where(to, offset)), to, offset, to, offset,
          [=](SegmentAccess& s, SegmentAccess&) -> std::uint64_t {
            s.Update8(offset, 0x0F, 0xA0);
            return 0;
          },
          [=](Cpu& cpu, FarPtr s, FarPtr) -> std::uint64_t {
            cpu.Update8(s + offset, 0x0F, 0xA0);
            return 0;
          }};
}

Case FillCase(Place to, int offset, std::uint16_t count) {
  return {fmt::format("Fill_{}_{}", count, Where(to, offset)), to, offset, to, offset,
          [=](SegmentAccess& s, SegmentAccess&) -> std::uint64_t {
            s.Fill(offset, 0x5A, count);
            return 0;
          },
          [=](Cpu& cpu, FarPtr s, FarPtr) -> std::uint64_t {
            cpu.StosB(s + offset, 0x5A, count);
            return 0;
          }};
}

Case FillWordsCase(Place to, int offset, std::uint16_t words) {
  return {fmt::format("FillWords_{}_{}", words, Where(to, offset)), to, offset, to, offset,
          [=](SegmentAccess& s, SegmentAccess&) -> std::uint64_t {
            s.FillWords(offset, 0xA1B2, words);
            return 0;
          },
          [=](Cpu& cpu, FarPtr s, FarPtr) -> std::uint64_t {
            cpu.StosW(s + offset, 0xA1B2, words);
            return 0;
          }};
}

Case CopyCase(Place to, int offset, Place from, int from_offset, std::uint16_t count) {
  return {fmt::format("CopyFrom_{}_{}_from_{}", count, Where(to, offset), Where(from, from_offset)), to, offset, from,
          from_offset,
          [=](SegmentAccess& s, SegmentAccess& f) -> std::uint64_t {
            s.CopyFrom(offset, f, from_offset, count);
            return 0;
          },
          [=](Cpu& cpu, FarPtr s, FarPtr f) -> std::uint64_t {
            cpu.MovsB(s + offset, f + from_offset, count);
            return 0;
          }};
}

Case CopyWordsCase(Place to, int offset, Place from, int from_offset, std::uint16_t words) {
  return {fmt::format("CopyWordsFrom_{}_{}_from_{}", words, Where(to, offset), Where(from, from_offset)), to, offset,
          from, from_offset,
          [=](SegmentAccess& s, SegmentAccess& f) -> std::uint64_t {
            s.CopyWordsFrom(offset, f, from_offset, words);
            return 0;
          },
          [=](Cpu& cpu, FarPtr s, FarPtr f) -> std::uint64_t {
            cpu.MovsW(s + offset, f + from_offset, words);
            return 0;
          }};
}

Case CopyRowsCase(std::string_view shape, Place to, Place from, std::span<const std::uint16_t> offsets, std::uint16_t words) {
  const int first = offsets.empty() ? 0 : offsets.front();
  return {fmt::format("CopyRowsFrom_{}_{}_to_{}_from_{}", shape, words, NameOf(to), NameOf(from)), to, first, from, first,
          [=](SegmentAccess& s, SegmentAccess& f) -> std::uint64_t {
            s.CopyRowsFrom(f, PageRows::Of(offsets, words));
            return 0;
          },
          [=](Cpu& cpu, FarPtr s, FarPtr f) -> std::uint64_t {
            for (const std::uint16_t offset : offsets) cpu.MovsW(s + offset, f + offset, words);
            return 0;
          }};
}

// Rows from a source whose rows follow one another `stride` apart from `from_first` on.
Case CopyRowsFromRowsCase(std::string_view shape, Place to, Place from, std::span<const std::uint16_t> offsets,
                          std::uint16_t from_first, std::uint16_t stride, std::uint16_t words) {
  const int first = offsets.empty() ? 0 : offsets.front();
  return {fmt::format("CopyRowsFromRows_{}_{}_by_{}_to_{}_from_{}", shape, words, stride, NameOf(to), NameOf(from)), to, first, from,
          from_first,
          [=](SegmentAccess& s, SegmentAccess& f) -> std::uint64_t {
            s.CopyRowsFrom(f, from_first, stride, PageRows::Of(offsets, words));
            return 0;
          },
          [=](Cpu& cpu, FarPtr s, FarPtr f) -> std::uint64_t {
            for (std::size_t row = 0; row < offsets.size(); ++row) {
              cpu.MovsW(s + offsets[row], f + static_cast<std::uint16_t>(from_first + row * stride), words);
            }
            return 0;
          }};
}

Case ReadRowCase(Place to, int offset, int bytes) {
  return {fmt::format("ReadRow_{}_{}", bytes < 0 ? "minus1" : std::to_string(bytes), Where(to, offset)), to, offset, to,
          offset, [=](SegmentAccess& s, SegmentAccess&) -> std::uint64_t { return s.ReadRow(offset, bytes); },
          [=](Cpu& cpu, FarPtr s, FarPtr) -> std::uint64_t {
            std::uint64_t row = 0;
            for (int k = 0; k < std::min(bytes, 8); ++k) row |= std::uint64_t{cpu.Read8(s + (offset + k))} << (56 - 8 * k);
            return row;
          }};
}

// Byte k of the update: its mask's bits cleared, its bits set (under the mask, or all for and-or);
// for a merge of every byte (an OR among them) every byte read and written, its mask's bits or none.
Case UpdateRowCase(std::string_view shape, Place to, int offset, RowUpdate update, int bytes) {
  return {fmt::format("UpdateRow_{}_{}_{}", shape, bytes, Where(to, offset)), to, offset, to, offset,
          [=](SegmentAccess& s, SegmentAccess&) -> std::uint64_t {
            s.UpdateRow(offset, update, bytes);
            return 0;
          },
          [=](Cpu& cpu, FarPtr s, FarPtr) -> std::uint64_t {
            for (int k = 0; k < std::min(bytes, 8); ++k) {
              const auto mask = static_cast<std::uint8_t>(update.mask >> (56 - 8 * k));
              const auto bits = static_cast<std::uint8_t>(update.bits >> (56 - 8 * k));
              const bool merge = update.kind != RowUpdate::Kind::kAndOr;
              if (update.kind != RowUpdate::Kind::kMergeEvery && (merge ? mask : mask | bits) == 0) continue;
              const std::uint8_t byte = cpu.Read8(s + (offset + k));
              cpu.Write8(s + (offset + k), static_cast<std::uint8_t>((byte & ~mask) | (merge ? bits & mask : bits)));
            }
            return 0;
          }};
}

Case StoreUnderCase(Place to, int offset, std::uint64_t which) {
  return {fmt::format("StoreUnder_{:016X}_{}", which, Where(to, offset)), to, offset, to, offset,
          [=](SegmentAccess& s, SegmentAccess&) -> std::uint64_t {
            s.StoreUnder(offset, which, 0x42);
            return 0;
          },
          [=](Cpu& cpu, FarPtr s, FarPtr) -> std::uint64_t {
            for (int n = 0; n < 64; ++n) {
              if (which >> (63 - n) & 1) cpu.Write8(s + (offset + n), 0x42);
            }
            return 0;
          }};
}

Case FillColumnCase(Place to, int offset, int rows, int stride) {
  return {fmt::format("FillColumn_{}_by_{}_{}", rows < 0 ? "minus" + std::to_string(-rows) : std::to_string(rows), stride,
                      Where(to, offset)),
          to, offset, to, offset,
          [=](SegmentAccess& s, SegmentAccess&) -> std::uint64_t {
            s.FillColumn(offset, 0x3C, rows, stride);
            return 0;
          },
          [=](Cpu& cpu, FarPtr s, FarPtr) -> std::uint64_t {
            for (int row = 0; row < rows; ++row) cpu.Write8(s + (offset + row * stride), 0x3C);
            return 0;
          }};
}

// A span's first edge in every plane, every plane's bytes between as a string store, every plane's
// last edge; one edge through both masks when the span is one byte; nothing when it covers none.
template <int kPlanes>
Case MergeSpanCase(Place to, int offset, int last, int plane_bytes) {
  const RowSpan span{.head = 0x3F, .tail = 0xE0, .last = last};
  std::array<std::uint8_t, kPlanes> values;
  for (int plane = 0; plane < kPlanes; ++plane) values[plane] = static_cast<std::uint8_t>(0x96 + 0x35 * plane);
  return {fmt::format("MergeSpan{}_last_{}_{}", kPlanes, last, Where(to, offset)), to, offset, to, offset,
          [=](SegmentAccess& s, SegmentAccess&) -> std::uint64_t {
            s.MergeSpan<kPlanes>(offset, span, values, plane_bytes);
            return 0;
          },
          [=](Cpu& cpu, FarPtr s, FarPtr) -> std::uint64_t {
            const auto edge = [&](int byte, std::uint8_t mask) {
              for (int plane = 0; plane < kPlanes; ++plane) {
                cpu.Update8(s + (plane * plane_bytes + offset + byte), static_cast<std::uint8_t>(~mask), values[plane] & mask);
              }
            };
            if (last < 0) return 0;
            if (last == 0) {
              edge(0, span.head & span.tail);
              return 0;
            }
            edge(0, span.head);
            for (int plane = 0; plane < kPlanes; ++plane) {
              cpu.StosB(s + (plane * plane_bytes + offset + 1), values[plane], static_cast<std::uint16_t>(last - 1));
            }
            edge(last, span.tail);
            return 0;
          }};
}

template <int kPlanes>
Case MergeColumnCase(Place to, int offset, int rows, int stride, int plane_bytes) {
  constexpr std::uint8_t kMask = 0x3C;
  std::array<std::uint8_t, kPlanes> values;
  for (int plane = 0; plane < kPlanes; ++plane) values[plane] = static_cast<std::uint8_t>(0x69 + 0x53 * plane);
  return {fmt::format("MergeColumn{}_{}_by_{}_{}", kPlanes, rows, stride, Where(to, offset)), to, offset, to, offset,
          [=](SegmentAccess& s, SegmentAccess&) -> std::uint64_t {
            s.MergeColumn<kPlanes>(offset, kMask, rows, stride, values, plane_bytes);
            return 0;
          },
          [=](Cpu& cpu, FarPtr s, FarPtr) -> std::uint64_t {
            for (int row = 0; row < rows; ++row) {
              for (int plane = 0; plane < kPlanes; ++plane) {
                cpu.Update8(s + (plane * plane_bytes + offset + row * stride), static_cast<std::uint8_t>(~kMask),
                            values[plane] & kMask);
              }
            }
            return 0;
          }};
}

// Page rows: the two banks of a CGA page (each row continuing the row two before it), rows that do
// not, rows ending at and running past the end of the CGA's plain bytes.
constexpr std::array<std::uint16_t, 5> kBankRows{0x0000, 0x2000, 0x0050, 0x2050, 0x00A0};  // three rows, then two
constexpr std::array<std::uint16_t, 3> kUnevenRows{0x0140, 0x2140, 0x01E0};
constexpr std::array<std::uint16_t, 2> kRowsToTheEnd{0x1FB0, 0x3FB0};
constexpr std::array<std::uint16_t, 1> kRowPastTheEnd{0x3FB1};
constexpr std::array<std::uint16_t, 1> kFirstRow{0x0000};

// Each operation inside plain bytes, wrapping at the segment's end, running out of the CGA's plain
// bytes into its mirror and past the end of either card's window, and with arguments that ask for
// nothing or more than it does (a count of 0, rows of 0 or more than 8 bytes, no rows).
std::vector<Case> Cases() {
  using P = Place;
  const RowUpdate merge = RowUpdate::Merge(0xF00FFF3C'81FF00E7u, 0x5AA5C3C3'3C3C9669u);
  const RowUpdate and_or = RowUpdate::AndOr(0x0FF0000F'F0FF00FFu, 0x11224488'00000055u);  // bits outside the mask too
  const RowUpdate gaps = RowUpdate::Merge(0xFF0000FF'0000FF00u, 0x12345678'9ABCDEF0u);    // bytes it does not touch
  return {
      Read8Case(P::kData, 0x0100),
      Read16Case(P::kData, 0xFFFF),  // its high byte at offset 0
      Read16Case(P::kScreen, 0x3FFF),
      Read16Case(P::kTop, 0x0FFF),
      Write8Case(P::kScreen, 0x0123),
      Write16Case(P::kData, 0xFFFF),
      Write16Case(P::kTop, 0x0FFF),
      Update8Case(P::kScreen, 0x0200),
      FillCase(P::kData, 0x0100, 20),
      FillCase(P::kData, 0xFFF8, 16),
      FillCase(P::kScreen, 0x0100, 20),
      FillCase(P::kScreen, 0x3FF8, 16),
      FillCase(P::kTop, 0x0FF8, 16),
      FillCase(P::kData, 0x0100, 0),
      FillWordsCase(P::kData, 0x0101, 7),
      FillWordsCase(P::kData, 0xFFFB, 6),  // a word split by the segment's end
      FillWordsCase(P::kScreen, 0x0400, 40),
      FillWordsCase(P::kScreen, 0x0400, 0),
      CopyCase(P::kData, 0x0200, P::kSource, 0x0010, 33),
      CopyCase(P::kData, 0x0201, P::kData, 0x0200, 20),  // onto its own bytes ahead: repeats the first
      CopyCase(P::kData, 0x0200, P::kData, 0x0201, 20),  // onto its own bytes behind
      CopyCase(P::kData, 0xFFF8, P::kSource, 0x0120, 12),
      CopyCase(P::kData, 0x0300, P::kSource, 0xFFF8, 12),
      CopyCase(P::kScreen, 0x0100, P::kSource, 0x0040, 30),
      CopyCase(P::kData, 0x0300, P::kScreen, 0x0060, 25),
      CopyCase(P::kScreen, 0x0500, P::kScreen, 0x0400, 40),
      CopyCase(P::kMirror, 0x0001, P::kScreen, 0x0000, 16),  // on the CGA the same bytes, one ahead
      CopyCase(P::kTop, 0x0FF0, P::kSource, 0x0000, 32),
      CopyCase(P::kData, 0x0200, P::kSource, 0x0010, 0),
      CopyCase(P::kScreen, 0x0000, P::kSource, 0x0010, 0),  // where display memory has no plain bytes at all
      CopyCase(P::kData, 0x0200, P::kScreen, 0x0000, 0),
      CopyWordsCase(P::kScreen, 0x0600, P::kSource, 0x0100, 40),
      CopyWordsCase(P::kData, 0x0403, P::kData, 0x0400, 10),
      CopyWordsCase(P::kData, 0x0400, P::kData, 0x0403, 10),
      CopyWordsCase(P::kData, 0xFFF0, P::kSource, 0x0300, 12),
      CopyWordsCase(P::kScreen, 0x3FF0, P::kSource, 0x0010, 12),
      CopyRowsCase("banks", P::kScreen, P::kSource, kBankRows, 40),
      CopyRowsCase("banks", P::kData, P::kSource, kBankRows, 40),
      CopyRowsCase("banks", P::kSource, P::kScreen, kBankRows, 40),
      CopyRowsCase("uneven", P::kScreen, P::kSource, kUnevenRows, 40),
      CopyRowsCase("uneven", P::kMirror, P::kScreen, kUnevenRows, 40),
      CopyRowsCase("to_the_end", P::kScreen, P::kSource, kRowsToTheEnd, 40),
      CopyRowsCase("past_the_end", P::kScreen, P::kSource, kRowPastTheEnd, 40),
      CopyRowsCase("none", P::kScreen, P::kSource, {}, 40),
      CopyRowsCase("banks", P::kScreen, P::kSource, kBankRows, 0),
      CopyRowsCase("first", P::kScreen, P::kSource, kFirstRow, 0),
      CopyRowsFromRowsCase("banks", P::kScreen, P::kSource, kBankRows, 0x0100, 80, 40),
      CopyRowsFromRowsCase("banks", P::kData, P::kSource, kBankRows, 0x0100, 80, 40),
      CopyRowsFromRowsCase("uneven", P::kScreen, P::kSource, kUnevenRows, 0x0100, 80, 40),
      CopyRowsFromRowsCase("past_the_end", P::kScreen, P::kData, kBankRows, 0xFF00, 80, 40),  // source rows wrap
      CopyRowsFromRowsCase("none", P::kScreen, P::kSource, {}, 0x0100, 80, 40),
      ReadRowCase(P::kData, 0x0100, 3),
      ReadRowCase(P::kData, 0x0100, 8),
      ReadRowCase(P::kData, 0x0100, 0),
      ReadRowCase(P::kData, 0x0100, 9),
      ReadRowCase(P::kData, 0x0100, -1),
      ReadRowCase(P::kData, 0xFFFC, 8),
      ReadRowCase(P::kData, 0xFFFB, 5),  // ends at the segment's end: no word there
      ReadRowCase(P::kScreen, 0x0100, 8),
      ReadRowCase(P::kScreen, 0x3FFC, 8),
      ReadRowCase(P::kTop, 0x0FFC, 8),
      UpdateRowCase("merge", P::kData, 0x0100, merge, 3),
      UpdateRowCase("merge", P::kData, 0x0100, merge, 8),
      UpdateRowCase("merge", P::kScreen, 0x0100, merge, 3),
      UpdateRowCase("merge", P::kScreen, 0x0100, merge, 8),
      UpdateRowCase("and_or", P::kScreen, 0x0180, and_or, 8),
      UpdateRowCase("and_or", P::kData, 0x0180, and_or, 5),
      UpdateRowCase("gaps", P::kData, 0x0100, gaps, 8),
      UpdateRowCase("or", P::kData, 0x0100, RowUpdate::Or(0x00C3000F'F0000081u), 8),  // bytes with no bits too
      UpdateRowCase("merge_every", P::kScreen, 0x0100, RowUpdate::MergeEvery(0x00FF0F00'00000000u, 0x5A5A5A5A'00000000u), 3),
      UpdateRowCase("or", P::kScreen, 0x0100, RowUpdate::Or(0x00C3000F'F0000081u), 2),
      UpdateRowCase("or", P::kData, 0xFFFF, RowUpdate::Or(0x5500000000000000u), 2),
      UpdateRowCase("nothing", P::kData, 0x0100, RowUpdate::Merge(0, ~std::uint64_t{0}), 8),
      UpdateRowCase("merge", P::kData, 0x0100, merge, 0),
      UpdateRowCase("merge", P::kData, 0x0100, merge, 12),
      UpdateRowCase("merge", P::kData, 0xFFFA, merge, 8),
      UpdateRowCase("merge", P::kData, 0xFFFB, merge, 5),
      UpdateRowCase("merge", P::kScreen, 0x3FFA, merge, 8),
      UpdateRowCase("merge", P::kTop, 0x0FFA, merge, 8),
      StoreUnderCase(P::kData, 0x0100, 0xF0F00000'00000001u),  // gaps, and a byte 63 on
      StoreUnderCase(P::kScreen, 0x0100, 0x81000000'00018000u),
      StoreUnderCase(P::kScreen, 0x3FF0, 0x80010000'80000000u),
      StoreUnderCase(P::kData, 0xFFF0, 0x80010000'80000000u),
      StoreUnderCase(P::kData, 0x0100, 0),
      FillColumnCase(P::kData, 0x0100, 8, 40),
      FillColumnCase(P::kScreen, 0x0100, 8, 40),
      FillColumnCase(P::kScreen, 0x0100, 3, 0x2000),  // the CGA's banks, then its mirror
      FillColumnCase(P::kData, 0xFF00, 10, 40),
      FillColumnCase(P::kTop, 0x0F80, 6, 40),
      FillColumnCase(P::kData, 0x0100, 4, 0),
      FillColumnCase(P::kData, 0x0100, 0, 40),
      FillColumnCase(P::kData, 0x0100, -3, 40),
      FillColumnCase(P::kData, 0x004F, 3, -40),  // upwards, its last byte past the segment's start
      FillColumnCase(P::kScreen, 0x4100, 8, -40),  // upwards from the CGA's mirror
      MergeSpanCase<1>(P::kScreen, 0x0100, -1, 0),  // covers no byte
      MergeSpanCase<4>(P::kData, 0x0100, -3, 0x1000),
      MergeSpanCase<1>(P::kScreen, 0x0100, 0, 0),
      MergeSpanCase<1>(P::kScreen, 0x0100, 1, 0),
      MergeSpanCase<1>(P::kScreen, 0x0100, 7, 0),
      MergeSpanCase<1>(P::kScreen, 0x0100, 8, 0),
      MergeSpanCase<1>(P::kScreen, 0x0100, 20, 0),
      MergeSpanCase<1>(P::kData, 0x0100, 20, 0),
      MergeSpanCase<1>(P::kScreen, 0x3FF0, 20, 0),
      MergeSpanCase<1>(P::kTop, 0x0FF0, 20, 0),
      MergeSpanCase<1>(P::kData, 0xFFF7, 7, 0),  // its word ends at the segment's end
      MergeSpanCase<1>(P::kData, 0xFFF9, 5, 0),  // its bytes do, a word would not
      MergeSpanCase<1>(P::kData, 0xFFFA, 7, 0),
      MergeSpanCase<4>(P::kData, 0x0100, 0, 0x1000),
      MergeSpanCase<4>(P::kData, 0x0100, 1, 0x1000),
      MergeSpanCase<4>(P::kData, 0x0100, 7, 0x1000),
      MergeSpanCase<4>(P::kData, 0x0100, 8, 0x1000),
      MergeSpanCase<4>(P::kData, 0x0100, 20, 0x1000),
      MergeSpanCase<4>(P::kData, 0xCFF0, 20, 0x1000),  // its last plane past the segment's end
      MergeSpanCase<4>(P::kScreen, 0x0100, 20, 0x1000),
      MergeSpanCase<4>(P::kData, 0x2FF8, 20, -0x1000),  // planes downwards, the last past the segment's start
      MergeColumnCase<1>(P::kScreen, 0x0100, 8, 40, 0),
      MergeColumnCase<4>(P::kData, 0x0100, 6, 40, 0x1000),
      MergeColumnCase<4>(P::kScreen, 0x0100, 6, 40, 0x2000),  // the CGA's mirror from the third plane
      MergeColumnCase<4>(P::kData, 0xE000, 5, 40, 0x1000),
      MergeColumnCase<4>(P::kData, 0x0100, 0, 40, 0x1000),
      MergeColumnCase<4>(P::kData, 0x0010, 3, -40, 0x1000),  // upwards past the segment's start
      MergeColumnCase<1>(P::kScreen, 0x4100, 8, -40, 0),
  };
}

// What a run of an operation left, and what each tick taken during it saw.
struct Outcome {
  Nanoseconds took = 0;
  std::uint64_t result = 0;
  std::string fault;                  // the machine fault that ended it
  std::vector<std::uint8_t> memory;   // Seen below
  std::vector<std::uint32_t> marked;  // the watched bytes taken as written
  std::uint64_t stores = 0;
  std::vector<std::pair<Nanoseconds, std::size_t>> ticks;  // when after the start, and a hash of what it saw
};

// What tells one run from another: the RAM of both RAM places and above the video window, and the
// card's display memory.
std::vector<std::uint8_t> Seen(Machine& machine) {
  const std::uint8_t* ram = machine.memory().Ram();
  std::vector<std::span<const std::uint8_t>> parts{{ram + 0x30000, 0x30000}, {ram + 0xC0000, 0x1000}};
  for (int plane = 0; plane < 4; ++plane) parts.push_back(machine.card().Plane(plane));
  std::vector<std::uint8_t> bytes;
  for (const std::span<const std::uint8_t> part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
  return bytes;
}

// The first way in which two runs differ, or nothing.
std::string Difference(const Outcome& a, const Outcome& b) {
  if (a.fault != b.fault) return fmt::format("fault '{}' against '{}'", a.fault, b.fault);
  if (a.took != b.took) return fmt::format("took {} ns against {} ns", a.took, b.took);
  if (a.result != b.result) return fmt::format("read {:X} against {:X}", a.result, b.result);
  const auto byte = std::mismatch(a.memory.begin(), a.memory.end(), b.memory.begin(), b.memory.end());
  if (byte.first != a.memory.end() || byte.second != b.memory.end()) {
    return fmt::format("memory differs from byte {:X} of what is seen", byte.first - a.memory.begin());
  }
  if (a.marked != b.marked) return fmt::format("{} bytes marked written against {}", a.marked.size(), b.marked.size());
  if (a.stores != b.stores) return fmt::format("{} stores counted against {}", a.stores, b.stores);
  for (std::size_t i = 0; i < std::max(a.ticks.size(), b.ticks.size()); ++i) {
    if (i >= a.ticks.size() || i >= b.ticks.size()) return fmt::format("{} ticks against {}", a.ticks.size(), b.ticks.size());
    if (a.ticks[i].first != b.ticks[i].first) return fmt::format("tick {} at {} ns against {} ns", i, a.ticks[i].first, b.ticks[i].first);
    if (a.ticks[i].second != b.ticks[i].second) return fmt::format("tick {} saw other bytes", i);
  }
  return "";
}

enum class Watch { kNone, kBeginningInside, kEndingInside, kAll };

struct Condition {
  Watch watch = Watch::kNone;
  bool storm = false;
  Nanoseconds start = kMillisecond;  // long before the first tick
};

std::string NameOf(const Condition& condition) {
  static constexpr const char* kWatches[] = {"no watch", "a watch beginning inside", "a watch ending inside", "all watched"};
  return fmt::format("{}{}, from {} ns", kWatches[static_cast<int>(condition.watch)], condition.storm ? ", tick storm" : "",
                     condition.start);
}

// The planes CPU writes go to, the plane reads see, and the graphics controller's mode.
void SelectEgaPlanes(Cpu& cpu, std::uint8_t map_mask, std::uint8_t read_map, std::uint8_t mode) {
  const PortWrite writes[] = {{0x3C4, 0x02}, {0x3C5, map_mask}, {0x3CE, 0x04}, {0x3CF, read_map}, {0x3CE, 0x05}, {0x3CF, mode}};
  for (const PortWrite& write : writes) cpu.Out8(write.port, write.value);
}

// RAM and display memory filled, each byte unlike its neighbours, and the card's registers set
// for `display`.
void Prepare(Machine& machine, Display display) {
  Cpu& cpu = machine.cpu();
  Memory& memory = machine.memory();
  machine.dos().CreateHostProcess(0x1000);
  std::uint8_t* ram = memory.Ram();
  for (std::uint32_t i = 0x30000; i < 0x60000; ++i) ram[i] = static_cast<std::uint8_t>(i * 13 + 1 + (i >> 8) * 7);
  for (std::uint32_t i = 0xC0000; i < 0xC1000; ++i) ram[i] = static_cast<std::uint8_t>(i * 11 + 5);
  std::vector<std::uint8_t> pattern(0x10000);
  if (display == Display::kCga) {
    for (std::uint32_t i = 0; i < 0x4000; ++i) pattern[i] = static_cast<std::uint8_t>(i * 29 + (i >> 9));
    memory.WriteBlock(0xB8000, std::span(pattern).first(0x4000));
  } else {
    for (int plane = 0; plane < 4; ++plane) {
      for (std::uint32_t i = 0; i < 0x10000; ++i) pattern[i] = static_cast<std::uint8_t>(i * 29 + plane * 61 + (i >> 9));
      SelectEgaPlanes(cpu, static_cast<std::uint8_t>(1u << plane), 0, 0);
      memory.WriteBlock(0xA0000, pattern);
    }
    SelectEgaPlanes(cpu, display == Display::kEgaTwoPlanes ? 0x05 : 0x04, 2, display == Display::kEgaWriteMode1 ? 1 : 0);
  }
}

Adapter AdapterOf(Display display) { return display == Display::kCga ? Adapter::kCga : Adapter::kEga; }

// On a fresh machine: the case as its primitive or as single accesses, under `condition`. Each
// tick's handler takes what it sees and then changes a RAM byte the operation may yet read or
// write, so that an operation that read or wrote it at another moment than its single accesses
// shows.
Outcome RunCase(const Case& c, Display display, const Condition& condition, bool single) {
  Machine machine(MachineConfig{.adapter = AdapterOf(display)});
  Cpu& cpu = machine.cpu();
  Memory& memory = machine.memory();
  Prepare(machine, display);

  const std::uint16_t to = SegmentOf(c.to, display), from = SegmentOf(c.from, display);
  Outcome outcome;
  Nanoseconds begin = 0;
  cpu.RegisterCode(kTickHandler, [&] {
    const std::vector<std::uint8_t> seen = Seen(machine);
    outcome.ticks.emplace_back(cpu.Now() - begin,
                               std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(seen.data()), seen.size())));
    const int n = static_cast<int>(outcome.ticks.size());
    if (!OnScreen(c.to)) memory.Write8(FarPtr{to, 0} + (c.offset + n * 5 % 37), static_cast<std::uint8_t>(0xC0 + n));
    if (!OnScreen(c.from)) memory.Write8(FarPtr{from, 0} + (c.from_offset + n * 7 % 41), static_cast<std::uint8_t>(0x70 + n));
  });
  SetVector(memory, 0x1C, kTickHandler);

  const std::uint32_t at = (std::uint32_t{to} << 4) + static_cast<std::uint32_t>(c.offset & 0xFFFF);
  std::optional<WriteWatch> watch;
  switch (condition.watch) {
    case Watch::kNone: break;
    case Watch::kBeginningInside: watch.emplace(at + 1, at + 41); break;
    case Watch::kEndingInside: watch.emplace(at - 16, at + 1); break;
    case Watch::kAll: watch.emplace(0, kAddressSpace); break;
  }
  if (watch) memory.SetWatch(&*watch);

  EXPECT_LT(cpu.Now(), condition.start);
  cpu.Idle(condition.start - cpu.Now());
  EXPECT_TRUE(cpu.InterruptsEnabled());
  cpu.SetTickStorm(condition.storm);
  begin = cpu.Now();
  try {
    if (single) {
      outcome.result = c.single(cpu, FarPtr{to, 0}, FarPtr{from, 0});
    } else {
      SegmentAccess to_access(cpu, to), from_access(cpu, from);
      outcome.result = c.primitive(to_access, c.from == c.to ? to_access : from_access);
    }
  } catch (const MachineFault& fault) {
    outcome.fault = fault.what();
  }
  cpu.SetTickStorm(false);
  outcome.took = cpu.Now() - begin;
  memory.SetWatch(nullptr);
  if (watch) {
    for (std::uint32_t byte = watch->WrittenBegin(); byte < watch->WrittenEnd(); ++byte) {
      if (watch->Written(byte)) outcome.marked.push_back(byte);
    }
    outcome.stores = watch->Stores();
  }
  outcome.memory = Seen(machine);
  return outcome;
}

struct Param {
  Case c;
  Display display;
};

void PrintTo(const Param& param, std::ostream* os) { *os << param.c.name << " on " << NameOf(param.display); }

// Cases whose bytes are all in RAM once, those that reach display memory on every display.
std::vector<Param> Params() {
  std::vector<Param> params;
  for (const Case& c : Cases()) {
    if (!OnScreen(c.to) && !OnScreen(c.from)) {
      params.push_back({c, Display::kCga});
      continue;
    }
    for (const Display display : {Display::kCga, Display::kEgaOnePlane, Display::kEgaTwoPlanes, Display::kEgaWriteMode1}) {
      params.push_back({c, display});
    }
  }
  return params;
}

class SegmentAccessTest : public ::testing::TestWithParam<Param> {};

TEST_P(SegmentAccessTest, GivesWhatItsSingleAccessesGiveHoweverItGoes) {
  const auto& [c, display] = GetParam();
  const auto expect_same = [&](const Condition& condition) {
    const Outcome single = RunCase(c, display, condition, true);
    EXPECT_EQ(Difference(RunCase(c, display, condition, false), single), "") << NameOf(condition);
    return single;
  };
  const Outcome quiet = expect_same(Condition{});
  for (const Watch watch : {Watch::kBeginningInside, Watch::kEndingInside, Watch::kAll}) expect_same(Condition{.watch = watch});
  const Outcome storm = expect_same(Condition{.storm = true});
  expect_same(Condition{.watch = Watch::kAll, .storm = true});
  // The storm takes a tick after the first access; a write mode 1 write faults before its access ends.
  if (quiet.took > 0 && storm.fault.empty()) {
    EXPECT_FALSE(storm.ticks.empty());
  }
  if (quiet.took == 0) return;
  // The first tick from before the operation begins to after it ends, so that it falls between
  // many different pairs of its accesses, and right at its end.
  std::vector<Nanoseconds> aheads{quiet.took - 1, quiet.took, quiet.took + 1};
  for (Nanoseconds ahead = 0; ahead < quiet.took + 500; ahead += (quiet.took + 500) / 19 + 1) aheads.push_back(ahead);
  int inside = 0;
  for (const Nanoseconds ahead : aheads) {
    const Outcome single = expect_same(Condition{.start = TickTime(1) - ahead});
    inside += !single.ticks.empty() && single.ticks.front().first < single.took;
  }
  if (quiet.took > cost::kMemoryAccess) {
    EXPECT_GT(inside, 0);
  }
}

std::string ParamName(const ::testing::TestParamInfo<Param>& info) {
  std::string name = info.param.c.name + "_" + NameOf(info.param.display);
  std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Operations, SegmentAccessTest, ::testing::ValuesIn(Params()), ParamName);

TEST(SegmentAccessDisplays, LeaveDisplayMemoryPlainOrNotAsTheTableTakesIt) {
  struct Expected {
    Display display;
    std::uint32_t limit;
  };
  for (const auto [display, limit] : {Expected{Display::kCga, 0x4000}, Expected{Display::kEgaOnePlane, 0x10000},
                                      Expected{Display::kEgaTwoPlanes, 0}, Expected{Display::kEgaWriteMode1, 0}}) {
    Machine machine(MachineConfig{.adapter = AdapterOf(display)});
    Prepare(machine, display);
    EXPECT_EQ(machine.memory().PlainBytesOf(SegmentOf(Place::kScreen, display)).limit, limit) << NameOf(display);
  }
}

// An accessor made once goes on giving what single accesses give after a plane select, a watch
// set or a watch ended.
TEST(SegmentAccessBytes, AreLookedUpAgainAfterAPlaneSelectOrAWatch) {
  Machine machine(MachineConfig{.adapter = Adapter::kEga});
  Cpu& cpu = machine.cpu();
  SegmentAccess screen(cpu, 0xA000);
  for (int plane = 0; plane < 4; ++plane) {
    SelectEgaPlanes(cpu, static_cast<std::uint8_t>(1u << plane), static_cast<std::uint8_t>(plane), 0);
    screen.Fill(0x10, static_cast<std::uint8_t>(0x11 * (plane + 1)), 8);
    EXPECT_EQ(screen.ReadRow(0x10, 2), 0x0101000000000000u * (0x11 * (plane + 1)));
  }
  SelectEgaPlanes(cpu, 0x0A, 1, 0);  // planes 1 and 3 at once
  screen.Fill(0x18, 0xEE, 4);
  for (int plane = 0; plane < 4; ++plane) {
    EXPECT_EQ(machine.card().Plane(plane)[0x17], 0x11 * (plane + 1)) << plane;
    EXPECT_EQ(machine.card().Plane(plane)[0x18], plane % 2 ? 0xEE : 0) << plane;
  }

  SegmentAccess data(cpu, 0x3000);
  data.Write8(0x20, 1);
  WriteWatch watch(0x30020, 0x30021);
  machine.memory().SetWatch(&watch);
  data.Write8(0x20, 2);
  data.UpdateRow(0x1C, RowUpdate::Merge(~std::uint64_t{0}, 0), 8);
  machine.memory().SetWatch(nullptr);
  data.Write8(0x20, 3);
  EXPECT_EQ(watch.Stores(), 2u);
  EXPECT_EQ(machine.memory().Read8(FarPtr{0x3000, 0x20}), 3);
}

// A tick that falls due inside an operation is taken after the access it falls in: its handler
// sees the bytes written up to there and none after, as with single accesses, whatever the
// operation's grouping of its bytes.
TEST(SegmentAccessTick, InsideAnOperationSeesTheBytesWrittenBeforeItAndNoneAfter) {
  struct TickInside {
    const char* name;
    Nanoseconds after;  // the tick falls due this long after the operation begins
    std::function<void(SegmentAccess& data, SegmentAccess& source)> operation;
    std::vector<int> written;  // the data bytes the tick sees written
  };
  constexpr std::array<std::uint16_t, 3> kRows{0x0100, 0x0200, 0x0300};
  constexpr std::array<std::uint8_t, 4> kValues{0xEE, 0xEE, 0xEE, 0xEE};
  const std::vector<TickInside> cases{
      // In the sixth element of the string store.
      {"Fill", 2600, [](SegmentAccess& data, SegmentAccess&) { data.Fill(0x100, 0xEE, 20); },
       {0x100, 0x101, 0x102, 0x103, 0x104, 0x105}},
      // In the read of the second byte: the first byte written, the second not.
      {"UpdateRow", 2000, [](SegmentAccess& data, SegmentAccess&) {
         data.UpdateRow(0x100, RowUpdate::Merge(~std::uint64_t{0}, ~std::uint64_t{0}), 8);
       }, {0x100}},
      // In the third store.
      {"StoreUnder", 1600, [](SegmentAccess& data, SegmentAccess&) { data.StoreUnder(0x100, 0xA4400000'00000000u, 0xEE); },
       {0x100, 0x102, 0x105}},
      // In the second plane's bytes between the edges: every plane's first edge written, and the
      // first two planes' bytes between.
      {"MergeSpan", 7600, [&](SegmentAccess& data, SegmentAccess&) {
         data.MergeSpan<4>(0x100, RowSpan{.last = 3}, kValues, 0x1000);
       }, {0x100, 0x101, 0x102, 0x1100, 0x1101, 0x1102, 0x2100, 0x3100}},
      // In the read of the first row's last plane: the first row in the planes before it.
      {"MergeColumn", 4600, [&](SegmentAccess& data, SegmentAccess&) {
         data.MergeColumn<4>(0x100, 0xFF, 2, 40, kValues, 0x1000);
       }, {0x100, 0x1100, 0x2100}},
      // In the second row's first word.
      {"CopyRowsFrom", 2001, [&](SegmentAccess& data, SegmentAccess& source) {
         data.CopyRowsFrom(source, PageRows::Of(kRows, 4));
       }, {0x100, 0x101, 0x102, 0x103, 0x104, 0x105, 0x106, 0x107, 0x200, 0x201}},
  };
  for (const TickInside& c : cases) {
    Machine machine(MachineConfig{});
    machine.dos().CreateHostProcess(0x1000);
    std::fill_n(machine.memory().Ram() + 0x30000, 0x10000, 0x11);
    std::fill_n(machine.memory().Ram() + 0x50000, 0x10000, 0x22);
    std::vector<std::vector<int>> seen;
    machine.cpu().RegisterCode(kTickHandler, [&] {
      std::vector<int>& written = seen.emplace_back();
      for (int offset = 0; offset < 0x4000; ++offset) {
        if (machine.memory().Ram()[0x30000 + offset] != 0x11) written.push_back(offset);
      }
    });
    SetVector(machine.memory(), 0x1C, kTickHandler);
    machine.cpu().Idle(TickTime(1) - c.after - machine.cpu().Now());
    SegmentAccess data(machine.cpu(), 0x3000), source(machine.cpu(), 0x5000);
    c.operation(data, source);
    ASSERT_EQ(seen.size(), 1u) << c.name;
    EXPECT_EQ(seen[0], c.written) << c.name;
  }
}

}  // namespace
}  // namespace sixtyfour
