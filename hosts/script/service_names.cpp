/*
 * Turns a service number into its name by using the number as an index into a fixed table.
 */
#include "hosts/script/service_names.h"

#include <array>

namespace sixtyfour {

namespace {

// Position is the service number, so an entry added or removed in the middle renames every service
// after it. Too many entries fail to compile, but too few would leave empty names at the end.
constexpr std::array<std::string_view, kServiceCount> kNames = {
    "remove driver",
    "initialise",
    "show advert picture",
    "draw icon",
    "clear status line",
    "set square",
    "show pointer",
    "hide pointer",
    "load language file",
    "prepare the pull-down bar, mode 0",
    "read pointer position",
    "poll the pull-down bar",
    "prepare the pull-down bar, mode 1",
    "run menu",
    "show menu 19",
    "close the menu last drawn",
    "read language string 54",
    "show a menu",
    "read key byte",
    "remove timer and mouse hooks",
    "clear board",
    "read view settings",
    "write view settings",
    "load piece set",
    "redraw pieces",
    "move piece",
    "pointer onto square",
    "what is under the pointer",
    "lift and drag",
    "turn board",
    "read adapter letter",
    "redraw board",
    "read language name",
};

}  // namespace

std::optional<std::string_view> ServiceName(std::uint16_t number) {
  // The number is unsigned, so one comparison is enough: 32 is the last with a name, 33 gives
  // nothing.
  if (number >= kNames.size()) return std::nullopt;
  return kNames[number];
}

}  // namespace sixtyfour
