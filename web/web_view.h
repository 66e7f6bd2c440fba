// The page as a live view: pictures go to the page's canvas, the person's input comes from the
// page's event queue; and the browser's clock, whose sleep yields to the page.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <optional>

#include "frontends/button_pacing.h"
#include "frontends/live_session.h"
#include "platform/clock.h"
#include "platform/machine.h"

namespace sixtyfour::web {

// The page queues its events; each PollEvents takes them all, the buttons paced to the driver's
// reads as in the window. With the pointer locked the mouse moves the machine's mouse by counts,
// one per picture pixel; without the lock the page gives the picture pixel under its cursor (or
// finger) and the view moves the machine's pointer there. A button change made while the pointer
// is still on its way to the cursor waits until it is there, so that a tap where the pointer has
// never been counts where the finger is.
class WebView final : public LiveView {
 public:
  // `after_poll` runs after every poll (the page shows what the host is doing).
  explicit WebView(std::function<void()> after_poll = {});

  void Present(const Frame& frame) override;
  bool PollEvents(Machine& machine) override;

 private:
  struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
  };
  void PointAt(Point cursor);
  void FollowCursor(Machine& machine);
  // The pointer is yet to reach the place the cursor moved to.
  bool Following() const;
  // Hands a change to the pacing; after a release, where the pointer stands is found afresh.
  void Press(const MouseButtonChange& change);

  std::function<void()> after_poll_;
  ButtonPacing buttons_;                  // every press and release seen by the driver
  std::deque<MouseButtonChange> held_;    // changes waiting for the pointer to reach the cursor
  std::optional<Point> pointer_;          // where the machine's pointer is, when known
  std::optional<Point> wanted_;           // where the cursor asks it to be
  std::optional<Nanoseconds> homed_at_;   // when the pointer was sent into its corner
  bool moved_ = false;                    // the cursor moved since the pointer last followed it
};

// performance.now() and a sleep that hands the thread back to the browser meanwhile.
class BrowserRealTime final : public RealTime {
 public:
  std::chrono::nanoseconds Now() override;
  void SleepFor(std::chrono::nanoseconds duration) override;
};

}  // namespace sixtyfour::web
