// Every picture file the generator writes: its name, adapter and design.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "assets/canvas.h"
#include "assets/console_font.h"
#include "assets/indexed_picture.h"
#include "assets/palette.h"

namespace sixtyfour::assets {

enum class PictureKind { Title, PieceSet, Interface, Advert };

struct PictureEntry {
  std::filesystem::path path;  // relative to the data root, e.g. GRAPHICS/Eset1.lbm
  Adapter adapter;
  PictureKind kind;
  int number = 0;  // the piece set (1..9) or advert (1..3); 0 for the others
};

// The largest picture file the driver reads, and how far into it "BODY" may begin.
inline constexpr std::size_t kMaxPictureBytes = 32000;
inline constexpr std::size_t kBodySearchBytes = 16384;

std::vector<PictureEntry> PictureCatalogue();

// The design, in design colours.
Canvas DrawPicture(const PictureEntry& entry, const Font8x8& font);

// The picture as the file holds it: the design in the adapter's indexes, and on the CGA the
// masks of a piece set.
IndexedPicture RenderPicture(const PictureEntry& entry, const Font8x8& font);

// The file's bytes. Throws std::runtime_error when the driver could not read the result whole
// (longer than kMaxPictureBytes).
std::vector<std::uint8_t> EncodePicture(const PictureEntry& entry, const Font8x8& font);

}  // namespace sixtyfour::assets
