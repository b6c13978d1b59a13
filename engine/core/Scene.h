// Scene: a named set of root objects, owned by the SceneManager. Objects of a scene are
// created, enabled and started only while the scene is live (fully loaded).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace eng {

class Scene final : public Object {
 public:
  enum class State { Loading, Live, Unloading };

  explicit Scene(std::string name);
  ~Scene() override;
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& GetName() const { return _name; }
  State GetState() const { return _state; }
  bool IsLoaded() const { return _state == State::Live; }
  // Distinguishes two scenes of the same name (a level restarting into itself).
  int GetSerial() const { return _serial; }

  GameObject* CreateObject(std::string name);
  GameObject* AddRoot(std::unique_ptr<GameObject> obj);
  size_t RootCount() const { return _roots.size(); }
  GameObject* GetRoot(size_t i) const { return i < _roots.size() ? _roots[i].get() : nullptr; }
  // A root by name, or a path "Root/Child".
  GameObject* Find(std::string_view path) const;

  // All components of a kind in this scene, inactive objects included when asked.
  template <class T>
  void FindAll(std::vector<T*>& out, bool includeInactive) const {
    for (const auto& r : _roots) r->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* FindOne(bool includeInactive) const {
    for (const auto& r : _roots)
      if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }

 private:
  friend class SceneManager;
  friend class GameObject;
  void SetState(State s);
  std::unique_ptr<GameObject> TakeRoot(GameObject* obj);

  std::string _name;
  State _state = State::Loading;
  int _serial;
  std::vector<std::unique_ptr<GameObject>> _roots;
};

}  // namespace eng
