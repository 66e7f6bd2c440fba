/*
 * Turns one script into an exit status: the text is read whole first, then parsed and run, with
 * read errors reported under the script's name and later ones in their own words.
 */
#include "hosts/script/script_file.h"

#include <unistd.h>

#include <fmt/format.h>
#include <string>

#include "files/text_file.h"
#include "hosts/script/script_parser.h"

namespace sixtyfour {

namespace {

// The script `script` names: a regular file, or standard input for "-".
std::string ReadScript(const std::filesystem::path& script) {
  if (script == kStandardInput) return ReadAllFrom(STDIN_FILENO, kMaxScriptBytes);
  return ReadTextFile(script, kMaxScriptBytes);
}

}  // namespace

int RunScriptFile(const std::filesystem::path& script, const ScriptOptions& options, std::ostream& out,
                  std::ostream& err) {
  std::string text;
  try {
    text = ReadScript(script);
  } catch (const TextFileError& e) {
    err << fmt::format("{}: cannot read: {}\n", script.string(), e.what());
    return 1;
  }
  try {
    RunScript(ParseScript(text), options, out);
  } catch (const std::exception& e) {
    // Flushed first so that lines already printed come before the error when both streams share a
    // terminal.
    out.flush();
    err << e.what() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace sixtyfour
