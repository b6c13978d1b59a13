// StreamCore: the subscriber list shared by subjects, properties and commands. The owner
// holds it by shared_ptr; subscriptions hold it weakly, so a disposable may outlive it.
// This is where the delivery rules of IObservable.h are kept.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>

#include "engine/rx/IObservable.h"

namespace eng::detail {

template <class T>
class StreamCore {
 public:
  uint64_t Add(Observer<T> observer) {
    const uint64_t id = _nextId++;
    // A deque keeps every slot in place while a delivery runs one of them.
    _slots.push_back(Slot{id, std::move(observer), true});
    return id;
  }

  void Remove(uint64_t id) {
    const auto it = std::lower_bound(_slots.begin(), _slots.end(), id, [](const Slot& s, uint64_t v) { return s.Id < v; });
    if (it == _slots.end() || it->Id != id || !it->Live) return;
    if (_depth == 0) {
      _slots.erase(it);
      return;
    }
    it->Live = false;  // its callback may be running: freed once delivery unwinds
    ++_dead;
  }

  void Next(const T& value) {
    if (_completed || _released) return;
    ++_depth;
    const size_t n = _slots.size();
    for (size_t i = 0; i < n; ++i) {
      Slot& s = _slots[i];
      if (s.Live) s.Target.OnNext(value);
    }
    Leave();  // may free this core: nothing after
  }

  // Delivers to one subscriber only (a property's current value on subscribe).
  void NextTo(uint64_t id, const T& value) {
    ++_depth;
    for (Slot& s : _slots)
      if (s.Id == id) {
        if (s.Live) s.Target.OnNext(value);
        break;
      }
    Leave();
  }

  void Complete() {
    if (_completed || _released) return;
    _completed = true;
    ++_depth;
    const size_t n = _slots.size();
    for (size_t i = 0; i < n; ++i) {
      Slot& s = _slots[i];
      if (!s.Live) continue;
      s.Live = false;
      ++_dead;
      s.Target.OnCompleted();
    }
    Leave();
  }

  bool Completed() const { return _completed; }
  bool Released() const { return _released; }
  size_t Count() const { return _slots.size() - _dead; }

  // The owner is going away: drop every subscriber without a word. If a delivery is under
  // way the core keeps itself alive until it unwinds.
  static void Release(std::shared_ptr<StreamCore>& owner) {
    StreamCore* core = owner.get();
    if (!core) return;
    core->_released = true;
    for (Slot& s : core->_slots)
      if (s.Live) {
        s.Live = false;
        ++core->_dead;
      }
    if (core->_depth > 0) core->_keepAlive = std::move(owner);
    else owner.reset();
  }

 private:
  struct Slot {
    uint64_t Id;
    Observer<T> Target;
    bool Live;
  };

  void Leave() {
    if (--_depth > 0) return;
    if (_dead > 0) {
      std::erase_if(_slots, [](const Slot& s) { return !s.Live; });
      _dead = 0;
    }
    if (_keepAlive) {
      auto last = std::move(_keepAlive);
      (void)last;  // frees this core on return
    }
  }

  std::deque<Slot> _slots;
  uint64_t _nextId = 1;
  int _depth = 0;
  size_t _dead = 0;
  bool _completed = false;
  bool _released = false;
  std::shared_ptr<StreamCore> _keepAlive;
};

// The disposable handed out for one subscription to a core.
template <class T>
class CoreSubscription final : public IDisposable {
 public:
  CoreSubscription(std::weak_ptr<StreamCore<T>> core, uint64_t id) : _core(std::move(core)), _id(id) {}
  void Dispose() override {
    if (auto core = _core.lock()) core->Remove(_id);
    _core.reset();
  }

 private:
  std::weak_ptr<StreamCore<T>> _core;
  uint64_t _id;
};

// A stream that subscribes straight to a core; completed or released cores answer at once.
template <class T>
class CoreSource final : public IObservable<T> {
 public:
  explicit CoreSource(std::shared_ptr<StreamCore<T>> core) : _core(std::move(core)) {}
  Stream<T> AsStream() const override { return Stream<T>(std::make_shared<CoreSource>(_core)); }

 protected:
  DisposablePtr Attach(Observer<T> observer) const override { return AttachTo(_core, std::move(observer)); }

 public:
  static DisposablePtr AttachTo(const std::shared_ptr<StreamCore<T>>& core, Observer<T> observer) {
    if (!core || core->Released()) return Disposable::Empty();
    if (core->Completed()) {
      observer.OnCompleted();
      return Disposable::Empty();
    }
    const uint64_t id = core->Add(std::move(observer));
    return std::make_shared<CoreSubscription<T>>(core, id);
  }

 private:
  std::shared_ptr<StreamCore<T>> _core;
};

}  // namespace eng::detail
