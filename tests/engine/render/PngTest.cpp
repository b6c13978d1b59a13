/*
 * Checks the PNG writer and reader against each other, and the two checksums against known values.
 * Round trips start from generated pixels and must return the same size, channels and bytes.
 * Refusals show as an empty file when encoding and as false when decoding.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Png.h"

namespace eng {
namespace {

std::span<const uint8_t> Bytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

TEST(Png, ChecksumsMatchTheirStandardCheckValues) {
  EXPECT_EQ(Crc32(Bytes("123456789")), 0xCBF43926u);
  EXPECT_EQ(Adler32(Bytes("Wikipedia")), 0x11E60398u);
  EXPECT_EQ(Crc32({}), 0u);
}

TEST(Png, EncodedImagesDecodeToTheSamePixels) {
  struct Case {
    int w, h, channels;
  };
  // 200 x 120 x 3 spans two stored blocks; 1 x 1 is the smallest.
  for (const Case& c : {Case{1, 1, 4}, Case{7, 3, 3}, Case{200, 120, 3}, Case{300, 60, 4}}) {
    std::vector<uint8_t> pixels(static_cast<size_t>(c.w) * c.h * c.channels);
    // The pattern does not repeat from row to row, so shifted or swapped rows would show up in the
    // comparison.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 31 + i / 7);
    const std::vector<uint8_t> file = EncodePng(c.w, c.h, c.channels, pixels);
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file[1], 'P');
    PngImage img;
    ASSERT_TRUE(DecodeStoredPng(file, img)) << c.w << "x" << c.h;
    EXPECT_EQ(img.Width, c.w);
    EXPECT_EQ(img.Height, c.h);
    EXPECT_EQ(img.Channels, c.channels);
    EXPECT_EQ(img.Pixels, pixels);
  }
}

TEST(Png, BadInputIsRefused) {
  const std::vector<uint8_t> pixels(4 * 4 * 3, 128);
  EXPECT_TRUE(EncodePng(4, 4, 2, pixels).empty());
  EXPECT_TRUE(EncodePng(0, 4, 3, pixels).empty());
  // 5 x 5 x 3 needs 75 bytes and the buffer holds 48.
  EXPECT_TRUE(EncodePng(5, 5, 3, pixels).empty());  // too few pixels
  std::vector<uint8_t> file = EncodePng(4, 4, 3, pixels);
  PngImage img;
  ASSERT_TRUE(DecodeStoredPng(file, img));
  // The file's length and layout stay intact, so the damage has to be caught by a checksum.
  file[file.size() / 2] ^= 0x40;  // a flipped bit inside the image data
  EXPECT_FALSE(DecodeStoredPng(file, img));
  EXPECT_FALSE(DecodeStoredPng(std::vector<uint8_t>(10, 0), img));
}

}  // namespace
}  // namespace eng
