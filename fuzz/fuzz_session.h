// One machine with a driver started, for a harness's fixed sequence of calls: a call that waits
// past its deadline ends the session, and every later call of it does nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "hosts/exercise/service_host.h"

namespace sixtyfour::fuzz {

// Virtual time a call of a harness may take: several rounds of the host's clicking, which end
// every wait that can end.
inline constexpr Nanoseconds kCallDeadline = 3 * kSecond;

using exercise::Service;
using exercise::WithString;

class FuzzSession {
 public:
  FuzzSession(Adapter adapter, const std::filesystem::path& root)
      : host_({.adapter = adapter, .root = root, .deadline = kCallDeadline}) {}

  void Call(const exercise::ServiceCall& call);
  bool ended() const { return ended_; }
  exercise::ServiceHost& host() { return host_; }

 private:
  exercise::ServiceHost host_;
  bool ended_ = false;
};

}  // namespace sixtyfour::fuzz
