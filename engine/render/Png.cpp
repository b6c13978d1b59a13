/*
 * Packs raw pixels into PNG bytes and unpacks such bytes again. EncodePng puts a filter byte
 * before each row, wraps the rows in a zlib stream and frames it with PutChunk; WritePng saves the
 * result. DecodeStoredPng undoes this in reverse, checking chunk CRCs, then block lengths, then
 * the Adler-32 of the unpacked rows, and gives up at the first mismatch. Both directions share the
 * signature and checksums, so a layout change on one side needs its match on the other.
 */
#include "engine/render/Png.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/FileSystem.h"

namespace eng {
namespace {

const std::array<uint32_t, 256>& CrcTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

void PutBe32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

uint32_t GetBe32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

void PutChunk(std::vector<uint8_t>& out, const char type[4], std::span<const uint8_t> data) {
  PutBe32(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(type[i]));
  for (uint8_t b : data) out.push_back(b);
  // The CRC covers type and data but not the length, hence start is taken after the length. It is
  // computed before PutBe32 grows out, while the span is still valid.
  PutBe32(out, Crc32(std::span<const uint8_t>(out).subspan(start)));
}

constexpr uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

}  // namespace

uint32_t Crc32(std::span<const uint8_t> data, uint32_t crc) {
  const auto& t = CrcTable();
  // Inverting on entry and exit lets calls chain: passing an earlier result as crc resumes where
  // that call stopped.
  crc = ~crc;
  for (uint8_t b : data) crc = t[(crc ^ b) & 0xffu] ^ (crc >> 8);
  return ~crc;
}

uint32_t Adler32(std::span<const uint8_t> data) {
  uint32_t a = 1, b = 0;
  for (uint8_t x : data) {
    // Reducing at each step keeps both sums below 65521, so each fits its 16-bit half. A single
    // zero byte gives a = 1 and b = 1, so 0x00010001.
    a = (a + x) % 65521u;
    b = (b + a) % 65521u;
  }
  return b << 16 | a;
}

std::vector<uint8_t> EncodePng(int width, int height, int channels, std::span<const uint8_t> pixels) {
  std::vector<uint8_t> out(std::begin(kSignature), std::end(kSignature));
  // An empty result means refused input, and WritePng relies on that. Pixels beyond the needed
  // size are ignored.
  if (width <= 0 || height <= 0 || (channels != 3 && channels != 4) ||
      pixels.size() < static_cast<size_t>(width) * height * channels)
    return {};
  std::vector<uint8_t> header;
  PutBe32(header, static_cast<uint32_t>(width));
  PutBe32(header, static_cast<uint32_t>(height));
  // Bit depth 8, colour type 6 (RGBA) or 2 (RGB), then compression 0, filter method 0 and no
  // interlacing.
  for (uint8_t b : {uint8_t(8), static_cast<uint8_t>(channels == 4 ? 6 : 2), uint8_t(0), uint8_t(0), uint8_t(0)}) header.push_back(b);
  PutChunk(out, "IHDR", header);

  // Raw scanlines, each led by filter type 0, wrapped in stored deflate blocks.
  const size_t stride = static_cast<size_t>(width) * channels;
  std::vector<uint8_t> raw;
  raw.reserve((stride + 1) * height);
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    raw.insert(raw.end(), pixels.begin() + y * stride, pixels.begin() + (y + 1) * stride);
  }
  std::vector<uint8_t> z;
  z.reserve(raw.size() + raw.size() / 65535 * 5 + 16);
  z.push_back(0x78);
  z.push_back(0x01);
  for (size_t pos = 0; pos < raw.size() || raw.empty();) {
    // A stored block's length has 16 bits, so 65536 raw bytes become a block of 65535 and a last
    // one of 1.
    const size_t len = std::min<size_t>(65535, raw.size() - pos);
    const bool last = pos + len >= raw.size();
    z.push_back(last ? 1 : 0);
    z.push_back(static_cast<uint8_t>(len & 0xff));
    z.push_back(static_cast<uint8_t>(len >> 8));
    z.push_back(static_cast<uint8_t>(~len & 0xff));
    z.push_back(static_cast<uint8_t>((~len >> 8) & 0xff));
    z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + len);
    pos += len;
    if (last) break;
  }
  PutBe32(z, Adler32(raw));
  PutChunk(out, "IDAT", z);
  PutChunk(out, "IEND", {});
  return out;
}

