/*
 * Writes settings to a file in a temporary folder, opens the same path with a new object and
 * checks what comes back, including after the file was damaged. The fixture gives each test an
 * empty folder and removes it afterwards. A separate test checks that the haptics counter moves
 * only while haptics are enabled.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Settings.h"

namespace eng {
namespace {

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetConsole(false);
    // The process id keeps test processes running side by side out of each other's folder; the
    // remove_all that follows clears leftovers under a reused id.
    dir = std::filesystem::temp_directory_path() / ("longshot-settings-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    path = (dir / "settings.json").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
  std::string path;
};

TEST_F(SettingsTest, ValuesSurviveARestart) {
  {
    // The inner scope ends this object before the next one opens the path, so the values read
    // later must have come from the file.
    Settings s(path);
    EXPECT_EQ(s.GetInt("Korvanta.InterstitialVideoCount", 7), 7) << "missing keys give the fallback";
    s.SetInt("Korvanta.InterstitialVideoCount", 3);
    s.SetFloat("volume", 0.25f);
    s.SetString("name", "sniper");
    ASSERT_TRUE(s.Save());
  }
  Settings again(path);
  EXPECT_EQ(again.GetInt("Korvanta.InterstitialVideoCount"), 3);
  EXPECT_FLOAT_EQ(again.GetFloat("volume"), 0.25f);
  EXPECT_EQ(again.GetString("name"), "sniper");
  EXPECT_EQ(again.GetString("volume", "x"), "x") << "a number is not a string";
  again.DeleteKey("name");
  EXPECT_FALSE(again.HasKey("name"));
  for (const auto& e : std::filesystem::directory_iterator(dir))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << "a temporary file left: " << e.path();
}

TEST_F(SettingsTest, DamagedFileIsSetAsideAndDefaultsStand) {
  // The temporary stream closes at the end of this statement, so the bad text is on disk before
  // Settings opens it.
  std::ofstream(path) << "{ not json";
  LogCapture logs;
  Settings s(path);
  EXPECT_EQ(s.GetInt("a", 5), 5);
  EXPECT_TRUE(std::filesystem::exists(path + ".bad"));
  EXPECT_TRUE(logs.Contains("damaged"));
  s.SetInt("a", 1);
  EXPECT_TRUE(s.Save());
  EXPECT_EQ(Settings(path).GetInt("a"), 1);
}

TEST(HapticsTest, PulsesCountOnlyWhenEnabled) {
  Haptics& h = Haptics::Instance();
  // Instance is shared by the whole process, so the checks compare with the count found here and
  // not with zero.
  const int before = h.PulseCount();
  h.Enabled = false;
  h.Pulse(HapticPulse::Light);
  EXPECT_EQ(h.PulseCount(), before);
  h.Enabled = true;
  h.Pulse(HapticPulse::Medium);
  EXPECT_EQ(h.PulseCount(), before + 1);
}

}  // namespace
}  // namespace eng
