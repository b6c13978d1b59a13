// ReactiveCommand: an action others can trigger and observe (a button's press, a "fire"
// request). Execute does nothing while CanExecute is false. ReactiveCommand<> carries Unit.
#pragma once

#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Unit.h"

namespace eng {

template <class T = Unit>
class ReactiveCommand final : public IObservable<T> {
 public:
  ReactiveCommand() = default;
  // CanExecute follows canExecuteSource (starting at initial until it first delivers).
  explicit ReactiveCommand(const IObservable<bool>& canExecuteSource, bool initial = true) : _canExecute(initial) {
    _source = canExecuteSource.Subscribe([this](const bool& v) { _canExecute.SetValue(v); });
  }
  ~ReactiveCommand() override {
    if (_source) _source->Dispose();
  }
  ReactiveCommand(const ReactiveCommand&) = delete;
  ReactiveCommand& operator=(const ReactiveCommand&) = delete;

  // Returns whether the command ran.
  bool Execute(const T& value) {
    if (!_canExecute.Value()) return false;
    _executed.OnNext(value);
    return true;
  }
  bool Execute()
    requires std::same_as<T, Unit>
  {
    return Execute(Unit{});
  }

  const IReadOnlyReactiveProperty<bool>& CanExecute() const { return _canExecute; }
  // For commands without a source stream; a source overrides this on its next value.
  void SetCanExecute(bool can) { _canExecute.SetValue(can); }

  Stream<T> AsStream() const override { return _executed.AsStream(); }

 protected:
  DisposablePtr Attach(Observer<T> observer) const override { return _executed.Subscribe(std::move(observer)); }

 private:
  Subject<T> _executed;
  ReactiveProperty<bool> _canExecute{true};
  DisposablePtr _source;
};

}  // namespace eng
