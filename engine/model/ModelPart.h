// ModelPart: marks an object a ModelInstance built, with the node (and primitive) it stands
// for. A copy of a built character (Instantiate, or a scene written back and read again)
// carries these marks to the copy's own ModelInstance, which takes the copied parts over
// instead of building a second set.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {

class ModelInstance;

class ModelPart final : public Component {
 public:
  Handle<ModelInstance> Owner;
  int Node = -1;       // into the model's nodes
  int Primitive = -1;  // the primitive its renderer draws, -1: none

  void Describe(Fields& f) override;
};

}  // namespace eng
