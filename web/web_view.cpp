// The page's live view and clock.
#include "web/web_view.h"

#include <emscripten.h>

#include <algorithm>
#include <array>

#include "platform/monitor.h"

namespace sixtyfour::web {
namespace {

// The pointer's range while no piece is carried, and its hot spot right of its position; a large
// motion up and left puts it into the corner, from where it is known.
constexpr int kLeftmost = 1, kRightmost = 296, kTopmost = 8, kBottommost = 183;
constexpr int kHotSpotX = 7;
constexpr int kHomeMotion = -2000;
// The motion into the corner must reach the driver in a tick of its own before the next one.
constexpr Nanoseconds kHomeSettle = 120 * kMillisecond;

// The kinds of the page's queued events (page.js keeps the same numbers).
enum EventKind : int { kNone = 0, kMotion = 1, kCursor = 2, kButton = 3, kKey = 4, kCursorLost = 5 };

// clang-format off
EM_JS(void, SetPalette, (const std::uint8_t* rgb), {
  Module.sixtyfourPage.setPalette(HEAPU8.slice(rgb, rgb + 48));
});

EM_JS(void, ShowFrame, (const std::uint8_t* rgbi, int size), {
  Module.sixtyfourPage.showFrame(HEAPU8.subarray(rgbi, rgbi + size));
});

// The next queued event into out[0..1]; its kind, kNone when the queue is empty.
EM_JS(int, TakeEvent, (int* out), {
  const event = Module.sixtyfourPage.takeEvent();
  if (!event) return 0;
  HEAP32[out >> 2] = event[1] | 0;
  HEAP32[(out >> 2) + 1] = event[2] | 0;
  return event[0];
});
// clang-format on

}  // namespace

WebView::WebView(std::function<void()> after_poll) : after_poll_(std::move(after_poll)) {
  std::array<std::uint8_t, 48> palette;
  for (int i = 0; i < 16; ++i) {
    const Rgb rgb = RgbiToRgb(static_cast<std::uint8_t>(i));
    palette[static_cast<std::size_t>(3 * i)] = rgb.r;
    palette[static_cast<std::size_t>(3 * i + 1)] = rgb.g;
    palette[static_cast<std::size_t>(3 * i + 2)] = rgb.b;
  }
  SetPalette(palette.data());
}

void WebView::Present(const Frame& frame) { ShowFrame(frame.rgbi.data(), static_cast<int>(frame.rgbi.size())); }

bool WebView::PollEvents(Machine& machine) {
  std::array<int, 2> values{};
  for (int kind; (kind = TakeEvent(values.data())) != kNone;) {
    switch (kind) {
      case kMotion:
        machine.Apply(MouseMotion{values[0], values[1]});
        pointer_.reset();
        wanted_.reset();
        break;
      case kCursor: PointAt(Point{values[0], values[1]}); break;
      case kCursorLost: pointer_.reset(); break;
      case kButton: {
        const MouseButtonChange change{values[0] == 0 ? MouseButton::kLeft : MouseButton::kRight, values[1] != 0};
        if (!held_.empty() || Following()) {
          if (held_.size() == ButtonPacing::kMostWaiting) held_.pop_front();
          held_.push_back(change);
        } else {
          Press(change);
        }
        break;
      }
      case kKey: machine.Apply(KeyTyped{static_cast<std::uint8_t>(values[0])}); break;
      default: break;
    }
  }
  FollowCursor(machine);
  while (!held_.empty() && !Following()) {
    Press(held_.front());
    held_.pop_front();
  }
  buttons_.Flush(machine);
  if (after_poll_) after_poll_();
  // A page ends by being closed or left, which ends the module with it: the session goes on.
  return true;
}

bool WebView::Following() const { return wanted_ && wanted_ != pointer_ && (moved_ || homed_at_); }

void WebView::Press(const MouseButtonChange& change) {
  buttons_.Push(change);
  // A drag puts the pointer on the piece it lifts, and turning the board moves it by counts:
  // after either, where it stands is found afresh.
  if (!change.down) pointer_.reset();
}

void WebView::PointAt(Point cursor) {
  moved_ = true;
  wanted_ = Point{std::clamp(cursor.x - kHotSpotX, kLeftmost, kRightmost), std::clamp(cursor.y, kTopmost, kBottommost)};
}

void WebView::FollowCursor(Machine& machine) {
  // Only the cursor's own motion moves the pointer (a pointer found afresh waits for it).
  if (!wanted_ || (!moved_ && !homed_at_)) return;
  // A button change still waiting for the driver comes first: a pointer to be found afresh must
  // not be sent into its corner with a piece still held.
  if (buttons_.waiting() > 0) return;
  moved_ = false;
  if (wanted_ == pointer_) return;
  if (!pointer_) {
    const Nanoseconds now = machine.cpu().Now();
    if (!homed_at_) {
      machine.Apply(MouseMotion{kHomeMotion, kHomeMotion});
      homed_at_ = now;
    }
    if (now - *homed_at_ < kHomeSettle) return;
    homed_at_.reset();
    pointer_ = Point{kLeftmost, kTopmost};
  }
  machine.Apply(MouseMotion{wanted_->x - pointer_->x, wanted_->y - pointer_->y});
  pointer_ = wanted_;
}

std::chrono::nanoseconds BrowserRealTime::Now() {
  return std::chrono::nanoseconds(static_cast<std::int64_t>(emscripten_get_now() * 1e6));
}

void BrowserRealTime::SleepFor(std::chrono::nanoseconds duration) {
  emscripten_sleep(static_cast<unsigned>(std::chrono::duration_cast<std::chrono::milliseconds>(duration).count()));
}

}  // namespace sixtyfour::web
