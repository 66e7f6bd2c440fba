// An X display of its own for window tests: a private Xvfb server, started on a free display
// number and stopped with the test.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace sixtyfour::window_testing {

class XvfbServer {
 public:
  // Starts Xvfb and points DISPLAY at it; without an Xvfb binary (or when it does not come up)
  // nothing starts and DISPLAY stays as it was.
  XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;
  ~XvfbServer();

  bool running() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

// Why window tests cannot run here, or nothing when they can (a private Xvfb or a DISPLAY).
std::optional<std::string> NoDisplayReason(const XvfbServer& server);

}  // namespace sixtyfour::window_testing
