// The adapter forms of showing and cutting pictures: where a body is decoded to, how what is
// decoded is kept out of sight (a darkened palette or a blanked display), and where the slicer's
// cuts read the decoded picture. The shared picture code (pictures/) loads the files, finds the
// bodies, decides the order and makes the cuts; each decode gets one body of the file buffer.
#pragma once

#include <cstdint>

#include "platform/cpu.h"
#include "video/pixel_packing.h"

namespace sixtyfour {

// A picture's compressed body: its data from `position` to `end` (exclusive) in the file buffer.
struct PictureBody {
  FarPtr file_buffer;
  std::uint16_t position = 0;
  std::uint16_t end = 0;
};

// Where the slicer's cuts find a decoded picture and how the adapter packs it.
struct PictureCutLayout {
  PixelPacking packing;
  int planes = 1;             // an image holds its rows plane after plane, one pass a plane
  std::uint16_t segment = 0;  // the decoded picture's rows, from RowOffset
  // The piece set carries each piece's mask below the pieces and a second part of the carry
  // overlay, which the cuts store after each image (the CGA's images have no planes to make a mask of).
  bool piece_masks = false;
  Nanoseconds plane_select_cost = 0;  // what SelectPlane spends (EGA its port writes, CGA nothing)
};

class PictureOps {
 public:
  virtual ~PictureOps() = default;

  // The title picture decoded onto the screen, under the palette every picture is shown under.
  virtual void ShowTitle(const PictureBody& body) = 0;

  // Service 2, before its file is read: where the adapter can keep the decode out of sight until
  // it is whole, it does so (the palette darkened, page 0 made visible).
  virtual void PrepareAdvert() = 0;
  // Service 2: the picture decoded onto the screen (cleared first where decoding ORs its pixels in);
  // the caller's standard palette then shows what a darkened palette kept hidden.
  virtual void ShowAdvert(const PictureBody& body) = 0;

  // The picture slicer, in order: ClearBeforeDecode and HideSlicing; for each picture it cuts,
  // DecodeForCutting (the second after another ClearBeforeDecode) and the cuts; EndSlicing.
  // Where the cuts read: the layout, the plane a pass reads, the offset of a row's first byte
  // and the row below the row at `offset`.
  virtual PictureCutLayout CutLayout() const = 0;
  virtual void SelectPlane(int plane) = 0;
  virtual std::uint16_t RowOffset(int y) = 0;
  virtual std::uint16_t NextRow(std::uint16_t offset) const = 0;
  // The area the cuts read made ready for a decode: cleared where the decoder ORs its pixels in,
  // nothing where it replaces the bytes.
  virtual void ClearBeforeDecode() = 0;
  // What is decoded from now on stays out of sight (a darkened palette or a blanked display).
  virtual void HideSlicing() = 0;
  virtual void DecodeForCutting(const PictureBody& body) = 0;
  // After the cuts: the screen blank, and shown again where it was blanked (a darkened palette
  // stays; the caller sets the standard one).
  virtual void EndSlicing() = 0;
};

}  // namespace sixtyfour
