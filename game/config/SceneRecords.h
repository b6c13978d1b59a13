// SceneRecords: tuning records named by scene and prefab files. A component field of type
// ConfigRef<T> is written in content as the record's file name, relative to the config
// folder ("enemy_weapons/Rifleman.json"); the installer that binds the record resolves it
// here. Each file is read once per process and shared; a file that does not read gives
// no record and says why.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/assets/ContentError.h"
#include "game/config/ConfigLoader.h"
#include "game/config/ConfigRef.h"

namespace game {

class SceneRecords {
 public:
  // The config folder records are named in (default: <content>/config).
  static void SetFolder(std::string folder);
  static std::string Folder();

  // Fills ref.Record from ref.File; false (with the reasons) when it does not read.
  template <class T>
  static bool Resolve(ConfigRef<T>& ref, std::vector<eng::ContentError>& errors) {
    if (ref.File.empty()) {
      errors.push_back({"", "", "no record file named"});
      return false;
    }
    auto& cached = Cache()[{std::type_index(typeid(T)), ref.File}];
    if (!cached) {
      auto made = std::make_shared<T>();
      if (!ConfigLoader::LoadRecord(Folder() + "/" + ref.File, *made, errors)) return false;
      cached = made;
    }
    ref.Record = std::static_pointer_cast<T>(cached);
    return true;
  }
  // Forgets every record read (tests that rewrite files).
  static void Clear() { Cache().clear(); }

 private:
  static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>& Cache();
};

}  // namespace game
