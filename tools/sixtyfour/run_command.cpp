/*
 * Registers the `run` subcommand. Parsing only fills one shared struct; the callback then checks
 * the root, turns the adapter's name into its enum value and hands the script to the script runner
 * with both output streams. The runner's result becomes the exit code.
 */
#include "tools/sixtyfour/run_command.h"

#include <iostream>
#include <memory>
#include <string>

#include "files/capture.h"
#include "hosts/script/script_file.h"
#include "programs/display_programs.h"
#include "tools/sixtyfour/command_line.h"

namespace sixtyfour {

namespace {

struct RunArguments {
  std::filesystem::path script;
  std::string adapter = "ega";
  ScriptOptions options;
};

}  // namespace

void AddRunCommand(CLI::App& app, int& exit_code) {
  // The options are bound to fields of this struct and the callback keeps a copy of the pointer,
  // because both are used after this function has returned; a local struct would be gone by then.
  auto arguments = std::make_shared<RunArguments>();
  arguments->options.root = SIXTYFOUR_DATA_ROOT;
  // The adapter arrives as a parameter instead of being captured from the option, since the script
  // may name another one.
  arguments->options.make_program = [](Adapter adapter) { return MakeDisplayProgram(adapter); };

  CLI::App* run = app.add_subcommand("run", "Run a session script against the driver on the simulated PC");
  run->add_option("FILE", arguments->script, "The session script, or - for standard input")->required();
  run->add_option("--adapter", arguments->adapter,
                  "The adapter, and with it the driver program, unless the script names one")
      ->check(CLI::IsMember({"ega", "cga"}))
      ->capture_default_str();
  run->add_option("--root", arguments->options.root, "The folder the driver's DOS files live in")
      ->capture_default_str();
  run->add_option("--limit", arguments->options.limit_seconds,
                  "Seconds of virtual time a call may take before the script fails")
      ->check(CLI::Range(0.001, kMaxLimitSeconds))
      ->capture_default_str();
  run->add_option("--scale", arguments->options.scale, "Screenshot pixels per screen pixel")
      ->check(CLI::Range(kMinCaptureScale, kMaxCaptureScale))
      ->capture_default_str();
  run->add_flag("--tick-storm", arguments->options.tick_storm,
                "Deliver a timer tick at every interrupt point with interrupts enabled");
  run->callback([arguments, &exit_code] {
    // An unusable root ends the command with the usage status before the script runner is called.
    if (!DataRootUsable(arguments->options.root, DataRootNeed::kFolder, "run", std::cerr)) {
      exit_code = kExitUsage;
      return;
    }
    // The option's check admits only `ega` and `cga`, so whatever is not `cga` is the EGA.
    arguments->options.adapter = arguments->adapter == "cga" ? Adapter::kCga : Adapter::kEga;
    exit_code = RunScriptFile(arguments->script, arguments->options, std::cout, std::cerr);
  });
}

}  // namespace sixtyfour
