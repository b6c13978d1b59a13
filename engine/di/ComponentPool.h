// ComponentPool: a pool of copies of a template object, bound in a scope with
// Container::BindPool and owned by it. The pool made its objects and keeps weak handles
// to them; the scene owns them. It starts with PoolSettings::InitialSize objects and grows
// by one when a spawn finds none free. Free objects are inactive and sit under the pool's
// group object; one destroyed from outside is simply dropped.
//
//   class HeroBulletsPool : public ComponentPool<Bullet> {};
//   c.BindPool<HeroBulletsPool>({weapons.HeroBullet, 100, "Hero Bullets Pool"});
//
// The pooled component may have `void OnSpawned(SpawnArgs...)` and `void OnDespawned()`;
// the pool calls them after activating and before deactivating the object.
#pragma once

#include <memory>
#include <tuple>
#include <unordered_map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"

namespace eng {

struct PoolSettings {
  const GameObject* Template = nullptr;
  int InitialSize = 0;
  // A new object of this name holds the pool's objects; empty: GroupParent holds them.
  std::string GroupName;
  // Where the group object goes (null: the root of the scope's scene).
  GameObject* GroupParent = nullptr;
};

class ComponentPoolBase {
 public:
  virtual ~ComponentPoolBase() = default;
  ComponentPoolBase() = default;
  ComponentPoolBase(const ComponentPoolBase&) = delete;
  ComponentPoolBase& operator=(const ComponentPoolBase&) = delete;

  // Objects still alive, spawned or free.
  size_t NumTotal() const;
  size_t NumActive() const { return NumTotal() - NumInactive(); }
  size_t NumInactive() const;
  GameObject* Group() const { return _group.Get(); }

 protected:
  Component* SpawnItem();
  // False (and logged) when the item is not one of this pool's spawned objects.
  bool CanDespawn(const Component* item) const;
  void DespawnItem(Component* item);

 private:
  friend class Container;
  // The pooled component on a fresh copy (on the object or below it).
  virtual Component* FindItem(GameObject& copy) const = 0;
  void Setup(Container& scope, PoolSettings settings, std::vector<InjectArg> args, std::shared_ptr<void> argsKeep);
  Component* Grow();

  // Where an item stands, found by its address: despawns are checked on every bullet and
  // effect, and the lists can hold hundreds. The handle tells a live item from a dead one
  // whose memory a stranger now uses.
  struct Entry {
    Handle<Component> Item;
    bool Free = false;  // in _free
  };
  Entry* EntryOf(const Component* item);
  const Entry* EntryOf(const Component* item) const;
  void PushFree(Component* item);

  Container* _scope = nullptr;
  PoolSettings _settings;
  std::vector<InjectArg> _args;
  std::shared_ptr<void> _argsKeep;
  Handle<GameObject> _group;
  std::vector<Handle<Component>> _items;  // every object made
  std::vector<Handle<Component>> _free;
  std::unordered_map<const Component*, Entry> _entries;  // the newest item made at each address
};

template <class T, class... SpawnArgs>
class ComponentPool : public ComponentPoolBase {
 public:
  // A free object (or a new one), activated.
  T* Spawn(SpawnArgs... args) {
    T* item = static_cast<T*>(SpawnItem());
    if constexpr (requires { item->OnSpawned(args...); }) item->OnSpawned(args...);
    return item;
  }
  // Back to the pool: deactivated and moved under the group.
  void Despawn(T* item) {
    if (!CanDespawn(item)) return;
    if constexpr (requires { item->OnDespawned(); }) item->OnDespawned();
    DespawnItem(item);
  }

 private:
  Component* FindItem(GameObject& copy) const override {
    T* t = copy.GetComponent<T>();
    if (!t) t = copy.GetComponentInChildren<T>(true);
    return t;
  }
};

// --- Container::BindPool -------------------------------------------------------------
template <class P, class... A>
BindingBuilder<P> Container::BindPool(PoolSettings settings, A... perObjectArgs) {
  static_assert(std::is_base_of_v<ComponentPoolBase, P>, "BindPool needs a ComponentPool class");
  CheckInstalling(typeid(P));
  auto def = detail::MakeDef<P>(BindingKind::Pool);
  def->Make = [](Container&, std::shared_ptr<void>& keep) -> void* {
    auto made = std::make_shared<P>();
    keep = made;
    return made.get();
  };
  auto held = std::make_shared<std::tuple<A...>>(perObjectArgs...);
  def->AfterInject = [settings, held](Container& c, void* obj, std::shared_ptr<void>&) {
    std::vector<InjectArg> args;
    std::apply([&args](auto&... a) { (args.push_back(InjectArg{&typeid(a), &a}), ...); }, *held);
    static_cast<P*>(obj)->Setup(c, settings, std::move(args), held);
  };
  return BindingBuilder<P>(AddBinding(std::move(def)));
}

}  // namespace eng
