// The piece-set pictures: solid images the driver can draw through colour 0 or the CGA masks.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "assets/catalogue.h"
#include "assets/piece_set_layout.h"
#include "assets/piece_sets.h"
#include "generated_files.h"

namespace sixtyfour::assets {
namespace {

// Renders each piece set for both adapters and examines the pixels, with index 0 of the EGA
// picture taken as transparent. SetEntry finds the catalogue entry, RenderPicture turns it into
// pixels in SetUp, and Pixels and Holes then examine one image rectangle at a time. The EGA
// picture is the reference: the CGA masks are compared with its opaque pixels. The last test draws
// the sets directly and needs no console font.
PictureEntry SetEntry(Adapter adapter, int number) {
  for (const PictureEntry& e : PictureCatalogue()) {
    if (e.kind == PictureKind::PieceSet && e.adapter == adapter && e.number == number) return e;
  }
  // FAIL cannot be used in a function that returns a value, so the failure is recorded and an
  // empty entry goes back to the caller.
  ADD_FAILURE() << "no piece set " << number;
  return {};
}

// The rectangles come from the CGA mask table but are used on the EGA picture too, so both
// pictures must keep their images in the same places.
std::vector<Rect> ImageRects() {
  std::vector<Rect> rects;
  for (const MaskedRect& r : CgaMaskedRects()) rects.push_back(r.image);
  return rects;
}

std::vector<std::uint8_t> Pixels(const IndexedPicture& picture, const Rect& r) {
  std::vector<std::uint8_t> pixels;
  for (int y = r.y; y < r.y + r.height; ++y) {
    for (int x = r.x; x < r.x + r.width; ++x) pixels.push_back(picture.At(x, y));
  }
  return pixels;
}

// Index-0 pixels of the rectangle that cannot be reached from its border through index 0.
std::vector<std::pair<int, int>> Holes(const IndexedPicture& picture, const Rect& r) {
  // Indexed by position within the rectangle, not the picture. The elements are char because visit
  // takes a reference to one, which vector<bool> cannot give as a char&.
  std::vector<char> outside(static_cast<std::size_t>(r.width * r.height), 0);
  std::vector<std::pair<int, int>> stack;
  // Ignores positions outside the rectangle, opaque pixels and pixels already seen, so callers
  // need not check. Marking before the push puts each pixel on the stack at most once.
  auto visit = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= r.width || y >= r.height) return;
    char& seen = outside[static_cast<std::size_t>(y * r.width + x)];
    if (seen || picture.At(r.x + x, r.y + y) != 0) return;
    seen = 1;
    stack.emplace_back(x, y);
  };
  for (int x = 0; x < r.width; ++x) visit(x, 0), visit(x, r.height - 1);
  for (int y = 0; y < r.height; ++y) visit(0, y), visit(r.width - 1, y);
  while (!stack.empty()) {
    const auto [x, y] = stack.back();
    stack.pop_back();
    // Diagonal steps do not count. In a 3 by 3 image with only the four edge centres opaque, the
    // clear centre is a hole although the corners are clear.
    visit(x - 1, y), visit(x + 1, y), visit(x, y - 1), visit(x, y + 1);
  }
  std::vector<std::pair<int, int>> holes;
  for (int y = 0; y < r.height; ++y) {
    for (int x = 0; x < r.width; ++x) {
      if (picture.At(r.x + x, r.y + y) == 0 && !outside[static_cast<std::size_t>(y * r.width + x)]) holes.emplace_back(r.x + x, r.y + y);
    }
  }
  return holes;
}

class PieceSetTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    // Must come before Generated(), which loads the font. A skip in SetUp also keeps the test body
    // from running.
    if (!testing::HaveConsoleFont()) GTEST_SKIP() << "console-setup-linux is not installed";
    ega_ = RenderPicture(SetEntry(Adapter::kEga, GetParam()), testing::Generated().font);
    cga_ = RenderPicture(SetEntry(Adapter::kCga, GetParam()), testing::Generated().font);
  }
  IndexedPicture ega_, cga_;
};

