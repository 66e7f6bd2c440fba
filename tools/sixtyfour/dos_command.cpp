/*
 * Runs one DOS program on a simulated PC, with the lines of an optional session script laid out on
 * the machine's scheduler before the program starts. The command's callback splits the program
 * from its command tail, and RunDos checks the root and tail, reads the script, builds the machine
 * and calls EXEC. The script is read before the machine is built because it decides whether there
 * is a mouse. Script checks and the time limit fail by throwing from scheduled events, which
 * RunDos turns into kExitFailure.
 */
#include "tools/sixtyfour/dos_command.h"

#include <cmath>
#include <fmt/format.h>

#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "files/capture.h"
#include "files/text_file.h"
#include "hosts/script/script_captures.h"
#include "hosts/script/script_failure.h"
#include "hosts/script/script_file.h"
#include "hosts/script/script_runner.h"
#include "platform/overloaded.h"
#include "tools/sixtyfour/command_line.h"
#include "tools/sixtyfour/dos_machine.h"

namespace sixtyfour {

namespace {

// The values here are also the defaults that --help shows, through capture_default_str. An empty
// script path means that the program runs without a script.
struct DosArguments {
  std::string program;
  std::string adapter = "ega";
  std::filesystem::path root = SIXTYFOUR_DATA_ROOT;
  double limit_seconds = 60;
  bool tick_storm = false;
  std::filesystem::path script;
  int scale = 1;
};

// A session script's lines as moments beside the program: `wait` moves the script's own moment on,
// `at +MS` lies that far after it, and everything else happens at it.
class ScriptBeside {
 public:
  ScriptBeside(Machine& machine, const DosArguments& arguments, std::ostream& out)
      : machine_(machine), arguments_(arguments), out_(out) {}

  // Must run before EXEC, as all moments count from the machine's time at this call. Only `wait`
  // moves `at`: after a wait of 100 ms, an `at +50` line falls due at 150 ms, and a screenshot on
  // the line after it still at 100 ms.
  void Schedule(std::span<const ScriptCommand> commands, Adapter adapter) {
    Nanoseconds at = machine_.cpu().Now();
    for (const ScriptCommand& command : commands) {
      // A line for the other adapter is dropped whole, so a `wait` among such lines does not delay
      // what follows.
      if (command.only_on && *command.only_on != adapter) continue;
      const int line = command.line;
      // The last, generic branch takes every command type without a branch of its own, so a new
      // type is refused here, before the program starts, until it is given one.
      std::visit(Overloaded{
                     [&](const Wait& c) { at += c.milliseconds * kMillisecond; },
                     [&](const Timed& c) {
                       const Nanoseconds due = at + c.milliseconds * kMillisecond;
                       // Input goes straight to the machine and is not entered in pending_, so
                       // input still due when the program ends is not reported as a failure.
                       std::visit(Overloaded{
                                      [&](const InputEvent& input) { machine_.ScheduleInput(due, input); },
                                      [&](const auto& action) { Later(line, due, action); },
                                  },
                                  c.action);
                     },
                     [&](const ExpectPixel& c) { Later(line, at, c); },
                     [&](const ExpectPick& c) { Later(line, at, c); },
                     [&](const Screenshot& c) { Later(line, at, c); },
                     [&](const Dump& c) { Later(line, at, c); },
                     [&](const ShowTime&) { Later(line, at, ShowTime{}); },
                     [&](const SelectMouse&) {},  // taken when the machine was built
                     [&](const auto&) { throw ScriptFailure(line, "this line makes no sense beside a DOS program: it needs the script host (sixtyfour run)"); },
                 },
                 command.command);
    }
  }

  // A moment the program's run ended before.
  void CheckNothingPending() const {
    if (pending_.empty()) return;
    const auto& [line, due] = *pending_.begin();
    throw ScriptFailure(line, fmt::format("the program ended at {} ms of virtual time, before this moment came at {} ms",
                                          machine_.cpu().Now() / kMillisecond, due / kMillisecond));
  }

