/*
 * Keeps a light registered with the render system while it is enabled, derives its direction from
 * its transform, and exposes its colour, intensity and shadow settings as named fields.
 */
#include "engine/render/Light.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace eng {

// Without a transform the light points straight down.
Vec3 Light::Direction() const {
  const Transform* t = GetTransform();
  return t ? SafeNormalize(t->Forward()) : Vec3(0.f, -1.f, 0.f);
}

void Light::Describe(Fields& f) {
  f.Field("color", LightColor);
  f.Field("intensity", Intensity);
  f.Field("shadows", Shadows);
  f.Field("shadowStrength", ShadowStrength);
  f.Field("shadowDistance", ShadowDistance);
  f.Field("shadowSoftness", ShadowSoftness);
}

// Enabling needs the render system; disabling looks it up and skips unregistering if none is
// found.
void Light::OnEnable() { Engine::Get().GetSubsystem<RenderSystem>().Register(this); }
void Light::OnDisable() {
  if (auto* rs = Engine::Get().FindSubsystem<RenderSystem>()) rs->Unregister(this);
}

}  // namespace eng
