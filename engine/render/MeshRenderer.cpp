/*
 * Resolves a renderer's mesh and material on first use and keeps a world box for it. Authored
 * fields are only a recipe: GetMesh and GetMaterial turn them into shared objects when nothing was
 * set in code. WorldBounds caches its box under the mesh id and transform version, and the
 * renderer is registered with RenderSystem from enable to disable.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace eng {

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh) {
  _mesh = std::move(mesh);
  // No mesh has id 0, so the next WorldBounds call computes the box anew.
  _boundsMesh = 0;
}

void MeshRenderer::SetPrimitive(PrimitiveType type) {
  _primitive = type;
  _mesh.reset();
  _boundsMesh = 0;
}

const std::shared_ptr<const Mesh>& MeshRenderer::GetMesh() {
  if (!_mesh && _primitive != PrimitiveType::None && Engine::Exists())
    _mesh = Engine::Get().GetSubsystem<MeshCache>().Get(_primitive);
  return _mesh;
}

const std::shared_ptr<Material>& MeshRenderer::GetMaterial() {
  // The authored values are read only while there is no material; once one is held, it is returned
  // as it is.
  if (!_material && Engine::Exists()) _material = Engine::Get().GetSubsystem<RenderSystem>().SharedMaterial(_shader, _color, _texture, _textureScale);
  return _material;
}

const Bounds& MeshRenderer::WorldBounds() {
  const Transform* t = GetTransform();
  const Mesh* mesh = GetMesh().get();
  // Without a transform or mesh the last computed box is returned, a zero box at first.
  if (!t || !mesh) return _worldBounds;
  // Version 0 is a fresh transform; always compute then.
  if (_boundsMesh == mesh->Id() && _boundsVersion == t->Version() && _boundsVersion != 0) return _worldBounds;
  const Mat4& m = t->LocalToWorld();
  const Bounds& local = mesh->GetBounds();
  // Transformed box: centre moves, extents spread by the absolute rotation-scale matrix.
  const Vec3 c = Vec3(m * Vec4(local.Center(), 1.f));
  const Vec3 e = local.Extents();
  Vec3 ext{0.f};
  // m[i] is the matrix's column i. A box with half extents (1, 1, 1) turned 45 degrees about Z
  // gets about (1.41, 1.41, 1), enough to hold every corner.
  for (int i = 0; i < 3; ++i) ext += glm::abs(Vec3(m[i])) * e[i];
  _worldBounds = {c - ext, c + ext};
  _boundsVersion = t->Version();
  _boundsMesh = mesh->Id();
  return _worldBounds;
}

void MeshRenderer::Describe(Fields& f) {
  f.Field("primitive", _primitive);
  f.Field("shader", _shader);
  f.Field("color", _color);
  f.Field("texture", _texture);
  f.Field("textureScale", _textureScale);
  f.Field("castShadows", CastShadows);
  f.Field("receiveShadows", ReceiveShadows);
  f.Copied("mesh", _mesh);
  f.Copied("material", _material);
}

void MeshRenderer::OnEnable() { Engine::Get().GetSubsystem<RenderSystem>().Register(this); }
void MeshRenderer::OnDisable() {
  // Looked up with a null check, since the render system may already be gone when a renderer is
  // disabled.
  if (auto* rs = Engine::Get().FindSubsystem<RenderSystem>()) rs->Unregister(this);
}

}  // namespace eng
