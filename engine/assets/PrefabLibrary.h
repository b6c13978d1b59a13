// PrefabLibrary: the prefab templates of content/prefabs/, loaded on first use and kept
// detached (in no scene, so never created or enabled). Instances are copies of them;
// a Handle<GameObject> field naming a prefab points at its template here. As an engine
// subsystem it lives as long as the engine; it can also stand alone (tools, tests).
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace eng {

class ComponentRegistry;

class PrefabLibrary final : public EngineSubsystem {
 public:
  // Prefabs inside prefabs deeper than this are refused (each level is a nested load).
  static constexpr size_t kMaxNesting = 16;
  // One file (scene or prefab) may expand to at most this many objects, prefab
  // instances counted with everything they hold.
  static constexpr size_t kMaxObjects = 50000;

  // Content root from Application::ContentPath(), the default component registry.
  explicit PrefabLibrary(Engine&);
  PrefabLibrary(std::string contentRoot, const ComponentRegistry& registry);
  ~PrefabLibrary() override;
  PrefabLibrary(const PrefabLibrary&) = delete;
  PrefabLibrary& operator=(const PrefabLibrary&) = delete;

  // The template of name, read from <root>/prefabs/<name>.json the first time. Null when
  // it cannot be loaded (missing, malformed, or part of a cycle); ErrorsOf tells why.
  // A file with any error yields no template at all.
  GameObject* Get(const std::string& name);
  // A template made in code, under name (replaces any earlier one).
  GameObject* Add(std::string name, std::unique_ptr<GameObject> root);
  const std::vector<ContentError>& ErrorsOf(const std::string& name) const;
  // True when Get(name) was tried and there is no such file.
  bool IsMissing(const std::string& name) const;
  // Objects in name's template (its root and every descendant); 0 when it has none.
  size_t ObjectCountOf(const std::string& name) const;
  size_t ObjectCountOf(const GameObject* root) const;
  // The prefab name of a template of this library, or null.
  const std::string* NameOf(const Object* root) const;
  // True while name's file is being read (an instance of it inside itself is a cycle).
  bool IsLoading(const std::string& name) const { return _loading.count(name) > 0; }
  const std::string& ContentRoot() const { return _root; }
  const ComponentRegistry& Registry() const { return *_registry; }

 private:
  struct Entry {
    std::unique_ptr<GameObject> Root;
    std::vector<ContentError> Errors;
    bool Missing = false;
    size_t Objects = 0;
  };
  std::string _root;
  const ComponentRegistry* _registry;
  std::unordered_map<std::string, Entry> _entries;
  std::unordered_map<const Object*, std::string> _names;
  std::vector<std::string> _chain;  // names being loaded now, outermost first
  std::unordered_set<std::string> _loading;  // names being loaded now (cycle check)
};

}  // namespace eng
