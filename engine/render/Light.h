// Light: the sun. A directional light shining along its transform's forward; the one
// enabled last lights the scene and casts the shadows (a level's sun over the main scene's).
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace eng {

class Light : public Component {
 public:
  Color LightColor{1.f, 0.93f, 0.82f, 1.f};
  float Intensity = 1.0f;
  bool Shadows = true;
  float ShadowStrength = 0.8f;  // 0: no darkening, 1: only ambient light in shadow
  float ShadowDistance = 60.f;   // metres from the camera that get shadows
  float ShadowSoftness = 1.5f;   // filter radius in shadow-map texels

  Vec3 Direction() const;  // world, unit, the way the light travels

  void Describe(Fields& f) override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
