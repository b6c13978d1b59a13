#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace eng {

void SkinnedMeshRenderer::SetBones(const std::vector<Transform*>& bones) {
  _bones.clear();
  _bones.reserve(bones.size());
  for (Transform* t : bones) _bones.emplace_back(t);
}

Transform* SkinnedMeshRenderer::GetBone(size_t i) const { return i < _bones.size() ? _bones[i].Get() : nullptr; }

void SkinnedMeshRenderer::AppendPalette(std::vector<Mat4>& out) const {
  if (!_skin) return;
  const Transform* self = GetTransform();
  const Mat4 toLocal = self ? glm::inverse(self->LocalToWorld()) : Mat4(1.f);
  for (size_t j = 0; j < _skin->JointCount(); ++j) {
    const Transform* bone = GetBone(j);
    out.push_back(bone ? toLocal * bone->LocalToWorld() * _skin->InverseBind[j] : Mat4(1.f));
  }
}

bool SkinnedMeshRenderer::CanSkin() {
  const Mesh* mesh = GetMesh().get();
  if (!mesh || !_skin || !mesh->IsSkinned()) return false;
  if (_checkedMesh == mesh->Id()) return _canSkin;
  // Checked once per mesh: a joint index past the palette would read another character's bones.
  _checkedMesh = mesh->Id();
  _canSkin = true;
  for (const VertexSkin& s : mesh->Skin)
    for (const uint16_t j : s.Joints)
      if (j >= _skin->JointCount()) _canSkin = false;
  if (!_canSkin) Log::Errorf("Render", "{}: the mesh uses joints its skin does not have; drawn unskinned", GetGameObject()->GetName());
  return _canSkin;
}

const Bounds& SkinnedMeshRenderer::WorldBounds() {
  const Mesh* mesh = GetMesh().get();
  // Asked by every camera and the shadow pass in a frame: reuse while nothing has moved.
  if (_boundsStamp == Transform::ChangeStamp() && _boundsFromBones && mesh && _skinBoundsMesh == mesh->Id()) return _skinBounds;
  bool any = false;
  Vec3 lo{0.f}, hi{0.f};
  for (size_t i = 0; i < _bones.size(); ++i)
    if (const Transform* b = _bones[i].Get()) {
      const Vec3 p = b->GetPosition();
      lo = any ? glm::min(lo, p) : p;
      hi = any ? glm::max(hi, p) : p;
      any = true;
    }
  _boundsFromBones = any && mesh;
  if (!_boundsFromBones) return MeshRenderer::WorldBounds();
  const Vec3 e = mesh->GetBounds().Extents() * glm::abs(GetTransform()->GetLossyScale());
  const float pad = std::max({e.x, e.y, e.z});
  _skinBounds = {lo - Vec3(pad), hi + Vec3(pad)};
  _boundsStamp = Transform::ChangeStamp();
  _skinBoundsMesh = mesh->Id();
  return _skinBounds;
}

bool SkinnedMeshRenderer::SharesPaletteWith(const SkinnedMeshRenderer& other) const {
  if (_skin != other._skin || _bones.size() != other._bones.size()) return false;
  for (size_t i = 0; i < _bones.size(); ++i)
    if (_bones[i].Get() != other._bones[i].Get()) return false;
  return GetTransform()->LocalToWorld() == other.GetTransform()->LocalToWorld();
}

void SkinnedMeshRenderer::Describe(Fields& f) {
  MeshRenderer::Describe(f);
  f.Field("bones", _bones);
  f.Copied("skin", _skin);
}

void SkinnedMeshRenderer::OnEnable() {
  MeshRenderer::OnEnable();
  Engine::Get().GetSubsystem<RenderSystem>().Register(this);
}

void SkinnedMeshRenderer::OnDisable() {
  MeshRenderer::OnDisable();
  if (auto* rs = Engine::Get().FindSubsystem<RenderSystem>()) rs->Unregister(this);
  _paletteBase = kNoPalette;
}

}  // namespace eng
