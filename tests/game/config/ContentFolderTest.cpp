// The validator over a whole content folder: scenes, prefabs, animation assets and the
// scenes the level lists name, beside the records.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ValueJson.h"
#include "engine/core/Log.h"
#include "game/config/ContentValidator.h"
#include "game/core/GameComponents.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// The static is filled by a lambda called on the spot, so registration runs once, on the first
// call, and both tests then share the same constant registry.
const eng::ComponentRegistry& Registry() {
  static const eng::ComponentRegistry registry = [] {
    eng::ComponentRegistry r;
    RegisterEveryComponent(r);
    return r;
  }();
  return registry;
}

// The root object of a scene document with that name.
eng::Value& SceneObject(eng::Value& doc, const std::string& name) {
  // Only the top level of "objects" is searched, and the document must have that key, since the
  // result of Find is used unchecked. The return value refers into doc, so a change made through
  // it is a change to the scene that edit writes back.
  for (eng::Value& o : doc.Find("objects")->AsArray())
    if (const eng::Value* n = o.Find("name"); n && n->IsString() && n->AsString() == name) return o;
  // Throwing ends the whole test, so a renamed scene object cannot pass as an edit that quietly
  // changed nothing.
  throw std::runtime_error("no object " + name);
}

// Builds the three-number array that the scene files use for a transform's position and scale.
eng::Value Vec3Value(double x, double y, double z) {
  eng::Value v = eng::Value::MakeArray();
  for (double c : {x, y, z}) v.Push(c);
  return v;
}

TEST(ContentFolderTest, TheShippedContentValidatesWhole) {
  // This is also the baseline for the test below: its cases start from copies of this folder, so
  // with no errors here, an error there comes from the case's own edit.
  const auto errors = ValidateContentFolder(LONGSHOT_CONTENT_DIR, Registry());
  EXPECT_TRUE(errors.empty()) << eng::JoinErrors(errors);
}

