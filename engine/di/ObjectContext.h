// ObjectContext: gives one object and its children a scope of their own, a child of the
// scope that injects the object (the scene's, or an outer object's). Its installers fill
// that scope: the registered ones it names, then the installer components on its object.
// Components below it are injected from that scope; component bindings there look only
// inside this object's subtree. The scope is disposed when the object is destroyed (or with
// the outer scope) and freed with this component, after the subtree's last OnDestroy.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace eng {

class Container;

class ObjectContext final : public Component {
 public:
  ObjectContext() = default;
  // A copy names the same installers and has no scope until it is injected.
  ObjectContext(const ObjectContext& o) : Component(o), _installers(o._installers) {}
  ~ObjectContext() override;

  void Describe(Fields& f) override { f.Field("installers", _installers); }

  const std::vector<std::string>& Installers() const { return _installers; }
  void SetInstallers(std::vector<std::string> names) { _installers = std::move(names); }
  // Null until the object has been injected, and again once the scope has been disposed.
  Container* Scope() const;

  void OnDestroy() override;

 private:
  friend class Container;
  void FreeScope();

  std::vector<std::string> _installers;
  Container* _scope = nullptr;
};

}  // namespace eng