bool WritePng(const std::string& path, int width, int height, int channels, std::span<const uint8_t> pixels) {
  const std::vector<uint8_t> bytes = EncodePng(width, height, channels, pixels);
  if (bytes.empty()) return false;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose stands first so the file is closed even after a short write. Its own failure counts
  // too, since buffered data may only be flushed there.
  return std::fclose(f) == 0 && ok;
}

bool DecodeStoredPng(std::span<const uint8_t> file, PngImage& out) {
  out = {};
  if (file.size() < 8 || std::memcmp(file.data(), kSignature, 8) != 0) return false;
  std::vector<uint8_t> z;
  size_t pos = 8;
  bool sawEnd = false;
  while (pos + 12 <= file.size()) {
    const uint32_t len = GetBe32(&file[pos]);
    if (pos + 12 + len > file.size()) return false;
    const uint8_t* type = &file[pos + 4];
    const uint8_t* data = type + 4;
    if (Crc32(file.subspan(pos + 4, len + 4)) != GetBe32(data + len)) return false;
    if (std::memcmp(type, "IHDR", 4) == 0 && len == 13) {
      out.Width = static_cast<int>(GetBe32(data));
      out.Height = static_cast<int>(GetBe32(data + 4));
      if (data[8] != 8 || (data[9] != 2 && data[9] != 6) || data[12] != 0) return false;
      out.Channels = data[9] == 6 ? 4 : 3;
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      // Joined before parsing, so a deflate block may run across IDAT chunks.
      z.insert(z.end(), data, data + len);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      sawEnd = true;
      break;
    }
    pos += 12 + len;
  }
  if (!sawEnd || out.Width <= 0 || out.Height <= 0 || z.size() < 6) return false;
  std::vector<uint8_t> raw;
  size_t p = 2;
  for (bool last = false; !last;) {
    if (p + 5 > z.size() || (z[p] & 0x06) != 0) return false;  // stored blocks only
    last = (z[p] & 1) != 0;
    const size_t len = z[p + 1] | size_t(z[p + 2]) << 8;
    const size_t nlen = z[p + 3] | size_t(z[p + 4]) << 8;
    // The second length is the bitwise inverse of the first: 10 is stored as 0x000A and 0xFFF5.
    if ((len ^ 0xffff) != nlen || p + 5 + len > z.size()) return false;
    raw.insert(raw.end(), z.begin() + p + 5, z.begin() + p + 5 + len);
    p += 5 + len;
  }
  if (p + 4 > z.size() || GetBe32(&z[p]) != Adler32(raw)) return false;
  const size_t stride = static_cast<size_t>(out.Width) * out.Channels;
  // The exact match keeps the row indexing below in bounds.
  if (raw.size() != (stride + 1) * out.Height) return false;
  out.Pixels.reserve(stride * out.Height);
  for (int y = 0; y < out.Height; ++y) {
    if (raw[y * (stride + 1)] != 0) return false;
    const auto row = raw.begin() + y * (stride + 1) + 1;
    out.Pixels.insert(out.Pixels.end(), row, row + stride);
  }
  return true;
}

bool ReadStoredPng(const std::string& path, PngImage& out) {
  std::vector<uint8_t> bytes;
  std::string error;
  if (FileSystem::ReadWhole(path, 256u << 20, bytes, error) != FileStatus::Ok) return false;
  return DecodeStoredPng(bytes, out);
}

}  // namespace eng
