// The prototype played headless by its built-in player: the three levels cleared through
// the keyboard and mouse alone, as its trace tells.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/ValueJson.h"
#include "engine/core/Value.h"

namespace {

// The built program runs as a child process and is judged three ways: by its exit status, by
// phrases in its console output, and by the JSON lines it writes to the trace file. Those lines
// are read back and tallied into levels, saves, deaths and shots, which are compared with the
// known content of the three levels.
TEST(PrototypeAutoplay, ClearsTheThreeLevelsAndTracesEveryLevelShotDeathAndSave) {
  // The process id keeps test processes running at once out of each other's folder. Ids are
  // reused, so leftovers under the same name are cleared before the folder is made.
  const std::filesystem::path data = std::filesystem::temp_directory_path() / ("longshot-proto-autoplay-" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  const std::filesystem::path trace = data / "trace.jsonl";
  const std::string cmd = std::string(LONGSHOT_BINARY_DIR) + "/app/longshot --headless --prototype --autoplay --frames 20000 --data-dir " +
                          data.string() + " --trace " + trace.string() + " 2>&1";
  std::string out;
  FILE* p = ::popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::array<char, 4096> buf;
  while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
  // The pipe has been read to its end before this wait; a child blocked on a full pipe would
  // otherwise never exit.
  const int status = ::pclose(p);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << out;
  EXPECT_NE(out.find("Autoplay: done: 3 levels cleared, 0 given up"), std::string::npos) << out;
  EXPECT_EQ(out.find("ran 20000 frames"), std::string::npos) << "the player ends the run itself";
  EXPECT_EQ(out.find("[E]"), std::string::npos) << out;

  std::ifstream in(trace);
  std::vector<eng::Value> lines;
  for (std::string line; std::getline(in, line);) {
    eng::Value v;
    eng::JsonParseError error;
    ASSERT_TRUE(eng::ParseJson(line, "trace", v, error)) << line;
    lines.push_back(std::move(v));
  }
  // The result of Find is used unchecked, so each trace line must carry an "event" string.
  auto event = [](const eng::Value& v) { return v.Find("event")->AsString(); };
  std::vector<std::string> levels;
  std::vector<int64_t> saved;
  std::map<std::string, int> deaths;
  int shots = 0, explosions = 0, heads = 0;
  for (const eng::Value& v : lines) {
    if (event(v) == "level_loaded") levels.push_back(std::to_string(v.Find("level_number")->AsInt()) + " " + v.Find("scene")->AsString());
    if (event(v) == "profile_saved") saved.push_back(v.Find("level_number")->AsInt());
    if (event(v) == "hero_shot") ++shots;
    if (event(v) == "enemy_died") {
      // A name seen for the first time starts at zero, so the map holds one entry per distinct
      // enemy and its number of deaths.
      ++deaths[v.Find("enemy")->AsString()];
      const std::string part = v.Find("part")->AsString();
      EXPECT_TRUE(part == "Body" || part == "Head") << part;
      heads += part == "Head";
      explosions += v.Find("explosion")->AsBool();
    }
  }
  EXPECT_EQ(levels, (std::vector<std::string>{"1 ProtoLevel_01", "2 ProtoLevel_02", "3 ProtoLevel_03"}));
  // Clearing level 1 saves 2 and clearing level 2 saves 3; the end of the last level saves no
  // further number.
  EXPECT_EQ(saved, (std::vector<int64_t>{2, 3})) << "each level change saves the next number";
  EXPECT_EQ(deaths.size(), 11u) << "every enemy of the three levels";
  for (const auto& [name, count] : deaths) EXPECT_EQ(count, 1) << name << " dies once";
  EXPECT_GE(explosions, 1) << "the third level's drum takes its guards";
  // A lower bound, since misses and repeated hits only add shots: with 11 deaths, 2 of them by
  // explosion, at least 9 shots are needed.
  EXPECT_GE(shots, static_cast<int>(deaths.size()) - explosions) << "a shot for every enemy not blown up";
  // A failed ASSERT returns before this point and leaves the output and trace on disk.
  std::filesystem::remove_all(data);
}

}  // namespace
