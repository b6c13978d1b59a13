/*
 * Checks a whole content folder and gathers every problem into one error list rather than stopping
 * at the first. The config records are loaded first, because the later passes follow names in them
 * to scenes, sprites and prefabs. One PrefabLibrary is shared by the passes that need templates.
 * Passes skip records that did not load, since loading has already listed why. Record rules come
 * in two layers: CheckTree works on raw JSON, while each record's own Check runs on typed values
 * once the whole root has loaded.
 */
#include "game/config/ContentValidator.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string_view>

#include "engine/anim/AnimationLibrary.h"
#include "engine/assets/ObjectFileLoader.h"
#include "engine/assets/PrefabLibrary.h"
#include "engine/assets/ValueJson.h"
#include "engine/core/Engine.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "game/config/ConfigLoader.h"
#include "game/config/EnemyWeaponConfig.h"
#include "game/config/LevelWinnability.h"
#include "game/config/RecordCheck.h"
#include "game/config/RootConfig.h"
#include "game/config/TrackingChecks.h"
#include "game/ui/GameSprites.h"

namespace game {
namespace {

bool EndsWith(std::string_view s, std::string_view tail) {
  // The length test must come first: the subtraction is unsigned and would wrap for a tail longer
  // than s.
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Rules that hold in every record file, read from its JSON: durations and delays are never
// negative, and curve keys run forward in time.
void CheckTree(const eng::Value& v, const std::string& path, RecordCheck& c) {
  if (v.IsMap()) {
    if (const eng::Value* keys = v.Find("Keys"); keys && keys->IsArray()) {
      // Starting below every finite number lets the first key have any time, including a negative
      // one.
      double last = -INFINITY;
      for (size_t i = 0; i < keys->Size(); ++i) {
        const eng::Value* t = keys->AsArray()[i].Find("Time");
        if (!t || !t->IsNumber()) continue;
        // Equal times fail as well: for 0, 0.5, 0.5 the error is reported at Keys[2].
        if (t->AsDouble() <= last)
          c.Fail(path + ".Keys[" + std::to_string(i) + "].Time", "expected key times in ascending order");
        last = t->AsDouble();
      }
    }
    for (const auto& [key, child] : v.AsMap()) {
      const std::string childPath = path.empty() ? key : path + "." + key;
      // The rule goes by the key's ending and is case-sensitive, so ZoomInDuration is covered and
      // BreathCameraFovOffset is not. It applies to plain numbers only; a pair stored as an array
      // under such a key is walked but not range-checked. Naming a new field with one of these
      // endings brings it under the rule.
      if (child.IsNumber() && (EndsWith(key, "Duration") || EndsWith(key, "Delay") || EndsWith(key, "Time")))
        c.AtLeast(childPath, child.AsDouble(), 0);
      CheckTree(child, childPath, c);
    }
  } else if (v.IsArray()) {
    for (size_t i = 0; i < v.Size(); ++i) CheckTree(v.AsArray()[i], path + "[" + std::to_string(i) + "]", c);
  }
}

// The .json files below folder (recursively), as names relative to it without ".json",
// in a stable order. A folder that cannot be listed is one error.
std::vector<std::string> JsonNames(const std::filesystem::path& folder, std::vector<eng::ContentError>& errors) {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  std::error_code ec;
  // An absent folder gives an empty list without an error, so content that lacks an optional
  // folder still passes this step.
  if (!fs::exists(folder, ec)) return names;
  fs::recursive_directory_iterator it(folder, ec), end;
  // The error_code overloads keep the walk from throwing. An error ends the loop, but the names
  // gathered so far are still returned and checked.
  for (; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    if (p.extension() != ".json") continue;
    names.push_back(fs::relative(p, folder, ec).replace_extension().generic_string());
  }
  if (ec) errors.push_back({folder.string(), "", "cannot list the folder: " + ec.message()});
  // Directory iteration order is unspecified, so sorting is what keeps the error list the same
  // from run to run.
  std::sort(names.begin(), names.end());
  return names;
}

// Animation assets go through the library's own loading; its errors are logged, so they
// are collected from the log while it loads.
void CheckAnimation(const std::string& content, std::vector<eng::ContentError>& errors) {
  namespace fs = std::filesystem;
  const fs::path anim = fs::path(content) / "anim";
  // The library needs an engine to be built on; this local one lives only as long as the check.
  eng::Engine engine;
  eng::AnimationLibrary library(engine);
  library.SetRoot(content);
  struct Kind {
    const char* folder;
    std::function<bool(const std::string&)> load;
  };
  // Rigs and clips first: controllers name clips.
  const Kind kinds[] = {
      {"rigs", [&](const std::string& n) { return library.GetRig(n) != nullptr; }},
      {"clips", [&](const std::string& n) { return library.GetClip(n) != nullptr; }},
      {"controllers", [&](const std::string& n) { return library.GetController(n) != nullptr; }},
  };
  for (const Kind& kind : kinds) {
    for (const std::string& name : JsonNames(anim / kind.folder, errors)) {
      const std::string file = (anim / kind.folder / (name + ".json")).string();
      // Created anew for each file and before the load, so the captured lines can be attributed to
      // this file alone.
      eng::LogCapture log;
      const bool loaded = kind.load(name);
      bool said = false;
      for (const auto& line : log.Lines())
        if (line.Level == eng::LogLevel::Error) {
          errors.push_back({file, "", line.Line});
          said = true;
        }
      // A load that fails without logging an error would otherwise go unnoticed.
      if (!loaded && !said) errors.push_back({file, "", "does not load"});
    }
  }
}

// Every scene the level lists name has its file.
void CheckLevelScenes(const RootConfig& root, const std::string& configFolder, const std::string& content,
                      std::vector<eng::ContentError>& errors) {
  namespace fs = std::filesystem;
  auto need = [&](const std::string& file, const std::string& path, const std::string& scene) {
    if (scene.empty()) return;  // the record's own check says so
    const fs::path sceneFile = fs::path(content) / "scenes" / (scene + ".json");
    if (!eng::FileSystem::Exists(sceneFile.string()))
      errors.push_back({file, path, "expected a scene file " + sceneFile.string() + "; there is none"});
  };
  for (const ConfigRef<LevelsConfig>* ref : {&root.Levels_v1_1, &root.Levels_v1_3}) {
    // Both level lists are checked, whichever one the game would use; a list that failed to load
    // has a null Record and is skipped.
    if (!*ref) continue;
    const std::string file = (fs::path(configFolder) / ref->File).string();
    const LevelsConfig& levels = **ref;
    need(file, "Main", levels.Main.SceneName());
    for (size_t i = 0; i < levels.Levels.size(); ++i)
      need(file, RecordCheck::Index("Levels", i) + ".Scene", levels.Levels[i].Scene.SceneName());
    // The override scene is required only while the flag is on, so a stale name may remain in the
    // record when it is off.
    if (levels.UseOverride) need(file, "Override", levels.Override.SceneName());
  }
}

// Every picture the records name resolves to a sprite (ours are painted on request).
void CheckSprites(const RootConfig& root, const std::string& configFolder, std::vector<eng::ContentError>& errors) {
  namespace fs = std::filesystem;
  auto need = [&](const std::string& file, const std::string& path, const std::string& name) {
    // An empty name means no picture and is accepted here; only a name that resolves to nothing is
    // an error.
    if (!name.empty() && !GameSprites::Resolves(name))
      errors.push_back({file, path, "expected a picture named \"" + name + "\"; there is none"});
  };
  if (root.UI) {
    const std::string file = (fs::path(configFolder) / root.UI.File).string();
    const UiConfig& ui = *root.UI;
    // The first of each pair is the key as written in the file, such as ScopeSprite_1 for the
    // member ScopeSprite1, so the error points at text the author can search for. A new sprite
    // field in UiConfig has to be added here to be checked.
    const std::pair<const char*, const std::string*> named[] = {{"Headshot", &ui.Headshot},
                                                                {"Doublekill", &ui.Doublekill},
                                                                {"SimpleAimControl", &ui.SimpleAimControl},
                                                                {"ThermalAimControl", &ui.ThermalAimControl},
                                                                {"M16AimControl", &ui.M16AimControl},
                                                                {"SimpleAim", &ui.SimpleAim},
                                                                {"M16Aim", &ui.M16Aim},
                                                                {"ScopeSprite_1", &ui.ScopeSprite1},
                                                                {"ScopeSprite_2", &ui.ScopeSprite2},
                                                                {"ThermalScope", &ui.ThermalScope},
                                                                {"Scope3DSprite_1", &ui.Scope3DSprite1},
                                                                {"Scope3DSprite_2", &ui.Scope3DSprite2},
                                                                {"ThermalScope3D", &ui.ThermalScope3D}};
    for (const auto& [key, value] : named) need(file, key, *value);
    for (size_t i = 0; i < ui.LoadSprites.size(); ++i) need(file, RecordCheck::Index("LoadSprites", i), ui.LoadSprites[i]);
  }
  for (const ConfigRef<LevelsConfig>* ref : {&root.Levels_v1_1, &root.Levels_v1_3}) {
    if (!*ref) continue;
    const std::string file = (fs::path(configFolder) / ref->File).string();
    for (size_t i = 0; i < (*ref)->Levels.size(); ++i) {
      const LevelData& level = (*ref)->Levels[i];
      const std::string at = RecordCheck::Index("Levels", i);
      need(file, at + ".MissionImage", level.MissionImage);
      for (size_t g = 0; g < level.Goals.size(); ++g) {
        need(file, RecordCheck::Index(at + ".Goals", g) + ".Avatar", level.Goals[g].Avatar);
        need(file, RecordCheck::Index(at + ".Goals", g) + ".AvatarGameplay", level.Goals[g].AvatarGameplay);
      }
    }
  }
  if (root.Map) {
    const std::string file = (fs::path(configFolder) / root.Map.File).string();
    for (size_t i = 0; i < root.Map->SpecialMissions.size(); ++i)
      need(file, RecordCheck::Index("SpecialMissions", i) + ".Sprite", root.Map->SpecialMissions[i].Sprite);
  }
  if (root.Unlocks) {
    const std::string file = (fs::path(configFolder) / root.Unlocks.File).string();
    for (size_t i = 0; i < root.Unlocks->Unlocks.size(); ++i)
      need(file, RecordCheck::Index("Unlocks", i) + ".Icon", root.Unlocks->Unlocks[i].Icon);
  }
}

// Every template a record names (bullets, casings, effects) loads from the prefab folder.
void CheckTemplateNames(const RootConfig& root, const std::string& configFolder, eng::PrefabLibrary& prefabs,
                        std::vector<eng::ContentError>& errors) {
  const auto check = [&](const std::string& file, const std::string& path, const std::string& name) {
    // Get is tried before IsMissing so that a prefab which exists but fails to load is told apart
    // from one that is not there. An empty name never reaches Get.
    if (!name.empty() && prefabs.Get(name)) return;
    const std::string why = prefabs.IsMissing(name) || name.empty() ? "there is no such prefab" : "it does not load";
    errors.push_back({(std::filesystem::path(configFolder) / file).string(), path,
                      "expected the name of a template in " + prefabs.ContentRoot() + "/prefabs, found \"" + name + "\": " + why});
  };
  if (root.Weapons)
    root.Weapons->ForEachTemplate([&](const char* field, const std::string& name) { check(root.Weapons.File, field, name); });
  // Unlike the weapon templates, where an empty name is an error, an effect with an empty name is
  // passed over here.
  if (root.Prefabs)
    for (const auto& [effect, name] : root.Prefabs->FXs)
      if (!name.empty()) check(root.Prefabs.File, RecordCheck::Key("FXs", static_cast<int>(effect)), name);
}

// The component fields of scene and prefab files that name a record, with the record's kind.
using RecordLoads = bool (*)(const std::string& configFolder, const std::string& file, std::vector<eng::ContentError>& errors);
// Gives every record type the same function signature, so that the table below can hold plain
// function pointers. The record read here is discarded; only the success and the errors matter.
template <class T>
bool LoadsAs(const std::string& configFolder, const std::string& file, std::vector<eng::ContentError>& errors) {
  T record;
  return ConfigLoader::LoadRecord(configFolder + "/" + file, record, errors);
}
struct RecordField {
  const char* Component;
  const char* Field;
  RecordLoads Loads;
};
// Another component field that names a record needs only a row here. Both names must be spelled as
// in the scene and prefab files, because they are compared as text.
constexpr RecordField kRecordFields[] = {{"EnemyInstaller", "_enemyWeaponConfig", &LoadsAs<EnemyWeaponConfig>}};

void CheckComponentRecords(const eng::Value& type, const eng::Value* fields, const std::string& path, const std::string& file,
                           const std::string& configFolder, std::vector<eng::ContentError>& errors) {
  if (!type.IsString() || !fields || !fields->IsMap()) return;
  for (const RecordField& rf : kRecordFields) {
    if (type.AsString() != rf.Component) continue;
    const eng::Value* name = fields->Find(rf.Field);
    // A component that leaves the field out is accepted; one that has it with an empty or
    // non-string value is an error.
    if (!name) continue;
    const std::string at = path + ".fields." + rf.Field;
    if (!name->IsString() || name->AsString().empty()) {
      errors.push_back({file, at, "expected the file name of a record in " + configFolder});
      continue;
    }
    // The record's own errors go to a separate list and are joined into one, reported at the scene
    // or prefab field that names the record.
    std::vector<eng::ContentError> recordErrors;
    if (!rf.Loads(configFolder, name->AsString(), recordErrors))
      errors.push_back({file, at, "\"" + name->AsString() + "\" does not read as a record: " + eng::JoinErrors(recordErrors)});
  }
}

void CheckObjectRecords(const eng::Value& object, const std::string& path, const std::string& file, const std::string& configFolder,
                        std::vector<eng::ContentError>& errors) {
  if (!object.IsMap()) return;
  // Walks one list of the object and builds each entry's path; a key that is absent or not an
  // array is skipped.
  const auto each = [&](const char* key, auto&& fn) {
    if (const eng::Value* list = object.Find(key); list && list->IsArray())
      for (size_t i = 0; i < list->Size(); ++i) fn(list->AsArray()[i], path + "." + RecordCheck::Index(key, i));
  };
  each("components", [&](const eng::Value& c, const std::string& at) {
    if (const eng::Value* type = c.Find("type")) CheckComponentRecords(*type, c.Find("fields"), at, file, configFolder, errors);
  });
  // Overrides carry the component's type under "component" rather than "type", but their fields
  // follow the same rules.
  each("overrides", [&](const eng::Value& o, const std::string& at) {
    if (const eng::Value* type = o.Find("component")) CheckComponentRecords(*type, o.Find("fields"), at, file, configFolder, errors);
  });
  // Recursion passes the extended path down, so an error deep in the hierarchy names every parent
  // on the way.
  each("children", [&](const eng::Value& child, const std::string& at) { CheckObjectRecords(child, at, file, configFolder, errors); });
}

// Every record a scene or prefab file names reads as a record of its kind.
void CheckSceneRecords(const std::string& content, const std::string& configFolder, std::vector<eng::ContentError>& errors) {
  namespace fs = std::filesystem;
  for (const char* sub : {"scenes", "prefabs"})
    for (const std::string& name : JsonNames(fs::path(content) / sub, errors)) {
      const std::string file = (fs::path(content) / sub / (name + ".json")).string();
      eng::Value doc;
      eng::JsonParseError parseError;
      if (!eng::ReadJsonFile(file, doc, parseError)) continue;  // the object loader reports it
      // A file may hold a list under "objects" or a single "object"; both are looked for,
      // whichever folder the file came from.
      if (const eng::Value* objects = doc.Find("objects"); objects && objects->IsArray())
        for (size_t i = 0; i < objects->Size(); ++i)
          CheckObjectRecords(objects->AsArray()[i], RecordCheck::Index("objects", i), file, configFolder, errors);
      if (const eng::Value* object = doc.Find("object")) CheckObjectRecords(*object, "object", file, configFolder, errors);
    }
}

}  // namespace

std::vector<eng::ContentError> ValidateContentFolder(const std::string& content, const eng::ComponentRegistry& registry) {
  namespace fs = std::filesystem;
  const std::string configFolder = (fs::path(content) / "config").string();
  RootConfig root;
  // Must run before the other passes, since it fills root. After a failure root may be only partly
  // filled, and for that reason the passes test each reference before using it.
  std::vector<eng::ContentError> errors = ValidateConfigFolder(configFolder, &root);
  CheckLevelScenes(root, configFolder, content, errors);
  CheckSprites(root, configFolder, errors);
  eng::PrefabLibrary prefabs(content, registry);
  for (const std::string& name : JsonNames(fs::path(content) / "prefabs", errors)) {
    // Called for its effect: loading the prefab is what gives ErrorsOf something to return. The
    // same library then serves the template, level and scene passes.
    prefabs.Get(name);
    for (const auto& e : prefabs.ErrorsOf(name)) errors.push_back(e);
  }
  CheckTemplateNames(root, configFolder, prefabs, errors);
  CheckSceneRecords(content, configFolder, errors);
  CheckBulletTrackingLevels(root, content, registry, prefabs, errors);
  for (const std::string& name : JsonNames(fs::path(content) / "scenes", errors)) {
    // Each scene gets its own loader, so Errors holds that scene's problems only, plus those of
    // prefabs it pulls in, which are filtered out below.
    eng::ObjectFileLoader loader(eng::ObjectFileLoader::Kind::Scene, (fs::path(content) / "scenes" / (name + ".json")).string(),
                                 registry, &prefabs);
    loader.RunAll();
    for (const auto& e : loader.Errors())
      // A broken prefab is already listed once, under its own file.
      if (e.File.find("/prefabs/") == std::string::npos) errors.push_back(e);
  }
  CheckAnimation(content, errors);
  CheckLevelsWinnable(root, content, registry, prefabs, errors);
  return errors;
}

void ValidateRootConfig(const RootConfig& root, const std::string& rootFile, std::vector<eng::ContentError>& errors) {
  // Record file names are relative to the root file, so its parent folder is what turns them into
  // full paths for the errors.
  const std::filesystem::path folder = std::filesystem::path(rootFile).parent_path();
  // Each record's rules live beside its fields (Check next to Describe).
  root.ForEachRecord([&](const char*, const auto& ref) {
    if (!ref) return;
    RecordCheck c(root, (folder / ref.File).string(), errors);
    ref->Check(c);
  });
}

std::vector<eng::ContentError> ValidateConfigFolder(const std::string& folder, RootConfig* out) {
  std::vector<eng::ContentError> errors;
  RootConfig local;
  // Works directly in the caller's config when one is given, so the caller receives whatever was
  // loaded even if errors are returned.
  RootConfig& root = out ? *out : local;
  // The result is kept instead of returning at once, so that one run also reports the tree rules
  // of files that do parse.
  const bool loaded = ConfigLoader::LoadRoot(folder, root, errors);
  const std::string rootFile = (std::filesystem::path(folder) / ConfigLoader::kRootFile).string();
  // Tree rules run on every file that parses, even when the root failed elsewhere.
  root.ForEachRecord([&](const char*, auto& ref) {
    // Without a file name there is nothing to open; LoadRoot reports the empty name itself once
    // the root record has read without errors.
    if (ref.File.empty()) return;
    const std::string file = (std::filesystem::path(folder) / ref.File).string();
    eng::Value doc;
    eng::JsonParseError parseError;
    if (!eng::ReadJsonFile(file, doc, parseError)) return;
    RecordCheck c(root, file, errors);
    CheckTree(doc, "", c);
  });
  // Record rules may look beyond their own record, as RecordCheck is given the whole root, so they
  // wait until every record is in place. A load error therefore hides rule errors until it is
  // fixed.
  if (loaded) ValidateRootConfig(root, rootFile, errors);
  return errors;
}

}  // namespace game
