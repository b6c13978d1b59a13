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
#include "game/config/RecordCheck.h"
#include "game/config/RootConfig.h"
#include "game/ui/GameSprites.h"

namespace game {
namespace {

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Rules that hold in every record file, read from its JSON: durations and delays are never
// negative, and curve keys run forward in time.
void CheckTree(const eng::Value& v, const std::string& path, RecordCheck& c) {
  if (v.IsMap()) {
    if (const eng::Value* keys = v.Find("Keys"); keys && keys->IsArray()) {
      double last = -INFINITY;
      for (size_t i = 0; i < keys->Size(); ++i) {
        const eng::Value* t = keys->AsArray()[i].Find("Time");
        if (!t || !t->IsNumber()) continue;
        if (t->AsDouble() <= last)
          c.Fail(path + ".Keys[" + std::to_string(i) + "].Time", "expected key times in ascending order");
        last = t->AsDouble();
      }
    }
    for (const auto& [key, child] : v.AsMap()) {
      const std::string childPath = path.empty() ? key : path + "." + key;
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
  if (!fs::exists(folder, ec)) return names;
  fs::recursive_directory_iterator it(folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    if (p.extension() != ".json") continue;
    names.push_back(fs::relative(p, folder, ec).replace_extension().generic_string());
  }
  if (ec) errors.push_back({folder.string(), "", "cannot list the folder: " + ec.message()});
  std::sort(names.begin(), names.end());
  return names;
}

// Animation assets go through the library's own loading; its errors are logged, so they
// are collected from the log while it loads.
void CheckAnimation(const std::string& content, std::vector<eng::ContentError>& errors) {
  namespace fs = std::filesystem;
  const fs::path anim = fs::path(content) / "anim";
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
      eng::LogCapture log;
      const bool loaded = kind.load(name);
      bool said = false;
      for (const auto& line : log.Lines())
        if (line.Level == eng::LogLevel::Error) {
          errors.push_back({file, "", line.Line});
          said = true;
        }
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
    if (!*ref) continue;
    const std::string file = (fs::path(configFolder) / ref->File).string();
    const LevelsConfig& levels = **ref;
    need(file, "Main", levels.Main.SceneName());
    for (size_t i = 0; i < levels.Levels.size(); ++i)
      need(file, RecordCheck::Index("Levels", i) + ".Scene", levels.Levels[i].Scene.SceneName());
    if (levels.UseOverride) need(file, "Override", levels.Override.SceneName());
  }
}

// Every picture the records name resolves to a sprite (ours are painted on request).
void CheckSprites(const RootConfig& root, const std::string& configFolder, std::vector<eng::ContentError>& errors) {
  namespace fs = std::filesystem;
  auto need = [&](const std::string& file, const std::string& path, const std::string& name) {
    if (!name.empty() && !GameSprites::Resolves(name))
      errors.push_back({file, path, "expected a picture named \"" + name + "\"; there is none"});
  };
  if (root.UI) {
    const std::string file = (fs::path(configFolder) / root.UI.File).string();
    const UiConfig& ui = *root.UI;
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

}  // namespace

std::vector<eng::ContentError> ValidateContentFolder(const std::string& content, const eng::ComponentRegistry& registry) {
  namespace fs = std::filesystem;
  const std::string configFolder = (fs::path(content) / "config").string();
  RootConfig root;
  std::vector<eng::ContentError> errors = ValidateConfigFolder(configFolder, &root);
  CheckLevelScenes(root, configFolder, content, errors);
  CheckSprites(root, configFolder, errors);
  eng::PrefabLibrary prefabs(content, registry);
  for (const std::string& name : JsonNames(fs::path(content) / "prefabs", errors)) {
    prefabs.Get(name);
    for (const auto& e : prefabs.ErrorsOf(name)) errors.push_back(e);
  }
  for (const std::string& name : JsonNames(fs::path(content) / "scenes", errors)) {
    eng::ObjectFileLoader loader(eng::ObjectFileLoader::Kind::Scene, (fs::path(content) / "scenes" / (name + ".json")).string(),
                                 registry, &prefabs);
    loader.RunAll();
    for (const auto& e : loader.Errors())
      // A broken prefab is already listed once, under its own file.
      if (e.File.find("/prefabs/") == std::string::npos) errors.push_back(e);
  }
  CheckAnimation(content, errors);
  return errors;
}

void ValidateRootConfig(const RootConfig& root, const std::string& rootFile, std::vector<eng::ContentError>& errors) {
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
  RootConfig& root = out ? *out : local;
  const bool loaded = ConfigLoader::LoadRoot(folder, root, errors);
  const std::string rootFile = (std::filesystem::path(folder) / ConfigLoader::kRootFile).string();
  // Tree rules run on every file that parses, even when the root failed elsewhere.
  root.ForEachRecord([&](const char*, auto& ref) {
    if (ref.File.empty()) return;
    const std::string file = (std::filesystem::path(folder) / ref.File).string();
    eng::Value doc;
    eng::JsonParseError parseError;
    if (!eng::ReadJsonFile(file, doc, parseError)) return;
    RecordCheck c(root, file, errors);
    CheckTree(doc, "", c);
  });
  if (loaded) ValidateRootConfig(root, rootFile, errors);
  return errors;
}

}  // namespace game
