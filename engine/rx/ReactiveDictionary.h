// ReactiveDictionary: a keyed collection that announces each add, replace, remove and
// reset. Every event names its key, so a watcher of one key filters on it or uses
// ObserveKey. Iteration order is the key order (deterministic across runs).
#pragma once

#include <map>
#include <optional>

#include "engine/rx/Subject.h"
#include "engine/rx/Unit.h"

namespace eng {

template <class K, class V>
struct DictionaryAddEvent {
  K Key;
  V Value;
};
template <class K, class V>
struct DictionaryReplaceEvent {
  K Key;
  V OldValue;
  V NewValue;
};
template <class K, class V>
struct DictionaryRemoveEvent {
  K Key;
  V Value;
};

template <class K, class V>
class ReactiveDictionary final {
 public:
  using Map = std::map<K, V>;

  ReactiveDictionary() : _state(std::make_shared<State>()) {}
  ReactiveDictionary(const ReactiveDictionary&) = delete;
  ReactiveDictionary& operator=(const ReactiveDictionary&) = delete;

  // --- Queries ---
  size_t Count() const { return _state->Items.size(); }
  bool ContainsKey(const K& key) const { return _state->Items.count(key) > 0; }
  const V* Find(const K& key) const {
    const auto it = _state->Items.find(key);
    return it == _state->Items.end() ? nullptr : &it->second;
  }
  typename Map::const_iterator begin() const { return _state->Items.begin(); }
  typename Map::const_iterator end() const { return _state->Items.end(); }

  // --- Changes (events fire after the map has changed) ---
  // Adds a new key; returns false and changes nothing if the key is present.
  bool TryAdd(const K& key, const V& value) {
    if (!_state->Items.emplace(key, value).second) return false;
    _state->Added.OnNext({key, value});
    _state->CountChanged.OnNext(static_cast<int>(_state->Items.size()));
    return true;
  }
  // Adds or replaces. A replace fires even when the value is equal.
  void Set(const K& key, const V& value) {
    auto it = _state->Items.find(key);
    if (it == _state->Items.end()) {
      TryAdd(key, value);
      return;
    }
    DictionaryReplaceEvent<K, V> e{key, it->second, value};
    it->second = value;
    _state->Replaced.OnNext(e);
  }
  bool Remove(const K& key) {
    auto it = _state->Items.find(key);
    if (it == _state->Items.end()) return false;
    DictionaryRemoveEvent<K, V> e{key, std::move(it->second)};
    _state->Items.erase(it);
    _state->Removed.OnNext(e);
    _state->CountChanged.OnNext(static_cast<int>(_state->Items.size()));
    return true;
  }
  // Empties the map with one reset event (no per-key removes).
  void Clear() {
    const bool had = !_state->Items.empty();
    _state->Items.clear();
    _state->Reset.OnNext(Unit{});
    if (had) _state->CountChanged.OnNext(0);
  }

  // --- Events ---
  Stream<DictionaryAddEvent<K, V>> ObserveAdd() const { return _state->Added.AsStream(); }
  Stream<DictionaryReplaceEvent<K, V>> ObserveReplace() const { return _state->Replaced.AsStream(); }
  Stream<DictionaryRemoveEvent<K, V>> ObserveRemove() const { return _state->Removed.AsStream(); }
  Stream<Unit> ObserveReset() const { return _state->Reset.AsStream(); }
  Stream<int> ObserveCountChanged() const { return _state->CountChanged.AsStream(); }

  // One key's value: the current one on subscribe (empty if absent), then each add,
  // replace, remove or reset touching it.
  Stream<std::optional<V>> ObserveKey(K key) const {
    std::weak_ptr<State> weak = _state;
    return Stream<std::optional<V>>::Create([weak, key](Observer<std::optional<V>> o) -> DisposablePtr {
      auto s = weak.lock();
      if (!s) return Disposable::Empty();
      auto out = std::make_shared<Observer<std::optional<V>>>(std::move(o));
      auto all = std::make_shared<CompositeDisposable>();
      all->Add(s->Added.Subscribe([out, key](const DictionaryAddEvent<K, V>& e) {
        if (e.Key == key) out->OnNext(e.Value);
      }));
      all->Add(s->Replaced.Subscribe([out, key](const DictionaryReplaceEvent<K, V>& e) {
        if (e.Key == key) out->OnNext(e.NewValue);
      }));
      all->Add(s->Removed.Subscribe([out, key](const DictionaryRemoveEvent<K, V>& e) {
        if (e.Key == key) out->OnNext(std::nullopt);
      }));
      all->Add(s->Reset.Subscribe([out](const Unit&) { out->OnNext(std::nullopt); }));
      const auto it = s->Items.find(key);
      out->OnNext(it == s->Items.end() ? std::nullopt : std::optional<V>(it->second));
      return all;
    });
  }

 private:
  struct State {
    Map Items;
    Subject<DictionaryAddEvent<K, V>> Added;
    Subject<DictionaryReplaceEvent<K, V>> Replaced;
    Subject<DictionaryRemoveEvent<K, V>> Removed;
    Subject<Unit> Reset;
    Subject<int> CountChanged;
  };
  std::shared_ptr<State> _state;
};

}  // namespace eng
