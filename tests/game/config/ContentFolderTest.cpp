// The validator over a whole content folder: scenes, prefabs, animation assets and the
// scenes the level lists name, beside the records.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ValueJson.h"
#include "engine/core/Log.h"
#include "game/config/ContentValidator.h"
#include "game/core/GameComponents.h"

namespace game {
namespace {

namespace fs = std::filesystem;

const eng::ComponentRegistry& Registry() {
  static const eng::ComponentRegistry registry = [] {
    eng::ComponentRegistry r;
    RegisterEveryComponent(r);
    return r;
  }();
  return registry;
}

TEST(ContentFolderTest, TheShippedContentValidatesWhole) {
  const auto errors = ValidateContentFolder(LONGSHOT_CONTENT_DIR, Registry());
  EXPECT_TRUE(errors.empty()) << eng::JoinErrors(errors);
}

TEST(ContentFolderTest, EveryKindOfContentFileIsChecked) {
  eng::Log::SetConsole(false);
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> edit;
    const char* file;  // the file the error names, relative to the content folder
    const char* path;
    const char* fragment;
  };
  auto edit = [](const fs::path& file, const std::function<void(eng::Value&)>& change) {
    eng::Value doc;
    eng::JsonParseError error;
    ASSERT_TRUE(eng::ReadJsonFile(file.string(), doc, error)) << error.ToString();
    change(doc);
    std::ofstream(file, std::ios::trunc) << eng::ToJson(doc);
  };
  // The tracking records the hero rig's bullet camera names.
  auto setTrackingRecords = [](eng::Value& rig, const std::vector<std::string>& files) {
    for (eng::Value& child : rig.Find("object")->Find("children")->AsArray()) {
      if (child.Find("name")->AsString() != "Bullet Tracking") continue;
      for (eng::Value& component : child.Find("components")->AsArray()) {
        if (component.Find("type")->AsString() != "BulletTrackingInstaller") continue;
        eng::Value list = eng::Value::MakeArray();
        for (const std::string& f : files) list.Push(eng::Value(f));
        component.Find("fields")->Set("_configs", list);
      }
    }
  };
  const std::vector<Case> cases = {
      {"a scene with an unknown component",
       [&](const fs::path& c) {
         edit(c / "scenes/Level_03.json", [](eng::Value& d) {
           d.Find("objects")->AsArray()[0].Find("components")->AsArray()[0].Set("type", "NoSuchComponent");
         });
       },
       "scenes/Level_03.json", "objects[0].components[0].type", "'NoSuchComponent' is unknown"},
      {"a level naming a scene that is not there",
       [&](const fs::path& c) {
         edit(c / "config/Levels_v1_1.json", [](eng::Value& d) { d.Find("Levels")->AsArray()[4].Set("Scene", "Level_99"); });
       },
       "config/Levels_v1_1.json", "Levels[4].Scene", "expected a scene file"},
      {"a main scene that is not there",
       [&](const fs::path& c) { edit(c / "config/Levels_v1_3.json", [](eng::Value& d) { d.Set("Main", "Mian"); }); },
       "config/Levels_v1_3.json", "Main", "Mian.json; there is none"},
      {"a clip that is not JSON", [](const fs::path& c) { std::ofstream(c / "anim/clips/idle.json", std::ios::trunc) << "{"; },
       "anim/clips/idle.json", "", "idle.json"},
      {"a rig that is not JSON", [](const fs::path& c) { std::ofstream(c / "anim/rigs/humanoid.json", std::ios::trunc) << "[1,"; },
       "anim/rigs/humanoid.json", "", "humanoid.json"},
      {"a controller naming a clip that is not there",
       [&](const fs::path& c) {
         edit(c / "anim/controllers/soldier.json", [](eng::Value& d) {
           d.Find("layers")->AsArray()[0].Find("states")->AsArray()[0].Set("clip", "no_such_clip");
         });
       },
       "anim/controllers/soldier.json", "", "no_such_clip"},
      {"a broken prefab",
       [](const fs::path& c) {
         fs::create_directories(c / "prefabs");
         std::ofstream(c / "prefabs/Crate.json") << R"({"object": {"name": "Crate", "colour": 1}})";
       },
       "prefabs/Crate.json", "object.colour", "unknown key"},
      {"a bullet template that is not there",
       [&](const fs::path& c) { edit(c / "config/Weapons.json", [](eng::Value& d) { d.Set("HeroBullet", "bullets/Nothing"); }); },
       "config/Weapons.json", "HeroBullet", "no such prefab"},
      {"no casing template",
       [&](const fs::path& c) { edit(c / "config/Weapons.json", [](eng::Value& d) { d.Set("CasingPrefab", ""); }); },
       "config/Weapons.json", "CasingPrefab", "name of a template"},
      {"an effect template that does not load",
       [&](const fs::path& c) { std::ofstream(c / "prefabs/FX_Explosion.json", std::ios::trunc) << R"({"object": {}})"; },
       "config/Prefabs.json", "FXs.3", "does not load"},
      {"a soldier naming a weapon record that is not there",
       [](const fs::path& c) {
         std::ofstream(c / "scenes/Yard.json") << R"({"objects": [{"name": "Squad", "children": [{"name": "Soldier", "components": [)"
                                                  R"({"type": "EnemyInstaller", "fields": {"_enemyWeaponConfig": "enemy_weapons/Nobody.json"}}]}]}]})";
       },
       "scenes/Yard.json", "objects[0].children[0].components[0].fields._enemyWeaponConfig", "enemy_weapons/Nobody.json"},
      {"a soldier naming a record of another kind",
       [](const fs::path& c) {
         std::ofstream(c / "scenes/Yard.json") << R"({"objects": [{"name": "Soldier", "components": [)"
                                                  R"({"type": "EnemyInstaller", "fields": {"_enemyWeaponConfig": "Camera.json"}}]}]})";
       },
       "scenes/Yard.json", "objects[0].components[0].fields._enemyWeaponConfig", "does not read as a record"},
      {"a bullet-camera level whose rig has no record for a pilot's kill",
       [&](const fs::path& c) { edit(c / "prefabs/HeroRig.json", [&](eng::Value& d) { setTrackingRecords(d, {"tracking/Final.json"}); }); },
       "config/Levels_v1_1.json", "Levels[9].Settings.BulletTracking", "no tracking record of type Tank (2)"},
      {"a bullet-camera level naming a tracking record that is not there",
       [&](const fs::path& c) {
         edit(c / "prefabs/HeroRig.json", [&](eng::Value& d) { setTrackingRecords(d, {"tracking/Final.json", "tracking/Nope.json"}); });
       },
       "scenes/Level_10.json", "Bullet Tracking._configs[1]", "does not read as a tracking record"},
      {"a tuning value out of range",
       [&](const fs::path& c) { edit(c / "config/Time.json", [](eng::Value& d) { d.Set("ZoomedTimeScale", 0.0); }); },
       "config/Time.json", "ZoomedTimeScale", "0.01 to 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string pattern = (fs::temp_directory_path() / "longshot_content_XXXXXX").string();
    const fs::path content = ::mkdtemp(pattern.data());
    fs::copy(LONGSHOT_CONTENT_DIR, content, fs::copy_options::recursive);
    c.edit(content);
    const auto errors = ValidateContentFolder(content.string(), Registry());
    const std::string file = (content / c.file).string();
    bool found = false;
    for (const auto& e : errors)
      found = found || (e.File == file && e.Path == c.path && e.Message.find(c.fragment) != std::string::npos);
    EXPECT_TRUE(found) << eng::JoinErrors(errors);
    fs::remove_all(content);
  }
}

}  // namespace
}  // namespace game
