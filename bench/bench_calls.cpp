#include "bench/bench_calls.h"

#include <algorithm>
#include <string_view>

#include "hosts/exercise/call_generator.h"

namespace sixtyfour::bench {

using exercise::Service;
using exercise::WithString;

std::unique_ptr<exercise::ServiceHost> ReadyHost(Adapter adapter) {
  auto host = std::make_unique<exercise::ServiceHost>(exercise::HostOptions{.adapter = adapter, .root = SIXTYFOUR_DATA_ROOT, .check_convention = false});
  host->Call(Service(1));
  host->Call(WithString(Service(8), "LANGUAGE\\ENGLISH.LAN"));
  host->Call(Service(9));
  host->Call(Service(20));
  for (std::uint16_t column = 1; column <= 8; ++column) {
    host->Call(Service(5, static_cast<std::uint16_t>(20 + column), static_cast<std::uint8_t>(-2), 0));
    host->Call(Service(5, static_cast<std::uint16_t>(70 + column), 2, 0));
  }
  host->Call(Service(24));
  // The last pick names square 21, whose piece service 28 lifts.
  host->Call(Service(26, 4 * 21));
  host->Call(Service(27));
  return host;
}

exercise::ServiceCall TypicalCall(Adapter adapter, std::uint16_t service) {
  switch (service) {
    case 1: return Service(1);
    case 2: return WithString(Service(2), adapter == Adapter::kEga ? "ADVERTS\\EAD1.LBM" : "ADVERTS\\CAD1.LBM");
    case 3: return Service(3, 4, 10, 20);
    case 5: return Service(5, 44, static_cast<std::uint8_t>(-4), 1);  // the same piece again: nothing changes
    case 6: return Service(6);
    case 8: return WithString(Service(8), "LANGUAGE\\ENGLISH.LAN");
    case 11: {
      exercise::ServiceCall call = Service(11);
      call.gesture = {.dx = 0, .dy = -400};
      return call;
    }
    case 13: return Service(13, 2, 2);
    case 17: return Service(17, 10, 10);
    case 22: {
      exercise::ServiceCall call = Service(22);
      const std::uint8_t record[] = {8, 0, 40, 0, 3, 0, 1, 0, 0};
      std::copy(std::begin(record), std::end(record), call.input.begin());
      call.input_bytes = sizeof record;
      return call;
    }
    case 25: return WithString(Service(25), "\x15\x1F\x15");  // 21 to 31 and back
    case 26: return Service(26, 4 * 44);
    case 28: {
      // Lifted and put back on its own square, so that every call drags it again.
      exercise::ServiceCall call = Service(28, 21);
      call.gesture = {.hold_left = true};
      return call;
    }
    case 31: return Service(31, 0, 0, 0);
    case 32: return Service(32, 2);
    default: return Service(service);
  }
}

Nanoseconds WaitingSession(exercise::ServiceHost& host) {
  const Nanoseconds begin = host.machine().cpu().Now();
  const Adapter adapter = host.machine().card().Kind();
  for (std::uint16_t service : {1, 20, 24, 26, 28, 25, 13, 11, 29, 17, 15}) {
    host.Call(TypicalCall(adapter, service));
  }
  host.machine().cpu().Idle(2 * kSecond);
  return host.machine().cpu().Now() - begin;
}

}  // namespace sixtyfour::bench
