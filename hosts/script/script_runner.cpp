/*
 * Runs parsed script commands one after another on an emulated machine, in that machine's virtual
 * time, and stops at the first failure with an exception. A Session holds the state between
 * commands: the adapter and mouse chosen, the machine, the programs started, the last call's
 * output and the timed checks still to come. The machine is built by the first command that needs
 * it, so the adapter and mouse must be chosen earlier. Timed lines are only scheduled; they take
 * effect while a later command runs, or at the very end.
 */
#include "hosts/script/script_runner.h"

#include <cmath>
#include <fmt/format.h>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "files/capture.h"
#include "hosts/script/host_call.h"
#include "hosts/script/script_captures.h"
#include "hosts/script/script_failure.h"
#include "hosts/script/service_names.h"
#include "platform/machine.h"
#include "platform/overloaded.h"

namespace sixtyfour {

namespace {

// No bytes print as "-", the script's own notation, so a printed result can be copied into an
// `expect out` line.
std::string HexBytes(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return "-";
  return fmt::format("{:02X}", fmt::join(bytes, " "));
}

void CheckOptions(const ScriptOptions& options) {
  // Written as a negated range so that NaN, for which both comparisons are false, is refused too.
  if (!(options.limit_seconds > 0 && options.limit_seconds <= kMaxLimitSeconds)) {
    throw std::invalid_argument(
        fmt::format("the time limit must be more than 0 s and at most {:g} s, not {:g}", kMaxLimitSeconds,
                    options.limit_seconds));
  }
  if (options.scale < kMinCaptureScale || options.scale > kMaxCaptureScale) {
    throw std::invalid_argument(
        fmt::format("the scale must be {}..{}, not {}", kMinCaptureScale, kMaxCaptureScale, options.scale));
  }
}

// Takes an event off the scheduler however the scope ends.
class ScheduledScope {
 public:
  ScheduledScope(Scheduler& scheduler, Scheduler::EventId id) : scheduler_(scheduler), id_(id) {}
  // A copy would cancel the same event a second time, possibly while the first scope still needs
  // it.
  ScheduledScope(const ScheduledScope&) = delete;
  ScheduledScope& operator=(const ScheduledScope&) = delete;
  ~ScheduledScope() { scheduler_.Cancel(id_); }

 private:
  Scheduler& scheduler_;
  Scheduler::EventId id_;
};

class Session {
 public:
  Session(const ScriptOptions& options, std::ostream& out)
      : options_(options),
        out_(out),
        adapter_(options.adapter),
        limit_(static_cast<Nanoseconds>(std::llround(options.limit_seconds * static_cast<double>(kSecond)))) {}

  void Run(std::span<const ScriptCommand> commands) {
    for (const ScriptCommand& command : commands) {
      // Compared with the adapter selected so far. A skipped command does nothing at all, so it
      // does not build the machine either.
      if (command.only_on && *command.only_on != adapter_) continue;
      Guarded(command.line, [&] { Execute(command); });
    }
    // What falls due at the very moment the script ends still happens.
    if (machine_) machine_->scheduler().Advance(0);
    // Has to follow the Advance(0) above, which lets a check due at exactly this moment run and
    // leave pending_.
    CheckNothingPending();
  }

 private:
  struct PendingCheck {
    int line;
    Nanoseconds due;
  };

  // Runs `action`, giving whatever it throws the line's number unless it already names a line.
  template <typename Action>
  static void Guarded(int line, Action&& action) {
    try {
      action();
    } catch (const ScriptFailure&) {
      // A timed check that fails during a later `wait` already carries the number of its `at`
      // line, which must not be replaced by that of the wait. This handler has to stand before the
      // one for std::exception, which would catch a ScriptFailure as well.
      throw;
    } catch (const std::exception& e) {
      throw ScriptFailure(line, e.what());
    }
  }

  void Execute(const ScriptCommand& command) {
    const int line = command.line;
    std::visit(Overloaded{
                   [&](const SelectAdapter& c) {
                     CheckBeforeMachine(line, "adapter");
                     adapter_ = c.adapter;
                   },
                   [&](const SelectMouse& c) {
                     CheckBeforeMachine(line, "mouse");
                     mouse_ = c.presence;
                   },
                   [&](const StartProgram&) { Start(line); },
                   [&](const CallService& c) { Call(line, c); },
                   [&](const Timed& c) { Schedule(line, c); },
                   [&](const Wait& c) { GetMachine(line).cpu().Idle(c.milliseconds * kMillisecond); },
                   [&](const ExpectOut& c) { CheckOut(line, c); },
                   [&](const ExpectPixel& c) { Check(line, c); },
                   [&](const ExpectPick& c) { Check(line, c); },
                   [&](const Screenshot& c) { Capture(line, c); },
                   [&](const Dump& c) { Capture(line, c); },
                   [&](const ShowTime&) { out_ << fmt::format("time: {} ms\n", GetMachine(line).cpu().Now() / kMillisecond); },
               },
               command.command);
  }

  void CheckBeforeMachine(int line, std::string_view what) const {
    if (machine_) {
      throw ScriptFailure(line, fmt::format("{} must come before the machine is built (at line {})", what, machine_line_));
    }
  }

  // Builds the machine on first use, which fixes the adapter and mouse; `line` is kept for the
  // message of CheckBeforeMachine.
  Machine& GetMachine(int line) {
    if (!machine_) {
      machine_ = std::make_unique<Machine>(MachineConfig{adapter_, mouse_, options_.root, options_.tick_storm});
      machine_line_ = line;
      host_.emplace(*machine_);
    }
    return *machine_;
  }