 private:
  // The action is copied into the event, so it does not depend on the command list. The event also
  // keeps this object's address, so the object must stay in place for as long as the scheduler can
  // still run its events.
  template <typename Action>
  void Later(int line, Nanoseconds due, Action action) {
    // A multimap iterator stays valid while other entries are added and erased, so each event can
    // remove exactly its own entry, even if a line has several.
    const auto token = pending_.emplace(line, due);
    machine_.scheduler().At(due, [this, line, token, action] {
      pending_.erase(token);
      try {
        Perform(action);
      } catch (const ScriptFailure&) {
        // A ScriptFailure already names its line; any other exception is given the line of this
        // action.
        throw;
      } catch (const std::exception& e) {
        throw ScriptFailure(line, e.what());
      }
    });
  }

  void Perform(const ExpectPixel& c) { CheckPixel(machine_, c); }
  // The program is looked up when the moment falls due, not when the script is scheduled, so a
  // driver started in between is the one checked.
  void Perform(const ExpectPick& c) { CheckPick(machine_, machine_.dos().LastRegisteredStarted(), c); }
  void Perform(const Screenshot& c) { TakeScreenshot(machine_, c, arguments_.scale); }
  void Perform(const Dump& c) { TakeDump(machine_, machine_.dos().LastRegisteredStarted(), c); }
  void Perform(const ShowTime&) { out_ << fmt::format("time: {} ms\n", machine_.cpu().Now() / kMillisecond); }

