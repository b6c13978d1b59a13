// Streams: the observer pair, the interface every stream implements, and Stream<T>, a
// shared handle that owns an operator chain. A subscription lives until its disposable is
// disposed or its source ends; dropping the disposable does not end it.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Disposable.h"

namespace eng {

template <class T>
struct Observer {
  std::function<void(const T&)> OnNext;
  std::function<void()> OnCompleted;
};

template <class T>
class Stream;

template <class T>
class IObservable {
 public:
  using ValueType = T;
  virtual ~IObservable() = default;

  // Delivery is synchronous, in subscription order. Either callback may be empty.
  DisposablePtr Subscribe(Observer<T> observer) const {
    if (!observer.OnNext) observer.OnNext = [](const T&) {};
    if (!observer.OnCompleted) observer.OnCompleted = [] {};
    return Attach(std::move(observer));
  }
  DisposablePtr Subscribe(std::function<void(const T&)> onNext, std::function<void()> onCompleted = {}) const {
    return Subscribe(Observer<T>{std::move(onNext), std::move(onCompleted)});
  }

  // A handle that keeps this stream's source reachable for operator chains.
  virtual Stream<T> AsStream() const = 0;

 protected:
  // Both callbacks are set.
  virtual DisposablePtr Attach(Observer<T> observer) const = 0;
  template <class>
  friend class Stream;
};

namespace detail {
template <class T, class F>
class LambdaSource final : public IObservable<T> {
 public:
  explicit LambdaSource(F attach) : _attach(std::move(attach)) {}
  Stream<T> AsStream() const override;
  DisposablePtr Attach(Observer<T> observer) const override { return _attach(std::move(observer)); }

 private:
  F _attach;
};
}  // namespace detail

// Copyable; what operators return. Empty handles never deliver.
template <class T>
class Stream final : public IObservable<T> {
 public:
  Stream() = default;
  explicit Stream(std::shared_ptr<const IObservable<T>> source) : _source(std::move(source)) {}

  // attach(Observer<T>) -> DisposablePtr runs once per subscriber; both callbacks are set.
  template <class F>
  static Stream Create(F attach) {
    return Stream(std::make_shared<detail::LambdaSource<T, F>>(std::move(attach)));
  }

  Stream<T> AsStream() const override { return *this; }
  explicit operator bool() const { return _source != nullptr; }

 protected:
  DisposablePtr Attach(Observer<T> observer) const override {
    return _source ? _source->Attach(std::move(observer)) : Disposable::Empty();
  }

 private:
  std::shared_ptr<const IObservable<T>> _source;
};

template <class T, class F>
Stream<T> detail::LambdaSource<T, F>::AsStream() const {
  // Operators own their sources by value, so copying the lambda is the sharing.
  return Stream<T>::Create(_attach);
}

}  // namespace eng
