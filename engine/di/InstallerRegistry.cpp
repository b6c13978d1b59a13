/*
 * Keeps named installer factories in a flat list searched from the front; Create runs the matching
 * factory and hands its result to the caller.
 */
#include "engine/di/InstallerRegistry.h"

namespace eng {

void InstallerRegistry::Add(std::string name, Factory factory) {
  for (auto& [n, f] : _entries)
    if (n == name) {
      // Replacing in place keeps names unique, so lookups can stop at the first match.
      f = std::move(factory);
      return;
    }
  _entries.emplace_back(std::move(name), std::move(factory));
}

bool InstallerRegistry::Has(const std::string& name) const {
  for (const auto& [n, f] : _entries)
    if (n == name) return true;
  return false;
}

std::unique_ptr<IInstaller> InstallerRegistry::Create(const std::string& name) const {
  for (const auto& [n, f] : _entries)
    if (n == name) return f();
  return nullptr;
}

}  // namespace eng
