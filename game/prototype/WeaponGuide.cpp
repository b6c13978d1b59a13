/*
 * Switches a weapon between its skins, drops the current one into the physics world, and places
 * objects at its shoot point. SetSkin decides which skin is current, and the point and hand-target
 * getters answer from that skin, giving null when there is none. A skin can also repaint the
 * models below it with one named material.
 */
#include "game/prototype/WeaponGuide.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/model/ModelInstance.h"
#include "engine/render/MeshRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Operators.h"
#include "engine/rx/TimeOperators.h"
#include "game/prototype/Layers.h"

namespace game::proto {

void WeaponSkin::Describe(eng::Fields& f) {
  f.Field("shootPoint", _shootPoint);
  f.Field("leftHandLimbTarget", _leftHandLimbTarget);
  f.Field("aimLeftHandLimbTarget", _aimLeftHandLimbTarget);
  f.Field("leftHandBodyIKTarget", _leftHandBodyIKTarget);
  f.Field("rigidbodies", _rigidbodies);
  f.Field("colliders", _colliders);
  f.Field("material", _material);
}

void WeaponSkin::OnEnable() { ApplyLook(); }
void WeaponSkin::OnStart() { ApplyLook(); }

// Puts the named material on every renderer of each model that has it. Models that are not built
// yet are skipped, so the call from OnStart gives those missed in OnEnable a second chance.
void WeaponSkin::ApplyLook() {
  if (_material.empty()) return;
  std::vector<eng::ModelInstance*> models;
  GetGameObject()->GetComponentsInChildren(models, true);
  for (eng::ModelInstance* model : models) {
    if (!model->IsBuilt() || !model->GetModel()) continue;
    const auto material = model->GetModel()->FindMaterial(_material);
    if (!material) continue;
    for (size_t i = 0; i < model->RendererCount(); ++i)
      if (eng::MeshRenderer* r = model->GetRenderer(i)) r->SetMaterial(material);
  }
}

void WeaponGuide::Describe(eng::Fields& f) {
  f.Field("weaponSkins", _weaponSkins);
  f.Field("currentSkin", _currentSkin);
}

void WeaponGuide::SetSkin(int index) {
  const bool inRange = index >= 0 && static_cast<size_t>(index) < _weaponSkins.size();
  for (size_t i = 0; i < _weaponSkins.size(); ++i)
    if (WeaponSkin* skin = _weaponSkins[i].Get()) skin->GetGameObject()->SetActive(inRange && static_cast<int>(i) == index);
  // With 3 skins, index 3 or -1 hides all of them but leaves this handle alone, so the shoot point
  // still comes from the last chosen skin.
  if (inRange) _currentSkin = _weaponSkins[static_cast<size_t>(index)];
}

void WeaponGuide::SetRandomSkin() {
  // An empty list returns here, so Range is not asked to pick from nothing.
  if (_weaponSkins.empty()) return;
  SetSkin(eng::Random::Range(0, static_cast<int>(_weaponSkins.size())));
}

// The skin stays current after it is dropped, so ShootPoint and the hand targets then follow the
// falling weapon.
void WeaponGuide::DetachWeapon() {
  WeaponSkin* skin = _currentSkin.Get();
  if (!skin) return;
  for (const auto& body : skin->Rigidbodies())
    if (eng::Rigidbody* b = body.Get()) b->SetKinematic(false);
  for (const auto& collider : skin->Colliders())
    if (eng::Collider* c = collider.Get()) c->GetGameObject()->SetLayer(Layers::DroppedWeapon);
  // Moved to the root with its world pose kept, so the weapon falls from where it was held and no
  // longer follows its holder.
  skin->GetTransform()->SetParent(nullptr, true);
}

void WeaponGuide::AlignToShootPoint(eng::Transform* obj, bool detachAfter) {
  eng::Transform* point = ShootPoint();
  if (!obj || !point) return;
  obj->SetParent(point, false);
  // Zero offset and identity rotation (w comes first) make the object take the shoot point's
  // position and orientation exactly.
  obj->SetLocalPose(eng::Vec3(0.f), eng::Quat(1, 0, 0, 0));
  if (detachAfter) obj->SetParent(nullptr, true);
}

void WeaponGuide::AlignRoutine(eng::Transform* obj, bool detachAfter) {
  AlignToShootPoint(obj, false);
  if (!detachAfter || !obj) return;
  // A handle instead of the raw pointer, because the object may be destroyed during the frame of
  // waiting; Get then returns null and nothing is detached.
  eng::Handle<eng::Transform> handle(obj);
  _lifetimeDisposables.Add((eng::Observable::Return(eng::Unit{}) | eng::rx::DelayFrame(1)).Subscribe([handle](const eng::Unit&) {
    if (eng::Transform* t = handle.Get()) t->SetParent(nullptr, true);
  }));
}

eng::Transform* WeaponGuide::ShootPoint() const { return _currentSkin ? _currentSkin.Get()->ShootPoint() : nullptr; }
eng::Transform* WeaponGuide::LeftHandLimbTarget() const { return _currentSkin ? _currentSkin.Get()->LeftHandLimbTarget() : nullptr; }
eng::Transform* WeaponGuide::AimLeftHandLimbTarget() const {
  return _currentSkin ? _currentSkin.Get()->AimLeftHandLimbTarget() : nullptr;
}
eng::Transform* WeaponGuide::LeftHandBodyIKTarget() const {
  return _currentSkin ? _currentSkin.Get()->LeftHandBodyIKTarget() : nullptr;
}

}  // namespace game::proto
