#include "board/quad_fill.h"

#include <algorithm>
#include <array>
#include <span>

#include "board/line_stepper.h"

namespace sixtyfour {

namespace {

// One boundary chain: a stepper on its first line, then on its second.
class Chain {
 public:
  Chain(Point start, Point middle, Point end) : middle_(middle), end_(end), entry_x_(start.x) {
    stepper_.SetUp(start, middle);
  }

  bool Done() const { return lines_done_ == 2; }
  std::int16_t EntryX() const { return entry_x_; }

  // Steps along the current row `row`, widening the span by `widen`, until a step lands on the
  // next row (whose entry x it keeps) or both lines are finished. `widen` keeps the least or the
  // greatest x, so of a run of steps along the row only its two ends are given.
  template <typename Widen>
  void WalkRow(std::int16_t row, Widen widen) {
    while (true) {
      if (stepper_.Current().y == row) {
        if (const LineStepper::RowSteps along = stepper_.StepAlongRow(); along.count > 0) {
          widen(along.first_x);
          widen(stepper_.Current().x);
        }
      }
      if (!stepper_.Step()) {
        if (++lines_done_ == 2) return;
        stepper_.SetUp(middle_, end_);
        continue;
      }
      const Point at = stepper_.Current();
      if (at.y != row) {
        entry_x_ = at.x;
        return;
      }
      widen(at.x);
    }
  }

 private:
  LineStepper stepper_;
  Point middle_;
  Point end_;
  std::int16_t entry_x_;
  int lines_done_ = 0;
};

}  // namespace

void QuadFill(const Quad& quad, BoardSelector selector, std::uint8_t pick_id, BoardCanvas& canvas) {
  // The spans are found a batch at a time and then painted in the same order: the walk and the
  // paint each run as a loop of their own, which is faster than a paint call inside the walk.
  std::array<PixelSpan, 32> spans;
  std::size_t count = 0;
  const auto paint = [&] {
    canvas.FillSpans(std::span(spans).first(count), selector, pick_id);
    count = 0;
  };
  Chain left_chain(quad[0], quad[3], quad[2]);
  Chain right_chain(quad[0], quad[1], quad[2]);
  for (std::int16_t row = quad[0].y;; ++row) {
    std::int16_t left = left_chain.EntryX();
    std::int16_t right = right_chain.EntryX();
    left_chain.WalkRow(row, [&left](std::int16_t x) { left = std::min(left, x); });
    right_chain.WalkRow(row, [&right](std::int16_t x) { right = std::max(right, x); });
    if (left <= right) {
      spans[count++] = PixelSpan{row, left, right};
      if (count == spans.size()) paint();
    }
    if (left_chain.Done() || right_chain.Done()) break;
  }
  paint();
}

}  // namespace sixtyfour

