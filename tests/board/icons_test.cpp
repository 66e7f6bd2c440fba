// Service 3, draw icon: the banner, the icons of the icon strip, the row of three icons and the
// king images by view kind, with images of known colours written into the driver's tables, on
// both adapters.
#include <gtest/gtest.h>

#include <tuple>

#include "board_scene.h"
#include "memory_map/image_tables.h"
#include "memory_map/resident_layout.h"

namespace sixtyfour {
namespace {

using testing::BoardScene;
using testing::ViewRecord;

constexpr std::uint8_t kBannerColour = 3;
constexpr std::uint8_t kKingColour = 1;

// A driver after service 1 whose icon strip, banner and king images are single colours: icon i in
// colour IconColour(i), the banner in kBannerColour, both kings in kKingColour.
class IconScene {
 public:
  explicit IconScene(Adapter adapter) : scene_(adapter) {
    const std::uint16_t psp = static_cast<std::uint16_t>(scene_.DataSegment() - kCodeParagraphs - 0x10);
    layout_ = ResidentLayout::For(ega() ? kEgaImage : kCgaImage, psp);
    for (std::uint8_t i = 0; i < images::kIconCount; ++i) FillIcon(i);
    FillPlanar(FarPtr{layout_.data, images::kBanner}, ega() ? 4 * 11 * 16 : 11 * 32, kBannerColour);
    for (const std::uint16_t king : {std::uint16_t{5}, std::uint16_t{11}}) {
      FillImage(FarPtr{layout_.data, images::PieceImage(king)}, 40);
      FillImage(FarPtr{layout_.data, images::FlatPieceImage(king)}, 20);
    }
  }

  bool ega() const { return scene_.adapter() == Adapter::kEga; }
  BoardScene& scene() { return scene_; }
  // Icon i's colour: all different on the EGA, 1, 2, 3 in turn on the CGA (icons 6, 7, 8: 1, 2, 3).
  std::uint8_t IconColour(int i) const { return static_cast<std::uint8_t>(ega() ? i + 2 : i % 3 + 1); }

  void Draw(std::uint16_t selector, std::uint16_t cx, std::uint16_t dx) {
    scene_.driver().Call(3, {.bx = selector, .cx = cx, .dx = dx, .input = {}});
  }
  PixelBytes Page(ProgramBuffer page = ProgramBuffer::kPage0) { return scene_.driver().Inspect(page); }

 private:
  Memory& memory() { return scene_.driver().machine().memory(); }

  // `bytes` bytes of one colour: on the EGA four planes of `bytes` / 4 bytes each, on the CGA
  // 2-bit pixels.
  void FillPlanar(FarPtr at, int bytes, std::uint8_t colour) {
    if (ega()) {
      const int plane_bytes = bytes / 4;
      for (int i = 0; i < bytes; ++i) memory().Write8(at + i, (colour >> (i / plane_bytes)) & 1 ? 0xFF : 0x00);
    } else {
      for (int i = 0; i < bytes; ++i) memory().Write8(at + i, static_cast<std::uint8_t>(colour * 0x55));
    }
  }
  void FillIcon(std::uint8_t i) {
    const int bytes = ega() ? 352 : 176;
    FillPlanar(FarPtr{layout_.icon_strip, static_cast<std::uint16_t>(i * bytes)}, bytes, IconColour(i));
  }
  // A king image of `rows` rows, opaque everywhere: EGA planes of 3 bytes a row; CGA colour rows of
  // 6 bytes, then mask rows.
  void FillImage(FarPtr at, int rows) {
    if (ega()) {
      FillPlanar(at, 4 * rows * 3, kKingColour);
      return;
    }
    FillPlanar(at, rows * 6, kKingColour);
    for (int i = 0; i < rows * 6; ++i) memory().Write8(at + rows * 6 + i, 0xFF);
  }

