// UiClickSound: the click every button of the interface makes, from the sound beside it.
// One object in "Main" listens to all buttons at once, so no screen wires its own.
#pragma once

#include "engine/core/Component.h"

namespace game {

class UiClickSound final : public eng::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  eng::CompositeDisposable _subscription;
};

}  // namespace game
