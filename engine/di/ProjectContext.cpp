/*
 * Collects installers until the first Scope call, which builds and starts one container; later
 * calls return that container until End drops it.
 */
#include "engine/di/ProjectContext.h"

#include "engine/di/Installer.h"
#include "engine/di/InstallerRegistry.h"

namespace eng {

ProjectContext::ProjectContext(const InstallerRegistry& registry) : _registry(&registry) {}

ProjectContext::~ProjectContext() { End(); }

void ProjectContext::SetInstallers(std::vector<std::string> names) {
  if (_scope) throw InjectionError("", "", "the project scope is already built; set its installers before the first scene scope");
  _names = std::move(names);
}

void ProjectContext::AddInstaller(std::unique_ptr<IInstaller> installer) {
  if (_scope) throw InjectionError("", "", "the project scope is already built; add installers before the first scene scope");
  _extra.push_back(std::move(installer));
}

Container& ProjectContext::Scope() {
  if (_scope) return *_scope;
  auto scope = std::make_unique<Container>("Project");
  scope->SetInstallerRegistry(_registry);
  scope->InstallFrom(_names, nullptr);
  for (auto& installer : _extra) scope->Install(std::move(installer));
  _extra.clear();
  scope->Start();
  // Stored only once Start has returned, so a throw leaves IsBuilt false and the setters usable.
  _scope = std::move(scope);
  return *_scope;
}

void ProjectContext::End() {
  // Disposed while _scope still points to it, so a Scope call made during disposal gets this
  // container instead of building another.
  if (_scope) _scope->Dispose();
  _scope.reset();
}

}  // namespace eng
