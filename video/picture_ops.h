// The adapter forms of showing and cutting pictures: where a body is decoded to, how what is
// decoded is kept out of sight (a darkened palette or a blanked display), and where the slicer's
// cuts read the decoded picture. The shared picture code (pictures/) loads the files, finds the
// bodies, decides the order and makes the cuts; each decode gets one body of the file buffer.
#pragma once

#include <cstdint>

#include "platform/cpu.h"
#include "video/display_geometry.h"

namespace sixtyfour {

// A picture's compressed body: its data from `position` to `end` (exclusive) in the file buffer.
struct PictureBody {
  FarPtr file_buffer;
  std::uint16_t position = 0;
  std::uint16_t end = 0;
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
  // Where the cuts read the decoded picture: display memory, or a buffer laid out as the screen in
  // a segment of its own; an image holds its rows plane after plane, one pass a plane, each after
  // the screen's plane select.
  virtual const DisplayGeometry& CutGeometry() const = 0;
  // Where the cuts find row y's first byte: the geometry's, where the adapter does not look it up
  // (the CGA reads its scanline table, and that read takes its time).
  virtual std::uint16_t RowOffset(int y) { return static_cast<std::uint16_t>(CutGeometry().RowOffset(y)); }
  // Whether the piece set carries each piece's mask below the pieces and a second part of the carry
  // overlay, which the cuts store after each image (the CGA's images have no planes to make a mask of).
  virtual bool PieceMasks() const = 0;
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