TEST(ContentFolderTest, EveryKindOfContentFileIsChecked) {
  eng::Log::SetConsole(false);
  struct Case {
    const char* name;
    // Receives the root of the case's private copy, never the shipped folder.
    std::function<void(const fs::path&)> edit;
    // This need not be the file that was edited. Breaking prefabs/FX_Explosion.json is expected to
    // show up against config/Prefabs.json, and changes to prefabs/HeroRig.json against a level
    // list or a scene.
    const char* file;  // the file the error names, relative to the content folder
    // Compared for equality with the error's path. An empty string therefore demands an error with
    // an empty path, as for a file that does not parse; it does not mean that any path will do.
    const char* path;
    // Only has to occur somewhere in the message, so the rest of the wording may change freely.
    const char* fragment;
  };
  auto edit = [](const fs::path& file, const std::function<void(eng::Value&)>& change) {
    eng::Value doc;
    eng::JsonParseError error;
    // ASSERT_TRUE leaves only this lambda, which is why the lambda returns nothing. The test is
    // marked failed, but the loop goes on to validate the unedited copy.
    ASSERT_TRUE(eng::ReadJsonFile(file.string(), doc, error)) << error.ToString();
    change(doc);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the validator reads it.
    std::ofstream(file, std::ios::trunc) << eng::ToJson(doc);
  };
  // The tracking records the hero rig's bullet camera names.
  auto setTrackingRecords = [](eng::Value& rig, const std::vector<std::string>& files) {
    // Replaces the whole _configs list on each BulletTrackingInstaller under a direct child named
    // "Bullet Tracking". If nothing matches, the rig is left as it was and the case fails for want
    // of its error.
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
  // The cases hold references to the edit and setTrackingRecords lambdas above, so the list must
  // not outlive them.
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
         // Indexes count from zero: this is the fifth level, reported as Levels[4].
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
         // Does nothing if the folder is already there, so the case works either way.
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
         // The soldier sits one level down, under Squad, so the expected path has to pass through
         // children[0]. The next case writes the same file name with the soldier at the root; the
         // two never meet, as each has its own copy.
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
      // A level a player cannot win: a target too far for the rifle of that level, one
      // behind a wall, a patrol point off the mesh, and a target beyond the aim's limits.
      {"a target beyond the reach of the rifle the level's player holds",
       [&](const fs::path& c) {
         edit(c / "scenes/Level_01.json", [](eng::Value& d) {
           // Child 1 is the one the error calls Soldier 2. Errors about winning a level name
           // objects by their names, where the cases above use indexes.
           eng::Value& soldier = SceneObject(d, "Soldiers").Find("children")->AsArray()[1];
           soldier.Find("transform")->Set("position", Vec3Value(-20, 0, 200));
         });
       },
       "scenes/Level_01.json", "Soldiers/Soldier 2", "out of reach on level 1 of Levels_v1_1.json"},
      {"a target hidden behind a wall",
       [&](const fs::path& c) {
         edit(c / "scenes/Level_01.json", [](eng::Value& d) {
           const eng::Value& at = *SceneObject(d, "Soldiers").Find("children")->AsArray()[0].Find("transform")->Find("position");
           eng::Value wall = eng::Value::MakeMap();
           wall.Set("name", "Wall");
           eng::Value transform = eng::Value::MakeMap();
           // Puts the wall nine tenths of the way from the origin to the soldier: one at x 10, z
           // 50 gets a wall at x 9, z 45. It blocks the shot only while the firing position lies
           // near the origin. Height 4 is half the vertical scale of 8, so a one-unit box would
           // stand from 0 to 8.
           transform.Set("position", Vec3Value(at.AsArray()[0].AsDouble() * 0.9, 4, at.AsArray()[2].AsDouble() * 0.9));
           transform.Set("scale", Vec3Value(8, 8, 1));
           wall.Set("transform", transform);
           eng::Value box = eng::Value::MakeMap();
           box.Set("type", "BoxCollider");
           eng::Value components = eng::Value::MakeArray();
           components.Push(box);
           wall.Set("components", components);
           // Comes last because at refers into this same document and must be read before the
           // object list grows.
           d.Find("objects")->Push(wall);
         });
       },
       "scenes/Level_01.json", "Soldiers/Soldier 1", "hidden from the firing position by Wall"},
      {"a patrol point behind a wall, where the walker would stay out of reach",
       [&](const fs::path& c) {
         edit(c / "scenes/Level_01.json", [](eng::Value& d) {
           // This is the second point of the first route, yet the error is expected on Soldier 1,
           // the walker, with the point given as PatrolPoints[1].
           const eng::Value& at =
               *SceneObject(d, "Routes").Find("children")->AsArray()[0].Find("children")->AsArray()[1].Find("transform")->Find("position");
           eng::Value wall = eng::Value::MakeMap();
           wall.Set("name", "Wall");
           eng::Value transform = eng::Value::MakeMap();
           // The same construction as the wall before, but closer to its mark: a point at x 20, z
           // 40 gets a wall at x 19, z 38.
           transform.Set("position", Vec3Value(at.AsArray()[0].AsDouble() * 0.95, 4, at.AsArray()[2].AsDouble() * 0.95));
           transform.Set("scale", Vec3Value(3, 8, 1));
           wall.Set("transform", transform);
           eng::Value box = eng::Value::MakeMap();
           box.Set("type", "BoxCollider");
           eng::Value components = eng::Value::MakeArray();
           components.Push(box);
           wall.Set("components", components);
           d.Find("objects")->Push(wall);
         });
       },
       "scenes/Level_01.json", "Soldiers/Soldier 1", "PatrolPoints[1]: the head is hidden from the firing position by Wall"},
      {"a patrol point off the navigation mesh",
       [&](const fs::path& c) {
         edit(c / "scenes/Level_01.json", [](eng::Value& d) {
           eng::Value& route = SceneObject(d, "Routes").Find("children")->AsArray()[0];
           route.Find("children")->AsArray()[1].Find("transform")->Set("position", Vec3Value(0, 0, -40));
         });
       },
       "scenes/Level_01.json", "Soldiers/Soldier 1", "PatrolPoints[1] is not on the navigation mesh"},
      {"a target beyond the aim's limits",
       [&](const fs::path& c) {
         edit(c / "scenes/Level_01.json", [](eng::Value& d) {
           eng::Value& rig = SceneObject(d, "Hero Spot").Find("children")->AsArray()[0];
           // Changes the scene's override, not the rig prefab, so other scenes keep their limits.
           // It relies on the first override being the one that carries the aim's fields;
           // reordering them in the scene would break this case.
           rig.Find("overrides")->AsArray()[0].Find("fields")->Set("AngleConstraints_X", 1.0);
         });
       },
       "scenes/Level_01.json", "Soldiers/Soldier 3", "beyond the aim's limit of 1"},
      {"a bullet-camera level whose rig has no record for a pilot's kill",
       [&](const fs::path& c) { edit(c / "prefabs/HeroRig.json", [&](eng::Value& d) { setTrackingRecords(d, {"tracking/Final.json"}); }); },
       "config/Levels_v1_1.json", "Levels[9].Settings.BulletTracking", "no tracking record of type Tank (2)"},
      {"a bullet-camera level naming a tracking record that is not there",
       [&](const fs::path& c) {
         // The missing record is second in the list, hence _configs[1]. The prefab is what
         // changes, but the error is expected in the scene that uses it.
         edit(c / "prefabs/HeroRig.json", [&](eng::Value& d) { setTrackingRecords(d, {"tracking/Final.json", "tracking/Nope.json"}); });
       },
       "scenes/Level_10.json", "Bullet Tracking._configs[1]", "does not read as a tracking record"},
      {"a tuning value out of range",
       [&](const fs::path& c) { edit(c / "config/Time.json", [](eng::Value& d) { d.Set("ZoomedTimeScale", 0.0); }); },
       "config/Time.json", "ZoomedTimeScale", "0.01 to 1"},
  };
  for (const auto& c : cases) {
    // Adds the case's name to any failure below, including one raised inside edit.
    SCOPED_TRACE(c.name);
    // mkdtemp overwrites the six X's in place, so the string must be writable and end with them.
    std::string pattern = (fs::temp_directory_path() / "longshot_content_XXXXXX").string();
    const fs::path content = ::mkdtemp(pattern.data());
    // The target already exists, so the content lands directly inside it and paths such as
    // scenes/Level_01.json hold under the new root.
    fs::copy(LONGSHOT_CONTENT_DIR, content, fs::copy_options::recursive);
    c.edit(content);
    const auto errors = ValidateContentFolder(content.string(), Registry());
    const std::string file = (content / c.file).string();
    // One error must match file, path and fragment together. Further errors are allowed, since a
    // single break can be reported in several places.
    bool found = false;
    for (const auto& e : errors)
      found = found || (e.File == file && e.Path == c.path && e.Message.find(c.fragment) != std::string::npos);
    EXPECT_TRUE(found) << eng::JoinErrors(errors);
    // EXPECT_TRUE does not leave the test on failure, so the copy is still removed and the
    // remaining cases still run.
    fs::remove_all(content);
  }
}

}  // namespace
}  // namespace game
