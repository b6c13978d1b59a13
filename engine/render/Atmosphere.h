// Atmosphere: a scene's sky, fog and ambient light. While enabled it sets those fields of
// the renderer's settings; when disabled (its scene unloads) it puts back what it found,
// so the next level starts from the main scene's look. The thermal switch and the shadow
// map size are not its business and stay as they are.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace eng {

struct RenderSettings;

class Atmosphere final : public Component {
 public:
  Color SkyZenith{0.30f, 0.50f, 0.82f, 1.f};
  Color SkyHorizon{1.00f, 0.80f, 0.58f, 1.f};
  Color GroundHaze{0.80f, 0.68f, 0.55f, 1.f};
  float SunGlow = 0.6f;
  float FogDensity = 0.0025f;
  Color AmbientSky{0.46f, 0.50f, 0.60f, 1.f};
  Color AmbientGround{0.38f, 0.33f, 0.28f, 1.f};

  // Writes this look into settings (the fields above only).
  void ApplyTo(RenderSettings& settings) const;

  void Describe(Fields& f) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Saved {
    Color SkyZenith, SkyHorizon, GroundHaze;
    float SunGlow = 0.f, FogDensity = 0.f;
    Color AmbientSky, AmbientGround;
  };
  Saved _before{};
  bool _applied = false;
};

}  // namespace eng
