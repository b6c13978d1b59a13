/*
 * Binds each render component type to a text name in the registry it is given. The names are
 * written out by hand, so renaming a class does not change its registered name, and a new
 * component needs its own line and include here.
 */
#include "engine/render/RenderComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/Camera.h"
#include "engine/render/Decal.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace eng {

void RegisterRenderComponents(ComponentRegistry& registry) {
  registry.Register<Camera>("Camera");
  registry.Register<MeshRenderer>("MeshRenderer");
  registry.Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
  registry.Register<Light>("Light");
  registry.Register<Atmosphere>("Atmosphere");
  registry.Register<ParticleSystem>("ParticleSystem");
  registry.Register<Decal>("Decal");
  registry.Register<TrailRenderer>("TrailRenderer");
}

}  // namespace eng
