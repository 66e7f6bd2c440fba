// Design colours to adapter indexes, pixel by pixel.
#include "assets/indexed_picture.h"

namespace sixtyfour::assets {

IndexedPicture MapToAdapter(const Canvas& canvas, Adapter adapter) {
  IndexedPicture picture;
  for (int y = 0; y < IndexedPicture::kHeight; ++y) {
    for (int x = 0; x < IndexedPicture::kWidth; ++x) picture.Set(x, y, AdapterIndex(adapter, canvas.At(x, y), x, y));
  }
  return picture;
}

}  // namespace sixtyfour::assets
