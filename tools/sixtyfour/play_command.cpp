#include "tools/sixtyfour/play_command.h"

#include <fmt/format.h>

#include <iostream>
#include <memory>
#include <string>

#include "frontends/live_session.h"
#include "frontends/window.h"
#include "hosts/demo/demo_host.h"
#include "platform/machine.h"
#include "tools/sixtyfour/command_line.h"
#include "tools/sixtyfour/engine_choice.h"

namespace sixtyfour {

namespace {

struct PlayArguments {
  std::string adapter = "ega";
  std::string engine = "stockfish";
  std::filesystem::path root = SIXTYFOUR_DATA_ROOT;
  int scale = 3;
  bool no_aspect = false;
};

int Play(const PlayArguments& arguments) {
  const Adapter adapter = arguments.adapter == "cga" ? Adapter::kCga : Adapter::kEga;
  std::unique_ptr<demo::UciEngine> engine = StartChessEngine(arguments.engine, std::cerr);
  Machine machine(MachineConfig{.adapter = adapter, .root = arguments.root});
  Window window(WindowOptions{.scale = arguments.scale,
                              .aspect_correction = !arguments.no_aspect,
                              .title = fmt::format("Sixty-Four ({})", adapter == Adapter::kEga ? "EGA" : "CGA")});
  SteadyRealTime real_time;
  demo::DemoOptions options;
  options.adapter = adapter;
  options.engine = engine.get();
  demo::DemoHost host(machine, options);
  {
    LiveSession session(machine, window, real_time);
    try {
      host.Run();
    } catch (const SessionClosed&) {
      // The window was closed: the driver is removed all the same.
    }
  }
  host.Shutdown();
  return 0;
}

}  // namespace

void SetUpPlayCommand(CLI::App& play, int& exit_code) {
  auto arguments = std::make_shared<PlayArguments>();
  play.add_option("--adapter", arguments->adapter, "The adapter, and with it the driver program")
      ->check(CLI::IsMember({"ega", "cga"}))
      ->capture_default_str();
  play.add_option("--engine", arguments->engine, "The UCI chess engine: a path, or a name on $PATH or in /usr/games")
      ->capture_default_str();
  play.add_option("--root", arguments->root, "The folder of the data files")->capture_default_str();
  play.add_option("--scale", arguments->scale, "Window pixels per screen pixel")
      ->check(CLI::Range(Window::kMinScale, Window::kMaxScale))
      ->capture_default_str();
  play.add_flag("--no-aspect", arguments->no_aspect, "Square pixels instead of the 4:3 monitor's taller rows");
  play.callback([arguments, &exit_code] {
    if (!DataRootUsable(arguments->root, "play", std::cerr)) {
      exit_code = kExitUsage;
      return;
    }
    try {
      exit_code = Play(*arguments);
    } catch (const std::exception& e) {
      std::cerr << fmt::format("play: {}\n", e.what());
      exit_code = kExitFailure;
    }
  });
}

}  // namespace sixtyfour
