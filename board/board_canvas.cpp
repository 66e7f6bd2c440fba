#include "board/board_canvas.h"

#include <algorithm>
#include <type_traits>

namespace sixtyfour {

bool BoardCanvas::OnScreen(RowSpan& span) {
  if (span.y < 0 || span.y >= kHeight) return false;
  span.left = std::max<std::int16_t>(span.left, 0);
  span.right = std::min<std::int16_t>(span.right, kWidth - 1);
  return span.left <= span.right;
}

void BoardCanvas::FillSpan(std::int16_t y, std::int16_t left, std::int16_t right, BoardSelector selector,
                           std::uint8_t pick_id) {
  RowSpan span{y, left, right};
  if (!OnScreen(span)) return;
  paint_.FillSpan(span.y, span.left, span.right, selector);
  pick_buffer_.WriteSpan(span.y, span.left, span.right, pick_id);
}

// Flattened: the paint, the pick ids and their accessors are compiled into the call, as one run.
[[gnu::flatten]] void BoardCanvas::FillSpans(std::span<RowSpan> spans, BoardSelector selector, std::uint8_t pick_id) {
  std::size_t kept = 0;
  Nanoseconds bound = 0;
  for (RowSpan span : spans) {
    if (!OnScreen(span)) continue;
    bound += paint_.SpanBound(span.left, span.right) + PickBuffer::SpanCost(span.left, span.right);
    spans[kept++] = span;
  }
  const std::span<const RowSpan> on_screen = spans.first(kept);
  cpu_.Straight(bound, [&](auto& access) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(access)>, Cpu>) {
      // Something may happen among them: each span its own step, straight where it can be.
      for (const RowSpan& span : on_screen) {
        paint_.FillSpan(span.y, span.left, span.right, selector);
        pick_buffer_.WriteSpan(span.y, span.left, span.right, pick_id);
      }
    } else {
      auto ids = access.InSegment(pick_buffer_.Segment());
      paint_.FillSpansIn(access, on_screen, selector,
                         [&](const RowSpan& span) { PickBuffer::WriteSpanIn(ids, span.y, span.left, span.right, pick_id); });
    }
  });
}

// Flattened like FillSpans.
[[gnu::flatten]] void BoardCanvas::PaintColumn(std::int16_t x, std::int16_t y, std::uint8_t rows, BoardSelector selector,
                              std::uint8_t pick_id) {
  if (x < 0 || x >= kWidth) return;
  const std::int16_t top = std::max<std::int16_t>(y, 0);
  const std::int16_t bottom = std::min<std::int16_t>(static_cast<std::int16_t>(y + rows - 1), kHeight - 1);
  if (top > bottom) return;
  const auto count = static_cast<std::uint8_t>(bottom - top + 1);
  cpu_.Straight(paint_.ColumnBound(count) + PickBuffer::ColumnCost(count), [&](auto& access) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(access)>, Cpu>) {
      // Something may happen before it ends: the paint and the ids each their own step where they can be.
      paint_.PaintColumn(x, top, count, selector);
      pick_buffer_.WriteColumn(x, top, count, pick_id);
    } else {
      paint_.PaintColumnIn(access, x, top, count, selector);
      auto ids = access.InSegment(pick_buffer_.Segment());
      PickBuffer::WriteColumnIn(ids, x, top, count, pick_id);
    }
  });
}

}  // namespace sixtyfour
