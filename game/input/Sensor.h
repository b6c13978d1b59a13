// Sensor: a UI component with a pressed state under a key. The Input service copies every
// sensor's state into its key.
#pragma once

#include "engine/core/Component.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/input/EKey.h"

namespace game {

class Sensor : public eng::Component {
 public:
  eng::ReactiveProperty<bool> State{false};
  EKey Key = EKey::None;

  void Describe(eng::Fields& f) override;
};

}  // namespace game
