/*
 * Runs the scripted session and turns what it reports into files. Timed frames go into one GIF,
 * while each stage picture becomes a numbered PNG and a GIF frame as well. The callbacks hold
 * references to locals of RunTour, so the recorder is usable only during that call.
 */
#include "hosts/demo/tour.h"

#include <fmt/format.h>

#include "files/capture.h"
#include "files/gif_recorder.h"

namespace sixtyfour::demo {

TourFiles RunTour(const TourOptions& options, std::ostream& progress) {
  const char* name = options.adapter == Adapter::kEga ? "ega" : "cga";
  TourFiles files;
  files.gif = options.out / fmt::format("tour-{}.gif", name);
  std::filesystem::create_directories(options.out);
  GifRecorder gif(files.gif, options.scale);
  const TourRecorder recorder{
      .frame = [&gif](const Frame& frame, Nanoseconds time) { gif.AddFrame(frame, time); },
      .stage =
          [&](const std::string& stage, const Frame& frame, Nanoseconds time) {
            // The number is one more than the stages stored so far, because the path is added only
            // after the PNG is written: the first EGA stage is "ega-01-title.png".
            const std::filesystem::path file =
                options.out / fmt::format("{}-{:02}-{}.png", name, files.stages.size() + 1, stage);
            WritePng(file, frame, options.scale);
            gif.AddFrame(frame, time);
            files.stages.push_back(file);
            progress << fmt::format("\rtour {}: stage {} {:<16}", name, files.stages.size(), stage) << std::flush;
          },
  };
  const Nanoseconds end =
      RunTourSession(TourSessionOptions{.root = options.root, .adapter = options.adapter, .engine = options.engine},
                     recorder);
  gif.Finish(end);
  progress << fmt::format("\rtour {}: {} stages, done{:20}\n", name, files.stages.size(), "") << std::flush;
  return files;
}

}  // namespace sixtyfour::demo
