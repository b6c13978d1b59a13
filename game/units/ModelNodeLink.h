// ModelNodeLink: ties an authored part of a character (a hit zone, a rifle, a helmet) to
// the model the character shows, once the model has built its nodes. `Bone`: this object
// goes under that node (a bone), keeping its authored local pose, so it follows the
// animation. Then `Adopt`: that node of the model comes under this object, keeping where it is,
// so hiding, dropping or throwing this object takes the model's part with it. The model
// is the nearest ModelInstance above; list this component before any that may deactivate
// its object when it is created.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

class ModelNodeLink final : public eng::Component {
 public:
  std::string Bone;
  std::string Adopt;

  void OnCreate() override;
  void Describe(eng::Fields& f) override;
};

}  // namespace game
