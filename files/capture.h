// Captures to files: a picture as PNG or PPM in the monitor's colours, or raw bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "platform/frame.h"

namespace sixtyfour {

// Each pixel of the picture becomes scale x scale pixels of the image.
inline constexpr int kMinCaptureScale = 1;
inline constexpr int kMaxCaptureScale = 16;

// How tall a pixel of the picture is in the image: square (320·scale x 200·scale), or as a 4:3
// monitor shows it, each row 6/5 as tall as a pixel is wide (320·scale x 240·scale; image rows
// repeat their picture row as evenly as whole rows allow).
enum class PixelShape { kSquare, kMonitor };

// Every writer goes through PendingFile (pending_file.h): a regular file is replaced whole or not
// at all, a FIFO or a device is written as it is. Failures throw std::runtime_error naming the
// file and the reason, and leave no temporary file behind.

// An 8-bit RGB PNG.
void WritePng(const std::filesystem::path& path, const Frame& frame, int scale = 1,
              PixelShape shape = PixelShape::kSquare);
// A binary (P6) PPM.
void WritePpm(const std::filesystem::path& path, const Frame& frame, int scale = 1,
              PixelShape shape = PixelShape::kSquare);
// The format the extension names, .png or .ppm in any case; any other extension is an error.
void WriteImage(const std::filesystem::path& path, const Frame& frame, int scale = 1,
                PixelShape shape = PixelShape::kSquare);
// The bytes as they are.
void WriteRaw(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace sixtyfour
