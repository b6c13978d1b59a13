#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>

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
  if (_skin) AppendPaletteAndBoneBox(out);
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

SkinnedMeshRenderer::BoneBox SkinnedMeshRenderer::AppendPaletteAndBoneBox(std::vector<Mat4>& out) const {
  BoneBox box;
  const size_t joints = _skin ? _skin->JointCount() : 0;
  const Transform* self = GetTransform();
  const Mat4 toLocal = self && joints ? glm::inverse(self->LocalToWorld()) : Mat4(1.f);
  // Each bone resolved once for both: a handle's look-up costs as much as the box itself.
  const size_t n = std::max(joints, _bones.size());
  for (size_t i = 0; i < n; ++i) {
    const Transform* bone = i < _bones.size() ? _bones[i].Get() : nullptr;
    if (i < joints) out.push_back(bone ? toLocal * bone->LocalToWorld() * _skin->InverseBind[i] : Mat4(1.f));
    if (!bone) continue;
    const Vec3 p = bone->GetPosition();
    box.Min = box.Any ? glm::min(box.Min, p) : p;
    box.Max = box.Any ? glm::max(box.Max, p) : p;
    box.Any = true;
  }
  return box;
}

void SkinnedMeshRenderer::TakeBoneBox(const BoneBox& box) {
  const Mesh* mesh = GetMesh().get();
  if (box.Any && mesh) SetBoundsFromBones(*mesh, box);
  else _boundsFromBones = false;  // every bone gone: the next ask falls back to the mesh
}

void SkinnedMeshRenderer::SetBoundsFromBones(const Mesh& mesh, const BoneBox& box) {
  const Vec3 e = mesh.GetBounds().Extents() * glm::abs(GetTransform()->GetLossyScale());
  const float pad = std::max({e.x, e.y, e.z});
  _skinBounds = {box.Min - Vec3(pad), box.Max + Vec3(pad)};
  _boundsFromBones = true;
  _boundsStamp = Transform::ChangeStamp();
  _skinBoundsMesh = mesh.Id();
}

const Bounds& SkinnedMeshRenderer::WorldBounds() {
  const Mesh* mesh = GetMesh().get();
  // Asked by every camera and the shadow pass in a frame, and usually set already by the
  // palette: reuse while nothing has moved.
  if (_boundsStamp == Transform::ChangeStamp() && _boundsFromBones && mesh && _skinBoundsMesh == mesh->Id()) return _skinBounds;
  BoneBox box;
  for (size_t i = 0; i < _bones.size(); ++i)
    if (const Transform* b = _bones[i].Get()) {
      const Vec3 p = b->GetPosition();
      box.Min = box.Any ? glm::min(box.Min, p) : p;
      box.Max = box.Any ? glm::max(box.Max, p) : p;
      box.Any = true;
    }
  _boundsFromBones = false;
  if (!box.Any || !mesh) return MeshRenderer::WorldBounds();
  SetBoundsFromBones(*mesh, box);
  return _skinBounds;
}

bool SkinnedMeshRenderer::SharesPaletteWith(const SkinnedMeshRenderer& other) const {
  if (_skin != other._skin || _bones.size() != other._bones.size()) return false;
  // Equal handles name the same bone; different ones only match when both bones are gone.
  if (!std::equal(_bones.begin(), _bones.end(), other._bones.begin()))
    for (size_t i = 0; i < _bones.size(); ++i)
      if (!(_bones[i] == other._bones[i]) && (_bones[i].Get() || other._bones[i].Get())) return false;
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
