// Text from a file or a program, made safe to print on a terminal: in quotes, its control
// characters written as escapes, cut short when long.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sixtyfour::demo {

inline constexpr std::size_t kShownTextLength = 60;

// `text` in double quotes, each byte below 0x20, 0x7F, '"' and '\' written as C writes it ("\x1b",
// "\n", "\"", "\\"), and only its first kShownTextLength bytes, followed by "..." when there are
// more.
std::string ShownText(std::string_view text);

}  // namespace sixtyfour::demo
