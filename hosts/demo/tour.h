// The headless tour: a scripted session of the demo host, from the title through a game of chess,
// a turn of the board and a draughts double jump to the pull-down bar, recorded as an animated GIF
// paced by virtual time and a PNG of each stage.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "hosts/demo/draughts.h"
#include "hosts/demo/uci_engine.h"
#include "platform/video_card.h"

namespace sixtyfour::demo {

struct TourOptions {
  std::filesystem::path out;   // the folder the files go to (created)
  std::filesystem::path root;  // the data files
  Adapter adapter = Adapter::kEga;
  UciEngine* engine = nullptr;  // without one, chess is the sandbox and the engine's reply is left out
  int scale = 2;                // picture pixels per screen pixel
};

struct TourFiles {
  std::filesystem::path gif;
  std::vector<std::filesystem::path> stages;  // in the order they were taken
};

// Virtual time per GIF frame.
inline constexpr int kTourFramesPerSecond = 15;

// Runs the tour, printing a progress line on `progress`. The same files and engine give the same
// bytes. Throws std::runtime_error when the session goes out of step with its script.
TourFiles RunTour(const TourOptions& options, std::ostream& progress);

// The set-up of the tour's draughts game: the side that moves first has a double jump that ends
// in a crowning (53 over 44 and 24 to 13); the reply is a double jump too (26 over 37 and 57).
Draughts TourDraughtsPosition();

}  // namespace sixtyfour::demo
