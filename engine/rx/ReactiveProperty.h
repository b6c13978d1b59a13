// ReactiveProperty: a value that tells its subscribers when it changes. A subscriber gets
// the current value at once, then each change. Setting an equal value notifies nobody
// (SetValueAndForceNotify does). The owner holds the property; others see it through
// IReadOnlyReactiveProperty.
#pragma once

#include <concepts>

#include "engine/rx/detail/StreamCore.h"

namespace eng {

template <class T>
class IReadOnlyReactiveProperty : public IObservable<T> {
 public:
  virtual const T& Value() const = 0;
};

namespace detail {
template <class T>
struct PropertyCore {
  std::shared_ptr<StreamCore<T>> Core = std::make_shared<StreamCore<T>>();
  T Value{};
};

template <class T>
DisposablePtr AttachToProperty(const std::shared_ptr<PropertyCore<T>>& p, Observer<T> observer) {
  auto stream = p->Core;  // the first delivery may destroy the property
  if (!stream || stream->Released()) return Disposable::Empty();
  const uint64_t id = stream->Add(std::move(observer));
  auto subscription = std::make_shared<CoreSubscription<T>>(stream, id);
  const T current = p->Value;
  stream->NextTo(id, current);
  return subscription;
}

template <class T>
class PropertySource final : public IObservable<T> {
 public:
  explicit PropertySource(std::shared_ptr<PropertyCore<T>> p) : _p(std::move(p)) {}
  Stream<T> AsStream() const override { return Stream<T>(std::make_shared<PropertySource>(_p)); }

 protected:
  DisposablePtr Attach(Observer<T> observer) const override { return AttachToProperty(_p, std::move(observer)); }

 private:
  std::shared_ptr<PropertyCore<T>> _p;
};
}  // namespace detail

template <class T>
class ReactiveProperty final : public IReadOnlyReactiveProperty<T> {
 public:
  ReactiveProperty() : ReactiveProperty(T{}) {}
  explicit ReactiveProperty(T initial) : _p(std::make_shared<detail::PropertyCore<T>>()) { _p->Value = std::move(initial); }
  ~ReactiveProperty() override { detail::StreamCore<T>::Release(_p->Core); }
  ReactiveProperty(const ReactiveProperty&) = delete;
  ReactiveProperty& operator=(const ReactiveProperty&) = delete;

  const T& Value() const override { return _p->Value; }

  void SetValue(const T& value) {
    if constexpr (std::equality_comparable<T>)
      if (_p->Value == value) return;
    SetValueAndForceNotify(value);
  }

  void SetValueAndForceNotify(const T& value) {
    _p->Value = value;
    if (!_p->Core || _p->Core->Count() == 0) return;
    // Each delivery keeps its own copy: a nested set must not change what the rest of
    // this delivery sees.
    const T delivered = _p->Value;
    _p->Core->Next(delivered);  // may destroy this property: nothing after
  }

  bool HasObservers() const { return _p->Core && _p->Core->Count() > 0; }
  size_t ObserverCount() const { return _p->Core ? _p->Core->Count() : 0; }

  const IReadOnlyReactiveProperty<T>& AsReadOnly() const { return *this; }
  Stream<T> AsStream() const override { return Stream<T>(std::make_shared<detail::PropertySource<T>>(_p)); }

 protected:
  DisposablePtr Attach(Observer<T> observer) const override { return detail::AttachToProperty(_p, std::move(observer)); }

 private:
  std::shared_ptr<detail::PropertyCore<T>> _p;
};

}  // namespace eng
