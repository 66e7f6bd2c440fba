// The picture services and sequences of the driver: the title sequence and the picture slicer of
// service 1, service 2 (show advert picture) and service 23 (load piece set). Files are read
// through the picture records; the adapter back-end shows and cuts the bodies.
#pragma once

#include <cstdint>
#include <optional>

#include "pictures/picture_loader.h"
#include "platform/cpu.h"
#include "memory_map/resident_layout.h"
#include "video/picture_ops.h"
#include "video/picture_paths.h"
#include "video/screen.h"

namespace sixtyfour::pictures {

// Byte 8 of the view settings record (at the start of the board area): the piece set number.
inline constexpr std::uint16_t kPieceSetNumber = data::kBoardArea + 8;
// The title picture stays on the screen this many timer ticks.
inline constexpr std::uint16_t kTitleTicks = 20;

class Pictures {
 public:
  // Throws std::invalid_argument when the paths do not fit their records.
  Pictures(Cpu& cpu, Screen& screen, PictureOps& ops, const PicturePaths& paths, const ResidentLayout& layout);

  // Program start: the picture file records.
  void WriteRecords();

  // Service 1: the title picture shown for 20 ticks, then the piece-set picture read into the
  // file buffer and the font into the font area.
  void TitleSequence();
  // Service 1, after the title sequence: the images cut from the piece-set picture it read and
  // from the interface picture; the screen is left blank.
  void Slice();

  // Service 2: the picture at the host's path (NUL-terminated at `host_path`) shown full screen.
  void ShowAdvert(FarPtr host_path);
  // Service 23: the piece set named by the view settings' piece set number read and cut.
  void LoadPieceSet();

 private:
  // The body of the file in the file buffer, when it has one.
  std::optional<PictureBody> Body(std::uint16_t end_of_data);
  void Slice(std::optional<std::uint16_t> piece_set_end);
  void WaitTicks(std::uint16_t ticks);

  Cpu& cpu_;
  Screen& screen_;
  PictureOps& ops_;
  PicturePaths paths_;
  std::uint16_t piece_set_digit_;
  std::uint16_t data_;
  std::uint16_t icon_strip_;
  FarPtr file_buffer_;
  PictureLoader loader_;
  // The end of data of the piece-set picture the title sequence read; nothing when it read none.
  std::optional<std::uint16_t> piece_set_end_;
};

}  // namespace sixtyfour::pictures
