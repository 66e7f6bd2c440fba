// Printable quotation of untrusted text for messages.
#include "hosts/demo/shown_text.h"

#include <fmt/format.h>

namespace sixtyfour::demo {

std::string ShownText(std::string_view text) {
  std::string shown = "\"";
  for (char c : text.substr(0, kShownTextLength)) {
    // Where char is signed, a byte such as 0xE9 is negative and would pass for a control character
    // in the test against 0x20; as unsigned it is copied unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      shown += '\\';
      shown += c;
    } else if (c == '\n') {
      shown += "\\n";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      shown += fmt::format("\\x{:02x}", byte);
    } else {
      shown += c;
    }
  }
  shown += '"';
  if (text.size() > kShownTextLength) shown += "...";
  return shown;
}

}  // namespace sixtyfour::demo
