// The adapter forms of showing and cutting pictures: where a body is decoded to, under which
// palette or blanking, and how the slicer cuts images out of it. The shared picture code
// (pictures/) loads the files, finds the bodies and decides the order; each operation here gets
// a reader over one body of the file buffer.
#pragma once

#include "pictures/byte_run1.h"

namespace sixtyfour {

class PictureOps {
 public:
  virtual ~PictureOps() = default;

  // The title picture, shown at once (EGA: into page 0 under the standard palette; CGA: onto the
  // screen the mode set has cleared).
  virtual void ShowTitle(pictures::ByteRun1Reader body) = 0;

  // Service 2, before its file is read: EGA: black palette, page 0 made visible; CGA: nothing.
  virtual void PrepareAdvert() = 0;
  // Service 2: EGA: decoded into page 0 under the black palette (the caller sets the standard
  // palette after); CGA: the screen cleared and the picture decoded onto it row by row.
  virtual void ShowAdvert(pictures::ByteRun1Reader body) = 0;

  // The picture slicer: begin hides what is decoded (EGA: black palette; CGA: display blanked),
  // the cuts decode a piece-set or interface picture and fill the image tables or the icon strip
  // from it, end blanks the screen (EGA: both pages, black palette kept; CGA: screen cleared and
  // shown again).
  virtual void BeginSlicing() = 0;
  virtual void CutPieceSet(pictures::ByteRun1Reader body) = 0;
  virtual void CutInterface(pictures::ByteRun1Reader body) = 0;
  virtual void EndSlicing() = 0;
};

}  // namespace sixtyfour
