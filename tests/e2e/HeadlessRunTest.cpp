// The program as a player or a script runs it: headless, from the command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "tests/e2e/RunSupport.h"

namespace {

using e2e::HeadlessRun;
using e2e::Longshot;
using e2e::ReadAll;
using e2e::RunResult;
using e2e::TraceLines;
using e2e::FirstEvent;

TEST_F(HeadlessRun, RunsFramesAndStartsTheGameServices) {
  const RunResult r = Longshot("--headless --frames 90 --data-dir " + data.string());
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("ran 90 frames"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("RemoteConfig:"), std::string::npos) << "the project scope came up";
  // The start-up sequence: the loading scene, then "Main", then the first level.
  const size_t loading = r.out.find("loaded 'Loading'"), main = r.out.find("loaded 'Main'"), level = r.out.find("loaded 'Level_01'");
  ASSERT_NE(level, std::string::npos) << r.out;
  EXPECT_LT(loading, main);
  EXPECT_LT(main, level);
  EXPECT_EQ(r.out.find("[E]"), std::string::npos) << "no errors on a clean start:\n" << r.out;
  // A first start writes no save file: nothing has been earned yet.
  EXPECT_FALSE(std::filesystem::exists(data / "save.dat"));
}

TEST_F(HeadlessRun, ThePrototypeStartsOnItsOwnAndNeverTouchesTheSniperSave) {
  std::filesystem::create_directories(data);
  { std::FILE* f = std::fopen((data / "save.dat").c_str(), "wb"); std::fputs("sniper", f); std::fclose(f); }
  const RunResult r = Longshot("--prototype --headless --frames 120 --dt 0.02 --seed 3 --data-dir " + data.string());
  EXPECT_EQ(r.code, 0) << r.out;
  const size_t main = r.out.find("loaded 'ProtoMain'"), level = r.out.find("loaded 'ProtoLevel_01'");
  ASSERT_NE(level, std::string::npos) << r.out;
  EXPECT_LT(main, level);
  EXPECT_EQ(r.out.find("loaded 'Loading'"), std::string::npos) << "the sniper game's scenes stay out";
  EXPECT_EQ(r.out.find("[E]"), std::string::npos) << r.out;
  EXPECT_TRUE(std::filesystem::exists(data / "save.dat"));
  // The sniper game sets a save it cannot read aside under this name, so the absence of the file
  // shows that the planted text was not loaded as a profile.
  EXPECT_FALSE(std::filesystem::exists(data / "save.dat.bad")) << "not even looked at";
}

TEST_F(HeadlessRun, BadCommandLinesExitWithUsage) {
  // An option that is refused gives exit code 2, a screenshot without a window 1, a target level
  // not reached within the frames 3, and help and version 0. The fragment may stand anywhere in
  // the output.
  struct Case {
    const char* args;
    int code;
    const char* fragment;
  } cases[] = {
      {"--frames nope", 2, "--frames expects"},
      {"--wat", 2, "unknown option"},
      {"--help", 0, "Usage: longshot"},
      {"--version", 0, "longshot "},
      {"--headless --screenshot /tmp/x.png", 1, "window"},
      {"--headless --dt 1e-300", 2, "--dt expects"},
      {"--headless --data-dir --frames 5", 2, "got the option '--frames'"},
      {"--screenshot /tmp/x.png --frames 10 --screenshot-frame 20", 2, "beyond --frames"},
      {"--headless --stop-at-level 0", 2, "--stop-at-level expects"},
      {"--headless --autoplay --replay /tmp/x.rec", 2, "both drive the input"},
      {"--headless --frames 30 --stop-at-level 7", 3, "level 7 was not reached in 30 frames"},
  };
  for (const auto& c : cases) {
    const RunResult r = Longshot(c.args);
    EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.fragment), std::string::npos) << c.args << "\n" << r.out;
  }
}

