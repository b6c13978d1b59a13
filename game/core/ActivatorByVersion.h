// ActivatorByVersion: shows one of two versions of a piece of a scene, by feature flag.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/config/FeatureFlags.h"

namespace game {

class ActivatorByVersion : public eng::Component {
 public:
  eng::Handle<eng::GameObject> V1_1;
  eng::Handle<eng::GameObject> V1_3;

  // V1_3 shows exactly when the redesign flag is on, V1_1 exactly when it is off.
  void SetActive(const FeatureFlags& flags);
  void Describe(eng::Fields& f) override;
};

}  // namespace game
