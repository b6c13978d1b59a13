// Runs the program in a virtual X display and checks the pictures it writes: the plumbing
// (a PNG of the right size, not blank) and the look (sky above, ground below, and a
// soldier-sized dummy 150 m away filling enough pixels through a 5 degree view).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Png.h"

namespace eng {
namespace {

struct Pixel {
  int r, g, b;
};

Pixel At(const PngImage& img, int x, int y) {
  const uint8_t* p = &img.Pixels[(static_cast<size_t>(y) * img.Width + x) * img.Channels];
  return {p[0], p[1], p[2]};
}

// The demo's far dummy is painted magenta, a colour nothing else in the scene (sky, ground,
// foliage, concrete) comes near even through fog.
bool IsTarget(const Pixel& p) { return p.r - p.g > 50 && p.b - p.g > 15; }

class Screenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    binary = std::string(LONGSHOT_BINARY_DIR) + "/app/longshot";
    ASSERT_TRUE(std::filesystem::exists(binary)) << binary;
  }

  // Renders frame n of the demo to a PNG and reads it back.
  PngImage Shoot(int frame) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("longshot_shot_" + std::to_string(frame) + "_" + std::to_string(::getpid()) + ".png"))
                                 .string();
    std::filesystem::remove(path);
    // Under the sanitizers, the GL driver and the desktop bus leak a few blocks of their own
    // at exit; our own leaks are caught by every other test.
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s \"-screen 0 1280x720x24\" " + binary + " --demo --screenshot " + path +
                            " --screenshot-frame " + std::to_string(frame) + " >/dev/null 2>&1";
    const int rc = std::system(cmd.c_str());
    EXPECT_EQ(rc, 0) << cmd;
    PngImage img;
    EXPECT_TRUE(ReadStoredPng(path, img)) << path;
    std::filesystem::remove(path);
    return img;
  }

  std::string binary;
};

TEST_F(Screenshot, WideViewShowsSkyAboveGroundBelowAndSomethingBetween) {
  const PngImage img = Shoot(30);
  ASSERT_EQ(img.Width, 1280);
  ASSERT_EQ(img.Height, 720);
  // Not blank: many distinct colours.
  std::vector<bool> seen(1 << 15, false);
  int distinct = 0;
  for (int y = 0; y < img.Height; y += 2)
    for (int x = 0; x < img.Width; x += 2) {
      const Pixel p = At(img, x, y);
      const int key = (p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3);
      if (!seen[key]) ++distinct;
      seen[key] = true;
    }
  EXPECT_GT(distinct, 200);

  // Top rows: the sky overhead is blue-ish and brighter in blue than red.
  for (const int x : {10, 640, 1270}) {
    const Pixel p = At(img, x, 5);
    EXPECT_GT(p.b, p.r) << "sky at x " << x;
    EXPECT_GT(p.b, 120);
  }
  // Just above the horizon it is warm: more red than blue.
  const Pixel horizon = At(img, 40, 280);
  EXPECT_GT(horizon.r, horizon.b + 30);
  // The HUD plate at the top centre is drawn over the sky in its deep blue, and its label
  // in light text: the UI pass reaches the picture.
  const Pixel plate = At(img, 480, 50);
  EXPECT_GT(plate.b, plate.r + 40) << "HUD plate";
  EXPECT_LT(plate.r + plate.g + plate.b, 250) << "HUD plate is dark";
  int bright = 0;
  for (int x = 545; x < 690; ++x) bright += At(img, x, 48).r > 200 ? 1 : 0;
  EXPECT_GT(bright, 5) << "label glyphs on the plate";
  // Bottom rows: dry grass, more red and green than blue, darker than the sky.
  for (const int x : {10, 640, 1270}) {
    const Pixel p = At(img, x, 715);
    EXPECT_GT(p.g, p.b + 30) << "ground at x " << x;
    EXPECT_GT(p.r, p.b + 30) << "ground at x " << x;
  }
}

TEST_F(Screenshot, SoldierSizedDummyAt150MetresThroughFiveDegreesIsAtLeast40PixelsTall) {
  const PngImage img = Shoot(120);
  ASSERT_EQ(img.Height, 720);
  int top = img.Height, bottom = -1, left = img.Width, right = -1, count = 0;
  for (int y = 0; y < img.Height; ++y)
    for (int x = 0; x < img.Width; ++x)
      if (IsTarget(At(img, x, y))) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        left = std::min(left, x);
        right = std::max(right, x);
        ++count;
      }
  ASSERT_GT(count, 0) << "the dummy is not in the picture";
  const int height = bottom - top + 1;
  EXPECT_GE(height, 40);
  // 1.8 m at 150 m through 5 degrees is about 99 pixels; fog and edges may shave a few.
  EXPECT_NEAR(height, 99, 12);
  // Aimed at: it sits on the centre of the screen.
  EXPECT_LE(top, 360);
  EXPECT_GE(bottom, 360);
  EXPECT_LE(left, 640);
  EXPECT_GE(right, 640);
  // A solid figure, not a few stray pixels.
  EXPECT_GT(count, height * (right - left + 1) / 2);
  // Sky above it and ground below, even zoomed in.
  const Pixel sky = At(img, 640, 5), ground = At(img, 640, 715);
  EXPECT_GT(sky.r + sky.g + sky.b, ground.r + ground.g + ground.b);
}

}  // namespace
}  // namespace eng
