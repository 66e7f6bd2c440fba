// The script-run harness: a session script that parses is run through the script runner against
// the driver, on both adapters, as `sixtyfour run` runs it. Its screenshots and dumps go into a
// folder made for the run and removed after it, whatever names the script gives them, and every
// wait, timed action and call is held to a few seconds of virtual time so that a run stays short.
// A script may fail (that is its own fault, reported as a ScriptFailure naming its line); anything
// else that leaves the runner is a finding.
#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <variant>
#include <vector>

#include "fuzz/fuzz_root.h"
#include "fuzz/inputs.h"
#include "hosts/script/script_failure.h"
#include "hosts/script/script_parser.h"
#include "hosts/script/script_runner.h"
#include "programs/display_programs.h"

namespace sixtyfour::fuzz {

namespace {

// Virtual time a call may take: past the title sequence of service 1, short of anything longer.
constexpr double kLimitSeconds = 3;
// The longest wait, or delay of a timed action, a run keeps.
constexpr std::uint64_t kMostMilliseconds = 3000;

// A folder of its own for one run's files, removed with everything in it.
class RunFolder {
 public:
  RunFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "sixtyfour-fuzz-script-run-XXXXXX").string();
    if (!::mkdtemp(name.data())) {
      throw std::runtime_error("cannot make a folder for a script run: " + std::generic_category().message(errno));
    }
    path_ = name;
  }
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;
  ~RunFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  // `file` as a place inside the folder: its root, "." and ".." dropped, its other names kept, so
  // that a missing folder or a name that is a folder still fails as it would.
  std::filesystem::path Inside(const std::filesystem::path& file) const {
    std::filesystem::path inside = path_;
    for (const std::filesystem::path& part : file.relative_path()) {
      if (part != "." && part != "..") inside /= part;
    }
    return inside;
  }

 private:
  std::filesystem::path path_;
};

template <typename Action>
void Confine(Action& action, const RunFolder& folder) {
  if constexpr (std::is_same_v<Action, Screenshot> || std::is_same_v<Action, Dump>) {
    action.file = folder.Inside(action.file);
  } else if constexpr (std::is_same_v<Action, Wait>) {
    action.milliseconds = std::min(action.milliseconds, kMostMilliseconds);
  } else if constexpr (std::is_same_v<Action, Timed>) {
    action.milliseconds = std::min(action.milliseconds, kMostMilliseconds);
    std::visit([&](auto& timed) { Confine(timed, folder); }, action.action);
  }
}

void Run(Adapter adapter, const FuzzRoot& root, std::span<const ScriptCommand> commands) {
  const ScriptOptions options{.adapter = adapter,
                              .root = root.path(),
                              .limit_seconds = kLimitSeconds,
                              .make_program = [](Adapter a) { return MakeDisplayProgram(a); }};
  std::ostringstream out;
  try {
    RunScript(commands, options, out);
  } catch (const ScriptFailure&) {
  }
}

}  // namespace

void RunScriptRunInput(std::span<const std::uint8_t> text) {
  static const FuzzRoot root("script-run");  // one per process: generating the files takes a while
  std::vector<ScriptCommand> commands;
  try {
    commands = ParseScript(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
  } catch (const ScriptFailure&) {
    return;
  }
  const RunFolder folder;
  for (ScriptCommand& command : commands) {
    std::visit([&](auto& c) { Confine(c, folder); }, command.command);
  }
  Run(Adapter::kEga, root, commands);
  Run(Adapter::kCga, root, commands);
}

}  // namespace sixtyfour::fuzz
