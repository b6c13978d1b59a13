#include "engine/core/Disposable.h"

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
