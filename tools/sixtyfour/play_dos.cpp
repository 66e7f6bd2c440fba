#include "tools/sixtyfour/play_dos.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <iostream>
#include <memory>
#include <system_error>
#include <variant>

#include "frontends/live_session.h"
#include "platform/machine.h"
#include "programs/display_programs.h"
#include "tools/sixtyfour/command_line.h"

namespace sixtyfour {

int PlayDos(const DosPlayOptions& options) {
  const std::string tail = options.arguments.empty() ? "" : fmt::format(" {}", fmt::join(options.arguments, " "));
  if (tail.size() > Dos::kMaxTail) {
    std::cerr << fmt::format("play: the command tail is {} characters long, more than DOS's {}\n", tail.size(), Dos::kMaxTail);
    return kExitUsage;
  }
  std::error_code error;
  if (!std::filesystem::is_directory(options.root, error)) {
    std::cerr << fmt::format("play: the root {} is not a folder\n", options.root.string());
    return kExitUsage;
  }
  Machine machine(MachineConfig{.adapter = options.adapter, .root = options.root});
  const std::unique_ptr<Program> drivers[] = {MakeDisplayProgram(Adapter::kEga), MakeDisplayProgram(Adapter::kCga)};
  for (const auto& driver : drivers) machine.dos().RegisterProgram(std::string(driver->Name()), *driver);
  machine.dos().SetOutput([](std::uint16_t handle, std::string_view bytes) { (handle == 2 ? std::cerr : std::cout) << bytes; });

  Window window(options.window);
  SteadyRealTime real_time;
  DosResult<ProgramExit> ran = ProgramExit{};
  {
    LiveSession session(machine, window, real_time);
    try {
      ran = machine.dos().Exec(options.program, tail);
    } catch (const SessionClosed&) {
      // The window was closed: the program ends with the machine.
      std::cout.flush();
      return 0;
    }
  }
  std::cout.flush();
  if (const auto* failed = std::get_if<DosError>(&ran)) {
    const bool missing = *failed == DosError::kFileNotFound || *failed == DosError::kPathNotFound;
    std::cerr << fmt::format("play: {}: {}\n", options.program,
                             missing ? "no such program in the root"
                                     : fmt::format("DOS cannot run it (error {:02X}h)", static_cast<int>(*failed)));
    return missing ? kExitUsage : kExitFailure;
  }
  return std::get<ProgramExit>(ran).code;
}

}  // namespace sixtyfour
