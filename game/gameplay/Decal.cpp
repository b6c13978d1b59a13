/*
 * Places decals on surfaces and takes them back when their time is up. DecalPool::Spawn hands the
 * placement to OnSpawned, which poses, colours and parents the decal and starts its lifetime
 * timer; the timer returns it through the same pool. The creation index taken in OnCreate stays
 * with a decal through its reuses, and the pool keeps its list sorted by it.
 */
#include "game/gameplay/Decal.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Invoker.h"
#include "engine/core/Transform.h"
#include "engine/render/Decal.h"
#include "engine/render/MeshRenderer.h"
#include "game/config/LevelsConfig.h"
#include "game/config/WeaponsConfig.h"

namespace game {

namespace {
// Counts from 1 and is shared by every decal, so 0 remains the value of one that has not been
// created yet.
uint64_t NextCreationIndex() {
  static uint64_t next = 0;
  return ++next;
}
}  // namespace

void Decal::Inject(eng::Injector& in) {
  _weapons = in.TryGet<WeaponsConfig>();
  _settings = in.TryGet<LevelSettings>();
}

void Decal::OnCreate() {
  _creationIndex = NextCreationIndex();
  _meshRenderer = GetGameObject()->GetComponent<eng::MeshRenderer>();
  _projector = GetGameObject()->GetComponent<eng::Decal>();
}

void Decal::OnSpawned(DecalPool* pool, eng::Vec3 position, eng::Quat rotation, eng::Transform* parent, EDecal type) {
  _pool = pool;
  _type = type;
  eng::Transform* t = GetTransform();
  const bool m16 = _settings && _settings->M16;
  if (_weapons) t->SetLocalScale(eng::Vec3(_weapons->StartDecalScale));
  t->SetPositionAndRotation(position, rotation);
  // Callers orient it to look into the surface: back along its forward lifts it off.
  const eng::Vec3 forward = t->Forward();
  // With forward (0, 0, 1), an offset of 0.02 and a hit at z = 5, the mark sits at z = 4.98, just
  // in front of the surface.
  if (_weapons) t->SetPosition(position - forward * _weapons->DecalZOffset);
  // M16 levels take the simple colours and the rest the projector ones; any type but Wall gets the
  // blood colour.
  const eng::Color color = !_weapons ? eng::Color(1.f)
                           : type == EDecal::Wall ? (m16 ? _weapons->SimpleWallMaterial : _weapons->ProjectorWallMaterial)
                                                  : (m16 ? _weapons->SimpleBloodMaterial : _weapons->ProjectorBloodMaterial);
  if (_projector) {
    _projector->IgnoreLayers = type == EDecal::Wall ? kWallIgnoreMask : kBloodIgnoreMask;
    _projector->Tint = color;
    // Without a parent there is no surface layer to report, and -1 stands for that.
    const int surfaceLayer = parent ? parent->GetGameObject()->GetLayer() : -1;
    _projector->PlaceOnSurface(t->GetPosition(), -forward, surfaceLayer);
  }
  if (_meshRenderer) _meshRenderer->GetMaterial()->SetMainColor(color);
  // Moves with what it sits on (doors, cars, bodies).
  t->SetParent(parent, true);
  if (_weapons) eng::Invoker::Get().Invoke(*this, "Lifetime", _weapons->DecalLifetime, [this] {
    if (_pool) _pool->Despawn(this);
  });
}

// A decal recycled early would otherwise keep its old timer: with a lifetime of 10 s, one reused
// after 4 s would vanish 6 s into its new use.
void Decal::OnDespawned() { eng::Invoker::Get().CancelInvoke(*this, "Lifetime"); }

Decal* DecalPool::Spawn(const eng::Vec3& position, const eng::Quat& rotation, eng::Transform* parent, EDecal type) {
  Decal* decal = ComponentPool::Spawn(this, position, rotation, parent, type);
  // A reused decal is already listed, and listing it again would break the one entry per decal.
  const auto known = std::find_if(_decals.begin(), _decals.end(), [decal](const eng::Handle<Decal>& h) { return h.Get() == decal; });
  if (known == _decals.end()) {
    // Finds the first decal made later and inserts before it: with 1, 2 and 4 listed, 3 goes
    // before 4. If none is later it goes to the end. Handles that no longer resolve are passed
    // over.
    const auto at = std::find_if(_decals.begin(), _decals.end(), [decal](const eng::Handle<Decal>& h) {
      const Decal* d = h.Get();
      return d && d->CreationIndex() > decal->CreationIndex();
    });
    _decals.insert(at, decal);
  }
  return decal;
}

Decal* DecalPool::FirstActive() const {
  for (const eng::Handle<Decal>& h : _decals) {
    Decal* d = h.Get();
    if (d && !d->IsDestroying() && d->GetGameObject()->IsActiveSelf()) return d;
  }
  return nullptr;
}

}  // namespace game
