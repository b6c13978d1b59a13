#include "game/util/StreamExtensions.h"

namespace game {

eng::Stream<eng::InputAction::Context> StreamExtensions::PerformedAsObservable(eng::InputAction& action) {
  eng::InputAction* a = &action;
  return eng::Stream<eng::InputAction::Context>::Create([a](eng::Observer<eng::InputAction::Context> o) {
    return a->OnPerformed([o](const eng::InputAction::Context& c) { o.OnNext(c); });
  });
}

eng::Stream<bool> StreamExtensions::AsObservable(eng::InputAction& action) {
  eng::InputAction* a = &action;
  return eng::Stream<bool>::Create([a](eng::Observer<bool> o) -> eng::DisposablePtr {
    auto performed = a->OnPerformed([o](const eng::InputAction::Context&) { o.OnNext(true); });
    auto canceled = a->OnCanceled([o](const eng::InputAction::Context&) { o.OnNext(false); });
    return eng::Disposable::Create([performed, canceled] {
      performed->Dispose();
      canceled->Dispose();
    });
  });
}

void StreamExtensions::ExecuteOnClick(eng::Button& button, eng::ReactiveCommand<eng::Unit>& command, eng::CompositeDisposable& owner) {
  eng::ReactiveCommand<eng::Unit>* cmd = &command;
  owner.Add(button.OnClick.Add([cmd] { cmd->Execute(); }));
}

}  // namespace game
