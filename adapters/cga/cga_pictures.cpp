/*
 * Decodes picture bodies straight onto the screen or into the scratch area for cutting, and checks
 * the image sizes at compile time.
 */
#include "adapters/cga/cga_pictures.h"

#include "adapters/cga/cga_body_decoder.h"
#include "pictures/picture_slicer.h"

namespace sixtyfour {

static_assert(pictures::FillsImageTables(CgaScreen::kGeometry, CgaPictures::kPieceMasks));
static_assert(pictures::ImageBytes(CgaScreen::kGeometry, pictures::kIcon) == CgaPictures::kIconBytes);
static_assert(pictures::ImageBytes(CgaScreen::kGeometry, pictures::kBanner) == CgaPictures::kBannerBytes);

// Nothing is cleared here: the decoder ORs its pixels in, so the screen must already hold colour
// 0.
void CgaPictures::ShowTitle(const PictureBody& body) { DecodeCgaBody(cpu_, screen_, body, screen_.Geometry()); }

void CgaPictures::ShowAdvert(const PictureBody& body) {
  screen_.ClearScreen();
  DecodeCgaBody(cpu_, screen_, body, screen_.Geometry());
}

void CgaPictures::DecodeForCutting(const PictureBody& body) { DecodeCgaBody(cpu_, screen_, body, scratch_); }

// Cleared while still blanked, so that no leftover picture shows when the display returns.
void CgaPictures::EndSlicing() {
  screen_.ClearScreen();
  screen_.ShowDisplay();
}

}  // namespace sixtyfour
