// The script harness: any text through the session-script parser, which either gives commands
// or names the line it could not parse.
#include <string_view>

#include "fuzz/inputs.h"
#include "hosts/script/script_failure.h"
#include "hosts/script/script_parser.h"

namespace sixtyfour::fuzz {

void RunScriptInput(std::span<const std::uint8_t> text) {
  try {
    ParseScript(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
  } catch (const ScriptFailure&) {
  }
}

}  // namespace sixtyfour::fuzz
