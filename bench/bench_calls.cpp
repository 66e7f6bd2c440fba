#include "bench/bench_calls.h"

#include <algorithm>
#include <string_view>

#include "hosts/exercise/call_generator.h"

namespace sixtyfour::bench {

namespace {

exercise::ServiceCall Plain(std::uint16_t service, std::uint16_t bx = 0, std::uint16_t cx = 0, std::uint16_t dx = 0) {
  exercise::ServiceCall call;
  call.service = service;
  call.bx = bx;
  call.cx = cx;
  call.dx = dx;
  return call;
}

exercise::ServiceCall WithBytes(exercise::ServiceCall call, std::string_view bytes) {
  std::copy(bytes.begin(), bytes.end(), call.input.begin());
  call.input[bytes.size()] = 0;
  call.input_bytes = static_cast<std::uint8_t>(bytes.size() + 1);
  return call;
}

}  // namespace

std::unique_ptr<exercise::ServiceHost> ReadyHost(Adapter adapter) {
  auto host = std::make_unique<exercise::ServiceHost>(exercise::HostOptions{.adapter = adapter, .root = SIXTYFOUR_DATA_ROOT, .check_convention = false});
  host->Call(Plain(1));
  host->Call(WithBytes(Plain(8), "LANGUAGE\\ENGLISH.LAN"));
  host->Call(Plain(9));
  host->Call(Plain(20));
  for (std::uint16_t column = 1; column <= 8; ++column) {
    host->Call(Plain(5, static_cast<std::uint16_t>(20 + column), static_cast<std::uint8_t>(-2), 0));
    host->Call(Plain(5, static_cast<std::uint16_t>(70 + column), 2, 0));
  }
  host->Call(Plain(24));
  // The last pick names square 21, whose piece service 28 lifts.
  host->Call(Plain(26, 4 * 21));
  host->Call(Plain(27));
  return host;
}

exercise::ServiceCall TypicalCall(Adapter adapter, std::uint16_t service) {
  switch (service) {
    case 1: return Plain(1);
    case 2: return WithBytes(Plain(2), adapter == Adapter::kEga ? "ADVERTS\\EAD1.LBM" : "ADVERTS\\CAD1.LBM");
    case 3: return Plain(3, 4, 10, 20);
    case 5: return Plain(5, 44, static_cast<std::uint8_t>(-4), 1);  // the same piece again: nothing changes
    case 6: return Plain(6);
    case 8: return WithBytes(Plain(8), "LANGUAGE\\ENGLISH.LAN");
    case 11: {
      exercise::ServiceCall call = Plain(11);
      call.gesture = {.dx = 0, .dy = -400};
      return call;
    }
    case 13: return Plain(13, 2, 2);
    case 17: return Plain(17, 10, 10);
    case 22: {
      exercise::ServiceCall call = Plain(22);
      const std::uint8_t record[] = {8, 0, 40, 0, 3, 0, 1, 0, 0};
      std::copy(std::begin(record), std::end(record), call.input.begin());
      call.input_bytes = sizeof record;
      return call;
    }
    case 25: return WithBytes(Plain(25), "\x15\x1F\x15");  // 21 to 31 and back
    case 26: return Plain(26, 4 * 44);
    case 28: {
      // Lifted and put back on its own square, so that every call drags it again.
      exercise::ServiceCall call = Plain(28, 21);
      call.gesture = {.hold_left = true};
      return call;
    }
    case 31: return Plain(31, 0, 0, 0);
    case 32: return Plain(32, 2);
    default: return Plain(service);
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
