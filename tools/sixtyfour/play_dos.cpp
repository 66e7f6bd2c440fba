/*
 * Runs one DOS program in a window, and finds where that program's own words begin on the command
 * line. The root, the tail and the program are checked first; only then are the machine, the
 * window and the live session over both built, and the program executes inside that session.
 */
#include "tools/sixtyfour/play_dos.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <string_view>
#include <variant>

#include "frontends/live_session.h"
#include "platform/machine.h"
#include "tools/sixtyfour/command_line.h"
#include "tools/sixtyfour/dos_machine.h"

namespace sixtyfour {

int DosWordsStart(std::span<const char* const> arguments) {
  // Index 0 is the name the process was started by, so the search begins at 1.
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string_view word = arguments[i];
    if (word == "--") break;
    if (word.starts_with("--dos=")) return static_cast<int>(i + 1);
    // With `sixtyfour-play --dos GAME -x` the option stands at 1 and the result is 3, the index of
    // `-x`. When PROGRAM itself is missing, i + 2 would pass the end, so it is held to the count.
    if (word == "--dos") return static_cast<int>(std::min(i + 2, arguments.size()));
  }
  return static_cast<int>(arguments.size());
}

int PlayDos(const DosPlayOptions& options) {
  const std::optional<std::string> tail = CheckDosRun(options.root, options.arguments, "play", std::cerr);
  if (!tail) return kExitUsage;
  if (const std::optional<DosError> missing = DosOpenError(options.root, options.program)) {
    return ReportDosError(*missing, options.program, "play", std::cerr);
  }
  DosMachine dos_machine(MachineConfig{.adapter = options.adapter, .root = options.root});
  Machine& machine = dos_machine.machine();
  Window window(options.window);
  SteadyRealTime real_time;
  DosResult<ProgramExit> ran = ProgramExit{};
  {
    LiveSession session(machine, window, real_time);
    try {
      ran = machine.dos().Exec(options.program, *tail);
    } catch (const SessionClosed&) {
      // The window was closed: the program ends with the machine.
      std::cout.flush();
      return 0;
    }
  }
  std::cout.flush();
  if (const auto* failed = std::get_if<DosError>(&ran)) return ReportDosError(*failed, options.program, "play", std::cerr);
  return std::get<ProgramExit>(ran).code;
}

}  // namespace sixtyfour
