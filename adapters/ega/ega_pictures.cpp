/*
 * Chooses the palette before each title or advert is decoded, since the decoder writes straight
 * into the visible page and a black palette hides the picture while it builds up.
 */
#include "adapters/ega/ega_pictures.h"

#include "adapters/ega/ega_body_decoder.h"
#include "pictures/picture_slicer.h"

namespace sixtyfour {

static_assert(pictures::FillsImageTables(EgaScreen::kGeometry, EgaPictures::kPieceMasks));
static_assert(pictures::ImageBytes(EgaScreen::kGeometry, pictures::kIcon) == EgaPictures::kIconBytes);

void EgaPictures::ShowTitle(const PictureBody& body) {
  screen_.SetPalette(EgaScreen::kStandardPalette);
  DecodeEgaBody(cpu_, screen_, body);
}

void EgaPictures::PrepareAdvert() {
  screen_.SetPalette(EgaScreen::kBlackPalette);
  // The decoder writes at this offset, so a body decoded next lands in page 0.
  screen_.SetVisiblePageOffset(0);
  screen_.SetStartAddressConfirmed(0);
}

void EgaPictures::ShowAdvert(const PictureBody& body) {
  screen_.SetPalette(EgaScreen::kBlackPalette);
  DecodeEgaBody(cpu_, screen_, body);
}

void EgaPictures::DecodeForCutting(const PictureBody& body) { DecodeEgaBody(cpu_, screen_, body); }

}  // namespace sixtyfour
