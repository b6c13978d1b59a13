/*
 * Only the key is described; the pressed state is left out.
 */
#include "game/input/Sensor.h"

#include "engine/core/Fields.h"

namespace game {

void Sensor::Describe(eng::Fields& f) { f.Field("Key", Key); }

}  // namespace game
