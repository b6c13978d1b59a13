/*
 * Loads prefab files on demand and caches the outcome per name, whether a template or the errors
 * that prevented one. Loading can re-enter Get, because the loader is handed this library to
 * resolve prefabs inside prefabs; the set and chain of names in progress stop cycles and limit the
 * depth. A second map leads from a template's root pointer back to its name and has to change
 * together with the entries.
 */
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
  // An entry without a Root is a remembered failure: it returns null here and the file is not read
  // again.
  if (auto it = _entries.find(name); it != _entries.end()) return it->second.Root.get();
  const std::string file = _root + "/prefabs/" + name + ".json";
  if (name.empty() || name.find("..") != std::string::npos) {
    _entries[name].Errors.push_back({file, "", "expected a prefab name without '..'"});
    return nullptr;
  }
  if (_loading.count(name)) {
    // Not cached: the outer load of this name reports the cycle once it finishes.
    return nullptr;
  }
  if (!FileSystem::Exists(file)) {
    Entry& e = _entries[name];
    e.Missing = true;
    e.Errors.push_back({file, "", "expected a prefab file here; there is none"});
    return nullptr;
  }
  // Each level of nesting is a load inside a load: bounded, or a long chain of files
  // would exhaust the stack.
  if (_chain.size() >= kMaxNesting) {
    std::string chain;
    for (const auto& n : _chain) chain += n + " > ";
    _entries[name].Errors.push_back({file, "", "prefabs nest deeper than " + std::to_string(kMaxNesting) + " levels (" + chain + name + ")"});
    return nullptr;
  }
  // Both must be set before RunAll, since nested loads check them. If A holds B and B holds A, the
  // inner Get("A") finds the name here and returns null.
  _loading.insert(name);
  _chain.push_back(name);
  ObjectFileLoader loader(ObjectFileLoader::Kind::Prefab, file, *_registry, this);
  loader.RunAll();
  _chain.pop_back();
  _loading.erase(name);
  Entry entry;
  entry.Errors = loader.Errors();
  entry.Objects = loader.ObjectCount();
  auto roots = loader.TakeRoots();
  // A template is kept only from an error-free load; otherwise the objects built so far are
  // destroyed with the local roots.
  if (entry.Errors.empty() && roots.size() == 1) entry.Root = std::move(roots.front());
  else if (entry.Errors.empty()) entry.Errors.push_back({file, "object", "expected one root object"});
  Entry& stored = _entries[name] = std::move(entry);
  if (stored.Root) _names[stored.Root.get()] = name;
  return stored.Root.get();
}

GameObject* PrefabLibrary::Add(std::string name, std::unique_ptr<GameObject> root) {
  Entry& e = _entries[name];
  // The old address must leave the map before the assignment below destroys that template.
  // Pointers to the earlier template are invalid afterwards.
  if (e.Root) _names.erase(e.Root.get());
  e.Errors.clear();
  e.Root = std::move(root);
  _names[e.Root.get()] = name;
  return e.Root.get();
}

const std::vector<ContentError>& PrefabLibrary::ErrorsOf(const std::string& name) const {
  // Gives unknown names something to refer to. An empty result can therefore also mean that the
  // name was never requested.
  static const std::vector<ContentError> none;
  auto it = _entries.find(name);
  return it == _entries.end() ? none : it->second.Errors;
}

bool PrefabLibrary::IsMissing(const std::string& name) const {
  auto it = _entries.find(name);
  return it != _entries.end() && it->second.Missing;
}

size_t PrefabLibrary::ObjectCountOf(const std::string& name) const {
  auto it = _entries.find(name);
  // A failed load still stores its object count, so the Root test is what turns it into 0.
  return it == _entries.end() || !it->second.Root ? 0 : it->second.Objects;
}

size_t PrefabLibrary::ObjectCountOf(const GameObject* root) const {
  const std::string* name = NameOf(root);
  return name ? ObjectCountOf(*name) : 0;
}

const std::string* PrefabLibrary::NameOf(const Object* root) const {
  // The pointer serves only as a key and is not dereferenced. The returned string lives in the map
  // until Add replaces that template.
  auto it = _names.find(root);
  return it == _names.end() ? nullptr : &it->second;
}

}  // namespace eng
