#include "game/core/ActivatorByVersion.h"

namespace game {

void ActivatorByVersion::SetActive(const FeatureFlags& flags) {
  const bool redesign = flags.v1_3_First10LevelsRedesign;
  if (eng::GameObject* a = _v1_1.Get()) a->SetActive(!redesign);
  if (eng::GameObject* b = _v1_3.Get()) b->SetActive(redesign);
}

void ActivatorByVersion::Describe(eng::Fields& f) {
  f.Field("_v1_1", _v1_1);
  f.Field("_v1_3", _v1_3);
}

}  // namespace game
