// Disposables: something to undo later (a subscription, a timer, a hook), and a holder
// that undoes a group of them at once. Disposing twice is harmless.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace eng {

class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

// Runs its action once, on the first Dispose.
class Disposable final : public IDisposable {
 public:
  Disposable() = default;
  explicit Disposable(std::function<void()> action) : _action(std::move(action)) {}
  void Dispose() override;
  bool IsDisposed() const { return !_action; }
  static std::shared_ptr<IDisposable> Create(std::function<void()> action);
  static std::shared_ptr<IDisposable> Empty();

 private:
  std::function<void()> _action;
};

using DisposablePtr = std::shared_ptr<IDisposable>;

// Holds disposables; Dispose undoes them all, in the order they were added, and
// anything added afterwards is disposed at once.
class CompositeDisposable final : public IDisposable {
 public:
  CompositeDisposable() = default;
  CompositeDisposable(const CompositeDisposable&) = delete;
  CompositeDisposable& operator=(const CompositeDisposable&) = delete;
  ~CompositeDisposable() override { Dispose(); }

  void Add(DisposablePtr d);
  CompositeDisposable& operator+=(DisposablePtr d) {
    Add(std::move(d));
    return *this;
  }
  // Disposes d and lets go of it, so a holder that lives long keeps only what is still
  // live; false when it does not hold d.
  bool Remove(const IDisposable& d);
  // Disposes what it holds now but stays usable.
  void Clear();
  void Dispose() override;
  bool IsDisposed() const { return _disposed; }
  size_t Count() const { return _items.size(); }

 private:
  std::vector<DisposablePtr> _items;
  bool _disposed = false;
};

}  // namespace eng
