#include "engine/di/DiSystem.h"

#include <fmt/core.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/di/SceneContext.h"

namespace eng {

DiSystem::DiSystem(Engine& engine) : _project(_registry), _self(std::make_shared<DiSystem*>(this)) {
  std::weak_ptr<DiSystem*> self = _self;
  engine.Scenes().OnSceneBuilt([self](Scene& scene) {
    if (auto s = self.lock()) (*s)->BringUp(scene);
  });
  engine.Scenes().OnSceneUnloading([self](Scene& scene) {
    if (auto s = self.lock()) (*s)->End(scene);
  });
  engine.Scenes().OnSceneUnloaded([self](Scene& scene) {
    if (auto s = self.lock()) (*s)->Free(scene);
  });
}

DiSystem::~DiSystem() {
  // Scenes normally unload first; end what is left innermost first, then the project.
  while (!_scopes.empty()) {
    _scopes.back().Scope->Dispose();
    _scopes.pop_back();
  }
  _project.End();
}

Container* DiSystem::FindSceneScope(const Scene& scene) const {
  for (const auto& s : _scopes)
    if (s.SceneRef.Get() == &scene && s.Scope->GetState() != Container::State::Disposed) return s.Scope.get();
  return nullptr;
}

Container& DiSystem::ParentFor(const Scene& scene, const SceneContext& ctx) {
  if (ctx.ParentScene().empty()) return _project.Scope();
  // The newest scope of that name: a restarting level may briefly share its name.
  for (auto it = _scopes.rbegin(); it != _scopes.rend(); ++it) {
    Scene* other = it->SceneRef.Get();
    if (other && other != &scene && other->GetName() == ctx.ParentScene() &&
        it->Scope->GetState() != Container::State::Disposed)
      return *it->Scope;
  }
  throw InjectionError("", "", fmt::format("its parent scene '{}' has no scope", ctx.ParentScene()));
}

void DiSystem::BringUp(Scene& scene) {
  SceneContext* ctx = scene.FindOne<SceneContext>(true);
  if (!ctx) return;
  std::unique_ptr<Container> scope;
  try {
    Container& parent = ParentFor(scene, *ctx);
    scope = std::make_unique<Container>(scene.GetName(), &parent);
    scope->SetScene(&scene);
    scope->SetInstallerRegistry(&_registry);
    scope->InstallFrom(ctx->Installers(), ctx->GetGameObject());
    scope->Start();
  } catch (const std::exception& e) {
    // The half-built scope goes with this block; the scene must not go live with objects
    // injected from it, so the load is refused with the same message.
    const std::string message = fmt::format("Scene '{}': {}", scene.GetName(), e.what());
    Log::Error("DI", message);
    _errors.push_back(message);
    throw std::runtime_error(message);
  }
  ctx->_scope = scope.get();
  _scopes.push_back({Handle<Scene>(&scene), Handle<SceneContext>(ctx), std::move(scope)});
}

void DiSystem::End(Scene& scene) {
  for (size_t i = 0; i < _scopes.size(); ++i) {
    if (_scopes[i].SceneRef.Get() != &scene) continue;
    _scopes[i].Scope->Dispose();
    if (SceneContext* ctx = _scopes[i].Context.Get()) ctx->_scope = nullptr;
    return;
  }
}

void DiSystem::Free(Scene& scene) {
  std::erase_if(_scopes, [&scene](const SceneScope& s) { return s.SceneRef.Get() == &scene; });
}

}  // namespace eng
