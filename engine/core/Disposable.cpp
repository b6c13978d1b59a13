#include "engine/core/Disposable.h"

#include <algorithm>

namespace eng {

void Disposable::Dispose() {
  if (!_action) return;
  auto action = std::move(_action);
  _action = nullptr;
  action();
}

std::shared_ptr<IDisposable> Disposable::Create(std::function<void()> action) {
  return std::make_shared<Disposable>(std::move(action));
}

std::shared_ptr<IDisposable> Disposable::Empty() { return std::make_shared<Disposable>(); }

void CompositeDisposable::Add(DisposablePtr d) {
  if (!d) return;
  if (_disposed) {
    d->Dispose();
    return;
  }
  _items.push_back(std::move(d));
}

bool CompositeDisposable::Remove(const IDisposable& d) {
  const auto it = std::find_if(_items.begin(), _items.end(), [&](const DisposablePtr& p) { return p.get() == &d; });
  if (it == _items.end()) return false;
  // Out of the list first: the disposal may reach this holder again.
  const DisposablePtr held = std::move(*it);
  _items.erase(it);
  held->Dispose();
  return true;
}

void CompositeDisposable::Clear() {
  // Swap first: a disposal may add to or clear this holder again.
  std::vector<DisposablePtr> items;
  items.swap(_items);
  for (auto& d : items) d->Dispose();
}

void CompositeDisposable::Dispose() {
  if (_disposed) return;
  _disposed = true;
  Clear();
}

}  // namespace eng
