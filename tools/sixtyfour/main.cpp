// `sixtyfour`: the one command behind the project's scripts; each subcommand lives in a file of
// its own. `play` runs sixtyfour-play, which alone links the window system.
#include <CLI/CLI.hpp>

#include "tools/sixtyfour/assets_command.h"
#include "tools/sixtyfour/command_line.h"
#include "tools/sixtyfour/dos_command.h"
#include "tools/sixtyfour/play_launcher.h"
#include "tools/sixtyfour/run_command.h"
#include "tools/sixtyfour/tour_command.h"
#include "tools/sixtyfour/tour_hashes_command.h"

int main(int argc, char** argv) {
  CLI::App app{"Sixty-Four: the display-and-input driver on a simulated PC", "sixtyfour"};
  app.require_subcommand(1);
  int exit_code = 0;
  sixtyfour::AddRunCommand(app, exit_code);
  sixtyfour::AddAssetsCommand(app, exit_code);
  sixtyfour::AddPlayLauncher(app, exit_code);
  sixtyfour::AddTourCommand(app, exit_code);
  sixtyfour::AddTourHashesCommand(app, exit_code);
  sixtyfour::AddDosCommand(app, exit_code);
  return sixtyfour::RunCommands(app, argc, argv, exit_code);
}
