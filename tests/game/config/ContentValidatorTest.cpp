/*
 * Checks the configuration records from several sides: the shipped folder must validate and load,
 * damaged copies must give errors naming the file and the path inside it, scene records must be
 * shared, and the validator program must return the right exit status. Damage is done on a
 * temporary copy that the fixture makes and removes, so the edits never touch the shipped folder.
 * The damaged copy goes through ValidateConfigFolder, and Has searches the returned list.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/assets/ValueJson.h"
#include "game/config/ConfigLoader.h"
#include "game/config/ContentValidator.h"
#include "game/config/EnemyWeaponConfig.h"
#include "game/config/SceneRecords.h"
#include "game/config/RootConfig.h"

namespace game {
namespace {

namespace fs = std::filesystem;
const std::string kShipped = std::string(LONGSHOT_CONTENT_DIR) + "/config";

TEST(ShippedContentTest, EveryRecordFileValidates) {
  const auto errors = ValidateConfigFolder(kShipped);
  EXPECT_TRUE(errors.empty()) << eng::JoinErrors(errors);
}

TEST(ShippedContentTest, RootLoadsEveryRecordAndBindsOneLevelList) {
  RootConfig root;
  std::vector<eng::ContentError> errors;
  ASSERT_TRUE(ConfigLoader::LoadRoot(kShipped, root, errors)) << eng::JoinErrors(errors);
  // The refs have different record types, so a generic lambda counts the filled ones. The total is
  // a literal and must follow when RootConfig gains or loses a record.
  int filled = 0;
  root.ForEachRecord([&](const char*, auto& ref) { filled += ref ? 1 : 0; });
  EXPECT_EQ(filled, 18);
  // Addresses are compared: BoundLevels must return the very object the chosen ref holds, not an
  // equal copy.
  EXPECT_EQ(&root.BoundLevels(), root.FeatureFlags->V13First10LevelsRedesign ? root.Levels_v1_3.Record.get()
                                                                                : root.Levels_v1_1.Record.get());
  EXPECT_FALSE(root.Camera->BreathConfigs.empty());
  EXPECT_GT(root.Camera->BreathConfigs[0].Ease.KeyCount(), 1u);
}

// A copy of the shipped records to break one file at a time.
class BrokenContentTest : public ::testing::Test {
 protected:
  // mkdtemp replaces the X characters in place, so it needs a writable buffer. The new folder
  // exists before the copy starts, so the contents of the shipped folder land directly in it.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "longshot_config_XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
    fs::copy(kShipped, folder, fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(folder); }

  // The file is truncated only after it has been read in full. The temporary stream closes at the
  // end of its statement, so a validation run right afterwards sees the whole text.
  void Edit(const std::string& file, const std::function<void(eng::Value&)>& edit) {
    eng::Value doc;
    eng::JsonParseError error;
    ASSERT_TRUE(eng::ReadJsonFile(folder + "/" + file, doc, error)) << error.ToString();
    edit(doc);
    std::ofstream(folder + "/" + file, std::ios::trunc) << eng::ToJson(doc);
  }
  // Stores the text unchanged, so it can also leave content that is not valid JSON.
  void Write(const std::string& file, const std::string& text) { std::ofstream(folder + "/" + file, std::ios::trunc) << text; }

  // Exactly the errors that name this file and path, and contain the fragment.
  static bool Has(const std::vector<eng::ContentError>& errors, const std::string& file, const std::string& path,
                  const std::string& fragment) {
    // Only the last part of the recorded file name is compared, so the random name of the
    // temporary folder does not matter. The path must match in full, the message only in part.
    for (const auto& e : errors)
      if (fs::path(e.File).filename() == file && e.Path == path && e.Message.find(fragment) != std::string::npos) return true;
    return false;
  }

  std::string folder;
};

// Scene names count from 1: a count of 2 with an empty suffix gives Level_1 and Level_2.
static eng::Value Levels(int count, const char* suffix) {
  eng::Value list = eng::Value::MakeArray();
  for (int i = 0; i < count; ++i) {
    eng::Value level = eng::Value::MakeMap();
    level.Set("Scene", "Level_" + std::to_string(i + 1) + suffix);
    list.Push(level);
  }
  return list;
}

TEST_F(BrokenContentTest, LevelIndexedListsMustCoverTheLongerLevelList) {
  // The unbound list is the longer one: the flag can switch to it without new rewards.
  Edit("FeatureFlags.json", [](eng::Value& d) { d.Set("v1_3_First10LevelsRedesign", true); });
  Edit("Levels_v1_1.json", [](eng::Value& d) { d.Set("Levels", Levels(31, "")); });
  const auto errors = ValidateConfigFolder(folder);
  EXPECT_TRUE(Has(errors, "Balance.json", "LevelRewards", "at least 31 entries")) << eng::JoinErrors(errors);
  EXPECT_TRUE(Has(errors, "LevelHealth.json", "EnemyHealth", "at least 31 entries")) << eng::JoinErrors(errors);
  // The exact count shows that the longer list and the changed flag cause no further complaints.
  EXPECT_EQ(errors.size(), 2u) << eng::JoinErrors(errors);
}

// Each row makes one edit and gives the path and message fragment to expect. The rows rely on the
// order of entries in the shipped files: erasing the first one in Balance.json removes HeroHP, and
// pop_back on WeaponsPrice removes 30000.
TEST_F(BrokenContentTest, EachFaultIsNamedWithFileAndPath) {
  struct Case {
    const char* file;
    std::function<void(eng::Value&)> edit;
    const char* path;
    const char* fragment;
  } cases[] = {
      {"Balance.json", [](eng::Value& d) { d.AsMap().erase(d.AsMap().begin()); }, "HeroHP", "missing"},
      {"Balance.json", [](eng::Value& d) { d.Set("HeroHP", "a lot"); }, "HeroHP", "expected an integer"},
      {"Balance.json", [](eng::Value& d) { d.Set("HeroHPP", 1); }, "HeroHPP", "unknown"},
      {"Balance.json", [](eng::Value& d) { d.Set("HeroHP", 0); }, "HeroHP", "above 0"},
      {"Balance.json", [](eng::Value& d) { d.Find("WeaponsPrice")->AsMap().pop_back(); }, "WeaponsPrice.30000", "every rifle"},
      {"Prefabs.json", [](eng::Value& d) { d.Find("FXs")->Set("9", ""); }, "FXs.9", "template"},
      {"Prefabs.json", [](eng::Value& d) { d.Find("FXs")->Set("99", "FX_Nothing"); }, "FXs.99", "not an effect"},
      {"Camera.json", [](eng::Value& d) { d.Set("BreathDefaultIndex", 3); }, "BreathDefaultIndex", "0 to 2"},
      {"Camera.json", [](eng::Value& d) { d.Set("ZoomInDuration", -0.5); }, "ZoomInDuration", "at least 0"},
      {"Camera.json",
       [](eng::Value& d) { d.Find("ZoomInEase")->Find("Keys")->AsArray()[1].Set("Time", 0.0); },
       "ZoomInEase.Keys[1].Time", "ascending"},
      {"Camera.json", [](eng::Value& d) { d.Find("BreathConfigs")->AsArray()[0].Set("Amplitude", true); },
       "BreathConfigs[0].Amplitude", "expected a number"},
      {"Time.json", [](eng::Value& d) { d.Set("FinalBulletTimeScale", 0.0); }, "FinalBulletTimeScale", "0.01 to 1"},
      {"UI.json", [](eng::Value& d) { d.Find("FailText")->AsMap().pop_back(); }, "FailText.6", "losing outcome"},
      {"Unlocks.json", [](eng::Value& d) { d.Find("Unlocks")->AsArray()[1].Set("LevelToReach", 2); },
       "Unlocks[1].LevelToReach", "growing"},
      {"Ragdoll.json", [](eng::Value& d) { d.Set("DontActiveRagdollChance", 1.5); }, "DontActiveRagdollChance", "0 to 1"},
      {"Ragdoll.json", [](eng::Value& d) { d.Set("DeathPinDuration", -1.0); }, "DeathPinDuration", "at least 0"},
      {"Ragdoll.json", [](eng::Value& d) { d.Find("DeathMuscleEase")->Set("Keys", eng::Value::MakeArray()); }, "DeathMuscleEase",
       "at least one key"},
      {"Root.json", [](eng::Value& d) { d.Set("Map", ""); }, "Map", "file name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.path);
    // gtest has already run SetUp once, so the copy is dropped and made anew before each edit.
    // Otherwise the faults of earlier rows would pile up.
    TearDown();
    SetUp();
    Edit(c.file, c.edit);
    const auto errors = ValidateConfigFolder(folder);
    EXPECT_TRUE(Has(errors, c.file, c.path, c.fragment)) << eng::JoinErrors(errors);
  }
}

TEST_F(BrokenContentTest, UnreadableFilesAreReportedNotFatal) {
  Write("Gameplay.json", "{\"DoubleKillInterval\": 1.5,");
  fs::remove(folder + "/Traps.json");
  const auto errors = ValidateConfigFolder(folder);
  EXPECT_TRUE(Has(errors, "Gameplay.json", "", "Gameplay.json:1:")) << eng::JoinErrors(errors);
  EXPECT_TRUE(Has(errors, "Traps.json", "", "cannot read")) << eng::JoinErrors(errors);
}

TEST(SceneRecordsTest, AFileIsReadOnceAndSharedAndAMissingOneSaysSo) {
  SceneRecords::SetFolder(kShipped);
  ConfigRef<EnemyWeaponConfig> a, b, missing;
  a.File = b.File = "enemy_weapons/Rifleman.json";
  missing.File = "enemy_weapons/Nobody.json";
  std::vector<eng::ContentError> errors;
  ASSERT_TRUE(SceneRecords::Resolve(a, errors)) << eng::JoinErrors(errors);
  ASSERT_TRUE(SceneRecords::Resolve(b, errors));
  EXPECT_EQ(a.Record, b.Record);
  EXPECT_GT(a->Damage, 0);
  // The list collects errors across all three calls, so a single entry shows that the two good
  // lookups added none.
  EXPECT_FALSE(SceneRecords::Resolve(missing, errors));
  EXPECT_FALSE(missing);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].File.find("Nobody.json"), std::string::npos);
  // The folder and the records are static state, so they are reset here for whatever runs next in
  // the process.
  SceneRecords::SetFolder("");
  SceneRecords::Clear();
}

TEST(ValidatorProgramTest, RunsOnTheShippedContent) {
  const std::string program = std::string(LONGSHOT_BINARY_DIR) + "/tools/validate_content";
  ASSERT_TRUE(fs::exists(program)) << program;
  const std::string quiet = " >/dev/null 2>&1";
  EXPECT_EQ(std::system((program + " " + LONGSHOT_CONTENT_DIR + quiet).c_str()), 0);
  EXPECT_NE(std::system((program + " /nonexistent" + quiet).c_str()), 0);
  // Without an argument: the built-in content folder, wherever it is run from.
  EXPECT_EQ(std::system(("cd / && " + program + quiet).c_str()), 0);
}

}  // namespace
}  // namespace game