  // Runs `action` with a deadline at the limit, which fails the script with `message`.
  template <typename Action>
  auto WithDeadline(int line, const std::string& message, Action&& action) {
    // The limit counts from now, so each start and each call gets the whole of it; `wait` does not
    // come through here. The scope cancels the deadline once the action is over, as it would
    // otherwise fail a later command.
    Scheduler& scheduler = GetMachine(line).scheduler();
    ScheduledScope deadline(scheduler, scheduler.At(scheduler.Now() + limit_, [line, message] {
      throw ScriptFailure(line, message);
    }));
    return action();
  }

  std::string LimitText() const { return fmt::format("{:g} s of virtual time", options_.limit_seconds); }

  void Start(int line) {
    Machine& machine = GetMachine(line);
    std::unique_ptr<Program> program = options_.make_program ? options_.make_program(adapter_) : nullptr;
    if (!program) throw ScriptFailure(line, "there is no program to start for this adapter");
    // Stored before it runs and kept until the session ends, because a resident program is still
    // needed after start returns. The reference stays good when the vector grows, since only the
    // pointers move.
    Program& started = *programs_.emplace_back(std::move(program));
    const ProgramExit exit = WithDeadline(line, fmt::format("start did not end within {}", LimitText()),
                                          [&] { return machine.dos().Start(started); });
    if (exit.resident) {
      out_ << fmt::format("start: exit {:02X}h, kept {:04X}h paragraphs\n", exit.code, exit.paragraphs_kept);
    } else {
      out_ << fmt::format("start: exit {:02X}h, not resident\n", exit.code);
    }
  }

  void Call(int line, const CallService& call) {
    GetMachine(line);
    if (programs_.empty()) {
      throw ScriptFailure(line, fmt::format("call {} comes before start: no driver has been started", call.service));
    }
    std::optional<std::string_view> name = ServiceName(call.service);
    const std::string message =
        fmt::format("call {}{} did not return within {}: it was waiting for input the script did not schedule",
                    call.service, name ? fmt::format(" ({})", *name) : std::string(), LimitText());
    last_out_ = WithDeadline(line, message, [&] { return host_->Call(call); });
    out_ << fmt::format("call {}: {}\n", call.service, HexBytes(*last_out_));
  }

  void Schedule(int line, const Timed& timed) {
    Machine& machine = GetMachine(line);
    // With the clock at 250 ms, `at +100` falls due at 350 ms.
    const Nanoseconds due = machine.cpu().Now() + timed.milliseconds * kMillisecond;
    // Input is not entered in pending_, so an event still to come when the script ends is not
    // reported as a failure.
    if (const auto* input = std::get_if<InputEvent>(&timed.action)) {
      machine.ScheduleInput(due, *input);
      return;
    }
    const std::uint64_t token = next_check_++;
    pending_.emplace(token, PendingCheck{line, due});
    machine.scheduler().At(due, [this, line, token, action = timed.action] {
      // Taken out before the check runs, because its moment has come whatever the result.
      pending_.erase(token);
      Guarded(line, [&] {
        std::visit(Overloaded{
                       [](const InputEvent&) {},
                       [&](const auto& check) { Perform(line, check); },
                   },
                   action);
      });
    });
  }

  void Perform(int line, const ExpectPixel& c) { Check(line, c); }
  void Perform(int line, const ExpectPick& c) { Check(line, c); }
  void Perform(int line, const Screenshot& c) { Capture(line, c); }
  void Perform(int line, const Dump& c) { Capture(line, c); }

  void CheckNothingPending() const {
    if (pending_.empty()) return;
    const PendingCheck& first = pending_.begin()->second;
    throw ScriptFailure(first.line,
                        fmt::format("the script ended at {} ms of virtual time, before this moment came at {} ms",
                                    machine_->cpu().Now() / kMillisecond, first.due / kMillisecond));
  }

  void CheckOut(int line, const ExpectOut& expect) const {
    if (!last_out_) throw ScriptFailure(line, "expect out needs a call before it");
    if (*last_out_ != expect.bytes) {
      throw ScriptFailure(line, fmt::format("expected out {}, the last call wrote {}", HexBytes(expect.bytes),
                                            HexBytes(*last_out_)));
    }
  }

  void Check(int line, const ExpectPixel& expect) { CheckPixel(GetMachine(line), expect); }
  void Check(int line, const ExpectPick& expect) { CheckPick(GetMachine(line), LastProgram(), expect); }
  void Capture(int line, const Screenshot& shot) { TakeScreenshot(GetMachine(line), shot, options_.scale); }
  void Capture(int line, const Dump& dump) { TakeDump(GetMachine(line), LastProgram(), dump); }

  Program* LastProgram() const { return programs_.empty() ? nullptr : programs_.back().get(); }

  const ScriptOptions& options_;
  std::ostream& out_;
  Adapter adapter_;
  MousePresence mouse_ = MousePresence::kPresent;
  Nanoseconds limit_;
  // Declared before host_ and programs_ so that it is destroyed after them, as members go in
  // reverse order.
  std::unique_ptr<Machine> machine_;
  int machine_line_ = 0;  // the line that built the machine
  std::optional<HostCaller> host_;
  std::vector<std::unique_ptr<Program>> programs_;  // every program started, the latest last
  // Without a value until the first call, which tells no call at all from a call that wrote
  // nothing.
  std::optional<std::vector<std::uint8_t>> last_out_;
  std::map<std::uint64_t, PendingCheck> pending_;  // timed captures and checks yet to come
  std::uint64_t next_check_ = 0;
};

}  // namespace

void RunScript(std::span<const ScriptCommand> commands, const ScriptOptions& options, std::ostream& out) {
  // Comes before the session, whose constructor converts the limit; a bad option throws
  // std::invalid_argument with no line number.
  CheckOptions(options);
  Session(options, out).Run(commands);
}

}  // namespace sixtyfour
