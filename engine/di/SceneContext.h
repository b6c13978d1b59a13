// SceneContext: marks a scene as having a scope. It names the scope's installers (by
// registered name; installer components on its own object run after them) and the scene
// whose scope is its parent ("Main"; empty: the project scope). DiSystem brings the scope
// up when the scene's objects exist, before any of them is created, and ends it when the
// scene starts unloading, before its objects go.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace eng {

class Container;

class SceneContext final : public Component {
 public:
  SceneContext() = default;
  SceneContext(const SceneContext& o) : Component(o), _installers(o._installers), _parentScene(o._parentScene) {}

  void Describe(Fields& f) override {
    f.Field("installers", _installers);
    f.Field("parentScene", _parentScene);
  }

  const std::vector<std::string>& Installers() const { return _installers; }
  void SetInstallers(std::vector<std::string> names) { _installers = std::move(names); }
  const std::string& ParentScene() const { return _parentScene; }
  void SetParentScene(std::string name) { _parentScene = std::move(name); }
  // Null until the scope is up, and once it has ended.
  Container* Scope() const { return _scope; }

 private:
  friend class DiSystem;
  std::vector<std::string> _installers;
  std::string _parentScene;
  Container* _scope = nullptr;
};

}  // namespace eng
