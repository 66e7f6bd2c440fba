// A person at the mouse and the keyboard of the demo host, scripted: a list of steps run one after
// another on the virtual clock, for the headless tour and the tests. Where the pointer must go is
// found as a person finds it, by looking: a square's place comes from the driver's pick buffer.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "hosts/demo/bar_layout.h"
#include "hosts/demo/demo_host.h"
#include "platform/machine.h"
#include "platform/input.h"
#include "platform/mouse.h"

namespace sixtyfour::demo {

class ScriptedUser {
 public:
  // Between two steps of pointer motion: more than a timer tick, so each lands in a tick of its own.
  static constexpr Nanoseconds kMotionStep = 60 * kMillisecond;
  // Steps that wait for the host look again this often.
  static constexpr Nanoseconds kRecheck = 20 * kMillisecond;
  // From pressing the button on a piece until the driver carries it; from one gesture's last
  // motion until its button goes up.
  static constexpr Nanoseconds kLiftTime = 250 * kMillisecond;
  static constexpr Nanoseconds kSettleTime = 200 * kMillisecond;

  // Where the person's input goes: into the machine at once, or through a window's event queue.
  using InputSink = std::function<void(const InputEvent&)>;

  // Without a sink the input goes straight into `machine`.
  ScriptedUser(Machine& machine, const DemoHost& host, InputSink sink = {});
  ScriptedUser(const ScriptedUser&) = delete;
  ScriptedUser& operator=(const ScriptedUser&) = delete;
  ~ScriptedUser();

  // Steps, appended in order.
  ScriptedUser& Wait(Nanoseconds duration);
  // Until the host is doing `activity`.
  ScriptedUser& WaitFor(HostActivity activity);
  // Moves the pointer's position (not its hot spot) to `point` in a few steps.
  ScriptedUser& PointAt(ScreenPoint point);
  // Puts the hot spot on the piece standing on `square`, or on its floor when it is empty.
  ScriptedUser& PointAtSquare(int square);
  ScriptedUser& Press(MouseButton button = MouseButton::kLeft);
  ScriptedUser& Release(MouseButton button = MouseButton::kLeft);
  // While a piece lifted from `from` is carried: moves it over `to` in a few steps.
  ScriptedUser& CarryTo(int from, int to);
  // Moves the mouse by (dx, dy) counts in `steps` steps, as while the board is turned.
  ScriptedUser& Nudge(int dx, int dy, int steps);
  ScriptedUser& Type(char character);
  // Gestures made of the steps above, each starting when the host waits for the user.
  // Drags the piece on `from` to `to`; `during` runs while the piece is carried over `to`.
  ScriptedUser& Drag(int from, int to, std::function<void()> during = {});
  // Opens list `pull_down` of the bar and clicks its entry `entry`; `open` runs while it shows.
  ScriptedUser& ChooseFromBar(const BarLayout& bar, int pull_down, int entry, std::function<void()> open = {});

  // Runs `action` (a capture, a check) at this point of the script.
  ScriptedUser& Do(std::function<void()> action);

  // Starts the script now; its steps run as the machine's clock reaches them.
  void Begin();
  bool finished() const { return next_ >= steps_.size(); }
  // Steps run so far.
  std::size_t steps_done() const { return next_; }

 private:
  // A step runs when its time comes and says how long until the next one, or nothing when it must
  // be tried again a little later.
  using Step = std::function<std::optional<Nanoseconds>()>;

  ScriptedUser& Add(Step step);
  // Glides the pointer to where `find` says when the step runs.
  ScriptedUser& PointAtFound(std::function<ScreenPoint()> find);
  void RunNext();
  void Schedule(Nanoseconds delay);
  // Motion by (dx, dy) in `steps` steps of kMotionStep, the first `lead` + kMotionStep from now.
  void Glide(int dx, int dy, int steps, Nanoseconds lead = 0);
  // The middle of the pixels that carry `pick_id`, moved onto the nearest of them.
  std::optional<ScreenPoint> FindPick(std::uint8_t pick_id) const;
  std::optional<ScreenPoint> SquarePlace(int square) const;

  // Gives `event` to the sink `delay` from now.
  void Send(const InputEvent& event, Nanoseconds delay = 0);

  Machine& machine_;
  const DemoHost& host_;
  InputSink sink_;
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  std::optional<Scheduler::EventId> pending_;
  std::optional<ScreenPoint> pointer_;  // where the pointer is, while that is known
};

}  // namespace sixtyfour::demo
