/*
 * Starts the separate windowed program in place of this process. The subcommand collects its
 * arguments unparsed, and the callback passes them on; an exit code is stored only when the start
 * failed.
 */
#include "tools/sixtyfour/play_launcher.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "tools/sixtyfour/command_line.h"

namespace sixtyfour {

namespace {

// Replaces this process with sixtyfour-play from this program's own folder; returns only on failure.
int StartPlay(const std::vector<std::string>& arguments) {
  std::error_code error;
  // The link names the running binary itself, so the folder is right whatever the current folder
  // or $PATH.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    std::cerr << fmt::format("sixtyfour play: cannot find this program's folder: {}\n", error.message());
    return kExitFailure;
  }
  const std::string program = (self.parent_path() / "sixtyfour-play").string();
  std::vector<char*> argv{const_cast<char*>("sixtyfour-play")};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  // execv finds the end of the arguments by this null pointer.
  argv.push_back(nullptr);
  // A successful execv discards this process's memory, and with it any output still buffered.
  std::cout.flush();
  execv(program.c_str(), argv.data());
  std::cerr << fmt::format("sixtyfour play: cannot start {}: {}\n", program, std::strerror(errno));
  return kExitFailure;
}

}  // namespace

void AddPlayLauncher(CLI::App& app, int& exit_code) {
  CLI::App* play = app.add_subcommand("play", "Play chess or draughts with the driver in a window (see play --help)");
  // Everything after `play`, --help included, is sixtyfour-play's to read.
  play->prefix_command();
  play->set_help_flag();
  play->callback([play, &exit_code] { exit_code = StartPlay(play->remaining()); });
}

}  // namespace sixtyfour
