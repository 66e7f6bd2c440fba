/*
 * Writes a shell script that speaks enough UCI to pass for an engine, and starts a UciEngine on
 * it. The test's commands are pasted as they are into the branches for "go" and "stop", so they
 * must be valid shell there. "go*" also matches a "go" with parameters after it.
 */
#include "fake_engine.h"

#include <fstream>

namespace sixtyfour::demo::testing {

EngineScript::EngineScript(std::string_view on_go, std::string_view on_stop)
    : folder_("sixtyfour-fake-engine"), script_(folder_ / "engine") {
  // The stream is a temporary, closed at the end of this statement, so the script is complete on
  // disk before it is made executable and started.
  std::ofstream(script_) << "#!/bin/sh\n"
                            "while read -r line; do\n"
                            "  case \"$line\" in\n"
                            "    uci) echo 'id name Fake'; echo uciok ;;\n"
                            "    isready) echo readyok ;;\n"
                            "    go*) "
                         << on_go
                         << " ;;\n"
                            "    stop) "
                         << on_stop
                         << " ;;\n"
                            "    quit) exit 0 ;;\n"
                            "  esac\n"
                            "done\n";
  // A new file has no execute permission, and without it the script could not be started by its
  // path.
  std::filesystem::permissions(script_, std::filesystem::perms::owner_all);
}

FakeEngine::FakeEngine(std::string_view on_go, std::string_view on_stop, std::chrono::milliseconds reply_timeout,
                       std::optional<std::chrono::milliseconds> think_time)
    : script_(on_go, on_stop),
      engine_(std::make_unique<UciEngine>(UciEngineOptions{
          .engine = script_.path().string(), .reply_timeout = reply_timeout, .think_time = think_time})) {}

}  // namespace sixtyfour::demo::testing
