// The language harness: the input is a language file loaded by service 8; its strings, names,
// menus and pull-down bar are then read, drawn and run, with the host clicking and typing "1".
#include "fuzz/fuzz_root.h"
#include "fuzz/fuzz_session.h"
#include "fuzz/inputs.h"

namespace sixtyfour::fuzz {

namespace {

exercise::ServiceCall PollAtTheTop(std::int16_t dx) {
  exercise::ServiceCall call = Service(11);
  call.gesture = {.dx = dx, .dy = -400};
  return call;
}

void Run(Adapter adapter, const FuzzRoot& root, std::span<const std::uint8_t> file) {
  root.Write("LANGUAGE/FUZZ.LAN", file);
  FuzzSession session(adapter, root.path());
  session.Call(Service(1));
  session.Call(WithString(Service(8), "LANGUAGE\\FUZZ.LAN"));
  session.Call(Service(16));
  for (std::uint16_t language = 0; language <= 6; ++language) session.Call(Service(32, language));
  session.Call(Service(9));
  session.Call(PollAtTheTop(0));
  session.Call(PollAtTheTop(120));
  session.Call(Service(12));
  session.Call(PollAtTheTop(-240));
  // The first and last menus of both tables, one between, and one the host never names.
  for (std::uint16_t menu : {0, 1, 5, 19, 29, 40}) {
    session.Call(Service(17, static_cast<std::uint16_t>(2 * menu), static_cast<std::uint16_t>(2 * menu)));
    session.Call(Service(15));
  }
  session.Call(Service(14));
  session.Call(Service(15));
  // The session skips any of these menus that has no item to choose.
  for (std::uint16_t menu : {0, 1, 5, 12, 19}) {
    session.Call(Service(13, static_cast<std::uint16_t>(2 * menu), static_cast<std::uint16_t>(2 * menu), 0x0300));
  }
}

}  // namespace

void RunLanguageInput(std::span<const std::uint8_t> file) {
  static const FuzzRoot root("language");  // one per process: generating the files takes a while
  Run(Adapter::kEga, root, file);
  Run(Adapter::kCga, root, file);
}

}  // namespace sixtyfour::fuzz
