// Bullets in a small physics world: the three bullet pools over a code-made template,
// targets made of box colliders on the game's layers, and fakes that record what they
// were hit with.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/di/Container.h"
#include "engine/physics/BoxCollider.h"
#include "engine/rx/Subject.h"
#include "game/config/GameplayConfig.h"
#include "game/config/WeaponsConfig.h"
#include "game/gameplay/Bullet.h"
#include "game/gameplay/IEffectsSpawner.h"
#include "game/units/AgentState.h"
#include "game/units/IAgentFacade.h"
#include "game/units/UnitHealth.h"
#include "tests/game/gameplay/LevelFixture.h"

namespace game::test {

struct HitLog {
  std::vector<std::string> Hits;  // "<part>:<damage>", in order
};

// One damageable part (a head, a vest, a wall that can break): records each hit.
class FakePart : public eng::Component, public IDamagable {
 public:
  HitLog* Log = nullptr;
  void TakeDamage(const eng::RaycastHit&, int damage) override {
    if (Log) Log->Hits.push_back(GetGameObject()->GetName() + ":" + std::to_string(damage));
  }
};

// A body the bullet sees as one agent; its own hits go to the log like a part's.
class FakeAgent final : public eng::Component, public IAgentFacade {
 public:
  HitLog* Log = nullptr;
  void TakeDamage(const eng::RaycastHit&, int damage) override {
    if (Log) Log->Hits.push_back(GetGameObject()->GetName() + ":" + std::to_string(damage));
  }
  bool IsActive() const override { return true; }
  int MissionGoalIndex() const override { return 0; }
  bool DontCountMe() const override { return false; }
  UnitHealth& Health() const override { return _health; }
  void TakeExplodeDamage(const eng::Vec3&, int, float, float) override {}
  AgentState& State() const override { return _state; }
  const eng::IObservable<eng::Unit>& OnHeadshot() const override { return _headshot; }
  EEnemyType EnemyType() const override { return EEnemyType::Simple; }
  eng::Transform* Transform() const override { return GetTransform(); }
  eng::Transform* TutorialTarget() const override { return nullptr; }
  void Go(const eng::Vec3&, bool) override {}
  void EnableRagdoll() override {}
  void AddRagdollVelocity(const eng::Vec3&) override {}
  void AddRandomRagdollVelocity(const eng::Vec3&) override {}
  void ThrowRagdoll(const eng::Vec3&, float) override {}
  void SetMaterial(std::shared_ptr<eng::Material> material) override { Skin = std::move(material); }
  void ResetMaterial() override { Skin = nullptr; }
  void SetFreeze(bool) override {}
  void SetVelocityZero() override {}
  std::shared_ptr<eng::Material> Skin;  // the material put on it; null: its own

 private:
  mutable UnitHealth _health;
  mutable AgentState _state;
  eng::Subject<eng::Unit> _headshot;
};

// The rifle in hand, every stat settable.
class TunableWeapon final : public IGcWeapon {
 public:
  bool Shot = true;
  float RecoilAngle = 3.f;
  bool LateUpdateShots = false;
  int Ammo = 5;
  int Damage = 10;
  float FireRate = 120.f;
  float ReloadTime = 1.f;
  float Range = 100.f;
  bool CanShot() const override { return Shot; }
  EWeapon CurrentWeapon() const override { return EWeapon::CxAuto; }
  const HeroWeaponConfig* WeaponConfig() const override { return nullptr; }
  float GetRecoilAngle() const override { return RecoilAngle; }
  bool IsLateUpdateShots() const override { return LateUpdateShots; }
  void SetFireBlock(bool) override {}
  int GetAmmo() const override { return Ammo; }
  int GetDamage() const override { return Damage; }
  float GetFireRate() const override { return FireRate; }
  float GetReloadTime() const override { return ReloadTime; }
  float GetMaxZoom() const override { return 4.f; }
  float GetRange() const override { return Range; }
  float GetStability() const override { return 1.f; }
};

class ShootingFixture : public eng::test::WorldTest {
 protected:
  void SetUp() override {
    eng::Random::SetSeed(7);
    weapons.Speed = 400.f;
    gameplay.MaxBulletRangeDeviation = 20.f;
    bulletTemplate = std::make_unique<eng::GameObject>("Bullet");
    bulletTemplate->AddComponent<Bullet>();
    scope.SetScene(&world.GetScene());
    scope.BindInstance(weapons);
    scope.BindInstance(gameplay);
    scope.BindInstance<IGcWeapon>(weapon);
    scope.BindInstance<IEffectsSpawner>(effects);
    scope.BindInstance<IDecalSpawner>(decals);
    scope.BindPool<HeroBulletsPool>({bulletTemplate.get(), 4, "Hero Bullets Pool"});
    scope.BindPool<EnemyBulletsPool>({bulletTemplate.get(), 4, "Enemy Bullets Pool"});
    BindMore();
    scope.Start();
    heroPool = scope.Resolve<HeroBulletsPool>();
    enemyPool = scope.Resolve<EnemyBulletsPool>();
  }
  virtual void BindMore() {}
  void TearDown() override { scope.Dispose(); }

  // A box of `size` at `at` on `layer`, with a part (or an agent) that logs its hits.
  template <class Receiver = FakePart>
  eng::GameObject* Box(const std::string& name, const eng::Vec3& at, int layer, eng::GameObject* parent = nullptr,
                       const eng::Vec3& size = eng::Vec3(1.f)) {
    eng::GameObject* go = parent ? parent->CreateChild(name) : world.Create(name);
    go->GetTransform()->SetPosition(at);
    go->SetLayer(layer);
    go->AddComponent<eng::BoxCollider>()->SetSize(size);
    if constexpr (!std::is_same_v<Receiver, void>) go->AddComponent<Receiver>()->Log = &log;
    return go;
  }
  // An agent root (no collider of its own) for zone parts to sit under.
  eng::GameObject* Agent(const std::string& name, const eng::Vec3& at) {
    eng::GameObject* go = world.Create(name);
    go->GetTransform()->SetPosition(at);
    go->AddComponent<FakeAgent>()->Log = &log;
    return go;
  }
  bool Flying(const Bullet* b) const { return b->GetGameObject()->IsActiveInHierarchy(); }
  void StepWhileFlying(const std::vector<Bullet*>& bullets, int maxFrames = 600) {
    world.StepUntil([&] {
      for (const Bullet* b : bullets)
        if (Flying(b)) return false;
      return true;
    }, maxFrames);
  }

  WeaponsConfig weapons;
  GameplayConfig gameplay;
  TunableWeapon weapon;  // range 100 m
  CountingEffectsSpawner effects;
  CountingDecalSpawner decals;
  std::unique_ptr<eng::GameObject> bulletTemplate;
  eng::Container scope{"Level"};
  HeroBulletsPool* heroPool = nullptr;
  EnemyBulletsPool* enemyPool = nullptr;
  HitLog log;
};

}  // namespace game::test
