#include "tools/sixtyfour/dos_command.h"

#include <cmath>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frontends/capture.h"
#include "frontends/text_file.h"
#include "hosts/script/script_captures.h"
#include "hosts/script/script_failure.h"
#include "hosts/script/script_file.h"
#include "hosts/script/script_runner.h"
#include "programs/display_programs.h"
#include "tools/sixtyfour/command_line.h"

namespace sixtyfour {

namespace {

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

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

  void Schedule(std::span<const ScriptCommand> commands, Adapter adapter) {
    Nanoseconds at = machine_.cpu().Now();
    for (const ScriptCommand& command : commands) {
      if (command.only_on && *command.only_on != adapter) continue;
      const int line = command.line;
      std::visit(Overloaded{
                     [&](const Wait& c) { at += c.milliseconds * kMillisecond; },
                     [&](const Timed& c) {
                       const Nanoseconds due = at + c.milliseconds * kMillisecond;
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
  template <typename Action>
  void Later(int line, Nanoseconds due, Action action) {
    const auto token = pending_.emplace(line, due);
    machine_.scheduler().At(due, [this, line, token, action] {
      pending_.erase(token);
      try {
        Perform(action);
      } catch (const ScriptFailure&) {
        throw;
      } catch (const std::exception& e) {
        throw ScriptFailure(line, e.what());
      }
    });
  }

  void Perform(const ExpectPixel& c) { CheckPixel(machine_, c); }
  void Perform(const ExpectPick& c) { CheckPick(machine_, machine_.dos().LastRegisteredStarted(), c); }
  void Perform(const Screenshot& c) { TakeScreenshot(machine_, c, arguments_.scale); }
  void Perform(const Dump& c) { TakeDump(machine_, machine_.dos().LastRegisteredStarted(), c); }
  void Perform(const ShowTime&) { out_ << fmt::format("time: {} ms\n", machine_.cpu().Now() / kMillisecond); }

  Machine& machine_;
  const DosArguments& arguments_;
  std::ostream& out_;
  std::multimap<int, Nanoseconds> pending_;  // by line: the captures and checks yet to come
};

MousePresence MouseOf(std::span<const ScriptCommand> commands) {
  MousePresence presence = MousePresence::kPresent;
  for (const ScriptCommand& command : commands) {
    if (const auto* mouse = std::get_if<SelectMouse>(&command.command)) presence = mouse->presence;
  }
  return presence;
}

int RunDos(const DosArguments& arguments, const std::vector<std::string>& program_arguments) {
  const std::string tail = program_arguments.empty() ? "" : " " + fmt::format("{}", fmt::join(program_arguments, " "));
  if (tail.size() > Dos::kMaxTail) {
    std::cerr << fmt::format("sixtyfour dos: the command tail is {} characters long, more than DOS's {}\n", tail.size(), Dos::kMaxTail);
    return kExitUsage;
  }
  std::error_code error;
  if (!std::filesystem::is_directory(arguments.root, error)) {
    std::cerr << fmt::format("sixtyfour dos: the root {} is not a folder\n", arguments.root.string());
    return kExitUsage;
  }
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
  Machine machine(MachineConfig{adapter, MouseOf(commands), arguments.root, arguments.tick_storm});
  const std::unique_ptr<Program> drivers[] = {MakeDisplayProgram(Adapter::kEga), MakeDisplayProgram(Adapter::kCga)};
  for (const auto& driver : drivers) machine.dos().RegisterProgram(std::string(driver->Name()), *driver);
  machine.dos().SetOutput([](std::uint16_t handle, std::string_view bytes) { (handle == 2 ? std::cerr : std::cout) << bytes; });

  try {
    ScriptBeside script(machine, arguments, std::cout);
    script.Schedule(commands, adapter);
    const auto limit = static_cast<Nanoseconds>(std::llround(arguments.limit_seconds * static_cast<double>(kSecond)));
    machine.scheduler().At(machine.cpu().Now() + limit, [&] {
      throw std::runtime_error(fmt::format("{} did not end within {:g} s of virtual time", arguments.program, arguments.limit_seconds));
    });
    const DosResult<ProgramExit> ran = machine.dos().Exec(arguments.program, tail);
    if (const auto* failed = std::get_if<DosError>(&ran)) {
      const bool missing = *failed == DosError::kFileNotFound || *failed == DosError::kPathNotFound;
      std::cout.flush();
      std::cerr << fmt::format("sixtyfour dos: {}: {}\n", arguments.program,
                               missing ? "no such program in the root" : fmt::format("DOS cannot run it (error {:02X}h)", static_cast<int>(*failed)));
      return missing ? kExitUsage : kExitFailure;
    }
    machine.scheduler().Advance(0);  // what falls due at the very end still happens
    script.CheckNothingPending();
    std::cout.flush();
    return std::get<ProgramExit>(ran).code;
  } catch (const std::exception& e) {
    std::cout.flush();
    std::cerr << e.what() << '\n';
    return kExitFailure;
  }
}

}  // namespace

void AddDosCommand(CLI::App& app, int& exit_code) {
  auto arguments = std::make_shared<DosArguments>();
  CLI::App* dos = app.add_subcommand("dos", "Run a DOS program of machine code on the simulated PC, with the driver it starts");
  dos->add_option("PROGRAM", arguments->program, "The program: a DOS path inside the root, e.g. HOST.COM or GAMES\\CHESS.EXE")
      ->required();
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
  dos->footer("Everything after PROGRAM is its command tail. The exit status is the program's return code.");
  // Everything after the program belongs to it.
  dos->prefix_command();
  dos->callback([arguments, dos, &exit_code] { exit_code = RunDos(*arguments, dos->remaining()); });
}

}  // namespace sixtyfour
