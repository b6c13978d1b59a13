/*
 * Owns the root objects of one scene and ties their activation to its state. Roots enter through
 * AddRoot and leave through TakeRoot, which hands ownership back to the caller; a change of state
 * makes every surviving root work out its activation again.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace eng {
namespace {
int NextSerial() {
  static int serial = 0;
  return ++serial;
}
}  // namespace

Scene::Scene(std::string name) : _name(std::move(name)), _serial(NextSerial()) {}

// Cleared in the body, while the scene's name, state and slot still exist for objects being
// destroyed.
Scene::~Scene() { _roots.clear(); }

GameObject* Scene::CreateObject(std::string name) { return AddRoot(std::make_unique<GameObject>(std::move(name))); }

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> obj) {
  GameObject* raw = obj.get();
  raw->_parent = nullptr;
  // The scene is set before RefreshActivation, which comes last so that the object is already
  // listed as a root by then.
  raw->SetSceneRecursive(this);
  _roots.push_back(std::move(obj));
  raw->GetTransform()->MarkDirty();
  raw->RefreshActivation();
  return raw;
}

GameObject* Scene::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  // "Level/Door/Knob" picks the root "Level" and passes "Door/Knob" on to it. The first root of
  // that name decides; a later namesake is not tried.
  for (const auto& r : _roots)
    if (r->GetName() == head) return slash == std::string_view::npos ? r.get() : r->Find(path.substr(slash + 1));
  return nullptr;
}

void Scene::SetState(State s) {
  if (_state == s) return;
  _state = s;
  // Going live or leaving it changes what is active in the hierarchy.
  std::vector<Handle<GameObject>> roots;
  // Handles, not pointers: refreshing one root may destroy others or change _roots, and those gone
  // are skipped.
  for (auto& r : _roots) roots.emplace_back(r.get());
  for (auto& h : roots)
    if (GameObject* r = h.Get()) r->RefreshActivation();
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* obj) {
  auto it = std::find_if(_roots.begin(), _roots.end(), [obj](auto& p) { return p.get() == obj; });
  if (it == _roots.end()) return nullptr;
  auto owned = std::move(*it);
  _roots.erase(it);
  return owned;
}

}  // namespace eng
