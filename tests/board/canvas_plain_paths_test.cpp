// The board canvas's paint and pick ids and the pick buffer's masks go into plain bytes in one go
// where they can: the same bytes, clock and ticks as the accesses one by one (which they take while
// a write watch is set), wherever a tick falls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <ostream>
#include <utility>
#include <vector>

#include "board/board_canvas.h"
#include "board/offscreen_paint.h"
#include "board/pick_buffer.h"
#include "platform/machine.h"
#include "tests/support/plain_paths.h"

namespace sixtyfour {
namespace {

constexpr FarPtr kRowTable{0x2100, 0x0000};
constexpr std::uint16_t kPickSegment = 0x3000;
constexpr FarPtr kMasks{0x5000, 0x0100};

struct Layout {
  const char* name;
  Adapter adapter;
  DisplayGeometry offscreen;
};

constexpr DisplayGeometry Geometry(std::uint16_t segment, PixelPacking packing, std::uint16_t bytes_per_row, int planes,
                                   std::uint16_t plane_bytes) {
  return {.packing = packing, .planes = planes, .segment = segment, .bytes_per_row = bytes_per_row, .plane_bytes = plane_bytes};
}

// Each shape where its bytes are plain, where its planes run past the segment's end (the last
// rows' offsets wrap), and in display memory (plain on the CGA, planes on the EGA).
const Layout kLayouts[] = {
    {"PlanarInRam", Adapter::kEga, Geometry(0x4000, kOneBitPixels, 40, 4, 8000)},
    {"PlanarPastTheSegmentEnd", Adapter::kEga, Geometry(0x4000, kOneBitPixels, 40, 4, 0x5000)},
    {"PlanarInPlanes", Adapter::kEga, Geometry(0xA000, kOneBitPixels, 40, 4, 8000)},
    {"PackedInRam", Adapter::kCga, Geometry(0x4000, kTwoBitPixels, 80, 1, 16000)},
    {"PackedPastTheSegmentEnd", Adapter::kCga, Geometry(0x4000, kTwoBitPixels, 0x150, 1, 0xFFFF)},
    {"PackedInDisplayMemory", Adapter::kCga, Geometry(0xB800, kTwoBitPixels, 80, 1, 16000)},
};

void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.name; }

BoardForm Form() {
  BoardForm form;
  form.selector_colours = {0x07, 0x0A, 0x03, 0x0C, 0x0F};
  return form;
}

// Spans of every shape (one byte, two, many; from and to every pixel of a byte), columns of every
// length, and the pick ids under both.
void PaintMix(BoardCanvas& canvas) {
  for (std::int16_t i = 0; i < 40; ++i) {
    const auto y = static_cast<std::int16_t>(i * 5);
    const auto left = static_cast<std::int16_t>(i * 7 % 45);
    const auto right = static_cast<std::int16_t>(left + i * i % 67);
    const auto selector = static_cast<BoardSelector>(i % 5);
    canvas.FillSpan(y, left, right, selector, static_cast<std::uint8_t>(i + 1));
    const auto x = static_cast<std::int16_t>(i * 13 % 320);
    canvas.PaintColumn(x, static_cast<std::int16_t>(192 - i * 3), static_cast<std::uint8_t>(i % 9), selector, 0x80);
  }
  canvas.FillSpan(199, 0, 319, BoardSelector::kDarkSquare, 0x41);
}

// The off-screen copy's segment and the pick buffer (and the planes, for a copy in them).
std::vector<std::uint8_t> Bytes(Machine& machine, const DisplayGeometry& layout) {
  std::vector<std::uint8_t> bytes;
  for (std::uint32_t i = 0; i < 0x10000; ++i) bytes.push_back(machine.memory().Read8(FarPtr{layout.segment, 0} + int(i)));
  for (std::uint32_t i = 0; i < PickBuffer::kBytes; ++i) bytes.push_back(machine.memory().Read8(FarPtr{kPickSegment, 0} + int(i)));
  if (layout.segment == 0xA000) {
    for (int plane = 0; plane < 4; ++plane) {
      const std::span<const std::uint8_t> in_plane = machine.card().Plane(plane);
      for (std::size_t i = 0; i < in_plane.size(); ++i) bytes.push_back(in_plane[i]);
    }
  }
  return bytes;
}

// The row table of the layout's rows and an off-screen copy of varied bytes.
void FillRowTableAndCopy(Machine& machine, const DisplayGeometry& layout) {
  for (std::uint16_t y = 0; y < 256; ++y) machine.memory().Write16(kRowTable + 2 * y, static_cast<std::uint16_t>(y * layout.bytes_per_row));
  for (std::uint32_t i = 0; i < 0x10000; ++i) {
    machine.memory().Write8(FarPtr{layout.segment, 0} + int(i), static_cast<std::uint8_t>(i * 5 + (i >> 9)));
  }
}

// A quad's worth of spans, some partly or wholly off the screen.
std::vector<PixelSpan> QuadSpans() {
  std::vector<PixelSpan> spans;
  for (std::int16_t i = 0; i < 32; ++i) {
    const auto left = static_cast<std::int16_t>(i * 37 % 360 - 20);
    spans.push_back(PixelSpan{static_cast<std::int16_t>(i * 7 - 3), left, static_cast<std::int16_t>(left + i * i % 90)});
  }
  return spans;
}

// Strip columns of every length, on the screen.
void ForColumns(auto each) {
  for (int i = 0; i < 24; ++i) {
    each(static_cast<std::int16_t>(i * 29 % 320), static_cast<std::int16_t>(190 - i * 8), static_cast<std::uint8_t>(i % 9 + 1),
         static_cast<BoardSelector>(i % 5));
  }
}

// A strip segment's columns: a slope down the screen, running off its top, bottom, left and right.
std::vector<ColumnRun> StripColumns() {
  std::vector<ColumnRun> columns;
  for (std::int16_t i = 0; i < 40; ++i) {
    columns.push_back(ColumnRun{static_cast<std::int16_t>(i * 9 - 12), static_cast<std::int16_t>(i * 6 - 10), static_cast<std::uint8_t>(i % 5 + 2)});
  }
  columns.push_back(ColumnRun{318, 197, 4});
  columns.push_back(ColumnRun{100, -3, 2});
  columns.push_back(ColumnRun{100, 50, 0});
  return columns;
}

// Strip columns, a strip segment's batches of columns, then the quad's batches of spans.
void FillInBatches(BoardCanvas& canvas) {
  ForColumns([&](std::int16_t x, std::int16_t y, std::uint8_t rows, BoardSelector selector) {
    canvas.PaintColumn(x, y, rows, selector, 0x80);
  });
  std::vector<ColumnRun> columns = StripColumns();
  for (std::size_t from = 0; from < columns.size(); from += 15) {
    canvas.PaintColumns(std::span(columns).subspan(from, std::min<std::size_t>(15, columns.size() - from)),
                        static_cast<BoardSelector>(from % 5), 0x81);
  }
  std::vector<PixelSpan> spans = QuadSpans();
  for (std::size_t from = 0; from < spans.size(); from += 11) {
    canvas.FillSpans(std::span(spans).subspan(from, std::min<std::size_t>(11, spans.size() - from)), BoardSelector::kDarkSquare,
                     static_cast<std::uint8_t>(from + 1));
  }
}

// Single runs of every shape, then batches running off the screen.
class CanvasPlainPathsTest : public ::testing::TestWithParam<Layout> {};

TEST_P(CanvasPlainPathsTest, PaintsWhatTheAccessesOneByOnePaintWhereverTheTickFalls) {
  const DisplayGeometry& layout = GetParam().offscreen;
  testing::ExpectPlainPathsMatch(
      GetParam().adapter, [&](Machine& machine) { FillRowTableAndCopy(machine, layout); },
      [&](Machine& machine) {
        const BoardOps ops(Form(), kRowTable);
        const PickBuffer pick(machine.cpu(), kPickSegment);
        BoardCanvas canvas(machine.cpu(), layout, ops, pick);
        PaintMix(canvas);
        FillInBatches(canvas);
      },
      [&](Machine& machine) { return Bytes(machine, layout); });
}

// Masks of both packings from the pick buffer: rows in plain bytes, rows whose ids run past the
// segment's end, a mask that does, and a mask in the CGA's memory.
TEST(PickMaskPlainPathsTest, WritesWhatTheAccessesOneByOneWriteWhereverTheTickFalls) {
  const auto bytes = [](Machine& machine) {
    std::vector<std::uint8_t> seen;
    for (std::uint32_t i = 0; i < 0x10000; ++i) seen.push_back(machine.memory().Read8(FarPtr{0x5000, 0} + int(i)));
    for (std::uint32_t i = 0; i < 0x400; ++i) seen.push_back(machine.memory().Read8(FarPtr{0xB800, 0} + int(i)));
    return seen;
  };
  testing::ExpectPlainPathsMatch(
      Adapter::kCga,
      [](Machine& machine) {
        for (std::uint32_t i = 0; i < 0x10000; ++i) machine.memory().Write8(FarPtr{kPickSegment, 0} + int(i), static_cast<std::uint8_t>(i * 7 % 251));
      },
      [](Machine& machine) {
        PickBuffer pick(machine.cpu(), kPickSegment);
        pick.WriteMask(100, 20, 40, kMasks, 5, kOneBitPixels, 40);
        pick.WriteMask(13, 60, 40, kMasks + 200, 9, kTwoBitPixels, 40);
        pick.WriteMask(300, 190, 40, kMasks + 600, 9, kTwoBitPixels, 0);  // rows past 204 wrap
        pick.WriteMask(-8, 0, 40, FarPtr{0x5000, 0xFF00}, 5, kOneBitPixels, 0x7E);  // the mask wraps
        pick.WriteMask(40, 100, 40, FarPtr{0xB800, 0x0000}, 9, kTwoBitPixels, 0x7F);
        pick.WriteMask(160, 140, 40, kMasks + 1000, 5, kOneBitPixels, 0xC8);
      },
      bytes);
}

INSTANTIATE_TEST_SUITE_P(Layouts, CanvasPlainPathsTest, ::testing::ValuesIn(kLayouts), [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace sixtyfour
