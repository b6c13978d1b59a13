// RenderComponents: registers the render module's components for content files.
#pragma once

namespace eng {

class ComponentRegistry;

// Camera, MeshRenderer, SkinnedMeshRenderer, Light, ParticleSystem, Decal, TrailRenderer under their own names.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace eng