TEST_P(PieceSetTest, EgaImagesAreSolidInside) {
  for (const Rect& r : ImageRects()) {
    const std::vector<std::uint8_t> pixels = Pixels(ega_, r);
    // Needed beside the hole check, because a wholly clear image is all reachable from its border
    // and has no holes.
    EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [](std::uint8_t p) { return p != 0; }))
        << "empty image at x " << r.x << " y " << r.y;
    const auto holes = Holes(ega_, r);
    // The message is evaluated only on failure, when the list has an element for front() to
    // return.
    EXPECT_TRUE(holes.empty()) << "colour 0 inside the image at x " << r.x << " y " << r.y << ", first at ("
                               << holes.front().first << ", " << holes.front().second << ")";
  }
}

TEST_P(PieceSetTest, CgaMasksCoverExactlyTheOpaquePixels) {
  for (const MaskedRect& r : CgaMaskedRects()) {
    for (int y = 0; y < r.image.height; ++y) {
      for (int x = 0; x < r.image.width; ++x) {
        const std::uint8_t mask = cga_.At(r.mask.x + x, r.mask.y + y);
        const bool opaque = ega_.At(r.image.x + x, r.image.y + y) != 0;
        // 3 is both bits of a CGA pixel set. ASSERT stops at the first wrong pixel instead of
        // reporting each one.
        ASSERT_EQ(mask, opaque ? 3 : 0) << "mask of the image at (" << r.image.x + x << ", " << r.image.y + y << ")";
        if (!opaque) {
          ASSERT_EQ(cga_.At(r.image.x + x, r.image.y + y), 0) << "colour outside the mask";
        }
      }
    }
  }
}

TEST_P(PieceSetTest, PiecesOfEachSideDifferFromEachOther) {
  // The side is the number of its first image: side 6 has its pawn at 6 and its king at 6 + 5 =
  // 11.
  for (const int side : {0, 6}) {
    const auto pawn = Pixels(ega_, UprightImageRect(side));
    const auto king = Pixels(ega_, UprightImageRect(side + 5));
    EXPECT_NE(pawn, king) << "side " << side;
    if (IsDraughtsSet(GetParam())) continue;
    // A set drops duplicates, so a size of 6 proves that no two of the six images are equal.
    std::set<std::vector<std::uint8_t>> upright, flat;
    for (int kind = 0; kind < 6; ++kind) {
      upright.insert(Pixels(ega_, UprightImageRect(side + kind)));
      flat.insert(Pixels(ega_, FlatImageRect(side + kind)));
    }
    EXPECT_EQ(upright.size(), 6U) << "side " << side;
    EXPECT_EQ(flat.size(), 6U) << "side " << side;
  }
}

TEST_P(PieceSetTest, WhitePiecesAreLighterThanBlackOnes) {
  const std::vector<Rgb> map = ColourMap(Adapter::kEga);
  auto brightness = [&](int first) {
    long sum = 0, count = 0;
    for (int image = first; image < first + 6; ++image) {
      for (const std::uint8_t p : Pixels(ega_, UprightImageRect(image))) {
        // Clear pixels are left out, since index 0 maps to a blue that would add 170 for each and
        // pull both averages together.
        if (p == 0) continue;
        sum += map[p].r + map[p].g + map[p].b;
        ++count;
      }
    }
    return static_cast<double>(sum) / static_cast<double>(count);
  };
  // The averages are sums of three channels, from 0 to 765, so 150 means about 50 per channel.
  EXPECT_GT(brightness(6), brightness(0) + 150);  // images 6..11 are white
}

// Range leaves out its end, hence the + 1 to include the last set.
INSTANTIATE_TEST_SUITE_P(Sets, PieceSetTest, ::testing::Range(1, kPieceSetCount + 1));

TEST(PieceSetsTest, NineDifferentSetsWithChessAndDraughts) {
  std::set<std::vector<std::uint8_t>> pictures;
  int draughts = 0;
  for (int set = 1; set <= kPieceSetCount; ++set) {
    // Equal pictures collapse into one element, so the size check below fails if any two sets look
    // the same on EGA.
    pictures.insert(MapToAdapter(DrawPieceSet(set), Adapter::kEga).pixels);
    draughts += IsDraughtsSet(set) ? 1 : 0;
  }
  EXPECT_EQ(pictures.size(), static_cast<std::size_t>(kPieceSetCount));
  EXPECT_FALSE(IsDraughtsSet(1)) << "the set read at start is a chess set";
  EXPECT_GE(draughts, 1);
  EXPECT_LT(draughts, kPieceSetCount);
}

}  // namespace
}  // namespace sixtyfour::assets
