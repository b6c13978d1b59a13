/*
 * Pushes a component's look into the renderer's shared settings on enable and puts the earlier
 * values back on disable. The snapshot in _before is taken before ApplyTo overwrites them, and
 * _applied pairs the two calls.
 */
#include "engine/render/Atmosphere.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/render/RenderSystem.h"

namespace eng {

void Atmosphere::ApplyTo(RenderSettings& s) const {
  s.SkyZenith = SkyZenith;
  s.SkyHorizon = SkyHorizon;
  s.GroundHaze = GroundHaze;
  s.SunGlow = SunGlow;
  s.FogDensity = FogDensity;
  s.AmbientSky = AmbientSky;
  s.AmbientGround = AmbientGround;
}

void Atmosphere::Describe(Fields& f) {
  f.Field("skyZenith", SkyZenith);
  f.Field("skyHorizon", SkyHorizon);
  f.Field("groundHaze", GroundHaze);
  f.Field("sunGlow", SunGlow);
  f.Field("fogDensity", FogDensity);
  f.Field("ambientSky", AmbientSky);
  f.Field("ambientGround", AmbientGround);
}

void Atmosphere::OnEnable() {
  RenderSettings& s = Engine::Get().GetSubsystem<RenderSystem>().Settings();
  // The values follow the order of Saved's members, so a new member needs the same place here, and
  // a line in ApplyTo and OnDisable.
  _before = {s.SkyZenith, s.SkyHorizon, s.GroundHaze, s.SunGlow, s.FogDensity, s.AmbientSky, s.AmbientGround};
  _applied = true;
  ApplyTo(s);
}

void Atmosphere::OnDisable() {
  // A disable with no enable before it must not write the unfilled _before into the settings.
  if (!_applied) return;
  _applied = false;
  auto* rs = Engine::Get().FindSubsystem<RenderSystem>();
  if (!rs) return;
  RenderSettings& s = rs->Settings();
  s.SkyZenith = _before.SkyZenith;
  s.SkyHorizon = _before.SkyHorizon;
  s.GroundHaze = _before.GroundHaze;
  s.SunGlow = _before.SunGlow;
  s.FogDensity = _before.FogDensity;
  s.AmbientSky = _before.AmbientSky;
  s.AmbientGround = _before.AmbientGround;
}

}  // namespace eng
