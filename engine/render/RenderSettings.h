// RenderSettings: the look of the world shared by every camera: sky gradient, fog,
// ambient light. Owned by the RenderSystem; the game sets it per level.
#pragma once

#include "engine/math/Math.h"

namespace eng {

struct RenderSettings {
  // Sky: zenith to horizon above, horizon to ground haze below. Fog fades to the same
  // colours, so far shapes melt into the sky behind them.
  Color SkyZenith{0.30f, 0.50f, 0.82f, 1.f};
  Color SkyHorizon{1.00f, 0.80f, 0.58f, 1.f};
  Color GroundHaze{0.80f, 0.68f, 0.55f, 1.f};
  float SunGlow = 0.6f;         // strength of the halo around the sun
  float FogDensity = 0.0025f;   // exponential, per metre (0: no fog)
  Color AmbientSky{0.46f, 0.50f, 0.60f, 1.f};
  Color AmbientGround{0.38f, 0.33f, 0.28f, 1.f};
  int ShadowMapSize = 2048;     // texels a side
};

}  // namespace eng
