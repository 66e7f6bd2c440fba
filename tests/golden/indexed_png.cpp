/*
 * Stores screens as PNG files through libpng and reads them back as raw palette indexes. Both
 * writers end in WritePng, which takes one byte a pixel for indexed pictures and three for RGB.
 * libpng reports errors by jumping back to the setjmp point, where the code frees the libpng
 * structs and then throws when writing or returns nothing when reading. The FILE closes itself
 * through its unique_ptr.
 */
#include "tests/golden/indexed_png.h"

#include <png.h>

#include <array>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace sixtyfour::golden {

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// A failed fopen gives an empty File, for which unique_ptr does not call fclose; callers test for
// it.
File Open(const std::filesystem::path& path, const char* mode) { return File(std::fopen(path.c_str(), mode), std::fclose); }

// Index 200, for example, becomes the grey (200, 200, 200). The colours affect only how a picture
// looks: ReadIndexedPng returns indexes and does not look at the palette.
std::array<png_color, 256> Palette() {
  // The 16 colours of the RGBI monitor, brown for 6.
  static constexpr std::array<std::array<std::uint8_t, 3>, 16> kColours{{
      {0, 0, 0}, {0, 0, 170}, {0, 170, 0}, {0, 170, 170}, {170, 0, 0}, {170, 0, 170}, {170, 85, 0},
      {170, 170, 170}, {85, 85, 85}, {85, 85, 255}, {85, 255, 85}, {85, 255, 255}, {255, 85, 85},
      {255, 85, 255}, {255, 255, 85}, {255, 255, 255},
  }};
  std::array<png_color, 256> palette{};
  for (int i = 0; i < 256; ++i) {
    const auto level = static_cast<png_byte>(i);
    palette[static_cast<std::size_t>(i)] = i < 16 ? png_color{kColours[i][0], kColours[i][1], kColours[i][2]}
                                                  : png_color{level, level, level};
  }
  return palette;
}

// Writes rows of `bytes_per_pixel` bytes a pixel: 1 for palette indexes, 3 for RGB.
void WritePng(const std::filesystem::path& path, const std::uint8_t* pixels, bool indexed) {
  const File file = Open(path, "wb");
  if (!file) throw std::runtime_error("cannot write " + path.string());
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    throw std::runtime_error("libpng could not start");
  }
  // A jump back here skips C++ destructors, so whatever is created below must have a trivial one,
  // as the palette array does.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("cannot write " + path.string());
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, kWidth, kHeight, 8, indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  const std::array<png_color, 256> palette = Palette();
  if (indexed) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  png_write_info(png, info);
  const int row_bytes = kWidth * (indexed ? 1 : 3);
  for (int y = 0; y < kHeight; ++y) png_write_row(png, pixels + y * row_bytes);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
}

}  // namespace

void WriteIndexedPng(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  // WritePng gets a bare pointer and reads 200 rows of 320 bytes from it, so the size must be
  // exactly 64000.
  if (bytes.size() != static_cast<std::size_t>(kWidth * kHeight)) throw std::runtime_error("not a screen of bytes");
  WritePng(path, bytes.data(), true);
}

std::optional<std::vector<std::uint8_t>> ReadIndexedPng(const std::filesystem::path& path) {
  const File file = Open(path, "rb");
  if (!file) return std::nullopt;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return std::nullopt;
  }
  // Created before setjmp so that an error return still destroys it properly.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(kWidth * kHeight));
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return std::nullopt;
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  // Checked before a row is read: png_read_row writes as many bytes as the file's own header calls
  // for, and a wider or RGB picture would overrun the 320 bytes each row has here.
  const bool fits = png_get_image_width(png, info) == kWidth && png_get_image_height(png, info) == kHeight &&
                    png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE && png_get_bit_depth(png, info) == 8;
  if (fits) {
    for (int y = 0; y < kHeight; ++y) png_read_row(png, bytes.data() + y * kWidth, nullptr);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  if (!fits) return std::nullopt;
  return bytes;
}

void WriteDifferencePng(const std::filesystem::path& path, std::span<const std::uint8_t> expected,
                        std::span<const std::uint8_t> actual) {
  const std::array<png_color, 256> palette = Palette();
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kWidth * kHeight * 3));
  for (std::size_t i = 0; i < rgb.size() / 3; ++i) {
    // A pixel that either span is too short to hold counts as different, so the spans may have
    // different lengths.
    const bool same = i < expected.size() && i < actual.size() && expected[i] == actual[i];
    const png_color shown = i < expected.size() ? palette[expected[i]] : png_color{};
    // The average of the three channels, cut to a third: white gives 765 / 9 = 85, and brown gives
    // 255 / 9 = 28.
    const std::uint8_t dim = static_cast<std::uint8_t>((shown.red + shown.green + shown.blue) / 9);
    rgb[3 * i] = same ? dim : 255;
    rgb[3 * i + 1] = same ? dim : 0;
    rgb[3 * i + 2] = same ? dim : 0;
  }
  WritePng(path, rgb.data(), false);
}

}  // namespace sixtyfour::golden
