// Subject: a stream its owner pushes values into. Destroying the subject drops its
// subscribers silently; OnCompleted ends it with notice.
#pragma once

#include "engine/rx/detail/StreamCore.h"

namespace eng {

template <class T>
class Subject final : public IObservable<T> {
 public:
  Subject() : _core(std::make_shared<detail::StreamCore<T>>()) {}
  ~Subject() override { detail::StreamCore<T>::Release(_core); }
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;

  // Ignored once completed.
  void OnNext(const T& value) { _core->Next(value); }
  void OnCompleted() { _core->Complete(); }

  bool HasObservers() const { return _core->Count() > 0; }
  size_t ObserverCount() const { return _core->Count(); }
  Stream<T> AsStream() const override { return Stream<T>(std::make_shared<detail::CoreSource<T>>(_core)); }

 protected:
  DisposablePtr Attach(Observer<T> observer) const override {
    return detail::CoreSource<T>::AttachTo(_core, std::move(observer));
  }

 private:
  std::shared_ptr<detail::StreamCore<T>> _core;
};

}  // namespace eng
