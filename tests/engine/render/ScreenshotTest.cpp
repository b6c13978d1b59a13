// Runs the program in a virtual X display and checks the pictures it writes: the plumbing
// (a PNG of the right size, not blank) and the look (sky above, ground below, a
// soldier-sized dummy 150 m away filling enough pixels through a 5 degree view, and the
// skinned soldier model beside it standing out as a figure of a man's height).
#include <gtest/gtest.h>

#include <algorithm>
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

// The demo's far soldier stands 3 m right of the dummy, 150 m out: through 5 degrees on
// 720 rows (a focal length of 360 / tan 2.5 = 8245 pixels) that is 165 pixels right of the
// centre, and 1.85 m is about 100 rows. Behind it is only fogged ground, so its pixels are
// those far from the ground's colour beside it.
TEST_F(Screenshot, SkinnedSoldierModelAt150MetresThroughFiveDegreesShowsAManSizedSilhouette) {
  const PngImage img = Shoot(120);
  ASSERT_EQ(img.Height, 720);
  constexpr int kX0 = 765, kX1 = 845, kY0 = 280, kY1 = 430;
  // The background: the median colour of two strips of ground either side of the region.
  std::vector<int> rs, gs, bs;
  for (int y = kY0; y < kY1; ++y)
    for (const int x0 : {700, 880})
      for (int x = x0; x < x0 + 40; ++x) {
        const Pixel p = At(img, x, y);
        rs.push_back(p.r);
        gs.push_back(p.g);
        bs.push_back(p.b);
      }
  auto median = [](std::vector<int>& v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  const Pixel ground{median(rs), median(gs), median(bs)};
  auto differs = [&](const Pixel& p) { return std::abs(p.r - ground.r) + std::abs(p.g - ground.g) + std::abs(p.b - ground.b) > 70; };
  int strayInStrips = 0;
  for (int y = kY0; y < kY1; ++y)
    for (const int x0 : {700, 880})
      for (int x = x0; x < x0 + 40; ++x) strayInStrips += differs(At(img, x, y)) ? 1 : 0;
  EXPECT_LT(strayInStrips, 40) << "the ground beside the soldier is not plain enough to compare against";

  int count = 0, top = img.Height, bottom = -1, left = img.Width, right = -1;
  for (int y = kY0; y < kY1; ++y)
    for (int x = kX0; x < kX1; ++x)
      if (differs(At(img, x, y))) {
        ++count;
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        left = std::min(left, x);
        right = std::max(right, x);
      }
  ASSERT_GT(count, 0) << "no soldier in the picture";
  // A standing man: about 100 rows tall, a fifth as wide, solid enough to read as a body.
  EXPECT_NEAR(bottom - top + 1, 100, 14);
  EXPECT_GE(right - left + 1, 14);
  EXPECT_LE(right - left + 1, 60);
  EXPECT_NEAR((left + right) / 2, 805, 12);
  EXPECT_GT(count, 1000);
  // Nothing of it spills out of the region it should stand in.
  for (int x = kX0 - 30; x < kX0; ++x) EXPECT_FALSE(differs(At(img, x, (top + bottom) / 2))) << x;
}

}  // namespace
}  // namespace eng
