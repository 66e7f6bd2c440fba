// The page's program: the demo game on the simulated PC, paced to the browser's clock, with the
// engine in a Web Worker when the page has one. Arguments: the adapter ("ega" or "cga") and the
// URL of the engine's worker script ("none" for the sandbox, "tour-hashes" for the tour's pictures as hashes).
#include <emscripten.h>

#include <iostream>
#include <memory>
#include <string>

#include "frontends/live_session.h"
#include "hosts/demo/demo_host.h"
#include "hosts/demo/tour_hashes.h"
#include "platform/machine.h"
#include "tools/sixtyfour/engine_choice.h"
#include "web/web_view.h"

namespace {

// clang-format off
EM_JS(void, ReportTourHashes, (const char* text), {
  Module.sixtyfourPage.tourHashes(UTF8ToString(text));
});

EM_JS(void, ShowTypedMove, (const char* text), {
  Module.sixtyfourPage.typedMove(UTF8ToString(text));
});

EM_JS(void, ReportActivity, (int activity, int engine), {
  Module.sixtyfourPage.hostActivity(activity, engine !== 0);
});
// clang-format on

}  // namespace

int main(int argc, char** argv) {
  using namespace sixtyfour;
  const std::string adapter_name = argc > 1 ? argv[1] : "ega";
  const std::string engine_url = argc > 2 ? argv[2] : "none";
  const Adapter adapter = adapter_name == "cga" ? Adapter::kCga : Adapter::kEga;
  try {
    if (engine_url == "tour-hashes") {
      // The tour's session at full speed, for the comparison with the desktop build.
      ReportTourHashes(demo::TourHashes(demo::TourSessionOptions{.root = "/data", .adapter = adapter}).c_str());
      return 0;
    }
    std::unique_ptr<demo::UciEngine> engine;
    if (engine_url != "none") engine = StartChessEngine(engine_url, std::cerr);
    Machine machine(MachineConfig{.adapter = adapter, .root = "/data"});
    demo::DemoOptions options;
    options.adapter = adapter;
    options.engine = engine.get();
    options.show_typed = [](const std::string& text) { ShowTypedMove(text.c_str()); };
    demo::DemoHost host(machine, options);
    web::WebView view([&host, &engine] { ReportActivity(static_cast<int>(host.activity()), engine != nullptr); });
    web::BrowserRealTime real_time;
    {
      LiveSession session(machine, view, real_time);
      try {
        host.Run();
      } catch (const SessionClosed&) {
        // The page asked to stop: the driver is removed all the same.
      }
    }
    host.Shutdown();
    ReportActivity(static_cast<int>(demo::HostActivity::kFinished), engine != nullptr);
  } catch (const std::exception& e) {
    std::cerr << "sixtyfour: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
