#include "engine/assets/PrefabLibrary.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ObjectFileLoader.h"
#include "engine/core/Application.h"
#include "engine/core/FileSystem.h"

namespace eng {

PrefabLibrary::PrefabLibrary(Engine&) : PrefabLibrary(Application::ContentPath(), ComponentRegistry::Default()) {}

PrefabLibrary::PrefabLibrary(std::string contentRoot, const ComponentRegistry& registry)
    : _root(std::move(contentRoot)), _registry(&registry) {}

PrefabLibrary::~PrefabLibrary() = default;

GameObject* PrefabLibrary::Get(const std::string& name) {
  if (auto it = _entries.find(name); it != _entries.end()) return it->second.root.get();
  const std::string file = _root + "/prefabs/" + name + ".json";
  if (name.empty() || name.find("..") != std::string::npos) {
    _entries[name].errors.push_back({file, "", "expected a prefab name without '..'"});
    return nullptr;
  }
  if (_loading.count(name)) {
    // Not cached: the outer load of this name reports the cycle once it finishes.
    return nullptr;
  }
  if (!FileSystem::Exists(file)) {
    Entry& e = _entries[name];
    e.missing = true;
    e.errors.push_back({file, "", "expected a prefab file here; there is none"});
    return nullptr;
  }
  // Each level of nesting is a load inside a load: bounded, or a long chain of files
  // would exhaust the stack.
  if (_chain.size() >= kMaxNesting) {
    std::string chain;
    for (const auto& n : _chain) chain += n + " > ";
    _entries[name].errors.push_back({file, "", "prefabs nest deeper than " + std::to_string(kMaxNesting) + " levels (" + chain + name + ")"});
    return nullptr;
  }
  _loading.insert(name);
  _chain.push_back(name);
  ObjectFileLoader loader(ObjectFileLoader::Kind::Prefab, file, *_registry, this);
  loader.RunAll();
  _chain.pop_back();
  _loading.erase(name);
  Entry entry;
  entry.errors = loader.Errors();
  entry.objects = loader.ObjectCount();
  auto roots = loader.TakeRoots();
  if (entry.errors.empty() && roots.size() == 1) entry.root = std::move(roots.front());
  else if (entry.errors.empty()) entry.errors.push_back({file, "object", "expected one root object"});
  Entry& stored = _entries[name] = std::move(entry);
  if (stored.root) _names[stored.root.get()] = name;
  return stored.root.get();
}

GameObject* PrefabLibrary::Add(std::string name, std::unique_ptr<GameObject> root) {
  Entry& e = _entries[name];
  if (e.root) _names.erase(e.root.get());
  e.errors.clear();
  e.root = std::move(root);
  _names[e.root.get()] = name;
  return e.root.get();
}

const std::vector<ContentError>& PrefabLibrary::ErrorsOf(const std::string& name) const {
  static const std::vector<ContentError> none;
  auto it = _entries.find(name);
  return it == _entries.end() ? none : it->second.errors;
}

bool PrefabLibrary::IsMissing(const std::string& name) const {
  auto it = _entries.find(name);
  return it != _entries.end() && it->second.missing;
}

size_t PrefabLibrary::ObjectCountOf(const std::string& name) const {
  auto it = _entries.find(name);
  return it == _entries.end() || !it->second.root ? 0 : it->second.objects;
}

size_t PrefabLibrary::ObjectCountOf(const GameObject* root) const {
  const std::string* name = NameOf(root);
  return name ? ObjectCountOf(*name) : 0;
}

const std::string* PrefabLibrary::NameOf(const Object* root) const {
  auto it = _names.find(root);
  return it == _names.end() ? nullptr : &it->second;
}

}  // namespace eng
