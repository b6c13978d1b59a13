// ObjectFileWriter: a live object tree back into the scene or prefab file format (tools,
// tests, round trips). Prefab instances come out expanded as plain objects: a live tree
// does not remember which prefab it was copied from. References to objects of the tree
// are written by path, or by a generated id where a path would be ambiguous; references
// to prefab templates by prefab name; anything else is an error.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Value.h"

namespace eng {

class ComponentRegistry;
class GameObject;
class PrefabLibrary;
class Scene;

class ObjectFileWriter {
 public:
  explicit ObjectFileWriter(const ComponentRegistry& registry, const PrefabLibrary* prefabs = nullptr);

  Value WriteScene(const Scene& scene);                       // {"objects": [...]}
  Value WriteScene(const std::vector<const GameObject*>& roots);
  Value WritePrefab(const GameObject& root);                  // {"object": {...}}

  // Problems of the last write (an unregistered component, a reference leaving the tree).
  const std::vector<std::string>& Errors() const { return _errors; }

 private:
  const ComponentRegistry& _registry;
  const PrefabLibrary* _prefabs;
  std::vector<std::string> _errors;
};

}  // namespace eng
