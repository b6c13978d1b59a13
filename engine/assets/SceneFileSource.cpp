/*
 * Turns a scene name into a JSON file path and hands back a job that loads that file step by step.
 * Opening only checks the name and the file's existence and picks a prefab library; the reading is
 * left to the job's ObjectFileLoader, which advances once per step. Chunk sizes and the registry
 * pass from the source into each job as it is created.
 */
#include "engine/assets/SceneFileSource.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ObjectFileLoader.h"
#include "engine/assets/PrefabLibrary.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/FileSystem.h"

namespace eng {
namespace {

class SceneFileJob final : public ISceneLoadJob {
 public:
  SceneFileJob(std::string file, const ComponentRegistry& registry, PrefabLibrary* prefabs, size_t objects, size_t components)
      : _loader(ObjectFileLoader::Kind::Scene, std::move(file), registry, prefabs) {
    _loader.SetChunkSizes(objects, components);
  }

  // A failed load also ends at 1, so the caller has to look at Error() to tell it from success.
  // Until the loader is done, progress is capped at 0.99.
  float Step(Scene& scene) override {
    _loader.SetScene(&scene);
    const float p = _loader.Step();
    if (_loader.Done() && !_loader.Ok()) _error = JoinErrors(_loader.Errors());
    // Complete only when the loader is: its last step may still find errors.
    return _loader.Done() ? 1.f : std::min(p, 0.99f);
  }
  std::string Error() const override { return _error; }

 private:
  ObjectFileLoader _loader;
  std::string _error;
};

}  // namespace

// Keeps the registry's address, so the registry must outlive this source.
SceneFileSource::SceneFileSource(const ComponentRegistry& registry, std::string contentRoot, PrefabLibrary* prefabs)
    : _registry(&registry), _root(std::move(contentRoot)), _prefabs(prefabs) {}

SceneFileSource::SceneFileSource() : SceneFileSource(ComponentRegistry::Default()) {}

// Affects later Open calls only; a job already opened keeps the sizes it was given.
void SceneFileSource::SetChunkSizes(size_t objectsPerStep, size_t componentsPerStep) {
  _objectsPerStep = objectsPerStep;
  _componentsPerStep = componentsPerStep;
}

std::string SceneFileSource::PathOf(const std::string& name) const {
  return (_root.empty() ? Application::ContentPath() : _root) + "/scenes/" + name + ".json";
}

std::unique_ptr<ISceneLoadJob> SceneFileSource::Open(const std::string& name) {
  // The test is on the text alone: "a..b" is refused as well as "../a", while "caves/one" passes
  // and names a subfolder.
  if (name.empty() || name.find("..") != std::string::npos) return nullptr;
  const std::string file = PathOf(name);
  // Anything at the name is opened, so a folder or a FIFO there fails with its reason.
  if (!FileSystem::Exists(file)) return nullptr;
  PrefabLibrary* prefabs = _prefabs;
  // Looked up at each Open, so a source may be built before the engine exists. With no engine the
  // loader gets a null library.
  if (!prefabs && Engine::Exists()) prefabs = &Engine::Get().GetSubsystem<PrefabLibrary>();
  return std::make_unique<SceneFileJob>(file, *_registry, prefabs, _objectsPerStep, _componentsPerStep);
}

void SceneFileSource::Install(Engine& engine) { engine.Scenes().AddSource(std::make_shared<SceneFileSource>()); }

}  // namespace eng
