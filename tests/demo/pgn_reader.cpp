// pgn-extract run over a file, and scratch folders for the files the tests write.
#include "pgn_reader.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "hosts/demo/child_process.h"
#include "hosts/demo/uci_engine.h"

namespace sixtyfour::demo::testing {

std::optional<std::string> PgnExtractReport(const std::filesystem::path& file) {
  // Debian puts it in /usr/games, where the engine search looks too.
  const std::optional<std::filesystem::path> reader = FindExecutable("pgn-extract", DefaultEngineSearchPath());
  if (!reader) return std::nullopt;
  const std::filesystem::path report = file.string() + ".report";
  const std::string command = "'" + reader->string() + "' -r -s '" + file.string() + "' > '" + report.string() + "' 2>&1";
  if (std::system(command.c_str()) != 0) return "pgn-extract failed to run";
  std::ifstream in(report);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace sixtyfour::demo::testing
