// `sixtyfour`: the one command behind the project's scripts; each subcommand lives in a file of
// its own.
#include <CLI/CLI.hpp>

#include "tools/sixtyfour/assets_command.h"
#include "tools/sixtyfour/play_command.h"
#include "tools/sixtyfour/run_command.h"
#include "tools/sixtyfour/tour_command.h"

int main(int argc, char** argv) {
  CLI::App app{"Sixty-Four: the display-and-input driver on a simulated PC"};
  app.require_subcommand(1);
  int exit_code = 0;
  sixtyfour::AddRunCommand(app, exit_code);
  sixtyfour::AddAssetsCommand(app, exit_code);
  sixtyfour::AddPlayCommand(app, exit_code);
  sixtyfour::AddTourCommand(app, exit_code);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 1;
  }
  return exit_code;
}
