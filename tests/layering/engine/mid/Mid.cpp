// Uses the layer below, as declared, and the game above: wrong.
#include "engine/low/Low.h"
  #  include "game/units/Unit.h"