  BoardScene scene_;
  ResidentLayout layout_;
};

// Every pixel of the rectangle (x0, y0)..(x1, y1) of `page` has `colour`.
::testing::AssertionResult Filled(const PixelBytes& page, int x0, int y0, int x1, int y1, std::uint8_t colour) {
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      if (page[static_cast<std::size_t>(y * 320 + x)] != colour) {
        return ::testing::AssertionFailure() << "(" << x << ", " << y << ") holds " << int(page[y * 320 + x]) << ", not " << int(colour);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

class IconTest : public testing::BothAdapters {};

TEST_P(IconTest, TheBannerStandsAtNinetySixNoughtWhateverColumnAndRowSay) {
  IconScene icons(GetParam());
  icons.Draw(0, 5, 7);
  const PixelBytes page = icons.Page();
  EXPECT_TRUE(Filled(page, 96, 0, 223, 10, kBannerColour));
  EXPECT_TRUE(Filled(page, 95, 0, 95, 11, 0));
  EXPECT_TRUE(Filled(page, 224, 0, 224, 11, 0));
  EXPECT_TRUE(Filled(page, 96, 11, 223, 11, 0));
  // EGA: on both pages.
  if (icons.ega()) {
    EXPECT_TRUE(Filled(icons.Page(ProgramBuffer::kPage1), 96, 0, 223, 10, kBannerColour));
  }
}

TEST_P(IconTest, SelectorsOneToSixDrawTheIconBeforeThemAtTheCell) {
  IconScene icons(GetParam());
  for (std::uint16_t selector = 1; selector <= 6; ++selector) {
    const int cx = 4 * selector;
    const int dx = 3 * selector;
    icons.Draw(selector, static_cast<std::uint16_t>(cx), static_cast<std::uint16_t>(dx));
    const PixelBytes page = icons.Page();
    EXPECT_TRUE(Filled(page, 8 * cx, 8 * dx, 8 * cx + 31, 8 * dx + 21, icons.IconColour(selector - 1))) << selector;
    EXPECT_TRUE(Filled(page, 8 * cx + 32, 8 * dx, 8 * cx + 32, 8 * dx + 22, 0)) << selector;
    EXPECT_TRUE(Filled(page, 8 * cx, 8 * dx + 22, 8 * cx + 31, 8 * dx + 22, 0)) << selector;
  }
  // EGA: page 0 only.
  if (icons.ega()) {
    EXPECT_TRUE(Filled(icons.Page(ProgramBuffer::kPage1), 0, 0, 319, 199, 0));
  }
}

TEST_P(IconTest, SelectorNineDrawsIconsSixSevenAndEightSideBySide) {
  IconScene icons(GetParam());
  icons.Draw(9, 0, 0);
  const PixelBytes page = icons.Page();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Filled(page, 32 * i, 0, 32 * i + 31, 21, icons.IconColour(6 + i))) << i;
  EXPECT_TRUE(Filled(page, 96, 0, 96, 22, 0));
  EXPECT_TRUE(Filled(page, 0, 22, 96, 22, 0));
}

TEST_P(IconTest, SelectorsAboveNineDrawNothing) {
  IconScene icons(GetParam());
  for (const std::uint16_t selector : {10, 11, 0x100, 0xFFFF}) icons.Draw(selector, 1, 1);
  EXPECT_TRUE(Filled(icons.Page(), 0, 0, 319, 199, 0));
}

TEST_P(IconTest, AnIconInThePlayAreaIsCoveredByTheNextBoardRefresh) {
  IconScene icons(GetParam());
  icons.scene().Build({});
  const PixelBytes board = icons.Page();
  icons.Draw(1, 20, 2);
  icons.scene().driver().Call(31, {.dx = 2, .input = {}});  // DL = 2 leaves the screen alone
  EXPECT_TRUE(Filled(icons.Page(), 160, 16, 191, 37, icons.IconColour(0)));
  icons.scene().driver().Call(31, {.dx = 0, .input = {}});
  EXPECT_EQ(icons.Page(), board);
}

SIXTYFOUR_ON_BOTH_ADAPTERS(IconTest);

struct KingCase {
  const char* name;
  std::uint8_t view_kind;
  std::uint16_t selector;
  int below_cell;  // the image's first row relative to 8 DX
  int rows;
};

const KingCase kKingCases[] = {
    {"PerspectiveUpright", 3, 8, 0, 40},
    {"FlatImageLower", 2, 7, 21, 20},
    {"OtherViewUprightHigher", 5, 7, -8, 40},
};

class KingIconTest : public ::testing::TestWithParam<std::tuple<Adapter, KingCase>> {};

TEST_P(KingIconTest, TheKingStandsWhereTheViewKindPutsItAndWritesNoPickIds) {
  const auto& [adapter, c] = GetParam();
  IconScene icons(adapter);
  icons.scene().driver().Call(22, {.input = ViewRecord{.view_kind = c.view_kind}.Bytes()});
  const PixelBytes pick = icons.scene().PickBuffer();
  const int x = 8 * 10;
  const int top = 8 * 6 + c.below_cell;
  icons.Draw(c.selector, 10, 6);
  const PixelBytes page = icons.Page();
  EXPECT_TRUE(Filled(page, x, top, x + 23, top + c.rows - 1, kKingColour));
  EXPECT_TRUE(Filled(page, x, top - 1, x + 23, top - 1, 0));
  EXPECT_TRUE(Filled(page, x, top + c.rows, x + 23, top + c.rows, 0));
  EXPECT_TRUE(Filled(page, x + 24, top, x + 24, top + c.rows - 1, 0));
  EXPECT_EQ(icons.scene().PickBuffer(), pick);
}

INSTANTIATE_TEST_SUITE_P(Cases, KingIconTest,
                         ::testing::Combine(::testing::Values(Adapter::kEga, Adapter::kCga), ::testing::ValuesIn(kKingCases)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) == Adapter::kEga ? "Ega" : "Cga") + std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace sixtyfour