// A data folder that cannot be examined: one clear line, and the game plays from memory.
TEST_F(HeadlessRun, AnUnusableDataFolderGivesOneLineAndTheGameRuns) {
  std::filesystem::create_directories(data);
  // The link points at itself, so resolving a path through it fails. Together with a regular file
  // in the place of a parent folder and a name of 5000 characters, this gives three different ways
  // for a data folder to be unusable.
  std::filesystem::create_symlink(data / "loop", data / "loop");
  std::filesystem::create_directories(data / "locked");
  std::ofstream(data / "file") << "x";
  for (const std::string& folder : std::vector<std::string>{(data / "loop" / "save").string(), (data / "file" / "save").string(), data.string() + "/" + std::string(5000, 'n')}) {
    SCOPED_TRACE(folder.substr(0, 100));
    const RunResult r = Longshot("--headless --frames 60 --data-dir " + folder);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("ran 60 frames"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("loaded 'Level_01'"), std::string::npos) << r.out;
    size_t errors = 0;
    // Searching again from at + 1 moves past the match just found; from at itself the loop would
    // never end. The count must be exactly 1: none would hide the problem, and more would repeat
    // it.
    for (size_t at = r.out.find("[E]"); at != std::string::npos; at = r.out.find("[E]", at + 1)) ++errors;
    EXPECT_EQ(errors, 1u) << r.out;
    EXPECT_NE(r.out.find("cannot use folder"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("saves nothing"), std::string::npos) << r.out;
    // Printing the profile from such a folder succeeds as well and shows a new profile.
    const RunResult printed = Longshot("--print-profile --data-dir " + folder);
    EXPECT_EQ(printed.code, 0) << printed.out;
    EXPECT_NE(printed.out.find("\"LevelNumber\": 1"), std::string::npos) << printed.out;
  }
}

// A tuning value the content validator rejects stops the program at start-up.
TEST_F(HeadlessRun, ARejectedTuningValueRefusesToStart) {
  const auto content = data / "content";
  std::filesystem::create_directories(data);
  // The change is made in a copy, so the shipped content that the other tests read stays as it is.
  std::filesystem::copy(LONGSHOT_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
  {
    std::ifstream in(content / "config/Time.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = text.find("\"ZoomedTimeScale\"");
    ASSERT_NE(at, std::string::npos);
    // The old value is what lies between the colon and the next comma, line end or brace, so the
    // edit works wherever the field stands in its object. For example ": 0.3," becomes ": 0,", and
    // 0 is below the lowest accepted value of 0.01.
    const size_t colon = text.find(':', at), end = text.find_first_of(",\n}", colon);
    text.replace(colon + 1, end - colon - 1, " 0");
    std::ofstream(content / "config/Time.json", std::ios::trunc) << text;
  }
  const RunResult r = Longshot("--headless --frames 5 --content " + content.string() + " --data-dir " + (data / "d").string());
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_NE(r.out.find("Time.json: ZoomedTimeScale: expected 0.01 to 1"), std::string::npos) << r.out;
}

// The log, with the wall-clock times some lines report ("in 12.4 ms") taken out.
std::string WithoutTimings(std::string log) {
  // Static, so the pattern is compiled once and not at each call. A line with " in 12.4 ms" comes
  // out with " in _ ms"; without this, two equal runs would differ by their measured times.
  static const std::regex timing(R"( in [0-9.]+ ms)");
  return std::regex_replace(log, timing, " in _ ms");
}

TEST_F(HeadlessRun, SameSeedSameRun) {
  // Both runs use one folder. That works because a fresh start this short writes no save, so the
  // second run begins as the first did.
  const RunResult a = Longshot("--headless --frames 30 --seed 5 --data-dir " + data.string());
  const RunResult b = Longshot("--headless --frames 30 --seed 5 --data-dir " + data.string());
  EXPECT_EQ(a.code, 0);
  EXPECT_EQ(WithoutTimings(a.out), WithoutTimings(b.out));
}

TEST_F(HeadlessRun, TheTraceHoldsTheStartOfTheGame) {
  std::filesystem::create_directories(data);
  const RunResult r = Longshot("--headless --frames 120 --trace " + (data / "t.jsonl").string() + " --data-dir " + data.string());
  ASSERT_EQ(r.code, 0) << r.out;
  const auto lines = TraceLines(ReadAll(data / "t.jsonl"));
  const eng::Value* loading = FirstEvent(lines, "scene_loaded");
  ASSERT_TRUE(loading);
  EXPECT_EQ(loading->Find("scene")->AsString(), "Loading");
  const eng::Value* level = FirstEvent(lines, "level_loaded");
  ASSERT_TRUE(level) << ReadAll(data / "t.jsonl");
  EXPECT_EQ(level->Find("level_number")->AsInt(), 1);
  EXPECT_EQ(level->Find("scene")->AsString(), "Level_01");
  const eng::Value* ui = FirstEvent(lines, "ui_state");
  ASSERT_TRUE(ui);
  EXPECT_TRUE(ui->Find("state")->IsString());
  int64_t lastFrame = 0;
  for (const eng::Value& v : lines) {
    // Equal numbers pass, since several events can fall into one frame; a number smaller than the
    // one before fails.
    EXPECT_GE(v.Find("frame")->AsInt(), lastFrame) << "frames run forward";
    lastFrame = v.Find("frame")->AsInt();
  }
  // '-' writes the same lines to standard output (the log goes to standard error).
  const std::string cmd = std::string(LONGSHOT_BINARY_DIR) + "/app/longshot --headless --frames 120 --trace - --data-dir " + data.string() +
                          " 2>/dev/null";
  FILE* p = ::popen(cmd.c_str(), "r");
  ASSERT_TRUE(p);
  std::string out;
  std::array<char, 4096> buf;
  while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
  EXPECT_EQ(::pclose(p), 0);
  EXPECT_EQ(out, ReadAll(data / "t.jsonl"));
}

TEST_F(HeadlessRun, LevelOptionStartsThereAndSavesIt) {
  const RunResult r = Longshot("--headless --frames 120 --level 5 --trace " + (data / "t.jsonl").string() + " --data-dir " + data.string());
  ASSERT_EQ(r.code, 0) << r.out;
  const auto lines = TraceLines(ReadAll(data / "t.jsonl"));
  const eng::Value* level = FirstEvent(lines, "level_loaded");
  ASSERT_TRUE(level);
  EXPECT_EQ(level->Find("level_number")->AsInt(), 5);
  EXPECT_EQ(level->Find("scene")->AsString(), "Level_05");
  const eng::Value* saved = FirstEvent(lines, "profile_saved");
  ASSERT_TRUE(saved) << "the start level is saved";
  EXPECT_EQ(saved->Find("level_number")->AsInt(), 5);
  EXPECT_EQ(saved->Find("money")->AsInt(), 0);
  EXPECT_NE(r.out.find("loaded 'Level_05'"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("loaded 'Level_01'"), std::string::npos) << r.out;
  // This run has no --level option, so the 5 it prints can only come from the save on disk.
  const RunResult printed = Longshot("--print-profile --data-dir " + data.string());
  EXPECT_NE(printed.out.find("\"LevelNumber\": 5"), std::string::npos) << printed.out;
}

TEST_F(HeadlessRun, ARecordedRunReplaysToTheSameTrace) {
  std::filesystem::create_directories(data);
  // Scripted pointer input: a drag across the screen and two taps, fed through the replay
  // path and recorded again as the input system receives it.
  {
    std::ofstream s(data / "script.rec");
    s << "longshot-input 1\nseed 9\ndt 0.02\n";
    s << "30 mouse-move 400 300 0 0\n31 mouse-button 0 1\n";
    // Frames 32 to 51 move the pointer 20 to the right each: x is 420 at frame 32 and 400 + 20 *
    // 20 = 800 at frame 51. The button goes down at frame 31 and up at frame 52, so the whole move
    // is one drag.
    for (int f = 32; f < 52; ++f) s << f << " mouse-move " << 400 + (f - 31) * 20 << " 300 20 0\n";
    s << "52 mouse-button 0 0\n60 finger 1 200 150 1\n62 finger 1 200 150 0\n90 mouse-button 0 1\n91 mouse-button 0 0\n";
  }
  const std::string common = " --headless --frames 150 --data-dir ";
  // Replays and records at the same time. No --seed is given, so the seed 9 expected in the new
  // record has to come from the header of the script.
  const RunResult first = Longshot("--replay " + (data / "script.rec").string() + " --record " + (data / "run.rec").string() + " --trace " +
                                   (data / "a.jsonl").string() + common + (data / "d1").string());
  ASSERT_EQ(first.code, 0) << first.out;
  const std::string record = ReadAll(data / "run.rec");
  EXPECT_NE(record.find("seed 9\n"), std::string::npos) << record;
  EXPECT_NE(record.find("31 mouse-button 0 1\n"), std::string::npos) << record;
  EXPECT_NE(record.find("60 finger 1 200 150 1\n"), std::string::npos) << record;
  // The recorded copy drives this run, not the script, and a folder of its own keeps the first
  // run's save from changing the start.
  const RunResult second =
      Longshot("--replay " + (data / "run.rec").string() + " --trace " + (data / "b.jsonl").string() + common + (data / "d2").string());
  ASSERT_EQ(second.code, 0) << second.out;
  const std::string a = ReadAll(data / "a.jsonl"), b = ReadAll(data / "b.jsonl");
  // Two empty traces would also be equal, so this check has to come with the comparison.
  EXPECT_FALSE(TraceLines(a).empty());
  EXPECT_EQ(a, b);
}

TEST_F(HeadlessRun, ADamagedRecordIsRefusedWithOneLine) {
  std::filesystem::create_directories(data);
  struct Case {
    const char* text;
    const char* fragment;
  } cases[] = {
      {"longshot-input 9\nseed 1\n", ":1: record version '9', this build reads version 1"},
      {"PK\x03\x04 zip\n", ":1: not an input record"},
      {"longshot-input 1\nseed 1\n3 key 1 1\n2 key 1 0\n", ":4: frame 2 comes after frame 3"},
  };
  for (const auto& c : cases) {
    std::ofstream(data / "bad.rec", std::ios::trunc) << c.text;
    const RunResult r = Longshot("--headless --frames 5 --replay " + (data / "bad.rec").string() + " --data-dir " + data.string());
    EXPECT_EQ(r.code, 2) << c.text;
    EXPECT_NE(r.out.find(c.fragment), std::string::npos) << r.out;
    // The captured output includes the log, so a single line break also shows that the program
    // stopped before it logged a start of the game.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << "one line:\n" << r.out;
  }
  const RunResult missing = Longshot("--headless --frames 5 --replay " + (data / "none.rec").string());
  EXPECT_EQ(missing.code, 2) << missing.out;
  EXPECT_NE(missing.out.find("cannot read the input record"), std::string::npos) << missing.out;
}

}  // namespace
