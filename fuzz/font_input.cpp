// The font harness: the input is the font file service 1 reads; the board labels, a menu, a
// message and the pull-down bar then draw text with it.
#include <array>

#include "fuzz/fuzz_root.h"
#include "fuzz/fuzz_session.h"
#include "fuzz/inputs.h"

namespace sixtyfour::fuzz {

namespace {

// View settings: turn angle 8, tilt divisor 40, the given view and game kind, labels on.
exercise::ServiceCall Labels(std::uint8_t view_kind, std::uint8_t game_kind) {
  exercise::ServiceCall call = Service(22);
  const std::array<std::uint8_t, 9> record = {8, 0, 40, 0, view_kind, game_kind, 1, 0, 0};
  std::copy(record.begin(), record.end(), call.input.begin());
  call.input_bytes = record.size();
  return call;
}

void Run(Adapter adapter, const FuzzRoot& root, std::span<const std::uint8_t> file) {
  root.Write(adapter == Adapter::kEga ? "GRAPHICS/Echset.dat" : "GRAPHICS/Cchset.dat", file);
  FuzzSession session(adapter, root.path());
  session.Call(Service(1));
  session.Call(Labels(2, 0));
  session.Call(Service(20));
  session.Call(Labels(3, 1));
  session.Call(Service(20));
  session.Call(WithString(Service(8), "LANGUAGE\\FRANCAIS.LAN"));
  session.Call(Service(17, 2 * 5, 2 * 5));
  session.Call(Service(15));
  session.Call(Service(14));
  session.Call(Service(15));
  session.Call(Service(9));
  exercise::ServiceCall poll = Service(11);
  poll.gesture = {.dx = 0, .dy = -400};
  session.Call(poll);
  session.Call(Service(13, 2 * 5, 2 * 5));
}

}  // namespace

void RunFontInput(std::span<const std::uint8_t> file) {
  static const FuzzRoot root("font");  // one per process: generating the files takes a while
  Run(Adapter::kEga, root, file);
  Run(Adapter::kCga, root, file);
}

}  // namespace sixtyfour::fuzz
