// ModelLibrary: the engine's cache of models by name. "soldier" is read on first request
// from the content folder (models/soldier.glb, else models/soldier.gltf) and shared until
// the engine goes; a name that fails is reported once and answers null from then on.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/model/ModelAsset.h"

namespace eng {

class ModelLibrary final : public EngineSubsystem {
 public:
  explicit ModelLibrary(Engine&) {}

  ModelPtr Get(std::string_view name);
  // A model made in code or read elsewhere, under a name of its own (tests, tools).
  void Add(std::string name, ModelPtr model);

  // Another folder than the application's content root (tests).
  void SetRoot(std::string root) { _root = std::move(root); }

 private:
  std::unordered_map<std::string, ModelPtr> _models;
  std::string _root;
};

}  // namespace eng
