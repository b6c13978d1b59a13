/*
 * Makes copies of a template ahead of need and lends them out repeatedly. Setup settles the group
 * object and fills the free list through Grow; later SpawnItem takes from that list or grows by
 * one, and CanDespawn followed by DespawnItem puts an item back. The free list and the entry map
 * move together: PushFree sets the flag and SpawnItem clears it. Handles can outlive their
 * objects, so counts and spawns filter them through Usable.
 */
#include "engine/di/ComponentPool.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace eng {

namespace {
bool Usable(const Component* c) { return c && !c->IsDestroying() && c->GetGameObject() && !c->GetGameObject()->IsDestroying(); }
}  // namespace

// The scope must be past installing, because Grow injects each copy through it. The args are raw
// pointers into storage that argsKeep owns, so the pool holds both. A missing template or group
// throws before any copy is made.
void ComponentPoolBase::Setup(Container& scope, PoolSettings settings, std::vector<InjectArg> args, std::shared_ptr<void> argsKeep) {
  _scope = &scope;
  _settings = std::move(settings);
  _args = std::move(args);
  _argsKeep = std::move(argsKeep);
  const std::string item = detail::ShortTypeName(typeid(*this));
  if (!_settings.Template) throw InjectionError(item, "", fmt::format("pool {} has no template object", item));
  GameObject* group = _settings.GroupParent;
  if (!_settings.GroupName.empty()) {
    if (group) {
      group = group->CreateChild(_settings.GroupName);
    } else if (Scene* scene = scope.PlacementScene()) {
      group = scene->CreateObject(_settings.GroupName);
    } else {
      throw InjectionError(item, "", fmt::format("pool {} has no scene for its group '{}'", item, _settings.GroupName));
    }
  }
  if (!group) throw InjectionError(item, "", fmt::format("pool {} needs a group name or a parent object", item));
  _group = group;
  for (int i = 0; i < _settings.InitialSize; ++i)
    if (Component* made = Grow()) PushFree(made);
}

ComponentPoolBase::Entry* ComponentPoolBase::EntryOf(const Component* item) {
  auto it = _entries.find(item);
  return it != _entries.end() && it->second.Item.Get() == item ? &it->second : nullptr;
}

const ComponentPoolBase::Entry* ComponentPoolBase::EntryOf(const Component* item) const {
  return const_cast<ComponentPoolBase*>(this)->EntryOf(item);
}

void ComponentPoolBase::PushFree(Component* item) {
  _free.emplace_back(item);
  if (Entry* e = EntryOf(item)) e->Free = true;
}

Component* ComponentPoolBase::Grow() {
  GameObject* group = _group.Get();
  if (!group || !_settings.Template) {
    Log::Error("DI", fmt::format("{} cannot grow: its group object is gone", detail::ShortTypeName(typeid(*this))));
    return nullptr;
  }
  auto copy = CloneDetached(*_settings.Template);
  copy->SetActive(false);
  Component* item = FindItem(*copy);
  if (!item) {
    const std::string pool = detail::ShortTypeName(typeid(*this));
    throw InjectionError(pool, "", fmt::format("the template '{}' of pool {} has no pooled component", _settings.Template->GetName(), pool));
  }
  // Wired before it joins the scene, like any object the scope instantiates.
  _scope->InjectGameObject(*copy, _args);
  group->AdoptChild(std::move(copy));
  // Dead records are swept before the new one is stored, which keeps both containers from growing
  // with every replacement. _free is left alone: SpawnItem discards its dead handles as it pops
  // them.
  std::erase_if(_items, [](const Handle<Component>& h) { return !Usable(h.Get()); });
  std::erase_if(_entries, [](const auto& e) { return !Usable(e.second.Item.Get()); });
  _items.emplace_back(item);
  _entries[item] = Entry{Handle<Component>(item), false};
  return item;
}

Component* ComponentPoolBase::SpawnItem() {
  Component* item = nullptr;
  // The last item returned is lent first. If _free holds live A, then dead B and C, two pops are
  // discarded and the third yields A.
  while (!item && !_free.empty()) {
    Component* c = _free.back().Get();
    _free.pop_back();
    if (Entry* e = c ? EntryOf(c) : nullptr) e->Free = false;
    if (Usable(c)) item = c;
  }
  if (!item) item = Grow();  // empty: one more, never a batch
  if (!item) return nullptr;
  item->GetGameObject()->SetActive(true);
  return item;
}

bool ComponentPoolBase::CanDespawn(const Component* item) const {
  // A null or dying item is refused without a log; the two refusals below are logged.
  if (!Usable(item)) return false;
  const Entry* entry = EntryOf(item);
  if (!entry) {
    Log::Error("DI", fmt::format("{} was asked to take back {}, which it did not make", detail::ShortTypeName(typeid(*this)), item->GetName()));
    return false;
  }
  if (entry->Free) {
    Log::Error("DI", fmt::format("{} was asked to take back {} twice", detail::ShortTypeName(typeid(*this)), item->GetName()));
    return false;
  }
  return true;
}

void ComponentPoolBase::DespawnItem(Component* item) {
  GameObject* obj = item->GetGameObject();
  obj->SetActive(false);
  if (GameObject* group = _group.Get(); group && obj->GetParent() != group) obj->SetParent(group, false);
  PushFree(item);
}

// Uses the same test as NumInactive, so NumActive can subtract the two. Of 5 made with 2 free,
// destroying a spawned one leaves 4 total, 2 inactive and 2 active.
size_t ComponentPoolBase::NumTotal() const {
  return static_cast<size_t>(std::count_if(_items.begin(), _items.end(), [](const Handle<Component>& h) { return Usable(h.Get()); }));
}

size_t ComponentPoolBase::NumInactive() const {
  return static_cast<size_t>(std::count_if(_free.begin(), _free.end(), [](const Handle<Component>& h) { return Usable(h.Get()); }));
}

}  // namespace eng
