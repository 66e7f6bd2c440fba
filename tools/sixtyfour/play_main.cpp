// sixtyfour-play: the demo game in a window, started by `sixtyfour play` with its arguments.
#include <CLI/CLI.hpp>

#include "tools/sixtyfour/command_line.h"
#include "tools/sixtyfour/play_command.h"

int main(int argc, char** argv) {
  CLI::App app{"Play chess or draughts with the driver in a window", "sixtyfour play"};
  int exit_code = 0;
  sixtyfour::SetUpPlayCommand(app, exit_code);
  return sixtyfour::RunCommandLine(app, argc, argv, exit_code);
}
