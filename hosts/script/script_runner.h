// Runs a parsed session script on a simulated PC: starts the driver program, calls its services
// as a host would, feeds scheduled input and takes captures and checks, printing one line for each
// command that reports something.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <span>

#include "hosts/script/script_parser.h"
#include "platform/program.h"
#include "platform/video_card.h"

namespace sixtyfour {

// The longest --limit a script may set, in seconds.
inline constexpr double kMaxLimitSeconds = kMaxMilliseconds / 1000.0;

struct ScriptOptions {
  Adapter adapter = Adapter::kEga;  // unless an `adapter` line says otherwise
  std::filesystem::path root;       // the folder DOS's files live in
  double limit_seconds = 60;        // virtual time a call may take before the script fails
  int scale = 1;                    // screenshot pixels per screen pixel
  bool tick_storm = false;          // a timer tick at every interrupt point
  std::function<std::unique_ptr<Program>(Adapter)> make_program;  // what `start` runs
};

// Runs `commands` in order on a machine of their own, writing the lines they print to `out`.
// Throws ScriptFailure ("line N: ...") at the first command that fails, std::invalid_argument
// when the options are out of range.
void RunScript(std::span<const ScriptCommand> commands, const ScriptOptions& options, std::ostream& out);

}  // namespace sixtyfour
