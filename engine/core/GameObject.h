// GameObject: a named node of a scene. It owns its Transform, its components and its
// children. Objects are made with Scene::CreateObject, GameObject::CreateChild or
// Instantiate, and go with Destroy (deferred to the end of the frame).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace eng {

class Scene;

class GameObject final : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject() override;

  const std::string& GetName() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& GetTag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  int GetLayer() const { return _layer; }
  void SetLayer(int layer);  // 0..31
  void SetLayerRecursively(int layer);
  // Bumped whenever any object's layer changes: lets a cache of layers skip a rescan.
  static uint64_t LayerStamp() { return s_layerStamp; }

  bool IsActiveSelf() const { return _activeSelf; }
  bool IsActiveInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);
  bool IsDestroying() const { return _destroying; }

  Transform* GetTransform() { return &_transform; }
  const Transform* GetTransform() const { return &_transform; }
  Scene* GetScene() const { return _scene; }

  // --- Hierarchy ---
  GameObject* GetParent() const { return _parent; }
  size_t ChildCount() const { return _children.size(); }
  GameObject* GetChild(size_t i) const { return i < _children.size() ? _children[i].get() : nullptr; }
  // A child by name, or a path of names "a/b/c".
  GameObject* Find(std::string_view path) const;
  GameObject* CreateChild(std::string name);
  // Moves this object under parent (null: to the root of its scene).
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  // Takes ownership of a detached object as the last child.
  GameObject* AdoptChild(std::unique_ptr<GameObject> child, bool worldPositionStays = false);
  // Detaches this object from its parent or scene and hands over ownership.
  std::unique_ptr<GameObject> Detach();
  size_t SiblingIndex() const;
  // "Root/Child/Leaf"
  std::string Path() const;

  // --- Components ---
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AddComponentOfType(std::move(c), TypeOf<T>());
    return raw;
  }
  Component* AddComponentOfType(std::unique_ptr<Component> c, const ComponentType& type);

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  size_t ComponentCount() const { return _components.size(); }
  Component* GetComponentAt(size_t i) const { return i < _components.size() ? _components[i].get() : nullptr; }

  // Visits this object and every descendant, parents first.
  template <class F>
  void ForEachInHierarchy(F&& f) {
    f(*this);
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->ForEachInHierarchy(f);
  }

 private:
  friend class Scene;
  friend class Engine;
  friend class Transform;
  friend class Component;
  friend class ComponentLists;
  friend void Destroy(GameObject* obj);
  friend void DestroyImmediate(GameObject* obj);
  friend void DestroyImmediate(Component* c);

  void SetSceneRecursive(Scene* scene);
  // Recomputes active-in-hierarchy below here and runs created/enabled/disabled.
  void RefreshActivation();
  void CollectActivationChanges(std::vector<GameObject*>& changed, bool parentActive);
  bool ParentChainActive() const;
  void RemoveComponent(Component* c);

  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  static inline uint64_t s_layerStamp = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = false;
  bool _destroying = false;
  Scene* _scene = nullptr;
  GameObject* _parent = nullptr;
  Transform _transform;
  std::vector<std::unique_ptr<Component>> _components;
  std::vector<std::unique_ptr<GameObject>> _children;
};

// --- Making and destroying objects ------------------------------------------------
// Deep copy of a template: objects, components and their authored fields; references
// that point inside the template are remapped to the copy. The copy is placed under
// parent (or at the root of `scene`, or of the active scene when both are null).
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation, Transform* parent = nullptr);
GameObject* InstantiateInScene(const GameObject& original, Scene& scene);
// Copy that belongs to no scene (a template of templates, or a pool's stock).
std::unique_ptr<GameObject> CloneDetached(const GameObject& original);

// Deferred to the end of the frame. Safe to call twice.
void Destroy(GameObject* obj);
void Destroy(Component* c);
// Now: disabled and destroyed callbacks, then freed. Safe to call again from those callbacks;
// asked for inside another immediate destroy, the freeing waits for the outermost one.
void DestroyImmediate(GameObject* obj);
void DestroyImmediate(Component* c);

// --- Template definitions ---------------------------------------------------------
template <class T>
T* Component::GetComponent() const {
  return _gameObject ? _gameObject->GetComponent<T>() : nullptr;
}

template <class T>
T* GameObject::GetComponent() const {
  if constexpr (std::is_same_v<T, Transform>) {
    return const_cast<Transform*>(&_transform);
  } else {
    for (const auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : _components)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !_activeInHierarchy) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (const auto& child : _children)
    if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !_activeInHierarchy) return;
  for (const auto& c : _components)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  for (const auto& child : _children) child->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const GameObject* o = this; o; o = o->_parent) {
    if (!includeInactive && !o->_activeInHierarchy) continue;
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

}  // namespace eng
