#include "hosts/demo/tour_session.h"

#include <fmt/format.h>

#include <memory>
#include <stdexcept>

#include "hosts/demo/bar_layout.h"
#include "hosts/demo/demo_host.h"
#include "hosts/demo/language_menus.h"
#include "hosts/demo/scripted_user.h"
#include "platform/machine.h"

namespace sixtyfour::demo {

namespace {

constexpr Nanoseconds kFramePeriod = kSecond / kTourFramesPerSecond;
constexpr Nanoseconds kLimit = 300 * kSecond;
// The engine's search in the tour: small and fixed, so that its replies never change.
constexpr std::uint64_t kTourNodes = 2'000;
// Into the title's 20 ticks; a moment to look at a menu before choosing.
constexpr Nanoseconds kIntoTitle = 700 * kMillisecond;
constexpr Nanoseconds kLook = 800 * kMillisecond;
constexpr Nanoseconds kIntoThinking = 300 * kMillisecond;
constexpr Nanoseconds kAtTheEnd = 500 * kMillisecond;
// Squares of the tour's moves (a8 = 11): e2-e4 in chess, then the draughts double jump.
constexpr int kE2 = 75, kE4 = 55;
constexpr int kJumpFrom = 56, kJumpTo = 16;
// Where the board is turned from: the pointer stands on the board; the mouse moves left and up.
constexpr ScreenPoint kTurnFrom{150, 120};
constexpr int kTurnDx = -30, kTurnDy = -12, kTurnSteps = 6;

const char* AdapterName(Adapter adapter) { return adapter == Adapter::kEga ? "ega" : "cga"; }

class SessionOutOfStep : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TourSession {
 public:
  TourSession(const TourSessionOptions& options, const TourRecorder& recorder)
      : options_(options),
        recorder_(recorder),
        name_(AdapterName(options.adapter)),
        machine_(std::make_unique<Machine>(MachineConfig{.adapter = options.adapter, .root = options.root})),
        host_(*machine_, DemoOptions{.adapter = options.adapter,
                                     .engine = options.engine,
                                     .engine_nodes = kTourNodes,
                                     .draughts_start = TourDraughtsPosition()}),
        user_(*machine_, host_),
        bar_(options.root / "LANGUAGE" / "ENGLISH.LAN") {}

  Nanoseconds Run() {
    Script();
    Scheduler& scheduler = machine_->scheduler();
    Record();
    const Scheduler::EventId deadline = scheduler.At(scheduler.Now() + kLimit, [this] {
      throw SessionOutOfStep(fmt::format("the {} tour did not end within {} s of virtual time (at step {})", name_,
                                         kLimit / kSecond, user_.steps_done()));
    });
    user_.Begin();
    host_.Run();
    scheduler.Cancel(deadline);
    // One frame more, of the screen the game leaves: the recording does not end on a frame caught
    // while the last menu was being taken off.
    scheduler.AdvanceTo(next_frame_.time);
    scheduler.Cancel(next_frame_);
    host_.Shutdown();
    if (!user_.finished()) throw SessionOutOfStep(fmt::format("the {} tour ended before its script", name_));
    return machine_->cpu().Now();
  }

 private:
  void Script() {
    user_.Wait(kIntoTitle).Do(Stage("title"));
    user_.WaitFor(HostActivity::kChoosingLanguage).Wait(kLook).Do(Stage("language-menu"));
    // English, the first item of the language menu, clicked where the built-in menu stands.
    user_.PointAt(ScreenPoint{150, 20}).Press().Wait(ScriptedUser::kSettleTime).Release();

    user_.Drag(kE2, kE4, Stage("drag"));
    if (options_.engine) {
      // Taken before the wait for the user's turn, 300 ms after the drag.
      user_.Wait(kIntoThinking).Do(Stage("thinking"));
      user_.WaitFor(HostActivity::kWaitingForUser).Wait(kAtTheEnd).Do(Stage("engine-reply"));
    }

    user_.WaitFor(HostActivity::kWaitingForUser).PointAt(kTurnFrom).Press(MouseButton::kRight);
    // The picture is taken between the movement and the release, while the right button is still
    // down.
    user_.Nudge(kTurnDx, kTurnDy, kTurnSteps).Do(Stage("turning")).Release(MouseButton::kRight);
    user_.WaitFor(HostActivity::kWaitingForUser).Wait(kAtTheEnd).Do(Stage("turned"));

    user_.ChooseFromBar(bar_, bar::kOptions, bar::kGameKind, Stage("pull-down"));
    user_.Wait(kLook).Do(Stage("game-menu")).Type('2');
    user_.Drag(kJumpFrom, kJumpTo, Stage("draughts-drag"));
    user_.WaitFor(HostActivity::kWaitingForUser).Wait(kAtTheEnd).Do(Stage("draughts-jumps"));

    user_.ChooseFromBar(bar_, bar::kGame, bar::kQuit).Wait(kLook).Type('1');
  }

  // Returns a step for the script; the screen is captured when the step runs, not when the script
  // is built. The name is moved into the closure because the parameter is gone by then.
  std::function<void()> Stage(std::string name) {
    return [this, name = std::move(name)] {
      recorder_.stage(name, machine_->monitor().Capture(), machine_->cpu().Now());
    };
  }

  // A picture now and every kFramePeriod of virtual time.
  void Record() {
    recorder_.frame(machine_->monitor().Capture(), machine_->cpu().Now());
    // Overwriting the id leaves the one pending picture for Run to cancel. The next time counts
    // from the clock as it stands now, so a late picture shifts those after it.
    next_frame_ = machine_->scheduler().At(machine_->cpu().Now() + kFramePeriod, [this] { Record(); });
  }

  const TourSessionOptions& options_;
  const TourRecorder& recorder_;
  std::string name_;
  std::unique_ptr<Machine> machine_;
  DemoHost host_;
  ScriptedUser user_;
  BarLayout bar_;
  Scheduler::EventId next_frame_{};
};

}  // namespace

Draughts TourDraughtsPosition() {
  BoardArray board = EmptyBoard();
  for (int square : {56, 32, 52, 78}) board[static_cast<std::size_t>(square)] = -kDraughtsMan;
  for (int square : {45, 25, 23}) board[static_cast<std::size_t>(square)] = kDraughtsMan;
  return Draughts(board, Side::kNegative);
}

// The temporary session lives until Run returns, so the references it keeps to both arguments stay
// valid.
Nanoseconds RunTourSession(const TourSessionOptions& options, const TourRecorder& recorder) {
  return TourSession(options, recorder).Run();
}

}  // namespace sixtyfour::demo