  Machine& machine_;
  const DosArguments& arguments_;
  std::ostream& out_;
  std::multimap<int, Nanoseconds> pending_;  // by line: the captures and checks yet to come
};

// The whole script is searched before the machine exists, so it does not matter where the mouse
// line stands. If there are several, the last one counts; with none, the mouse is present.
MousePresence MouseOf(std::span<const ScriptCommand> commands) {
  MousePresence presence = MousePresence::kPresent;
  for (const ScriptCommand& command : commands) {
    if (const auto* mouse = std::get_if<SelectMouse>(&command.command)) presence = mouse->presence;
  }
  return presence;
}

int RunDos(const DosArguments& arguments, std::span<const std::string> program_arguments) {
  // On failure CheckDosRun has already printed the reason, so only the status is left to return.
  // An empty tail is a valid result and goes on.
  const std::optional<std::string> tail = CheckDosRun(arguments.root, program_arguments, "dos", std::cerr);
  if (!tail) return kExitUsage;
  std::vector<ScriptCommand> commands;
  if (!arguments.script.empty()) {
    try {
      commands = ParseScript(ReadTextFile(arguments.script, kMaxScriptBytes));
    } catch (const TextFileError& e) {
      std::cerr << fmt::format("{}: cannot read: {}\n", arguments.script.string(), e.what());
      return kExitFailure;
    } catch (const std::exception& e) {
      std::cerr << e.what() << '\n';
      return kExitFailure;
    }
  }
  const Adapter adapter = arguments.adapter == "cga" ? Adapter::kCga : Adapter::kEga;
  DosMachine dos_machine(MachineConfig{adapter, MouseOf(commands), arguments.root, arguments.tick_storm});
  Machine& machine = dos_machine.machine();

  try {
    ScriptBeside script(machine, arguments, std::cout);
    script.Schedule(commands, adapter);
    const auto limit = static_cast<Nanoseconds>(std::llround(arguments.limit_seconds * static_cast<double>(kSecond)));
    // The limit is an event like the script's own: its exception ends the run from inside EXEC and
    // reaches the handler below. It counts virtual time, so a slow computer does not use it up
    // sooner.
    machine.scheduler().At(machine.cpu().Now() + limit, [&] {
      throw std::runtime_error(fmt::format("{} did not end within {:g} s of virtual time", arguments.program, arguments.limit_seconds));
    });
    const DosResult<ProgramExit> ran = machine.dos().Exec(arguments.program, *tail);
    if (const auto* failed = std::get_if<DosError>(&ran)) {
      // Flushed first, so that the program's own output comes before the error line when both go
      // to the same terminal.
      std::cout.flush();
      return ReportDosError(*failed, arguments.program, "dos", std::cerr);
    }
    machine.scheduler().Advance(0);  // what falls due at the very end still happens
    // Must follow the Advance above, or a check due exactly when the program ended would be
    // reported as never reached.
    script.CheckNothingPending();
    std::cout.flush();
    return std::get<ProgramExit>(ran).code;
  } catch (const std::exception& e) {
    std::cout.flush();
    std::cerr << e.what() << '\n';
    return kExitFailure;
  }
}

// The usage line names the program and its words, which the command reads itself.
class DosUsage : public CLI::Formatter {
 public:
  std::string make_usage(const CLI::App* app, std::string name) const override {
    std::string usage = CLI::Formatter::make_usage(app, std::move(name));
    // The inherited text may end in newlines, so the words go in after its last other character.
    // If there is none, npos + 1 is 0 and they go at the front.
    usage.insert(usage.find_last_not_of('\n') + 1, " PROGRAM [ARGS...]");
    return usage;
  }
};

}  // namespace

void AddDosCommand(CLI::App& app, int& exit_code) {
  // The options write into this object and the callback reads it, both after this function has
  // returned; the callback's copy of the pointer keeps it alive. exit_code is held by reference
  // and must outlive the parse as well.
  auto arguments = std::make_shared<DosArguments>();
  CLI::App* dos = app.add_subcommand("dos", "Run a DOS program of machine code on the simulated PC, with the driver it starts");
  dos->formatter(std::make_shared<DosUsage>());
  dos->add_option("--adapter", arguments->adapter, "The display adapter")
      ->check(CLI::IsMember({"ega", "cga"}))
      ->capture_default_str();
  dos->add_option("--root", arguments->root, "The folder of the DOS files")->capture_default_str();
  dos->add_option("--limit", arguments->limit_seconds, "Seconds of virtual time the whole run may take")
      ->check(CLI::Range(0.001, kMaxLimitSeconds))
      ->capture_default_str();
  dos->add_flag("--tick-storm", arguments->tick_storm, "Deliver a timer tick at every interrupt point with interrupts enabled");
  dos->add_option("--script", arguments->script, "A session script of at, wait, screenshot, dump and expect lines beside the program");
  dos->add_option("--scale", arguments->scale, "Screenshot pixels per screen pixel")
      ->check(CLI::Range(kMinCaptureScale, kMaxCaptureScale))
      ->capture_default_str();
  dos->footer(
      "PROGRAM is a DOS path inside the root, e.g. HOST.COM or GAMES\\CHESS.EXE. The options come before it: every word "
      "after PROGRAM is its command tail, as it is, also one that begins with -. The exit status is the program's "
      "return code.");
  // Parsing stops at the first word that is no option: the program, whose words follow it.
  dos->prefix_command();
  dos->callback([arguments, dos, &exit_code] {
    const std::vector<std::string> words = dos->remaining();
    if (words.empty()) {
      std::cerr << "sixtyfour dos: PROGRAM is required (--help says more)\n";
      exit_code = kExitUsage;
      return;
    }
    // An unknown option also stops the parsing and so arrives as the first word: "--scal 2
    // HOST.COM" leaves "--scal" here. Only this word is tested, since later ones may start with a
    // dash as part of the program's tail.
    if (words.front().starts_with('-')) {
      std::cerr << fmt::format("sixtyfour dos: unknown option \"{}\" (--help says more)\n", words.front());
      exit_code = kExitUsage;
      return;
    }
    arguments->program = words.front();
    exit_code = RunDos(*arguments, std::span(words).subspan(1));
  });
}

}  // namespace sixtyfour
