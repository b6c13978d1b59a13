// ObjectFileLoader: turns one scene or prefab file (format in docs/content-format.md)
// into live objects, in steps so a scene can load over several frames: parse, build the
// objects in chunks, then read the component fields once every object exists (so
// references between objects of the file resolve). It keeps going after an error so one
// load reports every error of the file.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/core/Value.h"

namespace eng {

class ComponentRegistry;
class GameObject;
class PrefabLibrary;
class Scene;

class ObjectFileLoader {
 public:
  enum class Kind { Scene, Prefab };  // {"objects": [...]} or {"object": {...}}

  // prefabs may be null: prefab instances and prefab references are then errors.
  ObjectFileLoader(Kind kind, std::string file, const ComponentRegistry& registry, PrefabLibrary* prefabs);
  ~ObjectFileLoader();
  ObjectFileLoader(const ObjectFileLoader&) = delete;
  ObjectFileLoader& operator=(const ObjectFileLoader&) = delete;

  // Roots go into this scene as they are built; without one they are kept (TakeRoots).
  void SetScene(Scene* scene);
  // Use a document parsed elsewhere instead of reading the file (the name stays in errors).
  void SetDocument(Value document);
  void SetChunkSizes(size_t objectsPerStep, size_t componentsPerStep);

  // One slice of work; returns progress 0..1 (1: finished, with or without errors).
  float Step();
  void RunAll();
  bool Done() const;

  const std::vector<ContentError>& Errors() const;
  bool Ok() const { return Errors().empty(); }
  // Objects made so far, every object of a prefab instance counted.
  size_t ObjectCount() const;
  std::vector<std::unique_ptr<GameObject>> TakeRoots();

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace eng
