// One machine with a driver started, for a harness's sequence of calls. Every call must return
// within its virtual-time deadline: one that overruns is a finding (CallOverran passes through),
// as is a fault or a broken calling convention. The one wait without end that the driver has by
// design, a menu without items (no digit or click can choose), is never asked for: the session
// skips service 13 on such a menu, as a host that knows its menus would.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "hosts/exercise/service_host.h"

namespace sixtyfour::fuzz {

// Virtual time a call of a harness may take: several rounds of the host's clicking, which end
// every wait that can end, and more than the longest animation a call can ask for.
inline constexpr Nanoseconds kCallDeadline = 30 * kSecond;

using exercise::Service;
using exercise::WithString;

class FuzzSession {
 public:
  FuzzSession(Adapter adapter, const std::filesystem::path& root)
      : adapter_(adapter), host_({.adapter = adapter, .root = root, .deadline = kCallDeadline}) {}

  void Call(const exercise::ServiceCall& call);
  exercise::ServiceHost& host() { return host_; }

 private:
  // Whether the menu that service 13 would run with this BX has an item a digit can choose.
  bool MenuHasItems(std::uint16_t menu_word_offset);

  Adapter adapter_;
  exercise::ServiceHost host_;
};

}  // namespace sixtyfour::fuzz
