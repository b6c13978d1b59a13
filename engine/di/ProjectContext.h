// ProjectContext: the outermost scope, for the whole process. It is built and started the
// first time it is needed (at the latest, just before the first scene scope comes up) and
// ends with DiSystem, after every scene has unloaded.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/di/Container.h"

namespace eng {

class InstallerRegistry;

class ProjectContext {
 public:
  explicit ProjectContext(const InstallerRegistry& registry);
  ~ProjectContext();

  // Registered installer names, run in this order. Only before the scope is built.
  void SetInstallers(std::vector<std::string> names);
  // An installer object of the program's own, run after the named ones.
  void AddInstaller(std::unique_ptr<IInstaller> installer);

  bool IsBuilt() const { return _scope != nullptr; }
  // Builds and starts the scope on first use; throws InjectionError on a wiring fault.
  Container& Scope();
  void End();

 private:
  const InstallerRegistry* _registry;
  std::vector<std::string> _names;
  std::vector<std::unique_ptr<IInstaller>> _extra;
  std::unique_ptr<Container> _scope;
};

}  // namespace eng
