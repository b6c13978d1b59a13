// The built-in player through the real program: levels won from a new profile and the save
// that results, a damaged save, an autoplay run recorded and replayed, and pictures of the
// screens under a virtual display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/ValueJson.h"
#include "engine/render/Png.h"
#include "tests/e2e/RunSupport.h"

namespace {

using namespace e2e;

// A missing field and one that is not an integer both give -1, so a broken line shows up as a
// wrong number in the checks instead of stopping the test.
int64_t Field(const eng::Value& line, const char* name) {
  const eng::Value* v = line.Find(name);
  return v && v->IsInt() ? v->AsInt() : -1;
}

std::string Text(const eng::Value& line, const char* name) {
  const eng::Value* v = line.Find(name);
  return v && v->IsString() ? v->AsString() : std::string();
}

// The stored profile as the program prints it.
eng::Value PrintedProfile(const std::filesystem::path& data) {
  // A separate run of the program reads the folder back, so the checks cover what reached the
  // disk. The expectations are non-fatal because this function returns a value, which the ASSERT
  // macros do not allow.
  const RunResult printed = Longshot("--print-profile --data-dir " + data.string());
  EXPECT_EQ(printed.code, 0) << printed.out;
  eng::Value profile;
  eng::JsonParseError err;
  EXPECT_TRUE(eng::ParseJson(printed.out, "profile", profile, err)) << printed.out;
  return profile;
}

TEST_F(HeadlessRun, AutoplayWinsTheFirstThreeLevelsAndTheSaveHoldsWhatTheTraceCounts) {
  std::filesystem::create_directories(data);
  const RunResult r = Longshot("--headless --autoplay --stop-at-level 4 --frames 60000 --trace " + (data / "t.jsonl").string() +
                               " --data-dir " + (data / "d").string());
  // Reaching level 4 gives exit code 0, while using up the 60000 frames first gives a failure
  // code. The message shows at most the last 4000 characters of the output.
  ASSERT_EQ(r.code, 0) << r.out.substr(r.out.size() > 4000 ? r.out.size() - 4000 : 0);
  const auto lines = TraceLines(ReadAll(data / "t.jsonl"));
  // Each of the levels 1 to 3 ends in a win before the next one loads (a fail restarts it).
  std::map<int64_t, int> wins;
  // Holds the number from the latest level_loaded line, and a win counts for that level. Load 1,
  // fail, load 1, win gives wins[1] = 1. Because the whole map is compared below, a level won
  // twice or a win at level 4 fails too.
  int64_t level = 0;
  for (const eng::Value& line : lines) {
    if (Text(line, "event") == "level_loaded") level = Field(line, "level_number");
    if (Text(line, "event") == "level_outcome" && Text(line, "state") == "Win") ++wins[level];
  }
  EXPECT_EQ(wins, (std::map<int64_t, int>{{1, 1}, {2, 1}, {3, 1}}));
  EXPECT_FALSE(Events(lines, "hero_shot").empty());
  EXPECT_FALSE(Events(lines, "enemy_died").empty());
  // The money the save holds is what the trace paid minus what it spent.
  int64_t paid = 0, spent = 0;
  for (const eng::Value* line : Events(lines, "reward_paid")) paid += Field(*line, "amount");
  for (const eng::Value* line : Events(lines, "purchase")) spent += Field(*line, "price");
  EXPECT_GT(paid, 0);
  const eng::Value profile = PrintedProfile(data / "d");
  ASSERT_TRUE(profile.Find("LevelNumber") && profile.Find("Money")) << ReadAll(data / "t.jsonl").substr(0, 2000);
  EXPECT_EQ(profile.Find("LevelNumber")->AsInt(), 4);
  // A new profile starts with no money, so a trace that paid 300 and spent 120 must leave 180 in
  // the save.
  EXPECT_EQ(profile.Find("Money")->AsInt(), paid - spent);
  const std::vector<const eng::Value*> saves = Events(lines, "profile_saved");
  ASSERT_FALSE(saves.empty());
  EXPECT_EQ(Field(*saves.back(), "money"), paid - spent);
  EXPECT_EQ(Field(*saves.back(), "level_number"), 4);
}

// From level 11 an advertisement covers the screen as the next level loads. The player has
// to wait it out (it closes by itself when its countdown ends) and play on: closing it early
// would leave the interstitial without its completion.
TEST_F(HeadlessRun, AutoplayWaitsOutTheAdvertisementsAndPlaysOn) {
  std::filesystem::create_directories(data);
  const RunResult r = Longshot("--headless --autoplay --stop-at-level 13 --frames 80000 --trace " + (data / "t.jsonl").string() +
                               " --data-dir " + (data / "d").string());
  ASSERT_EQ(r.code, 0) << r.out.substr(r.out.size() > 4000 ? r.out.size() - 4000 : 0);
  std::set<int64_t> won;
  int64_t level = 0;
  for (const eng::Value& line : TraceLines(ReadAll(data / "t.jsonl"))) {
    if (Text(line, "event") == "level_loaded") level = Field(line, "level_number");
    if (Text(line, "event") == "level_outcome" && Text(line, "state") == "Win") won.insert(level);
  }
  EXPECT_TRUE(won.count(11) && won.count(12)) << "the levels after the first advertisement are played";
  // Per interstitial of one service: started, then completed before it closed.
  std::map<int64_t, std::vector<std::string>> shown;
  std::istringstream log(ReadAll(data / "d" / "events.jsonl"));
  for (std::string text; std::getline(log, text);) {
    eng::Value line;
    eng::JsonParseError err;
    ASSERT_TRUE(eng::ParseJson(text, "events.jsonl", line, err)) << text;
    const std::string event = Text(line, "event");
    const eng::Value* params = line.Find("params");
    // With position 0, rfind matches only at the front, which makes it a prefix test. The prefix
    // is 16 characters long and substr(16) cuts it off, so "ad_interstitial_start" is kept as
    // "start". Lines of other services are skipped so that their events do not mix into the list
    // of an interstitial.
    if (Text(line, "service") != "metrics" || event.rfind("ad_interstitial_", 0) != 0 || !params) continue;
    shown[Field(*params, "interstitial_number")].push_back(event.substr(16));
  }
  ASSERT_FALSE(shown.empty()) << "no advertisement was shown on the way to level 13";
  int completed = 0;
  for (const auto& [number, events] : shown) {
    EXPECT_EQ(events.front(), "start") << number;
    const auto complete = std::find(events.begin(), events.end(), "complete");
    const auto close = std::find(events.begin(), events.end(), "close");
    if (close != events.end()) {
      // A missing "complete" leaves its iterator at the end, so its index is the size of the list
      // and the check fails: start, close compares 2 < 1. With start, complete, close it is 1 < 2.
      // An interstitial still open when the run stops has no "close", and its order is not
      // checked.
      EXPECT_LT(complete - events.begin(), close - events.begin()) << "closed early: " << number;
    }
    completed += complete != events.end();
  }
  EXPECT_GE(completed, 1);
}

TEST_F(HeadlessRun, ADamagedSaveStartsAtLevelOneAndIsSetAside) {
  std::filesystem::create_directories(data);
  // The hex escape ends at the space behind it; a hexadecimal digit in that place would be taken
  // into the escape and change the bytes.
  const std::string damaged = "LSAV\x01 not a profile at all";
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the program starts.
  std::ofstream(data / "save.dat", std::ios::binary) << damaged;
  const RunResult r = Longshot("--headless --frames 60 --trace " + (data / "t.jsonl").string() + " --data-dir " + data.string());
  ASSERT_EQ(r.code, 0) << r.out;
  const auto lines = TraceLines(ReadAll(data / "t.jsonl"));
  const eng::Value* loaded = FirstEvent(lines, "level_loaded");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(Field(*loaded, "level_number"), 1);
  EXPECT_EQ(ReadAll(data / "save.dat.bad"), damaged) << "the damaged file is kept, as it was";
  EXPECT_NE(ReadAll(data / "save.dat"), damaged) << "and never read again";
  EXPECT_EQ(PrintedProfile(data).Find("LevelNumber")->AsInt(), 1);
}

TEST_F(HeadlessRun, AnAutoplayRunReplaysToTheSameTrace) {
  std::filesystem::create_directories(data);
  const std::string common = " --headless --frames 1800 --seed 4 --data-dir ";
  // Both runs share the frame count and the seed, but each has its own data folder: the replay
  // must start from a new profile, not from a save the first run left behind.
  const RunResult played = Longshot("--autoplay --record " + (data / "run.rec").string() + " --trace " + (data / "a.jsonl").string() + common +
                                    (data / "d1").string());
  ASSERT_EQ(played.code, 0) << played.out;
  const RunResult replayed = Longshot("--replay " + (data / "run.rec").string() + " --trace " + (data / "b.jsonl").string() + common +
                                      (data / "d2").string());
  ASSERT_EQ(replayed.code, 0) << replayed.out;
  const std::string a = ReadAll(data / "a.jsonl");
  const auto lines = TraceLines(a);
  EXPECT_FALSE(Events(lines, "hero_shot").empty()) << "the run played, not only waited:\n" << a;
  EXPECT_FALSE(Events(lines, "enemy_died").empty()) << a;
  EXPECT_EQ(a, ReadAll(data / "b.jsonl"));
}

// A picture is not blank when it holds many colours.
int DistinctColours(const eng::PngImage& img) {
  // Looks at every third pixel both ways and packs the top five bits of three channels into a
  // 15-bit key, so slight shading does not count as a new colour: 200 and 207 both give 25, 208
  // gives 26. The image needs at least three channels.
  std::set<int> seen;
  for (int y = 0; y < img.Height; y += 3)
    for (int x = 0; x < img.Width; x += 3) {
      const uint8_t* p = &img.Pixels[(static_cast<size_t>(y) * img.Width + x) * img.Channels];
      seen.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
    }
  return static_cast<int>(seen.size());
}

double MeanDifference(const eng::PngImage& a, const eng::PngImage& b) {
  // Pictures of unequal size, and empty ones, count as not different. The callers want a value
  // above 10, so such a pair fails there, and the loop below never reads past the shorter one.
  if (a.Pixels.size() != b.Pixels.size() || a.Pixels.empty()) return 0.0;
  double sum = 0.0;
  for (size_t i = 0; i < a.Pixels.size(); ++i) sum += std::abs(int(a.Pixels[i]) - int(b.Pixels[i]));
  return sum / static_cast<double>(a.Pixels.size());
}

TEST_F(HeadlessRun, ScreenshotsOfTheMapTheZoomedViewAndTheWinScreenAreNotBlank) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  std::filesystem::create_directories(data);
  struct Shot {
    const char* name;
    const char* args;
  } shots[] = {{"map", "--ui-state 1"}, {"zoomed", "--ui-state 2 --zoom"}, {"win", "--ui-state 11"}};
  std::vector<eng::PngImage> images;
  for (const Shot& shot : shots) {
    const std::string png = (data / (std::string(shot.name) + ".png")).string();
    // Under the sanitizers the GL driver leaks a few blocks of its own at exit.
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s \"-screen 0 1280x720x24\" " + std::string(LONGSHOT_BINARY_DIR) +
                            "/app/longshot " + shot.args + " --screenshot " + png + " --screenshot-frame 60 --data-dir " +
                            (data / shot.name).string() + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    eng::PngImage img;
    // Fatal, because the comparisons after the loop index pictures 0 to 2 and need all three to be
    // there.
    ASSERT_TRUE(eng::ReadStoredPng(png, img)) << shot.name;
    EXPECT_EQ(img.Width, 1280);
    EXPECT_EQ(img.Height, 720);
    EXPECT_GT(DistinctColours(img), 60) << shot.name;
    images.push_back(std::move(img));
  }
  // Three different screens, not one picture three times.
  EXPECT_GT(MeanDifference(images[0], images[1]), 10.0);
  EXPECT_GT(MeanDifference(images[1], images[2]), 10.0);
  EXPECT_GT(MeanDifference(images[0], images[2]), 10.0);
}

}  // namespace
