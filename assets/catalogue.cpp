// The list of picture files and the step from a design to a file's bytes.
#include "assets/catalogue.h"

#include <stdexcept>
#include <string>

#include "assets/adverts.h"
#include "assets/ilbm_writer.h"
#include "assets/interface_bits.h"
#include "assets/piece_set_layout.h"
#include "assets/piece_sets.h"
#include "assets/title.h"

namespace sixtyfour::assets {

// Lists the picture files for both adapters and turns an entry into file bytes. EncodePicture
// calls RenderPicture, which calls DrawPicture for the design and then maps it to the entry's
// adapter. The design depends only on kind and number, so both adapters' files start from the same
// drawing. Each path's parent must be a folder GenerateDataFiles has opened, or its write step
// throws.
std::vector<PictureEntry> PictureCatalogue() {
  std::vector<PictureEntry> entries;
  for (const Adapter adapter : {Adapter::kEga, Adapter::kCga}) {
    const bool ega = adapter == Adapter::kEga;
    const std::filesystem::path graphics = "GRAPHICS";
    entries.push_back({graphics / (ega ? "Etitle.lbm" : "ctitle.lbm"), adapter, PictureKind::Title});
    entries.push_back({graphics / (ega ? "EBits.lbm" : "CBits.lbm"), adapter, PictureKind::Interface});
    for (int set = 1; set <= kPieceSetCount; ++set) {
      entries.push_back({graphics / ((ega ? "Eset" : "cset") + std::to_string(set) + ".lbm"), adapter,
                         PictureKind::PieceSet, set});
    }
    for (int advert = 1; advert <= kAdvertCount; ++advert) {
      entries.push_back({std::filesystem::path("ADVERTS") / ((ega ? "EAD" : "CAD") + std::to_string(advert) + ".LBM"),
                         adapter, PictureKind::Advert, advert});
    }
  }
  return entries;
}

Canvas DrawPicture(const PictureEntry& entry, const Font8x8& font) {
  switch (entry.kind) {
    case PictureKind::Title: return DrawTitle(font);
    case PictureKind::PieceSet: return DrawPieceSet(entry.number);
    case PictureKind::Interface: return DrawInterfaceBits(font);
    case PictureKind::Advert: return DrawAdvert(entry.number, font);
  }
  // Reached only when kind holds a value outside the enumeration, since each enumerator returns
  // above.
  throw std::logic_error("unknown picture kind");
}

IndexedPicture RenderPicture(const PictureEntry& entry, const Font8x8& font) {
  const Canvas design = DrawPicture(entry, font);
  IndexedPicture picture = MapToAdapter(design, entry.adapter);
  // Runs after the mapping because it takes the finished indexes along with the design they came
  // from.
  if (entry.kind == PictureKind::PieceSet && entry.adapter == Adapter::kCga) AddCgaMasks(design, picture);
  return picture;
}

std::vector<std::uint8_t> EncodePicture(const PictureEntry& entry, const Font8x8& font) {
  std::vector<std::uint8_t> file =
      WriteIlbm(RenderPicture(entry, font), PlaneCount(entry.adapter), ColourMap(entry.adapter));
  // Exactly 32000 bytes still passes. Four planes of 40 x 200 bytes are already 32000 unpacked, so
  // with its headers such a picture fits only if packing saves space.
  if (file.size() > kMaxPictureBytes) {
    throw std::runtime_error(entry.path.string() + " packs to " + std::to_string(file.size()) +
                             " bytes, more than the driver reads");
  }
  return file;
}

}  // namespace sixtyfour::assets
