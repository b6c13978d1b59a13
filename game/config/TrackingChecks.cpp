/*
 * Walks both level lists and, for levels that use the bullet camera, loads the scene file to see
 * which tracking types its installers supply. TrackingTypesOf does the load and reports records
 * that do not read or break their rules; CheckBulletTrackingLevels turns the types into a verdict
 * and reports it against the level list. Verdicts are kept per scene, so a scene shared by several
 * levels is loaded once, yet each of those levels gets its own error.
 */
#include "game/config/TrackingChecks.h"

#include <filesystem>
#include <map>
#include <set>

#include "engine/assets/ObjectFileLoader.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "game/config/ConfigLoader.h"
#include "game/config/RecordCheck.h"
#include "game/config/RootConfig.h"
#include "game/config/TrackingConfig.h"
#include "game/gameplay/BulletTrackingInstaller.h"

namespace game {
namespace {

// The kinds of tracking the scene's installers provide; what does not read is an error
// against the scene file.
std::set<ETrackingType> TrackingTypesOf(const RootConfig& root, const std::string& sceneFile, const std::string& configFolder,
                                        const eng::ComponentRegistry& registry, eng::PrefabLibrary& prefabs, bool& hasInstaller,
                                        std::vector<eng::ContentError>& errors) {
  std::set<ETrackingType> types;
  eng::ObjectFileLoader loader(eng::ObjectFileLoader::Kind::Scene, sceneFile, registry, &prefabs);
  loader.RunAll();  // the scene's own faults are reported by the scene check
  std::vector<BulletTrackingInstaller*> installers;
  for (const auto& rootObject : loader.TakeRoots()) {
    rootObject->GetComponentsInChildren(installers, true);
    for (const BulletTrackingInstaller* installer : installers)
      for (size_t i = 0; i < installer->Configs.size(); ++i) {
        const std::string& file = installer->Configs[i].File;
        const std::string path = installer->GetGameObject()->GetName() + "._configs[" + std::to_string(i) + "]";
        TrackingConfig record;
        // Kept apart from errors so the loader's reasons can be folded into one message that names
        // the scene and the installer entry.
        std::vector<eng::ContentError> recordErrors;
        // An empty name is caught first, since it would otherwise make a path to the folder
        // itself.
        if (file.empty() || !ConfigLoader::LoadRecord(configFolder + "/" + file, record, recordErrors)) {
          errors.push_back({sceneFile, path, "\"" + file + "\" does not read as a tracking record: " + eng::JoinErrors(recordErrors)});
          continue;
        }
        // From here errors name the record's own file, not the scene.
        RecordCheck check(root, configFolder + "/" + file, errors);
        record.Check(check);
        // Counted even when Check has just failed, so a Final record with a bad speed gives its
        // own error without also being called absent.
        types.insert(record.Type);
      }
    // Or-ed across roots, as one installer anywhere in the scene is enough.
    hasInstaller = hasInstaller || !installers.empty();
    // Emptied so the next root starts with no installers from this one.
    installers.clear();
  }
  return types;
}

}  // namespace

void CheckBulletTrackingLevels(const RootConfig& root, const std::string& content, const eng::ComponentRegistry& registry,
                               eng::PrefabLibrary& prefabs, std::vector<eng::ContentError>& errors) {
  namespace fs = std::filesystem;
  const std::string configFolder = (fs::path(content) / "config").string();
  std::map<std::string, std::string> checked;  // scene -> its verdict, so both lists share one load
  for (const ConfigRef<LevelsConfig>* ref : {&root.Levels_v1_1, &root.Levels_v1_3}) {
    // A list whose file did not load has no levels to walk.
    if (!*ref) continue;
    const std::string listFile = (fs::path(configFolder) / ref->File).string();
    for (size_t i = 0; i < (*ref)->Levels.size(); ++i) {
      const LevelData& level = (*ref)->Levels[i];
      const std::string& scene = level.Scene.SceneName();
      if (!level.Settings.BulletTracking || scene.empty()) continue;
      const std::string sceneFile = (fs::path(content) / "scenes" / (scene + ".json")).string();
      if (!eng::FileSystem::Exists(sceneFile)) continue;  // the level-scene check says so
      auto found = checked.find(scene);
      if (found == checked.end()) {
        bool hasInstaller = false;
        const std::set<ETrackingType> types = TrackingTypesOf(root, sceneFile, configFolder, registry, prefabs, hasInstaller, errors);
        std::string verdict;
        if (!hasInstaller) verdict = "its scene has no BulletTrackingInstaller";
        else if (!types.count(ETrackingType::Final) && !types.count(ETrackingType::Tank)) verdict = "its scene has no tracking record of type Final (1) or Tank (2)";
        else if (!types.count(ETrackingType::Final)) verdict = "its scene has no tracking record of type Final (1)";
        else if (!types.count(ETrackingType::Tank)) verdict = "its scene has no tracking record of type Tank (2)";
        // An empty verdict, meaning both types are there, is stored too, so a passing scene is not
        // loaded again.
        found = checked.emplace(scene, verdict).first;
      }
      // A failing scene used at index 3 of one list and 5 of the other gives
      // Levels[3].Settings.BulletTracking and Levels[5].Settings.BulletTracking, each against its
      // own list file.
      if (!found->second.empty())
        errors.push_back({listFile, RecordCheck::Index("Levels", i) + ".Settings.BulletTracking",
                          "the level uses the bullet camera, which needs both kinds of tracking record, but " + found->second});
    }
  }
}

}  // namespace game
