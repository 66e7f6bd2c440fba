// Captures to files: PNG through libpng, binary PPM and raw bytes, each written whole or not at all.
#include "files/capture.h"

#include <png.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "files/pending_file.h"
#include "platform/monitor.h"

namespace sixtyfour {

namespace {

void CheckScale(const std::filesystem::path& path, int scale) {
  if (scale < kMinCaptureScale || scale > kMaxCaptureScale) {
    FailToWrite(path, fmt::format("scale {} is outside {}..{}", scale, kMinCaptureScale, kMaxCaptureScale));
  }
}

// The 4:3 monitor's picture is 240 rows tall at scale 1.
constexpr int kMonitorHeight = 240;

int ImageHeight(int scale, PixelShape shape) {
  return (shape == PixelShape::kMonitor ? kMonitorHeight : Frame::kHeight) * scale;
}

// The picture row that row `y` of an image `height` rows tall shows.
int PictureRow(int y, int height) { return static_cast<int>(static_cast<long>(y) * Frame::kHeight / height); }

// Picture row `picture_row` scaled across as RGB bytes, into `row` (3 x width x scale bytes).
void ScaledRow(const std::vector<Rgb>& pixels, int picture_row, int scale, std::uint8_t* row) {
  const Rgb* source = pixels.data() + static_cast<std::size_t>(picture_row) * Frame::kWidth;
  for (int x = 0; x < Frame::kWidth; ++x) {
    for (int copy = 0; copy < scale; ++copy) {
      *row++ = source[x].r;
      *row++ = source[x].g;
      *row++ = source[x].b;
    }
  }
}

struct PngFailure {
  char message[256] = "";
};

[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
  auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
  // A failed write has told its reason already, which libpng's own words ("Write Error") lose.
  if (failure->message[0] == '\0') std::snprintf(failure->message, sizeof failure->message, "%s", message);
  png_longjmp(png, 1);
}

// libpng's writes, into the caller's file: a short write keeps the system's reason.
void WritePngData(png_structp png, png_bytep data, png_size_t length) {
  auto* file = static_cast<std::FILE*>(png_get_io_ptr(png));
  if (std::fwrite(data, 1, length, file) == length) return;
  auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
  std::snprintf(failure->message, sizeof failure->message, "%s", std::strerror(errno));
  png_error(png, failure->message);
}

void FlushPngData(png_structp png) {
  auto* file = static_cast<std::FILE*>(png_get_io_ptr(png));
  if (std::fflush(file) == 0) return;
  auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
  std::snprintf(failure->message, sizeof failure->message, "%s", std::strerror(errno));
  png_error(png, failure->message);
}

void OnPngWarning(png_structp, png_const_charp) {}

// Encodes the picture into `file`. libpng reports errors by a long jump back here, so nothing with
// a destructor lives in this function; `row` is the caller's buffer of one scaled row.
bool EncodePng(std::FILE* file, const std::vector<Rgb>& pixels, int scale, int image_height, std::uint8_t* row,
               PngFailure& failure) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, OnPngError, OnPngWarning);
  if (!png) {
    std::snprintf(failure.message, sizeof failure.message, "libpng could not start");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    if (!info) std::snprintf(failure.message, sizeof failure.message, "libpng could not start");
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, file, WritePngData, FlushPngData);
  const auto width = static_cast<png_uint_32>(Frame::kWidth * scale);
  png_set_IHDR(png, info, width, static_cast<png_uint_32>(image_height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image_height; ++y) {
    if (y == 0 || PictureRow(y, image_height) != PictureRow(y - 1, image_height)) {
      ScaledRow(pixels, PictureRow(y, image_height), scale, row);
    }
    png_write_row(png, row);
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

std::vector<std::uint8_t> RowBuffer(int scale) {
  return std::vector<std::uint8_t>(static_cast<std::size_t>(3 * Frame::kWidth * scale));
}

}  // namespace

void WritePng(const std::filesystem::path& path, const Frame& frame, int scale, PixelShape shape) {
  CheckScale(path, scale);
  const std::vector<Rgb> pixels = ToRgb(frame);
  std::vector<std::uint8_t> row = RowBuffer(scale);
  PendingFile file(path);
  PngFailure failure;
  if (!EncodePng(file.get(), pixels, scale, ImageHeight(scale, shape), row.data(), failure)) {
    FailToWrite(path, failure.message);
  }
  file.Commit();
}

void WritePpm(const std::filesystem::path& path, const Frame& frame, int scale, PixelShape shape) {
  CheckScale(path, scale);
  const std::vector<Rgb> pixels = ToRgb(frame);
  std::vector<std::uint8_t> row = RowBuffer(scale);
  PendingFile file(path);
  const int height = ImageHeight(scale, shape);
  const std::string header = fmt::format("P6\n{} {}\n255\n", Frame::kWidth * scale, height);
  file.Write(header.data(), header.size());
  for (int y = 0; y < height; ++y) {
    if (y == 0 || PictureRow(y, height) != PictureRow(y - 1, height)) ScaledRow(pixels, PictureRow(y, height), scale, row.data());
    file.Write(row.data(), row.size());
  }
  file.Commit();
}

void WriteImage(const std::filesystem::path& path, const Frame& frame, int scale, PixelShape shape) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".png") return WritePng(path, frame, scale, shape);
  if (extension == ".ppm") return WritePpm(path, frame, scale, shape);
  FailToWrite(path, "not an image type this writes (use .png or .ppm)");
}

void WriteRaw(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) { WriteFileWhole(path, bytes); }

}  // namespace sixtyfour
