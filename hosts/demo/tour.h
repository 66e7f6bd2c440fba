// The headless tour: the scripted session of the demo host (tour_session.h), from the title through
// a game of chess, a turn of the board and a draughts double jump to the pull-down bar, recorded as
// an animated GIF paced by virtual time and a PNG of each stage.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "hosts/demo/tour_session.h"

namespace sixtyfour::demo {

struct TourOptions {
  std::filesystem::path out;   // the folder the files go to (created)
  std::filesystem::path root;  // the data files
  Adapter adapter = Adapter::kEga;
  UciEngine* engine = nullptr;  // without one, chess is for two players and the engine's reply is left out
  int scale = 2;                // picture pixels per screen pixel
};

struct TourFiles {
  std::filesystem::path gif;
  std::vector<std::filesystem::path> stages;  // in the order they were taken
};

// Runs the tour, printing a progress line on `progress`. The same files and engine give the same
// bytes. Throws std::runtime_error when the session goes out of step with its script.
TourFiles RunTour(const TourOptions& options, std::ostream& progress);

}  // namespace sixtyfour::demo
