/*
 * Registers the `tour` subcommand, which plays the demo tour on one adapter or on both in turn and
 * lists the files each tour made. Parsing fills a shared struct; the callback checks the data
 * root, runs the tours and turns an exception from them into a message and the failure status.
 */
#include "tools/sixtyfour/tour_command.h"

#include <fmt/format.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "files/capture.h"
#include "hosts/demo/tour.h"
#include "tools/sixtyfour/command_line.h"
#include "tools/sixtyfour/engine_choice.h"

namespace sixtyfour {

namespace {

struct TourArguments {
  std::filesystem::path out;
  std::filesystem::path root = SIXTYFOUR_DATA_ROOT;
  std::string adapter = "both";
  std::string engine = "stockfish";
  int scale = 2;
};

int RunTours(const TourArguments& arguments) {
  // One engine serves all the tours. It is owned here and lent to each as a raw pointer, so it
  // must live until the loop is done.
  std::unique_ptr<demo::UciEngine> engine = StartChessEngine(arguments.engine, std::cerr);
  std::vector<Adapter> adapters;
  // Each test shuts out only the other adapter's name, so `both` passes the two of them and gives
  // the EGA, then the CGA, while `cga` fails this one and gives the CGA alone.
  if (arguments.adapter != "cga") adapters.push_back(Adapter::kEga);
  if (arguments.adapter != "ega") adapters.push_back(Adapter::kCga);
  for (Adapter adapter : adapters) {
    const demo::TourFiles files = demo::RunTour(demo::TourOptions{.out = arguments.out,
                                                                  .root = arguments.root,
                                                                  .adapter = adapter,
                                                                  .engine = engine.get(),
                                                                  .scale = arguments.scale},
                                                std::cout);
    // The names are printed after each tour, so if the second tour throws, the first one's files
    // have already been listed.
    std::cout << fmt::format("  {}\n", files.gif.string());
    for (const std::filesystem::path& stage : files.stages) std::cout << fmt::format("  {}\n", stage.string());
  }
  return 0;
}

}  // namespace

void AddTourCommand(CLI::App& app, int& exit_code) {
  // Shared with the callback, whose copy keeps the bound fields alive until the parse has run.
  auto arguments = std::make_shared<TourArguments>();
  CLI::App* tour = app.add_subcommand("tour", "Play a scripted session of the demo game and record it as a GIF and PNGs");
  tour->add_option("--out", arguments->out, "The folder the GIF and the PNGs go to")->required();
  tour->add_option("--adapter", arguments->adapter, "The adapter, or both one after the other")
      ->check(CLI::IsMember({"ega", "cga", "both"}))
      ->capture_default_str();
  tour->add_option("--engine", arguments->engine, "The UCI chess engine: a path, or a name on $PATH or in /usr/games")
      ->capture_default_str();
  tour->add_option("--root", arguments->root, "The folder of the data files")->capture_default_str();
  tour->add_option("--scale", arguments->scale, "Picture pixels per screen pixel")
      ->check(CLI::Range(kMinCaptureScale, kMaxCaptureScale))
      ->capture_default_str();
  tour->callback([arguments, &exit_code] {
    if (!DataRootUsable(arguments->root, DataRootNeed::kEveryFile, "tour", std::cerr)) {
      exit_code = kExitUsage;
      return;
    }
    try {
      exit_code = RunTours(*arguments);
    } catch (const std::exception& e) {
      // The leading newline keeps the message off an unfinished line, should the tour have left
      // one.
      std::cerr << fmt::format("\ntour: {}\n", e.what());
      exit_code = kExitFailure;
    }
  });
}

}  // namespace sixtyfour
