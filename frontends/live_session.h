// A machine shown live: a repeating event on the virtual clock presents the monitor's picture,
// feeds the person's input into the machine and holds virtual time to wall-clock time.
#pragma once

#include <chrono>
#include <stdexcept>

#include "platform/clock.h"
#include "platform/frame.h"
#include "platform/machine.h"
#include "platform/scheduler.h"

namespace sixtyfour {

// Where the pictures go and the input comes from (the desktop window, or a test's stand-in).
class LiveView {
 public:
  virtual ~LiveView() = default;
  virtual void Present(const Frame& frame) = 0;
  // Applies the person's input to `machine`; false once the person asked to quit.
  virtual bool PollEvents(Machine& machine) = 0;
};

// The wall clock the session keeps pace with.
class RealTime {
 public:
  virtual ~RealTime() = default;
  virtual std::chrono::nanoseconds Now() = 0;
  virtual void SleepFor(std::chrono::nanoseconds duration) = 0;
};

// std::chrono::steady_clock and std::this_thread::sleep_for.
class SteadyRealTime final : public RealTime {
 public:
  std::chrono::nanoseconds Now() override;
  void SleepFor(std::chrono::nanoseconds duration) override;
};

// The person closed the view. Thrown out of whatever the machine was doing when the session saw it,
// never from inside a hardware interrupt's handler (the PIC has nothing in service), so the host
// can still call services afterwards.
class SessionClosed : public std::runtime_error {
 public:
  SessionClosed() : std::runtime_error("the window was closed") {}
};

// How a host uses a session. The host owns the machine and runs its services as ever; the session's
// event runs inside them, every kFramePeriod of virtual time, however long a service blocks (a menu
// waiting for a click, a drag), and in between when the host idles the CPU:
//
//   LiveSession session(machine, window, real_time);
//   try {
//     ... start the driver, call its services, machine.cpu().Idle(...) while thinking ...
//   } catch (const SessionClosed&) {
//     machine.cpu().regs() = host_registers;  // the interrupted service's SS:SP, CS:IP and flags
//   }                                         // are still in the CPU: put the host's back
//   ... call service 19, then service 0, set the host's video mode ...
//
// After SessionClosed the session has stopped: it schedules no more events and presents nothing.
class LiveSession {
 public:
  // 60 pictures a second of virtual time.
  static constexpr Nanoseconds kFramePeriod = kSecond / 60;
  // When the machine falls further behind the wall clock than this (a slow stretch, a window being
  // dragged), the pacing starts afresh instead of racing to catch up.
  static constexpr std::chrono::nanoseconds kMaxLag = std::chrono::milliseconds(250);

  // Schedules the first picture for now.
  LiveSession(Machine& machine, LiveView& view, RealTime& real_time);
  LiveSession(const LiveSession&) = delete;
  LiveSession& operator=(const LiveSession&) = delete;
  ~LiveSession();

  bool closed() const { return closed_; }
  // Pictures presented so far.
  std::uint64_t frames() const { return frames_; }

 private:
  void Schedule();
  void OnFrame();
  void KeepPace();

  Machine& machine_;
  LiveView& view_;
  RealTime& real_time_;
  Scheduler::EventId next_{};
  std::uint64_t frames_ = 0;
  bool closed_ = false;          // the person asked to quit
  bool stopped_ = false;         // no event is scheduled
  Nanoseconds virtual_base_ = 0;  // this virtual time ...
  std::chrono::nanoseconds real_base_{};  // ... matches this wall-clock time
};

}  // namespace sixtyfour
