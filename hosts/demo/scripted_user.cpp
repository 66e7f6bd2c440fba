/*
 * Queues closures as steps and runs them one after another from events on the machine's scheduler,
 * so the script advances with emulated time. The chaining methods only append; no input is sent
 * before Begin. Each step acts when its turn comes and returns the pause until the next one, or
 * nothing to be tried again, and RunNext turns that answer into the next event. Pointer steps work
 * with relative motion only, so they share a record of where the pointer is and start again from
 * the corner whenever it is unknown.
 */
#include "hosts/demo/scripted_user.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "platform/frame.h"
#include "platform/input.h"

namespace sixtyfour::demo {

namespace {

// The pointer's range while no piece is carried; a large motion up and left lands on the corner.
constexpr int kLeftmost = 1, kRightmost = 296, kTopmost = 8, kBottommost = 183;
constexpr int kHomeMotion = -2000;
// The pointer's hot spot lies this far right of its position.
constexpr int kHotSpotX = 7;
// In the pick buffer a piece carries its square number and the bare floor carries 128 more: square
// 52 is 52 as a piece and 180 as floor.
constexpr std::uint8_t kFloorId = 128;
constexpr int kGlideSteps = 6;

}  // namespace

ScriptedUser::ScriptedUser(Machine& machine, const DemoHost& host, InputSink sink)
    : machine_(machine), host_(host), sink_(std::move(sink)) {
  if (!sink_) sink_ = [&machine](const InputEvent& event) { machine.Apply(event); };
}

void ScriptedUser::Send(const InputEvent& event, Nanoseconds delay) {
  if (delay == 0) return sink_(event);
  // The event holds copies of the sink and the input, not this object, so motion already under way
  // still arrives if the script is destroyed first. Whatever the sink refers to must therefore
  // live until then.
  machine_.scheduler().At(machine_.scheduler().Now() + delay, [sink = sink_, event] { sink(event); });
}

ScriptedUser::~ScriptedUser() {
  // The pending event calls back into this object, so it must not outlive it.
  if (pending_) machine_.scheduler().Cancel(*pending_);
}

ScriptedUser& ScriptedUser::Add(Step step) {
  steps_.push_back(std::move(step));
  return *this;
}

void ScriptedUser::Begin() { Schedule(0); }

void ScriptedUser::Schedule(Nanoseconds delay) {
  pending_ = machine_.scheduler().At(machine_.scheduler().Now() + delay, [this] {
    // Cleared first because this event is spent: the destructor must not cancel it, and RunNext
    // may store a new one here.
    pending_.reset();
    RunNext();
  });
}

void ScriptedUser::RunNext() {
  while (next_ < steps_.size()) {
    const std::optional<Nanoseconds> delay = steps_[next_]();
    // The step stays current and runs again after kRecheck, so a step that returns nothing must
    // not have sent any input yet.
    if (!delay) return Schedule(kRecheck);
    ++next_;
    // A zero delay falls through to the next step within the same event, at the same emulated
    // time; a positive one ends the loop.
    if (*delay > 0) return Schedule(*delay);
  }
}

ScriptedUser& ScriptedUser::Wait(Nanoseconds duration) {
  return Add([duration] { return std::optional<Nanoseconds>(duration); });
}

ScriptedUser& ScriptedUser::WaitFor(HostActivity activity) {
  return Add([this, activity]() -> std::optional<Nanoseconds> {
    if (host_.activity() != activity) return std::nullopt;
    return 0;
  });
}

void ScriptedUser::Glide(int dx, int dy, int steps, Nanoseconds lead) {
  int done_x = 0, done_y = 0;
  for (int i = 1; i <= steps; ++i) {
    // Each position is computed from the whole distance, so rounding never adds up. For dx = 10 in
    // 6 steps x runs 1, 3, 5, 6, 8, 10; the motions sent are 1, 2, 2, 1, 2, 2 and sum to exactly
    // 10.
    const int x = dx * i / steps, y = dy * i / steps;
    Send(MouseMotion{x - done_x, y - done_y}, lead + static_cast<Nanoseconds>(i) * kMotionStep);
    done_x = x;
    done_y = y;
  }
}

ScriptedUser& ScriptedUser::PointAt(ScreenPoint point) {
  return PointAtFound([point] { return point; });
}

ScriptedUser& ScriptedUser::PointAtSquare(int square) {
  return PointAtFound([this, square] {
    // Looked up when the step runs, not when it is queued, because earlier steps may have moved
    // pieces or turned the board.
    const std::optional<ScreenPoint> place = SquarePlace(square);
    if (!place) throw std::runtime_error(fmt::format("the scripted user cannot find square {} on the screen", square));
    return ScreenPoint{place->x - kHotSpotX, place->y};
  });
}

ScriptedUser& ScriptedUser::PointAtFound(std::function<ScreenPoint()> find) {
  return Add([this, find = std::move(find)]() -> std::optional<Nanoseconds> {
    ScreenPoint target = find();
    // Clamped so that pointer_ never names a place outside the pointer's range; later motions are
    // measured from it and would all be off.
    target.x = std::clamp(target.x, kLeftmost, kRightmost);
    target.y = std::clamp(target.y, kTopmost, kBottommost);
    Nanoseconds lead = 0;
    if (!pointer_) {
      // Not knowing where the pointer is, push it into the corner first.
      Send(MouseMotion{kHomeMotion, kHomeMotion});
      pointer_ = ScreenPoint{kLeftmost, kTopmost};
      // Delays the glide by one step, so its first motion comes 120 ms from now and does not share
      // a timer tick with the push into the corner.
      lead = kMotionStep;
    }
    Glide(target.x - pointer_->x, target.y - pointer_->y, kGlideSteps, lead);
    pointer_ = target;
    // The last motion goes out at lead + 6 steps; the seventh gives it time to be taken in before
    // the next step runs.
    return lead + static_cast<Nanoseconds>(kGlideSteps + 1) * kMotionStep;
  });
}

ScriptedUser& ScriptedUser::Press(MouseButton button) {
  return Add([this, button] {
    Send(MouseButtonChange{button, true});
    return std::optional<Nanoseconds>(0);
  });
}

ScriptedUser& ScriptedUser::Release(MouseButton button) {
  return Add([this, button] {
    Send(MouseButtonChange{button, false});
    return std::optional<Nanoseconds>(0);
  });
}

ScriptedUser& ScriptedUser::CarryTo(int from, int to) {
  return Add([this, from, to]() -> std::optional<Nanoseconds> {
    // The carried piece starts where it stood: move it by the distance between the two squares.
    const std::optional<ScreenPoint> start = FindPick(static_cast<std::uint8_t>(kFloorId + from));
    // Both ends are measured on the floor, so the distance does not depend on the shape of a piece
    // standing on either square.
    const std::optional<ScreenPoint> end = FindPick(static_cast<std::uint8_t>(kFloorId + to));
    if (!start || !end) {
      throw std::runtime_error(fmt::format("the scripted user cannot find squares {} and {} on the screen", from, to));
    }
    Glide(end->x - start->x, end->y - start->y, kGlideSteps);
    pointer_.reset();  // the drag put the pointer on the piece first
    return static_cast<Nanoseconds>(kGlideSteps + 1) * kMotionStep;
  });
}

ScriptedUser& ScriptedUser::Nudge(int dx, int dy, int steps) {
  return Add([this, dx, dy, steps]() -> std::optional<Nanoseconds> {
    // With zero or fewer steps Glide would send nothing; this way the whole distance goes in one
    // motion.
    const int count = std::max(steps, 1);
    Glide(dx, dy, count);
    pointer_.reset();
    return static_cast<Nanoseconds>(count + 1) * kMotionStep;
  });
}

ScriptedUser& ScriptedUser::Type(char character) {
  return Add([this, character] {
    Send(KeyTyped{static_cast<std::uint8_t>(character)});
    return std::optional<Nanoseconds>(0);
  });
}

ScriptedUser& ScriptedUser::Drag(int from, int to, std::function<void()> during) {
  // The wait after Press is needed because motion sent before the driver carries the piece would
  // not move it. CarryTo returns only after its last motion is due, so `during` sees the piece
  // over `to`, and the button goes up after a further pause.
  WaitFor(HostActivity::kWaitingForUser).PointAtSquare(from).Press().Wait(kLiftTime).CarryTo(from, to);
  if (during) Do(std::move(during));
  return Wait(kSettleTime).Release();
}

ScriptedUser& ScriptedUser::ChooseFromBar(const BarLayout& bar, int pull_down, int entry, std::function<void()> open) {
  // The pointer rests on the header first so that the list is open before it moves down to the
  // entry; the button is pressed only there.
  WaitFor(HostActivity::kWaitingForUser).PointAt(bar.Header(pull_down)).Wait(kSettleTime);
  PointAt(bar.Entry(pull_down, entry));
  if (open) Do(std::move(open));
  return Press().Wait(kSettleTime).Release();
}

ScriptedUser& ScriptedUser::Do(std::function<void()> action) {
  return Add([action = std::move(action)] {
    action();
    return std::optional<Nanoseconds>(0);
  });
}

std::optional<ScreenPoint> ScriptedUser::SquarePlace(int square) const {
  // A piece is tried before the floor, since the visible middle of an occupied square's floor may
  // be beside the piece.
  if (std::optional<ScreenPoint> piece = FindPick(static_cast<std::uint8_t>(square))) return piece;
  return FindPick(static_cast<std::uint8_t>(kFloorId + square));
}

std::optional<ScreenPoint> ScriptedUser::FindPick(std::uint8_t pick_id) const {
  const Program* program = host_.program();
  if (!program) return std::nullopt;
  const std::optional<PixelBytes> pick = program->Inspect(ProgramBuffer::kPick, machine_);
  if (!pick) return std::nullopt;
  long long sum_x = 0, sum_y = 0, count = 0;
  for (int y = 0; y < Frame::kHeight; ++y) {
    for (int x = 0; x < Frame::kWidth; ++x) {
      if ((*pick)[static_cast<std::size_t>(y * Frame::kWidth + x)] != pick_id) continue;
      sum_x += x;
      sum_y += y;
      ++count;
    }
  }
  if (count == 0) return std::nullopt;
  // The average can fall on a pixel of another id when the shape is hollow or partly covered,
  // hence the second pass. Pixels at x = 10 and x = 20 of one row average to 15; both are 25 away
  // in squared distance, and the strict comparison keeps the first one, x = 10.
  const ScreenPoint middle{static_cast<int>(sum_x / count), static_cast<int>(sum_y / count)};
  ScreenPoint nearest = middle;
  long long best = std::numeric_limits<long long>::max();
  for (int y = 0; y < Frame::kHeight; ++y) {
    for (int x = 0; x < Frame::kWidth; ++x) {
      if ((*pick)[static_cast<std::size_t>(y * Frame::kWidth + x)] != pick_id) continue;
      const long long distance = (x - middle.x) * (x - middle.x) + (y - middle.y) * (y - middle.y);
      if (distance < best) {
        best = distance;
        nearest = ScreenPoint{x, y};
      }
    }
  }
  return nearest;
}

}  // namespace sixtyfour::demo
