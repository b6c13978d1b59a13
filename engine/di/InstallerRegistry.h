// InstallerRegistry: installer classes by name, for contexts that name their installers
// in content. Owned by DiSystem (or by whoever builds scopes in code).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/Installer.h"

namespace eng {

class InstallerRegistry {
 public:
  using Factory = std::function<std::unique_ptr<IInstaller>()>;

  template <class T>
  void Register(std::string name) {
    static_assert(std::is_base_of_v<IInstaller, T>);
    Add(std::move(name), [] { return std::make_unique<T>(); });
  }
  // Replaces an earlier entry of the same name.
  void Add(std::string name, Factory factory);
  bool Has(const std::string& name) const;
  // Null when the name is unknown.
  std::unique_ptr<IInstaller> Create(const std::string& name) const;

 private:
  std::vector<std::pair<std::string, Factory>> _entries;
};

}  // namespace eng
