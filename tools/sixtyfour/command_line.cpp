/*
 * Parses a program's command line, runs the chosen callback, and turns the outcome into an exit
 * status. RunCommands looks at the first word before the parser does, so that it can name a
 * misspelt option or command; both entry points then share ParseAndRun. DataRootUsable is
 * separate, for commands to call before they start work on a data root.
 */
#include "tools/sixtyfour/command_line.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "programs/data_root.h"

namespace sixtyfour {

namespace {

void AddVersionFlag(CLI::App& app) { app.set_version_flag("--version", "sixtyfour " SIXTYFOUR_VERSION); }

// The callbacks run inside parse and write the variable that exit_code refers to, so it must be
// read only afterwards. CLI11 also reports --help and --version as a ParseError, for which exit
// prints the text and returns 0; its other codes all become kExitUsage.
int ParseAndRun(CLI::App& app, int argc, char** argv, const int& exit_code) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : kExitUsage;
  }
  return exit_code;
}

}  // namespace

int RunCommandLine(CLI::App& app, int argc, char** argv, const int& exit_code) {
  AddVersionFlag(app);
  return ParseAndRun(app, argc, argv, exit_code);
}

int RunCommands(CLI::App& app, int argc, char** argv, const int& exit_code) {
  AddVersionFlag(app);
  // An option of no command before any command ("--versio"): name it, rather than that a command
  // is missing.
  if (argc > 1 && argv[1][0] == '-') {
    // Cut at the equals sign, so "--versio=1" is looked up and reported as "--versio"; without
    // one, find gives npos and the whole word is kept.
    const std::string option(std::string_view(argv[1]).substr(0, std::string_view(argv[1]).find('=')));
    if (app.get_option_no_throw(option) == nullptr) {
      std::cerr << fmt::format("{}: unknown option \"{}\" (--help says more)\n", app.get_name(), option);
      return kExitUsage;
    }
  }
  // A word where the command belongs that names none: say so, rather than that a command is missing.
  if (argc > 1 && argv[1][0] != '-') {
    // An empty first argument gets here too, since its first character is the NUL, and is refused
    // as an unknown command.
    const auto named = app.get_subcommands([&](const CLI::App* command) { return command->get_name() == argv[1]; });
    if (named.empty()) {
      std::vector<std::string> names;
      for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; })) {
        names.push_back(command->get_name());
      }
      std::cerr << fmt::format("{}: unknown command \"{}\" (the commands: {}; --help says more)\n", app.get_name(),
                               argv[1], fmt::join(names, ", "));
      return kExitUsage;
    }
  }
  return ParseAndRun(app, argc, argv, exit_code);
}

namespace {

bool RefuseDataRoot(const std::filesystem::path& root, std::string_view command, std::string_view problem,
                    std::ostream& err) {
  err << fmt::format("sixtyfour {}: {} is not a data root: {} (sixtyfour assets --out DIR writes one)\n", command,
                     root.string(), problem);
  return false;
}

}  // namespace

bool DataRootUsable(const std::filesystem::path& root, DataRootNeed need, std::string_view command,
                    std::ostream& err) {
  if (const std::optional<std::string> problem = DataRootFolderProblem(root)) {
    return RefuseDataRoot(root, command, *problem, err);
  }
  const std::vector<std::string> missing = MissingDataFiles(root);
  if (missing.empty()) return true;
  // A strict command stops at the first missing file; otherwise the warning lists them all and the
  // root still counts as usable.
  if (need == DataRootNeed::kEveryFile) return RefuseDataRoot(root, command, missing.front() + " is missing", err);
  err << fmt::format("sixtyfour {}: warning: {} lacks {}; the driver does without what it cannot open\n", command,
                     root.string(), fmt::join(missing, ", "));
  return true;
}

}  // namespace sixtyfour
