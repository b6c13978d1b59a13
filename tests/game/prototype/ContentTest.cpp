// The prototype's shipped records and scene list check out; an empty level list, or a
// level without its scene file, is an authoring error the validator names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/prototype/Configs.h"
#include "game/prototype/LevelContentCheck.h"
#include "tests/game/prototype/ProtoFakes.h"

namespace game::proto {
namespace {

namespace fs = std::filesystem;

// Runs the prototype's content checks on the shipped records and on deliberately broken copies.
// The first tests load the real content folder, then a scratch copy whose level list was replaced.
// The later ones write a tiny main scene and level, break one detail for each case and match the
// reported error. The validators return their errors as text, so the cases compare parts of
// messages and must follow any change in their wording.
TEST(PrototypeContentTest, TheShippedContentIsClean) {
  RootConfig root;
  const auto errors = LoadAndValidatePrototypeContent(LONGSHOT_CONTENT_DIR, root);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_GE(root.Levels.Levels.size(), 2u);
}

TEST(PrototypeContentTest, BrokenLevelListsAreNamed) {
  struct Case {
    const char* what;
    const char* levels;
    const char* expected;
  };
  const Case cases[] = {
      {"empty", "[]", "lists no level"},
      {"a level without a scene file", "[\"ProtoLevel_01\", \"Nowhere\"]", "no scene file for \"Nowhere\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh folder for each case keeps the edits away from the shipped files and from the other
    // cases.
    test::ScratchFolder folder;
    fs::create_directories(folder.Path() + "/prototype");
    fs::copy(std::string(LONGSHOT_CONTENT_DIR) + "/prototype", folder.Path() + "/prototype", fs::copy_options::recursive);
    const std::string file = folder.Path() + "/prototype/config/Root.json";
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // Closed before the same file is written again below.
    in.close();
    const std::string key = "\"Levels\": [";
    const size_t at = text.find(key);
    // The search relies on this exact spelling and spacing in Root.json; a reformatted file stops
    // the test here.
    ASSERT_NE(at, std::string::npos);
    // The first closing bracket ends the list, which holds only while the level names are plain
    // strings without brackets.
    const size_t end = text.find(']', at);
    // Replaces the list with both its brackets. The key is 11 characters long and ends in the
    // opening bracket: with at = 100 that bracket is at 110, and with end = 140 the count is 140 -
    // 100 - 11 + 2 = 31, covering 110 to 140.
    text.replace(at + key.size() - 1, end - at - key.size() + 2, c.levels);
    std::ofstream(file) << text;
    RootConfig root;
    const auto errors = LoadAndValidatePrototypeContent(folder.Path(), root);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
  }
}

}  // namespace
}  // namespace game::proto

namespace game::proto {
namespace {

// A level of one enemy, its skin and weapon, its default sequence with one walk.
constexpr const char* kLevel = R"({"objects": [
 {"name": "E", "id": "e", "components": [{"type": "ProtoEnemy", "fields": {"skins": [{"id": "s"}], "defaultScenario": {"id": "q"}}}],
  "children": [{"name": "Skin", "id": "s", "components": [{"type": "ProtoEnemySkin", "fields": {"weaponGuide": {"id": "w"}}}],
   "children": [{"name": "Weapon", "id": "w", "components": [{"type": "ProtoWeaponGuide", "fields": {"weaponSkins": [{"id": "ws"}]}}]},
                {"name": "Look", "id": "ws"}]}]},
 {"name": "Seq", "id": "q", "components": [{"type": "ProtoScenariosSequence"}], "children": [
  {"name": "Walk", "components": [{"type": "ProtoMoveScenario", "fields": {"enemy": {"id": "e"}, "pathTargets": [{"id": "p"}]}}]}]},
 {"name": "P", "id": "p"}]})";

// A main scene with n attack-sector views; the comma goes before each object but the first, and n
// = 0 leaves a valid empty list.
std::string MainWithViews(int n) {
  std::string objects;
  for (int i = 0; i < n; ++i) objects += std::string(i ? "," : "") + R"({"name": "V", "components": [{"type": "ProtoEnemyAttackSectorView"}]})";
  return R"({"objects": [)" + objects + "]}";
}

// Each case changes one piece of kLevel by text replacement, or only the view count or the skin
// override, so an error can be traced to a single cause.
TEST(PrototypeLevelCheckTest, BrokenEnemiesStepsAndTooFewSectorViewsAreNamedBySceneAndObject) {
  struct Case {
    const char* what;
    std::string from, to;
    int views;
    bool overrideSkin;
    const char* expected;  // empty: clean
  };
  // The first case is the unchanged level; it shows that the errors of the others come from their
  // edits.
  const Case cases[] = {
      {"a sound level", "", "", 1, false, ""},
      {"no skins", R"("skins": [{"id": "s"}])", R"("skins": [])", 1, false, "L.json: E: the enemy has no skins"},
      {"a weapon without skins", R"("weaponSkins": [{"id": "ws"}])", R"("weaponSkins": [])", 1, false, "E: skins[0]: the weapon has no skins"},
      {"no default scenario", R"("defaultScenario": {"id": "q"})", R"("defaultScenario": null)", 1, false, "E: the enemy has no default scenario"},
      {"a step naming no enemy", R"("enemy": {"id": "e"})", R"("enemy": {"id": "gone"})", 1, false,
       "Seq/Walk: ProtoMoveScenario names no ProtoEnemy in \"enemy\""},
      {"a path point that is gone", R"("pathTargets": [{"id": "p"}])", R"("pathTargets": [{"id": "nowhere"}])", 1, false,
       "pathTargets[0] names no object"},
      {"a skin override beyond the skins", "", "", 1, true, "E: Enemies.SkinIndex 2 is outside the enemy's 1 skins"},
      {"more enemies than sector views", "", "", 0, false, "1 enemies but the main scene has 0 attack-sector views"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ScratchFolder folder;
    fs::create_directories(folder.Path() + "/scenes");
    std::string level = kLevel;
    if (!c.from.empty()) {
      // The text to replace must match kLevel character for character. Without the check after it,
      // an edit that no longer matches could not be told from a validator that missed the error.
      const size_t at = level.find(c.from);
      ASSERT_NE(at, std::string::npos);
      level.replace(at, c.from.size(), c.to);
    }
    std::ofstream(folder.Path() + "/scenes/L.json") << level;
    // The scene files are named after the M and L passed to the check, with .json added.
    std::ofstream(folder.Path() + "/scenes/M.json") << MainWithViews(c.views);
    RootConfig root;
    root.Enemies.OverrideSkinIndex = c.overrideSkin;
    // Set for each case but expected to matter only with the override on: the enemy has one skin,
    // so 0 is the only index in range.
    root.Enemies.SkinIndex = 2;
    const auto errors = CheckPrototypeLevels(folder.Path(), "M", {"L"}, root);
    if (std::string(c.expected).empty()) {
      EXPECT_TRUE(errors.empty()) << errors.front();
      continue;
    }
    // Exactly one error: a single broken reference must not bring further messages with it.
    ASSERT_EQ(errors.size(), 1u) << errors.front();
    EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
  }
}

}  // namespace
}  // namespace game::proto
