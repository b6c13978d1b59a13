// Decal: a pooled bullet hole or blood splash, placed by DecalPool and returned to it when
// its lifetime (game time) is over. A projected mark (the engine's decal) refuses surfaces
// outside its type's layers; a flat one (a mesh) goes wherever it is put.
// DecalPool: the level's decals ("Decals Pool"), with every decal it has made in creation
// order so a full budget recycles the earliest-made one.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/di/ComponentPool.h"
#include "engine/di/Injector.h"
#include "engine/math/Math.h"

namespace eng {
class Decal;
class MeshRenderer;
class Transform;
}  // namespace eng

namespace game {

struct WeaponsConfig;
struct LevelSettings;

enum class EDecal : int { None = 0, Blood = 1, Wall = 2 };

class DecalPool;

class Decal final : public eng::Component, public eng::IInjectable {
 public:
  // Layers a projected mark ignores: all but Default, NavMesh, BreakablePart and BrokenPart
  // for walls; all but Enemies and EnemiesDead for blood.
  static constexpr uint32_t kWallIgnoreMask = static_cast<uint32_t>(-24642);
  static constexpr uint32_t kBloodIgnoreMask = static_cast<uint32_t>(-4353);

  EDecal Type() const { return _type; }
  uint64_t CreationIndex() const { return _creationIndex; }
  eng::Decal* Projector() const { return _projector; }
  eng::MeshRenderer* MeshRenderer() const { return _meshRenderer; }

  void Inject(eng::Injector& in) override;
  void OnCreate() override;
  void OnSpawned(DecalPool* pool, eng::Vec3 position, eng::Quat rotation, eng::Transform* parent, EDecal type);
  void OnDespawned();

 private:
  eng::MeshRenderer* _meshRenderer = nullptr;
  eng::Decal* _projector = nullptr;
  EDecal _type = EDecal::None;
  DecalPool* _pool = nullptr;
  const WeaponsConfig* _weapons = nullptr;
  const LevelSettings* _settings = nullptr;
  uint64_t _creationIndex = 0;
};

class DecalPool final : public eng::ComponentPool<Decal, DecalPool*, eng::Vec3, eng::Quat, eng::Transform*, EDecal> {
 public:
  Decal* Spawn(const eng::Vec3& position, const eng::Quat& rotation, eng::Transform* parent, EDecal type);
  // The earliest-made decal that is out; null when none is (destroyed ones are skipped).
  Decal* FirstActive() const;

 private:
  std::vector<eng::Handle<Decal>> _decals;  // creation order
};

}  // namespace game
