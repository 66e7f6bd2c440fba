// The calls the benchmarks make: a driver started with service 1, a language loaded and a board
// with pieces built, and one typical call per service.
#pragma once

#include <cstdint>
#include <memory>

#include "hosts/exercise/service_host.h"

namespace sixtyfour::bench {

// A host whose driver has been initialised, with English menus and pieces on a built board. Its
// calls are checked through the memory's write watch when `watched`; otherwise the watch is free.
std::unique_ptr<exercise::ServiceHost> ReadyHost(Adapter adapter, bool watched = false);

// A call of `service` with arguments inside the ranges the host keeps to, the same every time.
exercise::ServiceCall TypicalCall(Adapter adapter, std::uint16_t service);

// A session that mostly waits: the title, pieces on a new board, a drag, a move animation, a menu,
// a list of the pull-down bar and the board turn, each ended by the host's clicking. Returns the
// virtual time the driver spent in it (the host's own waits not counted).
Nanoseconds WaitingSession(exercise::ServiceHost& host);

}  // namespace sixtyfour::bench
