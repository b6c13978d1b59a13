// Png: a small PNG writer (RGB or RGBA8, zlib stored blocks, no compression) for
// screenshots, and a reader for exactly what it writes, for tests and tools.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace eng {

uint32_t Crc32(std::span<const uint8_t> data, uint32_t crc = 0);
uint32_t Adler32(std::span<const uint8_t> data);

// pixels: width * height * channels bytes, top row first; channels 3 or 4.
std::vector<uint8_t> EncodePng(int width, int height, int channels, std::span<const uint8_t> pixels);
bool WritePng(const std::string& path, int width, int height, int channels, std::span<const uint8_t> pixels);

struct PngImage {
  int Width = 0, Height = 0, Channels = 0;
  std::vector<uint8_t> Pixels;  // top row first
};
// Reads a PNG made of stored deflate blocks with filter 0 rows (what EncodePng writes);
// checks every CRC. False on anything else.
bool DecodeStoredPng(std::span<const uint8_t> file, PngImage& out);
bool ReadStoredPng(const std::string& path, PngImage& out);

}  // namespace eng
