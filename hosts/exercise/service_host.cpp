/*
 * Keeps a display program resident on a simulated machine and calls its services through a
 * software interrupt. For each call it fills a buffer and the registers, books user actions and a
 * deadline as scheduler events, then raises the interrupt; the events fire while the service runs.
 * On request it also checks that the registers came back unchanged and that the host's memory was
 * written only inside the buffer.
 */
#include "hosts/exercise/service_host.h"

#include <fmt/format.h>

#include <algorithm>

#include "programs/display_programs.h"

namespace sixtyfour::exercise {

ServiceCall Service(std::uint16_t service, std::uint16_t bx, std::uint16_t cx, std::uint16_t dx) {
  ServiceCall call;
  call.service = service;
  call.bx = bx;
  call.cx = cx;
  call.dx = dx;
  return call;
}

ServiceCall WithString(ServiceCall call, std::string_view text) {
  // Text that is too long is cut to leave room for the closing zero, which the count includes.
  const std::size_t n = std::min(text.size(), call.input.size() - 1);
  std::copy_n(text.begin(), n, call.input.begin());
  call.input[n] = 0;
  call.input_bytes = static_cast<std::uint8_t>(n + 1);
  return call;
}


namespace {

constexpr std::uint16_t kHostParagraphs = 0x1000;  // 64 KiB: the buffer, the stack and room between
constexpr std::uint16_t kStackBottom = 0xF000;     // the host's stack takes the block's top 4 KiB
constexpr std::uint8_t kServiceVector = 0x06;
constexpr std::uint16_t kFlagPattern = flag::kCarry | flag::kZero | flag::kInterrupt | flag::kAlwaysSet;
// Long enough for a tick to see a button before it changes again.
constexpr Nanoseconds kActStep = 120 * kMillisecond;
constexpr Nanoseconds kGestureDelay = 20 * kMillisecond;

}  // namespace

// The machine must exist before the process, the saved registers and the watch, which all come
// from it. The watch ends at the bottom of the stack, because a call pushes data there as a matter
// of course.
ServiceHost::ServiceHost(const HostOptions& options)
    : options_(options),
      machine_(MachineConfig{.adapter = options.adapter, .root = options.root}),
      program_(MakeDisplayProgram(options.adapter)),
      psp_(machine_.dos().CreateHostProcess(kHostParagraphs)),
      host_(machine_.cpu().regs()),
      watch_(FarPtr{psp_, 0}.Physical(), FarPtr{psp_, 0}.Physical() + kStackBottom) {
  buffer_bytes_.fill(kSentinel);
  const ProgramExit exit = machine_.dos().Start(*program_);
  if (!exit.resident) throw std::runtime_error(fmt::format("{} did not stay resident", program_->Name()));
}

ServiceHost::~ServiceHost() {
  if (options_.check_convention) machine_.memory().SetWatch(nullptr);
}

// Plays a left click, the key '1' and a right click in turn, one change every 120 ms, so that a
// service waiting for the user gets some input. Each act books the next; a full round takes 600
// ms.
void ServiceHost::Act() {
  switch (act_step_++ % 5) {
    case 0: machine_.Apply(MouseButtonChange{MouseButton::kLeft, true}); break;
    case 1: machine_.Apply(MouseButtonChange{MouseButton::kLeft, false}); break;
    case 2: machine_.Apply(KeyTyped{'1'}); break;
    case 3: machine_.Apply(MouseButtonChange{MouseButton::kRight, true}); break;
    case 4: machine_.Apply(MouseButtonChange{MouseButton::kRight, false}); break;
  }
  Scheduler& scheduler = machine_.scheduler();
  acting_ = scheduler.At(scheduler.Now() + kActStep, [this] { Act(); });
}

void ServiceHost::Call(const ServiceCall& call) {
  Memory& memory = machine_.memory();
  Cpu& cpu = machine_.cpu();
  Scheduler& scheduler = machine_.scheduler();
  const FarPtr buffer{psp_, kBufferOffset};
  // The whole buffer is written, with sentinels after the input. The copy then gets its sentinels
  // back, so that one call's input does not reach the next.
  std::copy_n(call.input.begin(), std::min<std::size_t>(call.input_bytes, call.input.size()), buffer_bytes_.begin());
  memory.WriteBlock(buffer.Physical(), buffer_bytes_);
  std::fill_n(buffer_bytes_.begin(), call.input.size(), kSentinel);

  // The button is held for a step before the start time is taken, so this does not count against
  // the deadline.
  if (call.gesture.hold_left) {
    machine_.Apply(MouseButtonChange{MouseButton::kLeft, true});
    cpu.Idle(kActStep);
  }
  const Nanoseconds begin = scheduler.Now();
  std::optional<Scheduler::EventId> motion;
  if (call.gesture.dx != 0 || call.gesture.dy != 0) {
    motion = scheduler.At(begin + kGestureDelay, [this, dx = call.gesture.dx, dy = call.gesture.dy] {
      machine_.Apply(MouseMotion{dx, dy});
    });
  }
  // With the button already down the cycle starts at its release. The movement comes at 20 ms and
  // the release at 120 ms, which makes the gesture a drag.
  act_step_ = call.gesture.hold_left ? 1 : 0;
  acting_ = scheduler.At(begin + kActStep, [this] { Act(); });
  const Scheduler::EventId deadline = scheduler.At(begin + options_.deadline, [service = call.service] {
    throw CallOverran(fmt::format("call {} had not returned at its deadline", service));
  });

  // Starts from the registers saved at construction, so those not set below, such as the stack's,
  // are the host's own.
  Registers before = host_;
  before.si = call.service;
  before.bx = call.bx;
  before.cx = call.cx;
  before.dx = call.dx;
  before.bp = call.bp;
  before.ax = 0x1A2B;
  before.di = kBufferOffset;
  before.ds = before.es = psp_;
  before.flags = kFlagPattern;

  const bool check = options_.check_convention;
  // The convention check takes precedence over counter_; with neither, no watch is set.
  WriteWatch* const watch = check ? &watch_ : counter_;
  // The destructor also runs when the deadline throws out of the interrupt, so no event or watch
  // is left over for the next call. It reads acting_ at the end because Act keeps replacing that
  // id.
  struct EndOfCall {
    ServiceHost& host;
    bool watching;
    std::optional<Scheduler::EventId> motion;
    Scheduler::EventId deadline;
    ~EndOfCall() {
      Scheduler& scheduler = host.machine_.scheduler();
      if (watching) host.machine_.memory().SetWatch(nullptr);
      if (motion) scheduler.Cancel(*motion);
      if (host.acting_) scheduler.Cancel(*host.acting_);
      host.acting_.reset();
      scheduler.Cancel(deadline);
    }
  } end_of_call{*this, watch != nullptr, motion, deadline};
  // Only the host's own watch is cleared; counter_ keeps what it holds from earlier calls.
  if (check) watch_.Clear();
  if (watch) memory.SetWatch(watch);
  cpu.regs() = before;
  // Measures the interrupt alone, without the time the button was held beforehand.
  const Nanoseconds entered = cpu.Now();
  cpu.Interrupt(kServiceVector);
  last_call_time_ = cpu.Now() - entered;
  if (watch) memory.SetWatch(nullptr);
  if (check) CheckConvention(call, before);
}

void ServiceHost::CheckConvention(const ServiceCall& call, const Registers& before) {
  // The comparison is with the values loaded for this call, so a service cannot hand back a result
  // in a register.
  if (!(machine_.cpu().regs() == before)) {
    throw CallingConventionBroken(fmt::format("call {} changed the host's registers", call.service));
  }
  const std::uint32_t begin = FarPtr{psp_, kBufferOffset}.Physical();
  for (std::uint32_t at = watch_.WrittenBegin(); at < watch_.WrittenEnd(); ++at) {
    // Writes inside the buffer are allowed. The reported offset counts from the start of the
    // host's block.
    if (watch_.Written(at) && (at < begin || at >= begin + kBufferBytes)) {
      throw CallingConventionBroken(
          fmt::format("call {} wrote host memory at offset {:04X}h", call.service, at - watch_.begin()));
    }
  }
}

}  // namespace sixtyfour::exercise
