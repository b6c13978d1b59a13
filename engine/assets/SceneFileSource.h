// SceneFileSource: the scene source for content/scenes/<name>.json. Each load parses the
// file in one step, then builds objects and reads their fields a few hundred per step,
// so a big level spreads over frames. Any error fails the load with every error listed.
#pragma once

#include <memory>
#include <string>

#include "engine/core/SceneManager.h"

namespace eng {

class ComponentRegistry;
class Engine;
class PrefabLibrary;

class SceneFileSource final : public ISceneSource {
 public:
  // contentRoot empty: Application::ContentPath() at each load. prefabs null: the
  // running engine's PrefabLibrary subsystem.
  explicit SceneFileSource(const ComponentRegistry& registry, std::string contentRoot = {}, PrefabLibrary* prefabs = nullptr);
  SceneFileSource();

  std::unique_ptr<ISceneLoadJob> Open(const std::string& name) override;
  void SetChunkSizes(size_t objectsPerStep, size_t componentsPerStep);
  std::string PathOf(const std::string& name) const;

  // Adds a source with the default registry to the engine's scene manager.
  static void Install(Engine& engine);

 private:
  const ComponentRegistry* _registry;
  std::string _root;
  PrefabLibrary* _prefabs;
  size_t _objectsPerStep = 250;
  size_t _componentsPerStep = 1000;
};

}  // namespace eng
