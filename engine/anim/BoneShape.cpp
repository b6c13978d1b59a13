/*
 * Hands a bone shape's four fields to the engine under their keys.
 */
#include "engine/anim/BoneShape.h"

#include "engine/core/Fields.h"

namespace eng {

void BoneShape::Describe(Fields& f) {
  f.Field("kind", Kind);
  f.Field("size", Size);
  f.Field("center", Center);
  f.Field("tint", Tint);
}

}  // namespace eng
