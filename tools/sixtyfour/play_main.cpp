// sixtyfour-play: the demo game in a window, started by `sixtyfour play` with its arguments.
#include <CLI/CLI.hpp>

#include "tools/sixtyfour/command_line.h"
#include "tools/sixtyfour/play_command.h"
#include "tools/sixtyfour/play_dos.h"

int main(int argc, char** argv) {
  CLI::App app{"Play chess or draughts with the driver in a window", "sixtyfour play"};
  int exit_code = 0;
  // The words after `--dos PROGRAM` are the program's, even those that look like options.
  const int parsed = sixtyfour::DosWordsStart({argv, static_cast<std::size_t>(argc)});
  sixtyfour::SetUpPlayCommand(app, exit_code, {argv + parsed, argv + argc});
  return sixtyfour::RunCommandLine(app, parsed, argv, exit_code);
}
