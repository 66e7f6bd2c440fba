// The live session's repeating event: present, take input, keep pace.
#include "frontends/live_session.h"

#include <thread>

namespace sixtyfour {

namespace {

constexpr int kIrqs = 8;

bool AnyInterruptInService(const Pic& pic) {
  for (int irq = 0; irq < kIrqs; ++irq) {
    if (pic.InService(irq)) return true;
  }
  return false;
}

}  // namespace

std::chrono::nanoseconds SteadyRealTime::Now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

void SteadyRealTime::SleepFor(std::chrono::nanoseconds duration) { std::this_thread::sleep_for(duration); }

LiveSession::LiveSession(Machine& machine, LiveView& view, RealTime& real_time)
    : machine_(machine),
      view_(view),
      real_time_(real_time),
      virtual_base_(machine.cpu().Now()),
      real_base_(real_time.Now()) {
  next_ = machine_.scheduler().At(machine_.cpu().Now(), [this] { OnFrame(); });
}

LiveSession::~LiveSession() {
  if (!stopped_) machine_.scheduler().Cancel(next_);
}

void LiveSession::Schedule() {
  // The first frame time after now on the session's grid: a clock that jumped over several frames
  // (a long string move) gets one picture, not a burst.
  const Nanoseconds now = machine_.cpu().Now();
  const Nanoseconds elapsed = now - virtual_base_;
  const Nanoseconds next_index = elapsed / kFramePeriod + 1;
  next_ = machine_.scheduler().At(virtual_base_ + next_index * kFramePeriod, [this] { OnFrame(); });
}

void LiveSession::OnFrame() {
  if (!closed_) {
    KeepPace();
    view_.Present(machine_.monitor().Capture());
    ++frames_;
    closed_ = !view_.PollEvents(machine_);
  }
  // Unwinding out of an interrupt handler would leave its interrupt in service for good: wait for
  // a frame that comes while the interrupted code is the host's or a service's.
  if (closed_ && !AnyInterruptInService(machine_.pic())) {
    stopped_ = true;
    throw SessionClosed();
  }
  Schedule();
}

void LiveSession::KeepPace() {
  const std::chrono::nanoseconds real_now = real_time_.Now();
  const std::chrono::nanoseconds target = real_base_ + std::chrono::nanoseconds(machine_.cpu().Now() - virtual_base_);
  if (real_now < target) {
    real_time_.SleepFor(target - real_now);
  } else if (real_now - target > kMaxLag) {
    // Start afresh from here; the frame grid moves with the base.
    virtual_base_ = machine_.cpu().Now();
    real_base_ = real_now;
  }
}

}  // namespace sixtyfour
