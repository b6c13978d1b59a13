/*
 * Picks a random clip name; the index relies on Range leaving out its upper bound.
 */
#include "game/config/AnimationConfig.h"

#include "engine/core/Random.h"

namespace game {

std::string AnimationConfig::RandomHitReactionClip() const {
  if (HitReactions.empty()) return {};
  return HitReactions[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(HitReactions.size())))];
}

}  // namespace game
