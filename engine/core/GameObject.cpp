/*
 * Runs the life of scene objects: switching on and off, reparenting, copying and destruction, with
 * the component callbacks each step owes. Changes to a flag, parent or scene end in
 * RefreshActivation, which first settles the active flags of the subtree and then lets
 * ComponentLists::Sync compare each affected component with what it was last told. Ownership sits
 * in the parent's or scene's list of unique pointers, so a move takes the object out of one list
 * and puts it in another. Callbacks may change the hierarchy or destroy objects, so loops over
 * components hold handles and look each one up again. An immediate destroy runs callbacks first
 * and frees memory once the outermost destroy has ended.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace eng {
namespace {

// Brings a component's reported state (created, enabled) in line with where it stands now.
// Re-checks after every callback, since a callback may change the hierarchy.
void SyncComponent(Component* c);

}  // namespace

// Component state changes need the engine's private lists; this is the one place they meet.
class ComponentLists {
 public:
  // Compares two remembered flags, _created and _enabledState, with the present situation and runs
  // the callbacks that close the gap. Calling it again with nothing changed does nothing, so
  // callers need not know what changed.
  static void Sync(Component* c) {
    // Creation follows the object, not the component's own flag: a disabled component
    // is still created when its object first goes live.
    if (!c->_created && !c->_destroying && c->_gameObject && c->_gameObject->IsActiveInHierarchy()) {
      // Set before the callback: an OnCreate that toggles the component comes back into Sync and
      // must not be created twice.
      c->_created = true;
      c->OnCreate();
    }
    // Evaluated after OnCreate, so whatever that callback changed already counts here.
    const bool want = c->IsActiveAndEnabled();
    if (want && !c->_enabledState) {
      c->_enabledState = true;
      if (Engine::Exists()) Engine::Get().OnComponentEnabled(c);
      c->OnEnable();
    } else if (!want && c->_enabledState) {
      // The flag flips first, as in the branch above, so a nested Sync from either callback does
      // not report the same change again.
      c->_enabledState = false;
      if (Engine::Exists()) Engine::Get().OnComponentDisabled(c);
      c->OnDisable();
    }
  }

  // RemoveComponent is private and this class is a friend of GameObject; the free function Free
  // below reaches it through here.
  static void Remove(GameObject* go, Component* c) { go->RemoveComponent(c); }

  // Once per component, however often its destruction is asked for (even from its own
  // OnDisable or OnDestroy).
  static void Kill(Component* c) {
    if (c->_destroying) return;
    c->_destroying = true;
    // The callbacks below may lead to the component being freed, so the handle is asked again
    // before each further use. A component whose object never went live was not created and gets
    // no OnDestroy, but its disposables are still disposed.
    const Handle<Component> alive(c);
    Sync(c);  // OnDisable if it was enabled
    if (alive && c->_created) c->OnDestroy();
    if (alive) c->_lifetimeDisposables.Dispose();
  }

  // A disabled component gave no OnDisable when its object went inactive; systems holding
  // work for it still need to hear of it.
  static void TellLeftHierarchy(Component* c) {
    // Called after Sync, so a component that was disabled a moment ago passes this test too: the
    // engine hears of it as well as of those that were disabled all along.
    if (!c->_enabledState && c->_gameObject && !c->_gameObject->IsActiveInHierarchy() && Engine::Exists())
      Engine::Get().OnComponentLeftHierarchy(c);
  }
};

namespace {
void SyncComponent(Component* c) { ComponentLists::Sync(c); }
}  // namespace

// Works before the component is attached as well: with no object there is no creation, and
// CloneTree relies on that to carry the flag over first.
void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  SyncComponent(this);
}

// The Transform is a member and never passes through AddComponentOfType, so its owner and type are
// filled in here. It is not in _components either, so loops over that list do not meet it.
GameObject::GameObject(std::string name) : _name(std::move(name)) {
  _transform._gameObject = this;
  _transform._type = &TypeOf<Transform>();
}

GameObject::~GameObject() {
  // Children and components go without callbacks here: DestroyImmediate runs those first.
  _children.clear();
  _components.clear();
}

// Out-of-range layers are pulled in: 40 becomes 31 and -3 becomes 0. The comparison uses the
// clamped value, so asking for 40 on layer 31 leaves the stamp alone and caches stay valid.
void GameObject::SetLayer(int layer) {
  const int clamped = std::clamp(layer, 0, 31);
  if (clamped == _layer) return;
  _layer = clamped;
  ++s_layerStamp;
}

void GameObject::SetLayerRecursively(int layer) {
  ForEachInHierarchy([layer](GameObject& o) { o.SetLayer(layer); });
}

// Under an inactive parent this changes just the object's own flag: its active-in-hierarchy value
// stays false, so the refresh finds no change and runs no callback.
void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  RefreshActivation();
}

// A root is live while its scene is loaded. With neither parent nor scene the answer is false,
// which keeps detached copies silent until they are attached.
bool GameObject::ParentChainActive() const {
  if (_parent) return _parent->_activeInHierarchy;
  return _scene && _scene->IsLoaded();
}

// Settles every flag in the subtree before any callback runs, listing the objects that changed,
// parents first. A child switched off by its own flag stays false when the parent comes on, so it
// is not listed.
void GameObject::CollectActivationChanges(std::vector<GameObject*>& changed, bool parentActive) {
  const bool now = _activeSelf && parentActive;
  if (now != _activeInHierarchy) {
    _activeInHierarchy = now;
    changed.push_back(this);
  }
  for (auto& c : _children) c->CollectActivationChanges(changed, now);
}

namespace {
// Lists a refresh works with, kept for the next one: pools activate and deactivate objects
// many times a frame. A callback may start a refresh inside a refresh; it takes another.
struct ActivationScratch {
  std::vector<GameObject*> Changed;
  std::vector<Handle<Component>> Components;
};
// Used as a stack. It grows to as many entries as refreshes have been nested at once.
std::vector<std::unique_ptr<ActivationScratch>> g_spareScratch;
}  // namespace

void GameObject::RefreshActivation() {
  std::unique_ptr<ActivationScratch> scratch;
  if (g_spareScratch.empty()) {
    scratch = std::make_unique<ActivationScratch>();
  } else {
    // Taken out of the list while in use, so a refresh started by a callback cannot pick up the
    // same vectors.
    scratch = std::move(g_spareScratch.back());
    g_spareScratch.pop_back();
  }
  std::vector<GameObject*>& changed = scratch->Changed;
  CollectActivationChanges(changed, ParentChainActive());
  // Callbacks may destroy or move objects; hold handles and re-check each one.
  std::vector<Handle<Component>>& comps = scratch->Components;
  for (GameObject* o : changed)
    for (auto& c : o->_components) comps.emplace_back(c.get());
  // The raw pointers are dropped before the first callback, since they could dangle after it. From
  // here on the method touches no member, so this object may itself be destroyed in the loop.
  changed.clear();
  for (auto& h : comps)
    if (Component* c = h.Get()) {
      SyncComponent(c);
      // OnDisable may have freed the component, hence the second lookup.
      if ((c = h.Get())) ComponentLists::TellLeftHierarchy(c);
    }
  // Emptied before going back, because the next refresh appends without clearing; the capacity is
  // kept.
  comps.clear();
  g_spareScratch.push_back(std::move(scratch));
}

// Changes the pointer alone. Callers here follow it with RefreshActivation, which turns the new
// scene into callbacks.
void GameObject::SetSceneRecursive(Scene* scene) {
  ForEachInHierarchy([scene](GameObject& o) { o._scene = scene; });
}

// Walks one name per step: "a/b" takes the first child called a, then its first child called b.
// There is no backtracking, so a second a that does hold a b is not searched. An empty path gives
// this object, and "a/" gives the same as "a".
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty() && cur) {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const auto& c : cur->_children)
      if (c->_name == head) {
        next = c.get();
        break;
      }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(cur);
}

GameObject* GameObject::CreateChild(std::string name) {
  return AdoptChild(std::make_unique<GameObject>(std::move(name)));
}

GameObject* GameObject::AdoptChild(std::unique_ptr<GameObject> child, bool worldPositionStays) {
  GameObject* raw = child.get();
  Vec3 wp{};
  Quat wr{};
  Vec3 ws{};
  // The world pose must be read before _parent changes, since afterwards the same local values
  // mean another place. Without the flag the local pose is kept and the object moves with its new
  // parent.
  if (worldPositionStays) {
    wp = raw->_transform.GetPosition();
    wr = raw->_transform.GetRotation();
    ws = raw->_transform.GetLossyScale();
  }
  raw->_parent = this;
  raw->SetSceneRecursive(_scene);
  _children.push_back(std::move(child));
  raw->_transform.MarkDirty();
  if (worldPositionStays) {
    raw->_transform.SetPositionAndRotation(wp, wr);
    const Vec3 ps = _transform.GetLossyScale();
    // Local scale is world scale divided by the parent's: 6 under a parent of 2 gives 3. An axis
    // where the parent is 0 gets 0 instead of a division by zero.
    raw->_transform.SetLocalScale(Vec3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0));
  }
  // Last, so callbacks see the final parent, scene and pose.
  raw->RefreshActivation();
  return raw;
}

// Gives null when neither a parent nor a scene holds the object; its owner is then somebody else.
// While the disabling callbacks run, the local pointer keeps the object alive.
std::unique_ptr<GameObject> GameObject::Detach() {
  std::unique_ptr<GameObject> self;
  if (_parent) {
    auto& siblings = _parent->_children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& p) { return p.get() == this; });
    // A set _parent means that the parent's list owns this object, so the search result is used
    // unchecked. Moving leaves an empty slot, which the erase removes.
    self = std::move(*it);
    siblings.erase(it);
    _parent = nullptr;
  } else if (_scene) {
    self = _scene->TakeRoot(this);
  }
  SetSceneRecursive(nullptr);
  _transform.MarkDirty();
  RefreshActivation();
  return self;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  // A null parent for an object already at the root of a scene is no change. With no scene it goes
  // on to the error below.
  if (parent == _parent && (parent || _scene)) return;
  // Starts at parent itself, so parenting an object to itself is refused too. A cycle would make
  // the object own itself and the recursive walks endless.
  for (GameObject* p = parent; p; p = p->_parent)
    if (p == this) {
      Log::Error("GameObject", "cannot parent an object under its own descendant");
      return;
    }
  const Vec3 wp = _transform.GetPosition();
  const Quat wr = _transform.GetRotation();
  const Vec3 ws = _transform.GetLossyScale();
  Scene* scene = _scene;
  // Move ownership without running activation twice: detach quietly, then attach.
  std::unique_ptr<GameObject> self;
  if (_parent) {
    auto& siblings = _parent->_children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& p) { return p.get() == this; });
    self = std::move(*it);
    siblings.erase(it);
  } else if (_scene) {
    self = _scene->TakeRoot(this);
  } else {
    Log::Error("GameObject", "SetParent on an object nobody owns; use AdoptChild");
    return;
  }
  _parent = nullptr;
  if (parent) {
    _parent = parent;
    SetSceneRecursive(parent->_scene);
    parent->_children.push_back(std::move(self));
  } else {
    SetSceneRecursive(scene);
    scene->_roots.push_back(std::move(self));
  }
  _transform.MarkDirty();
  if (worldPositionStays) {
    _transform.SetPositionAndRotation(wp, wr);
    // A root has no parent scale to divide out, so 1 stands in for it.
    const Vec3 ps = _parent ? _parent->_transform.GetLossyScale() : Vec3(1.f);
    _transform.SetLocalScale(Vec3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0));
  }
  // A move between two active parents changes no flag, so components get neither OnDisable nor
  // OnEnable.
  RefreshActivation();
}

size_t GameObject::SiblingIndex() const {
  // A detached object has no sibling list; its own children stand in, where it is not found, and
  // the result is 0.
  const auto& list = _parent ? _parent->_children : (_scene ? _scene->_roots : _children);
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return i;
  return 0;
}

std::string GameObject::Path() const { return _parent ? _parent->Path() + "/" + _name : _name; }

Component* GameObject::AddComponentOfType(std::unique_ptr<Component> c, const ComponentType& type) {
  Component* raw = c.get();
  raw->_gameObject = this;
  raw->_type = &type;
  // Stored before Sync so that OnCreate can already find the component through its object. On a
  // live object the callbacks run before this returns; on a detached one they wait for attachment.
  _components.push_back(std::move(c));
  SyncComponent(raw);
  return raw;
}

// Frees the component without callbacks; DestroyImmediate has run them through Kill by then. A
// component not in the list is ignored.
void GameObject::RemoveComponent(Component* c) {
  auto it = std::find_if(_components.begin(), _components.end(), [c](auto& p) { return p.get() == c; });
  if (it != _components.end()) _components.erase(it);
}

// --- Copies ---------------------------------------------------------------------
namespace {

// From each original object, transform and component to its copy.
struct CloneMap {
  std::unordered_map<const Object*, Object*> map;
};

// Builds the copy with no parent or scene, so nothing in it goes live and no callback runs. Fields
// still point at the original's objects afterwards; made collects the components CloneDetached has
// to remap.
std::unique_ptr<GameObject> CloneTree(const GameObject& src, CloneMap& m, std::vector<Component*>& made) {
  auto dst = std::make_unique<GameObject>(src.GetName());
  dst->SetTag(src.GetTag());
  dst->SetLayer(src.GetLayer());
  dst->SetActive(src.IsActiveSelf());
  const Transform* st = src.GetTransform();
  dst->GetTransform()->SetLocalPose(st->GetLocalPosition(), st->GetLocalRotation());
  dst->GetTransform()->SetLocalScale(st->GetLocalScale());
  m.map[&src] = dst.get();
  m.map[st] = dst->GetTransform();
  for (size_t i = 0; i < src.ComponentCount(); ++i) {
    Component* sc = src.GetComponentAt(i);
    const ComponentType& type = sc->Type();
    // The skipped component gets no map entry, so references to it in the copy keep pointing at
    // the original.
    if (!type.Create) {
      Log::Errorf("GameObject", "cannot copy component {} of '{}': it has no default constructor", type.Name, src.GetName());
      continue;
    }
    std::unique_ptr<Component> dc = type.Create();
    CopyDescribed(type.Layout(*sc), sc, dc.get());
    dc->SetEnabled(sc->IsEnabled());
    m.map[sc] = dc.get();
    made.push_back(dc.get());
    dst->AddComponentOfType(std::move(dc), type);
  }
  for (size_t i = 0; i < src.ChildCount(); ++i) dst->AdoptChild(CloneTree(*src.GetChild(i), m, made));
  return dst;
}

}  // namespace

std::unique_ptr<GameObject> CloneDetached(const GameObject& original) {
  CloneMap m;
  std::vector<Component*> made;
  m.map.reserve(64);
  auto root = CloneTree(original, m, made);
  const RemapFn remap = [&m](Object* o) -> Object* {
    auto it = m.map.find(o);
    return it == m.map.end() ? o : it->second;
  };
  // Waits for the whole tree: a component in the first child may refer to the second child, which
  // has no map entry until it is copied. References that lead outside the template are not in the
  // map and stay as they are.
  for (Component* c : made) RemapDescribed(c->Type().Layout(*c), c, remap);
  return root;
}

// The copy goes live on attachment, after its references are remapped. If there is nowhere to put
// it, the copy is freed on return.
GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
  auto copy = CloneDetached(original);
  if (parent) return parent->GetGameObject()->AdoptChild(std::move(copy), worldPositionStays);
  Scene* scene = Engine::Exists() ? Engine::Get().Scenes().GetActiveScene() : nullptr;
  if (!scene) {
    Log::Error("GameObject", "Instantiate with no parent and no active scene");
    return nullptr;
  }
  return scene->AddRoot(std::move(copy));
}

GameObject* Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation, Transform* parent) {
  auto copy = CloneDetached(original);
  GameObject* raw = copy.get();
  if (parent) {
    parent->GetGameObject()->AdoptChild(std::move(copy), false);
  } else {
    Scene* scene = Engine::Exists() ? Engine::Get().Scenes().GetActiveScene() : nullptr;
    if (!scene) {
      Log::Error("GameObject", "Instantiate with no parent and no active scene");
      return nullptr;
    }
    // Place before it goes live so its creation callbacks see the final pose.
    raw->GetTransform()->SetPositionAndRotation(position, rotation);
    return scene->AddRoot(std::move(copy));
  }
  raw->GetTransform()->SetPositionAndRotation(position, rotation);
  return raw;
}

GameObject* InstantiateInScene(const GameObject& original, Scene& scene) { return scene.AddRoot(CloneDetached(original)); }

// --- Destruction ----------------------------------------------------------------
void Destroy(GameObject* obj) {
  if (!obj || obj->IsDestroying()) return;
  // Marks the whole subtree, so a later Destroy on a descendant is ignored: it goes with this
  // object.
  obj->ForEachInHierarchy([](GameObject& o) { o._destroying = true; });
  if (Engine::Exists()) Engine::Get().QueueDestroy(obj);
  else DestroyImmediate(obj);
}

void Destroy(Component* c) {
  if (!c || c->IsDestroying()) return;
  if (dynamic_cast<Transform*>(c)) {
    Log::Error("GameObject", "a Transform cannot be destroyed; destroy its object");
    return;
  }
  // The component is not marked here, unlike an object above: Kill returns at once on a marked
  // component, and its OnDisable and OnDestroy would be lost.
  if (Engine::Exists()) Engine::Get().QueueDestroy(c);
  else DestroyImmediate(c);
}

// An immediate destroy asked for from inside another one's callbacks runs its callbacks at
// once but frees nothing until the outermost one ends: the object or component whose
// callback asked may be the one, or inside the one, being destroyed.
namespace {
// How many DestroyImmediate calls are running their callbacks at this moment.
int g_immediateDepth = 0;
std::vector<Handle<Object>> g_deferredFrees;

void Free(Object* o) {
  if (auto* go = dynamic_cast<GameObject*>(o)) {
    // Detach hands over the owning pointer and the reset frees the subtree. For an object held by
    // neither parent nor scene the pointer is null, and freeing is left to its holder.
    std::unique_ptr<GameObject> owned = go->Detach();
    owned.reset();
  } else if (auto* c = dynamic_cast<Component*>(o)) {
    if (GameObject* go = c->GetGameObject()) ComponentLists::Remove(go, c);
  }
}

// Frees o now when no destroy is running around this one, else when the outermost ends.
void FreeWhenOutermost(const Handle<Object>& o) {
  // Example: A's OnDisable destroys its child B. The depth is still 1 when B's callbacks end, so B
  // is queued. When A ends the depth is 0 and A is freed with B inside; B's handle then yields
  // null and is skipped.
  if (g_immediateDepth > 0) {
    if (o) g_deferredFrees.push_back(o);
    return;
  }
  if (Object* live = o.Get()) Free(live);
  while (!g_deferredFrees.empty()) {
    const Handle<Object> next = g_deferredFrees.back();
    // Removed before Free, which may itself lead to more destroys that use this list.
    g_deferredFrees.pop_back();
    if (Object* live = next.Get()) Free(live);
  }
}
}  // namespace

void DestroyImmediate(GameObject* obj) {
  if (!obj) return;
  const Handle<Object> self(obj);
  ++g_immediateDepth;
  obj->ForEachInHierarchy([](GameObject& o) { o._destroying = true; });
  // Disabled callbacks run through the normal activation path.
  obj->_activeSelf = false;
  // Turning the object off first gives its enabled components their OnDisable while the subtree is
  // still whole.
  obj->RefreshActivation();
  // Gathered after that refresh, because its callbacks may have added, moved or removed
  // components.
  std::vector<Handle<Component>> comps;
  if (self) obj->ForEachInHierarchy([&comps](GameObject& o) {
    for (auto& c : o._components) comps.emplace_back(c.get());
  });
  for (auto& h : comps)
    if (Component* c = h.Get()) ComponentLists::Kill(c);
  // Lowered before the call below, which takes a depth of 0 to mean that this was the outermost
  // destroy.
  --g_immediateDepth;
  FreeWhenOutermost(self);
}

void DestroyImmediate(Component* c) {
  // A Transform is part of its object, not an entry in the component list, and cannot be freed
  // alone.
  if (!c || dynamic_cast<Transform*>(c)) return;
  const Handle<Object> self(c);
  ++g_immediateDepth;
  ComponentLists::Kill(c);
  --g_immediateDepth;
  FreeWhenOutermost(self);
}

}  // namespace eng
