// DiSystem: composition for the running engine. It owns the installer registry, the
// project scope and one scope per scene that carries a SceneContext, which it brings up
// when the scene has been built (before any of its objects is created or enabled), disposes
// when the scene starts unloading (before its objects are destroyed) and frees once the
// objects are gone. A scope that fails to come up keeps its scene from going live. Make it
// before the first scene loads: Engine::Get().GetSubsystem<DiSystem>().
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/di/Container.h"
#include "engine/di/InstallerRegistry.h"
#include "engine/di/ProjectContext.h"

namespace eng {

class SceneContext;

class DiSystem final : public EngineSubsystem {
 public:
  explicit DiSystem(Engine& engine);
  ~DiSystem() override;

  InstallerRegistry& Installers() { return _registry; }
  ProjectContext& Project() { return _project; }
  // The scope of a loaded scene, or null when it has none (or it failed to come up).
  Container* FindSceneScope(const Scene& scene) const;
  // Wiring faults met while bringing scene scopes up, each reading "Scene 'Name': what"
  // (naming the contract and its consumer where there is one). They are logged under "DI"
  // as well, and the scene's load fails with the same text.
  const std::vector<std::string>& Errors() const { return _errors; }

 private:
  struct SceneScope {
    Handle<Scene> SceneRef;
    Handle<SceneContext> Context;
    std::unique_ptr<Container> Scope;
  };
  void BringUp(Scene& scene);
  void End(Scene& scene);
  void Free(Scene& scene);
  Container& ParentFor(const Scene& scene, const SceneContext& ctx);

  InstallerRegistry _registry;
  ProjectContext _project;
  std::vector<SceneScope> _scopes;
  std::vector<std::string> _errors;
  std::shared_ptr<DiSystem*> _self;  // hooks on the scene manager outlive nothing of ours
};

}  // namespace eng
