/*
 * Turns input actions into streams and ties button clicks to commands.
 */
#include "game/util/StreamExtensions.h"

namespace game {

eng::Stream<eng::InputAction::Context> StreamExtensions::PerformedAsObservable(eng::InputAction& action) {
  return action.Performed();
}

eng::Stream<bool> StreamExtensions::AsObservable(eng::InputAction& action) {
  // Both notifications become a bool and are merged, so one subscription follows press and
  // release.
  return eng::Observable::Merge(action.Performed() | eng::rx::Select([](const eng::InputAction::Context&) { return true; }),
                                action.Canceled() | eng::rx::Select([](const eng::InputAction::Context&) { return false; }));
}

void StreamExtensions::ExecuteOnClick(eng::Button& button, eng::ReactiveCommand<eng::Unit>& command, eng::CompositeDisposable& owner) {
  // The lambda keeps only a pointer, so the command must outlive the subscription held by the
  // owner.
  eng::ReactiveCommand<eng::Unit>* cmd = &command;
  owner.Add(button.OnClick.Subscribe([cmd](const eng::Unit&) { cmd->Execute(); }));
}

}  // namespace game
