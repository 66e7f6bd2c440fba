// What `sixtyfour dos` and `sixtyfour play --dos` share: the checks of the command line before a
// DOS program runs, a machine with both driver programs ready for its EXEC and its output on ours,
// and the one line for a program DOS cannot run.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "platform/dos_files.h"
#include "platform/machine.h"
#include "platform/program.h"

namespace sixtyfour {

// The command tail DOS hands a program given `words`: each after a space, as they are. Nothing,
// after one line on `err`, when it is longer than DOS holds or when `root` is not usable
// (DataRootUsable with DataRootNeed::kFolder, whose warning of missing data files it passes on).
// `command` names the command in the lines.
std::optional<std::string> CheckDosRun(const std::filesystem::path& root, std::span<const std::string> words,
                                       std::string_view command, std::ostream& err);

// A simulated PC for a DOS program: EXEC of EGADISP.COM or CGADISP.COM starts the driver, and the
// program's standard output and error are this process's.
class DosMachine {
 public:
  explicit DosMachine(const MachineConfig& config);

  Machine& machine() { return machine_; }

 private:
  std::array<std::unique_ptr<Program>, 2> drivers_;  // before the machine, which outlives neither
  Machine machine_;
};

// Says on `err` in one line why DOS could not run `program`; returns the exit status for it:
// kExitUsage for a program that is not in the root, kExitFailure for any other error.
int ReportDosError(DosError error, std::string_view program, std::string_view command, std::ostream& err);

// Why `program` does not open in `root` as DOS opens it (confined to the root), if it does not:
// for telling a missing program before a window opens.
std::optional<DosError> DosOpenError(const std::filesystem::path& root, std::string_view program);

}  // namespace sixtyfour
