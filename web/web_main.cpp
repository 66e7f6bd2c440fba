// The page's program: the demo game on the simulated PC, paced to the browser's clock, with the
// engine in a Web Worker when the page has one. Arguments: the adapter ("ega" or "cga") and the
// URL of the engine's worker script ("none" for chess between two players, "tour-hashes" for the tour's pictures as hashes),
// and the settings the page remembered (their text form), which go back to the page at each change.
// The page reads the game's record and starts games from pasted ones through the functions below.
#include <emscripten.h>

#include <iostream>
#include <memory>
#include <string>

#include "frontends/live_session.h"
#include "hosts/demo/demo_host.h"
#include "hosts/demo/settings.h"
#include "hosts/demo/tour_hashes.h"
#include "platform/machine.h"
#include "tools/sixtyfour/engine_choice.h"
#include "web/web_view.h"

namespace {

// clang-format off
EM_JS(void, ReportTourHashes, (const char* text), {
  Module.sixtyfourPage.tourHashes(UTF8ToString(text));
});

EM_JS(void, ReportSettings, (const char* text), {
  Module.sixtyfourPage.settingsChanged(UTF8ToString(text));
});

EM_JS(void, ShowTypedMove, (const char* text), {
  Module.sixtyfourPage.typedMove(UTF8ToString(text));
});

EM_JS(void, ReportActivity, (int activity, int engine), {
  Module.sixtyfourPage.hostActivity(activity, engine !== 0);
});

EM_JS(void, ReportMoves, (const char* moves), {
  Module.sixtyfourPage.moves(UTF8ToString(moves));
});
// clang-format on

// The host the page's buttons ask while it plays, and the last answer given, kept for the page
// to read.
sixtyfour::demo::DemoHost* page_host = nullptr;
std::string page_answer;

const char* Answer(std::string text) {
  page_answer = std::move(text);
  return page_answer.c_str();
}

}  // namespace

// What page.js calls: the chess game as PGN and its position as FEN (empty for draughts), and a
// new game from a pasted PGN or FEN (the reader's message when it refuses, else empty).
extern "C" {
EMSCRIPTEN_KEEPALIVE const char* sixtyfour_game_pgn() { return Answer(page_host ? page_host->GamePgn() : ""); }
EMSCRIPTEN_KEEPALIVE const char* sixtyfour_game_fen() { return Answer(page_host ? page_host->GameFen() : ""); }
EMSCRIPTEN_KEEPALIVE const char* sixtyfour_start_from(const char* text) {
  if (!page_host) return Answer("the game has not started");
  return Answer(page_host->StartFrom(text).value_or(""));
}
}

int main(int argc, char** argv) {
  using namespace sixtyfour;
  const std::string adapter_name = argc > 1 ? argv[1] : "ega";
  const std::string engine_url = argc > 2 ? argv[2] : "none";
  const std::string remembered = argc > 3 ? argv[3] : "";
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
    options.settings = demo::ParseSettings(remembered);
    options.settings_changed = [](const demo::Settings& settings) { ReportSettings(demo::FormatSettings(settings).c_str()); };
    options.show_typed = [](const std::string& text) { ShowTypedMove(text.c_str()); };
    demo::DemoHost host(machine, options);
    page_host = &host;
    std::string moves_shown;
    web::WebView view([&host, &engine, &moves_shown] {
      ReportActivity(static_cast<int>(host.activity()), engine != nullptr);
      if (std::string moves = host.MoveList(); moves != moves_shown) {
        moves_shown = std::move(moves);
        ReportMoves(moves_shown.c_str());
      }
    });
    web::BrowserRealTime real_time;
    {
      LiveSession session(machine, view, real_time);
      try {
        host.Run();
      } catch (const SessionClosed&) {
        // The page asked to stop: the driver is removed all the same.
      }
    }
    page_host = nullptr;
    host.Shutdown();
    ReportActivity(static_cast<int>(demo::HostActivity::kFinished), engine != nullptr);
  } catch (const std::exception& e) {
    page_host = nullptr;
    std::cerr << "sixtyfour: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
