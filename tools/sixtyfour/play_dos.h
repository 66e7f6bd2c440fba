// `sixtyfour play --dos PROGRAM [ARGS...]`: a DOS program of machine code from the root in the
// window, where it can start the driver through its stub; the window's keys and mouse reach it and
// its virtual time keeps pace with the wall clock, as for the demo game.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "frontends/window.h"
#include "platform/video_card.h"

namespace sixtyfour {

struct DosPlayOptions {
  Adapter adapter = Adapter::kEga;
  std::filesystem::path root;
  std::string program;                 // a DOS path inside the root
  std::vector<std::string> arguments;  // its command tail, word by word
  WindowOptions window;
};

// Where the words of the program that `--dos PROGRAM` (or `--dos=PROGRAM`) names begin among
// sixtyfour-play's arguments, so that every word after PROGRAM is its own, options or not; the
// count of arguments when none names one. A `--` ends the search: what follows it is no option.
int DosWordsStart(std::span<const char* const> arguments);

// Runs the program until it ends or the window is closed. Its standard output goes to stdout, its
// standard error to stderr. Returns the program's return code; 0 when the window was closed first,
// kExitUsage for a program that is not in the root, a tail too long or an unusable root (each told
// before the window opens), kExitFailure when DOS cannot run it.
int PlayDos(const DosPlayOptions& options);

}  // namespace sixtyfour
