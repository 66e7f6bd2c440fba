#include "adapters/cga/cga_pictures.h"

#include "adapters/cga/cga_body_decoder.h"
#include "pictures/picture_slicer.h"

namespace sixtyfour {

static_assert(pictures::FillsImageTables(CgaPictures::kCutForm));
static_assert(pictures::ImageBytes(CgaPictures::kCutForm, pictures::kIcon) == CgaPictures::kIconBytes);
static_assert(pictures::ImageBytes(CgaPictures::kCutForm, pictures::kBanner) == CgaPictures::kBannerBytes);

void CgaPictures::ShowTitle(const PictureBody& body) { DecodeCgaBody(cpu_, body, CgaScreen::kVideoSegment); }

void CgaPictures::ShowAdvert(const PictureBody& body) {
  screen_.ClearScreen();
  DecodeCgaBody(cpu_, body, CgaScreen::kVideoSegment);
}

void CgaPictures::DecodeForCutting(const PictureBody& body) { DecodeCgaBody(cpu_, body, scratch_); }

void CgaPictures::EndSlicing() {
  screen_.ClearScreen();
  screen_.ShowDisplay();
}

}  // namespace sixtyfour
