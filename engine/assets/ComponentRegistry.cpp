/*
 * Keeps a two-way table between component classes and their content names, filled by Add and read
 * by the lookups. Add refuses a conflict with a log line and leaves both maps untouched, so they
 * stay one-to-one.
 */
#include "engine/assets/ComponentRegistry.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

void ComponentRegistry::Add(ComponentType& type, std::string name) {
  if (name.empty()) {
    Log::Errorf("Assets", "component class {} registered with an empty name", type.Name);
    return;
  }
  // Tested before the name, so that registering a class again under its own name returns quietly
  // instead of reporting the name as taken.
  if (auto it = _byType.find(&type); it != _byType.end()) {
    if (it->second != name)
      Log::Errorf("Assets", "component class already registered as '{}', not renamed to '{}'", it->second, name);
    return;
  }
  if (auto it = _byName.find(name); it != _byName.end()) {
    Log::Errorf("Assets", "component name '{}' is taken by another class; {} not registered", name, type.Name);
    return;
  }
  type.Name = name;
  // The name is copied into this map first, because the next line moves it away.
  _byType.emplace(&type, name);
  _byName.emplace(std::move(name), &type);
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  auto it = _byName.find(name);
  return it == _byName.end() ? nullptr : it->second;
}

const std::string* ComponentRegistry::NameOf(const ComponentType& type) const {
  auto it = _byType.find(&type);
  return it == _byType.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> out;
  out.reserve(_byName.size());
  for (const auto& [n, t] : _byName) out.push_back(n);
  std::sort(out.begin(), out.end());
  return out;
}

ComponentRegistry& ComponentRegistry::Default() {
  static ComponentRegistry registry;
  return registry;
}

}  // namespace eng
