/*
 * Gets a simulated PC ready for a DOS program and reports why a program cannot run. CheckDosRun
 * comes before the machine and yields the tail for EXEC, or nothing once the reason is printed;
 * ReportDosError turns a failed EXEC into a message and an exit status.
 */
#include "tools/sixtyfour/dos_machine.h"

#include <fmt/format.h>

#include <iostream>
#include <variant>

#include "platform/dos.h"
#include "programs/display_programs.h"
#include "tools/sixtyfour/command_line.h"

namespace sixtyfour {

std::optional<std::string> CheckDosRun(const std::filesystem::path& root, std::span<const std::string> words,
                                       std::string_view command, std::ostream& err) {
  std::string tail;
  // The spaces count towards the limit: the words A and B give " A B", four characters. No words
  // give an empty tail, which is not the same as no result.
  for (const std::string& word : words) tail += " " + word;
  if (tail.size() > Dos::kMaxTail) {
    err << fmt::format("sixtyfour {}: the command tail is {} characters long, more than DOS's {}\n", command,
                       tail.size(), Dos::kMaxTail);
    return std::nullopt;
  }
  if (!DataRootUsable(root, DataRootNeed::kFolder, command, err)) return std::nullopt;
  return tail;
}

DosMachine::DosMachine(const MachineConfig& config)
    : drivers_{MakeDisplayProgram(Adapter::kEga), MakeDisplayProgram(Adapter::kCga)}, machine_(config) {
  // Both drivers are registered whichever adapter the configuration names, so the program can ask
  // for either.
  for (const auto& driver : drivers_) machine_.dos().RegisterProgram(std::string(driver->Name()), *driver);
  // Handle 2 is standard error in DOS; output on any other handle goes to standard output.
  machine_.dos().SetOutput(
      [](std::uint16_t handle, std::string_view bytes) { (handle == 2 ? std::cerr : std::cout) << bytes; });
}

int ReportDosError(DosError error, std::string_view program, std::string_view command, std::ostream& err) {
  const bool missing = error == DosError::kFileNotFound || error == DosError::kPathNotFound;
  err << fmt::format("sixtyfour {}: {}: {}\n", command, program,
                     missing ? "no such program in the root"
                             : fmt::format("DOS cannot run it (error {:02X}h)", static_cast<int>(error)));
  return missing ? kExitUsage : kExitFailure;
}

std::optional<DosError> DosOpenError(const std::filesystem::path& root, std::string_view program) {
  DosFiles files(root);
  // Access mode 0 opens for reading; the file is only tried, then closed again.
  const DosResult<std::uint16_t> opened = files.Open(program, 0);
  if (const auto* error = std::get_if<DosError>(&opened)) return *error;
  files.Close(std::get<std::uint16_t>(opened));
  return std::nullopt;
}

}  // namespace sixtyfour
