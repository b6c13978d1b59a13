/*
 * Switches two linked scene objects in opposite directions from a single flag; a link that
 * resolves to nothing is skipped without affecting the other.
 */
#include "game/core/ActivatorByVersion.h"

namespace game {

void ActivatorByVersion::SetActive(const FeatureFlags& flags) {
  const bool redesign = flags.V13First10LevelsRedesign;
  if (eng::GameObject* a = V1_1.Get()) a->SetActive(!redesign);
  if (eng::GameObject* b = V1_3.Get()) b->SetActive(redesign);
}

void ActivatorByVersion::Describe(eng::Fields& f) {
  f.Field("_v1_1", V1_1);
  f.Field("_v1_3", V1_3);
}

}  // namespace game
