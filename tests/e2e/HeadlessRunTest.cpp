// The program as a player or a script runs it: headless, from the command line.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct RunResult {
  int code;
  std::string out;
};

RunResult Longshot(const std::string& args) {
  const std::string cmd = std::string(LONGSHOT_BINARY_DIR) + "/app/longshot " + args + " 2>&1";
  RunResult r{-1, {}};
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
  const int status = ::pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

class HeadlessRun : public ::testing::Test {
 protected:
  void SetUp() override {
    data = std::filesystem::temp_directory_path() / ("longshot-e2e-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
  }
  void TearDown() override { std::filesystem::remove_all(data); }
  std::filesystem::path data;
};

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
  EXPECT_FALSE(std::filesystem::exists(data / "save.dat.bad")) << "not even looked at";
}

TEST_F(HeadlessRun, BadCommandLinesExitWithUsage) {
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
    for (size_t at = r.out.find("[E]"); at != std::string::npos; at = r.out.find("[E]", at + 1)) ++errors;
    EXPECT_EQ(errors, 1u) << r.out;
    EXPECT_NE(r.out.find("cannot use folder"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("saves nothing"), std::string::npos) << r.out;
    const RunResult printed = Longshot("--print-profile --data-dir " + folder);
    EXPECT_EQ(printed.code, 0) << printed.out;
    EXPECT_NE(printed.out.find("\"LevelNumber\": 1"), std::string::npos) << printed.out;
  }
}

// A tuning value the content validator rejects stops the program at start-up.
TEST_F(HeadlessRun, ARejectedTuningValueRefusesToStart) {
  const auto content = data / "content";
  std::filesystem::create_directories(data);
  std::filesystem::copy(LONGSHOT_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
  {
    std::ifstream in(content / "config/Time.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = text.find("\"ZoomedTimeScale\"");
    ASSERT_NE(at, std::string::npos);
    const size_t colon = text.find(':', at), end = text.find_first_of(",\n}", colon);
    text.replace(colon + 1, end - colon - 1, " 0");
    std::ofstream(content / "config/Time.json", std::ios::trunc) << text;
  }
  const RunResult r = Longshot("--headless --frames 5 --content " + content.string() + " --data-dir " + (data / "d").string());
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_NE(r.out.find("Time.json: ZoomedTimeScale: expected 0.01 to 1"), std::string::npos) << r.out;
}

TEST_F(HeadlessRun, SameSeedSameRun) {
  const RunResult a = Longshot("--headless --frames 30 --seed 5 --data-dir " + data.string());
  const RunResult b = Longshot("--headless --frames 30 --seed 5 --data-dir " + data.string());
  EXPECT_EQ(a.code, 0);
  EXPECT_EQ(a.out, b.out);
}

}  // namespace
