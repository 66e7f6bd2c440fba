// The tour's scripted session on its own, without the files it is recorded into: the desktop
// tour writes its pictures as a GIF and PNGs, and the same session's pictures can be compared
// between builds (the browser's against the desktop's) by their hashes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "hosts/demo/draughts.h"
#include "hosts/demo/uci_engine.h"
#include "platform/clock.h"
#include "platform/frame.h"
#include "platform/video_card.h"

namespace sixtyfour::demo {

// Virtual time per recorded picture.
inline constexpr int kTourFramesPerSecond = 15;

struct TourSessionOptions {
  std::filesystem::path root;  // the data files
  Adapter adapter = Adapter::kEga;
  UciEngine* engine = nullptr;  // without one, chess is for two players and the engine's reply is left out
};

struct TourRecorder {
  // The monitor's picture at the start and every 1/kTourFramesPerSecond s of virtual time.
  std::function<void(const Frame& frame, Nanoseconds time)> frame;
  // At each stage of the script, in order.
  std::function<void(const std::string& name, const Frame& frame, Nanoseconds time)> stage;
};

// Runs the session from the title through a game of chess, a turn of the board and a draughts
// double jump to Game, Quit, and removes the driver; returns the virtual time it ended at. The
// same files and engine give the same pictures at the same times. Throws std::runtime_error
// when the session goes out of step with its script.
Nanoseconds RunTourSession(const TourSessionOptions& options, const TourRecorder& recorder);

// The set-up of the tour's draughts game: the side that moves first has a double jump that ends
// in a crowning (53 over 44 and 24 to 13); the reply is a double jump too (26 over 37 and 57).
Draughts TourDraughtsPosition();

}  // namespace sixtyfour::demo
