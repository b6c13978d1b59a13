// StreamExtensions: adapters between engine events (input actions, dictionaries, buttons)
// and observable streams.
#pragma once

#include <optional>

#include "engine/input/InputActions.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Operators.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveDictionary.h"
#include "engine/rx/Unit.h"
#include "engine/ui/Widgets.h"

namespace game {

struct StreamExtensions {
  // The action's "performed" notifications; listens while someone subscribes.
  static eng::Stream<eng::InputAction::Context> PerformedAsObservable(eng::InputAction& action);
  // true on "performed", false on "canceled".
  static eng::Stream<bool> AsObservable(eng::InputAction& action);

  // One signal at subscription, then one per add, replace, remove or reset.
  template <class K, class V>
  static eng::Stream<eng::Unit> ObserveAll(const eng::ReactiveDictionary<K, V>& dict) {
    return eng::Observable::Merge(eng::Observable::Return(eng::Unit{}), dict.ObserveAdd() | eng::rx::Select([](const auto&) { return eng::Unit{}; }),
                                  dict.ObserveReplace() | eng::rx::Select([](const auto&) { return eng::Unit{}; }),
                                  dict.ObserveRemove() | eng::rx::Select([](const auto&) { return eng::Unit{}; }), dict.ObserveReset());
  }
  // The key's value at subscription (or empty), then after every add or replace of it;
  // empty after its removal and after a reset.
  template <class K, class V>
  static eng::Stream<std::optional<V>> ObserveKey(const eng::ReactiveDictionary<K, V>& dict, K key) {
    return dict.ObserveKey(std::move(key));
  }
  template <class K, class V>
  static std::optional<V> GetOrDefault(const eng::ReactiveDictionary<K, V>& dict, const K& key) {
    const V* v = dict.Find(key);
    return v ? std::optional<V>(*v) : std::nullopt;
  }
  // Each click executes the command; the subscription is held by (and ends with) the owner.
  static void ExecuteOnClick(eng::Button& button, eng::ReactiveCommand<eng::Unit>& command, eng::CompositeDisposable& owner);
};

}  // namespace game
