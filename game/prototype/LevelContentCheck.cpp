/*
 * Reads the main scene and each level scene as plain JSON values and collects, as text, what their
 * enemies and scripted steps refer to and cannot find. For each scene a SceneIndex flattens the
 * object tree and maps ids to objects; Resolve and FindComponent follow reference fields through
 * it. Run counts the attack-sector views of the main scene first, then hands a level's enemies to
 * CheckEnemy and its components to CheckStep, which append to one shared error list. The index
 * points into the parsed scene, so that value must stay alive and unchanged while the index is
 * used.
 */
#include "game/prototype/LevelContentCheck.h"

#include <fmt/format.h>

#include <map>

#include "engine/assets/ValueJson.h"
#include "engine/core/Value.h"
#include "game/prototype/Configs.h"

namespace game::proto {
namespace level_check {

struct SceneObject {
  std::string Path;
  const eng::Value* Object = nullptr;
};

// Every object of a scene file by path, and the authored ids.
struct SceneIndex {
  std::vector<SceneObject> Objects;
  std::map<std::string, const eng::Value*> ById;

  // Walks depth first, so a parent is listed before its children. Paths look like
  // "Level/Group/Item", with "?" for an object without a string name.
  void Add(const eng::Value& o, const std::string& parent) {
    const eng::Value* name = o.Find("name");
    const std::string path = parent + (parent.empty() ? "" : "/") + (name && name->IsString() ? name->AsString() : std::string("?"));
    Objects.push_back({path, &o});
    // When an id occurs twice, the object visited last wins; an object without a string id cannot
    // be reached by a reference.
    if (const eng::Value* id = o.Find("id"); id && id->IsString()) ById[id->AsString()] = &o;
    if (const eng::Value* children = o.Find("children"); children && children->IsArray())
      for (const eng::Value& c : children->AsArray()) Add(c, path);
  }
};

// Gives the first component of the type; a second one of the same type on the object is not seen
// through this lookup.
const eng::Value* FindComponent(const eng::Value& o, std::string_view type) {
  const eng::Value* components = o.Find("components");
  if (!components || !components->IsArray()) return nullptr;
  for (const eng::Value& c : components->AsArray())
    if (const eng::Value* t = c.Find("type"); t && t->IsString() && t->AsString() == type) return &c;
  return nullptr;
}

// Null stands both for a component without fields and for a missing key. Resolve accepts that
// null, which lets callers chain the two without a check between them.
const eng::Value* Field(const eng::Value& component, std::string_view key) {
  const eng::Value* fields = component.Find("fields");
  return fields ? fields->Find(key) : nullptr;
}

// The object a reference field names, or null (also for a null reference).
const eng::Value* Resolve(const SceneIndex& index, const eng::Value* ref) {
  if (!ref || !ref->IsMap()) return nullptr;
  const eng::Value* id = ref->Find("id");
  if (!id || !id->IsString()) return nullptr;
  const auto it = index.ById.find(id->AsString());
  return it == index.ById.end() ? nullptr : it->second;
}

// Step types whose "enemy" field must name an object with a ProtoEnemy component; a type left out
// of this list gets no such check.
const char* const kSteps[] = {"ProtoEnemyAimAndFireScenario", "ProtoEnemyLookAtTargetScenario", "ProtoEnemyChangePoseScenario",
                              "ProtoMoveScenario", "ProtoMoveScenario2", "ProtoInspectAnHeroScenario",
                              "ProtoInspectAnLastKilledEnemyScenario", "ProtoAimAndKillEnemyScenario"};

void CheckEnemy(const SceneIndex& index, const SceneObject& o, const eng::Value& enemy, const RootConfig& root, const std::string& file,
                std::vector<std::string>& errors) {
  auto fail = [&](const std::string& what) { errors.push_back(fmt::format("{}: {}: {}", file, o.Path, what)); };
  const eng::Value* skins = Field(enemy, "skins");
  // A missing or malformed list counts as zero skins, which also keeps the loop below from reading
  // it.
  const size_t count = skins && skins->IsArray() ? skins->Size() : 0;
  if (count == 0) fail("the enemy has no skins");
  // SkinIndex counts from 1: with 3 skins, 1 to 3 pass while 0 and 4 fail. The test against 1
  // comes first, so a negative number never reaches the cast to size_t.
  if (root.Enemies.OverrideSkinIndex && (root.Enemies.SkinIndex < 1 || static_cast<size_t>(root.Enemies.SkinIndex) > count))
    fail(fmt::format("Enemies.SkinIndex {} is outside the enemy's {} skins", root.Enemies.SkinIndex, count));
  for (size_t i = 0; i < count; ++i) {
    const eng::Value* skin = Resolve(index, &skins->AsArray()[i]);
    const eng::Value* skinComponent = skin ? FindComponent(*skin, "ProtoEnemySkin") : nullptr;
    if (!skinComponent) {
      fail(fmt::format("skins[{}] names no enemy skin", i));
      // Without the skin component there is no weapon guide to follow, so the entry gives just
      // this one error.
      continue;
    }
    // Follows the skin to its weaponGuide and on to weaponSkins; a break anywhere in the chain
    // leaves null and ends in the same message.
    const eng::Value* guide = Resolve(index, Field(*skinComponent, "weaponGuide"));
    const eng::Value* guideComponent = guide ? FindComponent(*guide, "ProtoWeaponGuide") : nullptr;
    const eng::Value* weaponSkins = guideComponent ? Field(*guideComponent, "weaponSkins") : nullptr;
    if (!weaponSkins || !weaponSkins->IsArray() || weaponSkins->Size() == 0) fail(fmt::format("skins[{}]: the weapon has no skins", i));
  }
  const eng::Value* sequence = Resolve(index, Field(enemy, "defaultScenario"));
  if (!sequence || !FindComponent(*sequence, "ProtoScenariosSequence")) fail("the enemy has no default scenario");
}

// Called for each component that has a string type, not just for steps; a type that matches none
// of the tests passes without an error.
void CheckStep(const SceneIndex& index, const SceneObject& o, const eng::Value& step, std::string_view type, const std::string& file,
               std::vector<std::string>& errors) {
  auto fail = [&](const std::string& what) { errors.push_back(fmt::format("{}: {}: {} {}", file, o.Path, type, what)); };
  auto require = [&](std::string_view key, std::string_view component) {
    const eng::Value* target = Resolve(index, Field(step, key));
    if (!target || (!component.empty() && !FindComponent(*target, component))) fail(fmt::format("names no {} in \"{}\"", component.empty() ? "object" : component, key));
  };
  for (const char* s : kSteps)
    if (type == s) require("enemy", "ProtoEnemy");
  if (type == "ProtoAimAndExploseScenario") require("explosiveObject", "ProtoExplosiveObject");
  if (type == "ProtoHeroLookAtTargetScenario") {
    const eng::Value* target = Resolve(index, Field(step, "lookAtTarget"));
    if (!target || !(FindComponent(*target, "ProtoEnemy") || FindComponent(*target, "ProtoExplosiveObject") ||
                     FindComponent(*target, "ProtoEmptyTarget")))
      fail("names nothing to aim at in \"lookAtTarget\"");
  }
  // The two move steps are in kSteps as well, so one of them can report a missing enemy and path
  // errors together.
  if (type == "ProtoMoveScenario" || type == "ProtoMoveScenario2") {
    const eng::Value* path = Field(step, "pathTargets");
    if (!path || !path->IsArray() || path->Size() == 0) fail("has no path");
    else
      for (size_t i = 0; i < path->Size(); ++i)
        if (!Resolve(index, &path->AsArray()[i])) fail(fmt::format("pathTargets[{}] names no object", i));
  }
}

bool Load(const std::string& path, eng::Value& out, std::vector<std::string>& errors) {
  eng::JsonParseError error;
  if (eng::ReadJsonFile(path, out, error)) return true;
  errors.push_back(error.ToString());
  return false;
}

std::vector<std::string> Run(const std::string& prototypeRoot, const std::string& mainScene, const std::vector<std::string>& levels,
                             const RootConfig& root) {
  std::vector<std::string> errors;
  size_t views = 0;
  {
    eng::Value main;
    // Without the main scene there is no view count to compare with, so the check stops here,
    // while an unreadable level is merely skipped.
    if (!Load(prototypeRoot + "/scenes/" + mainScene + ".json", main, errors)) return errors;
    SceneIndex index;
    if (const eng::Value* objects = main.Find("objects"); objects && objects->IsArray())
      for (const eng::Value& o : objects->AsArray()) index.Add(o, "");
    for (const SceneObject& o : index.Objects)
      if (FindComponent(*o.Object, "ProtoEnemyAttackSectorView")) ++views;
  }
  for (const std::string& level : levels) {
    const std::string file = prototypeRoot + "/scenes/" + level + ".json";
    eng::Value scene;
    if (!Load(file, scene, errors)) continue;
    SceneIndex index;
    if (const eng::Value* objects = scene.Find("objects"); objects && objects->IsArray())
      for (const eng::Value& o : objects->AsArray()) index.Add(o, "");
    size_t enemies = 0;
    for (const SceneObject& o : index.Objects) {
      if (const eng::Value* enemy = FindComponent(*o.Object, "ProtoEnemy")) {
        ++enemies;
        CheckEnemy(index, o, *enemy, root, file, errors);
      }
      // Goes through the whole component list instead of using FindComponent, so several steps on
      // one object, even of one type, are each checked.
      if (const eng::Value* components = o.Object->Find("components"); components && components->IsArray())
        for (const eng::Value& c : components->AsArray())
          if (const eng::Value* t = c.Find("type"); t && t->IsString()) CheckStep(index, o, c, t->AsString(), file, errors);
    }
    // Each level is compared on its own, not the sum: with 4 views, levels of 3 and 4 enemies pass
    // and one of 5 fails.
    if (enemies > views)
      errors.push_back(fmt::format("{}: {} enemies but the main scene has {} attack-sector views", file, enemies, views));
  }
  return errors;
}

}  // namespace level_check

std::vector<std::string> CheckPrototypeLevels(const std::string& prototypeRoot, const std::string& mainScene,
                                              const std::vector<std::string>& levels, const RootConfig& root) {
  return level_check::Run(prototypeRoot, mainScene, levels, root);
}

}  // namespace game::proto
