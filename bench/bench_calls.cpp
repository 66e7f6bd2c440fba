#include "bench/bench_calls.h"

#include <algorithm>
#include <string_view>

#include "hosts/exercise/call_generator.h"

namespace sixtyfour::bench {

using exercise::Service;
using exercise::WithString;

namespace {

// Pieces of both sides on rows 2 and 7; the driver's time the calls took.
Nanoseconds PlacePawns(exercise::ServiceHost& host) {
  Nanoseconds driver_time = 0;
  for (std::uint16_t column = 1; column <= 8; ++column) {
    host.Call(Service(5, static_cast<std::uint16_t>(20 + column), static_cast<std::uint8_t>(-2), 0));
    driver_time += host.LastCallTime();
    host.Call(Service(5, static_cast<std::uint16_t>(70 + column), 2, 0));
    driver_time += host.LastCallTime();
  }
  return driver_time;
}

}  // namespace

std::unique_ptr<exercise::ServiceHost> ReadyHost(Adapter adapter, bool watched) {
  auto host = std::make_unique<exercise::ServiceHost>(
      exercise::HostOptions{.adapter = adapter, .root = SIXTYFOUR_DATA_ROOT, .check_convention = watched});
  host->Call(Service(1));
  host->Call(WithString(Service(8), "LANGUAGE\\ENGLISH.LAN"));
  host->Call(Service(9));
  host->Call(Service(20));
  PlacePawns(*host);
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
  const Adapter adapter = host.machine().card().Kind();
  Nanoseconds driver_time = 0;
  auto call = [&](const exercise::ServiceCall& c) {
    host.Call(c);
    driver_time += host.LastCallTime();
  };
  call(Service(1));
  call(Service(20));
  driver_time += PlacePawns(host);
  call(TypicalCall(adapter, 24));
  // The pointer onto the piece on 21 and its pick, then the drag and a move of it.
  call(Service(26, 4 * 21));
  for (std::uint16_t service : {27, 28, 25}) call(TypicalCall(adapter, service));
  // The pointer goes up onto the bar's first header while a menu waits, so the poll opens its list.
  exercise::ServiceCall menu = TypicalCall(adapter, 13);
  menu.gesture = {.dx = -400, .dy = -400};
  call(menu);
  call(Service(11));
  for (std::uint16_t service : {29, 17, 15}) call(TypicalCall(adapter, service));
  return driver_time;
}

}  // namespace sixtyfour::bench
