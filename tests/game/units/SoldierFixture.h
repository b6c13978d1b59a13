// Real soldiers (BanditFacade, BanditController, the zones, the brain and its children,
// BanditAnimator, EnemyWeapons) built through AgentInstaller and EnemyInstaller inside a
// level scope, with a fake hero, a fake rifle that records its bursts, a fake hit
// reaction and counting effect and decal spawners.
#pragma once

#include <memory>
#include <vector>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Rig.h"
#include "engine/anim/RigBones.h"
#include "engine/ik/ActiveRagdoll.h"
#include "engine/ik/HitReaction.h"
#include "engine/ik/Ragdoll.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/config/AnimationConfig.h"
#include "game/config/BalanceConfig.h"
#include "game/config/EnemyWeaponConfig.h"
#include "game/config/RagdollConfig.h"
#include "game/gameplay/HeroState.h"
#include "game/gameplay/IEffectsSpawner.h"
#include "game/gameplay/IHeroGunSkin.h"
#include "game/gameplay/IWeapon.h"
#include "game/core/Layers.h"
#include "game/ui/UiNavigator.h"
#include "game/units/AgentRagdoll.h"
#include "game/units/BanditAi.h"
#include "game/units/BanditAnimator.h"
#include "game/units/BanditArmor.h"
#include "game/units/BanditController.h"
#include "game/units/BanditFacade.h"
#include "game/units/BanditHead.h"
#include "game/units/BanditHelmet.h"
#include "game/units/EnemyAttackFsm.h"
#include "game/units/EnemyBrain.h"
#include "game/units/EnemyHideFsm.h"
#include "game/units/EnemyPatrolFsm.h"
#include "game/units/EnemyWeapons.h"
#include "game/units/IAgentHitReaction.h"
#include "tests/game/units/UnitFixture.h"

namespace game::test {

// What a burst and a shot looked like, with the game time they happened at.
struct ShotLog {
  struct Burst {
    double Time;
    bool ToMiss;
    eng::Transform* Target;
  };
  std::vector<Burst> Bursts;
  std::vector<double> Shots;
};

// Records instead of shooting. Log has no default target, so it must be set before the first Aim
// or Fire; AddBandit points it at the soldier's own ShotLog.
class FakeRifle final : public eng::Component, public IWeapon {
 public:
  eng::Transform* LeftHandIkTarget() const override { return GetTransform(); }
  // Stamped with game time, so the gap between two entries can be compared with the cooldowns set
  // in SetUp.
  void Aim(eng::Transform* target, bool toMiss) override { Log->Bursts.push_back({eng::Time::TimeSinceStart(), toMiss, target}); }
  void Fire() override { Log->Shots.push_back(eng::Time::TimeSinceStart()); }
  void SetActive(bool active) override { GetGameObject()->SetActive(active); }
  void Drop() override { ++Drops; }
  ShotLog* Log = nullptr;
  int Drops = 0;
};

// Counts hits by kind, so a test can tell a head hit from a chest hit or a hit on a collider. It
// moves no body.
class FakeHitReaction final : public IAgentHitReaction {
 public:
  void Hit(eng::Collider*, const eng::Vec3&) override { ++Hits; }
  void HitHead(const eng::Vec3&) override { ++Heads; }
  void HitChest(const eng::Vec3&) override { ++Chests; }
  void SetActive(bool) override {}
  int Hits = 0, Heads = 0, Chests = 0;
};

// One transform serves as both the point enemies aim at and the muzzle. It is not owned and must
// outlive the hero; damage to the hero is dropped.
class FakeHero final : public IHeroFacade {
 public:
  explicit FakeHero(eng::Transform* target) : _target(target) {}
  eng::Transform* TargetForEnemies() const override { return _target; }
  eng::Transform* GetMuzzle() const override { return _target; }
  void TakeDamage(const eng::RaycastHit&, int) override {}

 private:
  eng::Transform* _target;
};

// One soldier's parts, as the tests reach for them.
struct Soldier {
  eng::GameObject* Root = nullptr;
  BanditFacade* Facade = nullptr;
  BanditAi* Ai = nullptr;
  EnemyInstaller* Installer = nullptr;
  eng::Collider* Body = nullptr;
  eng::Collider* Head = nullptr;
  eng::Collider* HelmetCollider = nullptr;
  eng::Collider* Vest = nullptr;
  BanditHelmet* Helmet = nullptr;
  eng::GameObject* WornHelmet = nullptr;
  eng::GameObject* LooseHelmet = nullptr;
  eng::GameObject* Outline = nullptr;
  FakeRifle* Rifle = nullptr;
  // The rifle keeps a raw pointer to this member, so a Soldier must stay at one address once
  // AddBandit has wired it.
  ShotLog Log;

  template <class T>
  T* Of() const {
    // Resolves from the soldier's own scope, not the level's, so each soldier yields its own
    // parts. Call it after StartLevel, when the scopes are up.
    return Root->GetComponent<eng::ObjectContext>()->Scope()->Resolve<T>();
  }
  UnitHealth& Health() const { return Facade->Health(); }
  EnemyBrain& Brain() const { return *Of<EnemyBrain>(); }
  EEnemyState State() const { return Brain().State().Value(); }
};

// A test adjusts the configs and `bodies` first, then calls AddBandit for each soldier, then
// StartLevel. Soldiers added later would miss the activation loop there and stay inactive.
class SoldierWorldTest : public UnitWorldTest {
 protected:
  // What stands for the soldiers' bodies: a fake ragdoll, or the humanoid rig with the
  // engine's ragdoll, hit reaction and (unless told) active-ragdoll controller under the
  // real AgentRagdoll, the head zone on the head bone.
  enum class BodyKind { Fake, Ragdoll, ActiveRagdoll };
  void SetUp() override {
    // The base comes first: it registers AgentInstaller, which AddBandit asks for by name, and
    // sets agent values that the lines below add to.
    UnitWorldTest::SetUp();
    EnemyBrain::Register();
    agentConfig.HelmetDamageMultiplier = 0.5f;
    agentConfig.HeroShotReactionDelay = {0.5f, 1.5f};
    agentConfig.ShudderReactionDelay = 0.25f;
    agentConfig.RotationSmoothTime = 0.05f;
    animConfig.TransitionDuration = 0.2f;
    animConfig.CrouchDuration = 0.4f;
    balance.BossHeadDamageMultiplier = 2.f;
    weaponConfig->Damage = 10;
    weaponConfig->HitChance = 0.5f;
    // Both ends of the range are equal, which leaves no spread: three shots to a squirt, and
    // likewise two seconds between squirts below.
    weaponConfig->ShotsInSquirt = {3.f, 3.f};
    weaponConfig->Cooldown_1shot = 0.2f;
    weaponConfig->Cooldown_Squirt = {2.f, 2.f};
    heroTarget = world.Create("HeroTarget");
    heroTarget->GetTransform()->SetPosition({0.f, 1.5f, -15.f});
    // Built here because InstallLevel dereferences it; a test that wants the hero elsewhere can
    // move heroTarget.
    hero = std::make_unique<FakeHero>(heroTarget->GetTransform());
  }
  void InstallOuter() override {
    UnitWorldTest::InstallOuter();
    outer.BindInstance(animConfig);
    outer.BindInstance(balance);
    outer.BindInstance(ragdollConfig);
    // Bound under the interface, the type by which its users ask for it. The hero and the spawners
    // in InstallLevel are bound the same way.
    outer.BindInstance<IUiNavigator>(navigator);
  }
  void InstallLevel() override {
    UnitWorldTest::InstallLevel();
    level.BindInstance(heroState);
    level.BindInstance<IHeroFacade>(*hero);
    level.BindInstance<IEffectsSpawner>(effects);
    level.BindInstance<IDecalSpawner>(decals);
  }

  // A soldier of the given kind standing at `at`, wearing helmet and armour unless told.
  Soldier& AddBandit(const eng::Vec3& at, EEnemyType type = EEnemyType::Simple, bool helmet = true, bool armor = true) {
    // Held by pointer so that neither the returned reference nor the rifle's pointer to Log breaks
    // when the vector grows.
    auto s = std::make_unique<Soldier>();
    eng::GameObject* go = world.Create("Bandit");
    s->Root = go;
    // Held inactive until its scope is up, as a scene's objects are while the scene loads.
    go->SetActive(false);
    go->GetTransform()->SetPosition(at);
    go->AddComponent<eng::ObjectContext>()->SetInstallers({"AgentInstaller"});
    s->Installer = go->AddComponent<EnemyInstaller>();
    s->Installer->EnemyType = type;
    // The record is shared, not copied: a change to weaponConfig reaches every soldier of the
    // test.
    s->Installer->EnemyWeaponConfig.Record = weaponConfig;
    s->Facade = go->AddComponent<BanditFacade>();
    s->Ai = go->AddComponent<BanditAi>();
    s->Ai->Helmet = helmet;
    s->Ai->Armor = armor;
    go->AddComponent<UnitSettings>();
    go->AddComponent<eng::NavMeshAgent>();
    go->AddComponent<eng::Animator>();
    go->AddComponent<BanditAnimator>();
    go->AddComponent<AgentMaterial>();
    eng::RigBones* rig = nullptr;
    // Read at this moment, so `bodies` must be chosen before the call; changing it between two
    // calls gives soldiers of different kinds.
    if (bodies == BodyKind::Fake) {
      go->AddComponent<FakeRagdoll>();
    } else {
      auto& lib = world.GetEngine().GetSubsystem<eng::AnimationLibrary>();
      // The content root has to be set before the rig is looked up by name, because the result is
      // dereferenced at once.
      lib.SetRoot(LONGSHOT_CONTENT_DIR);
      eng::InstantiateRig(*lib.GetRig("humanoid"), *go);
      // Kept for the head zone below, which hangs on a bone when there is a rig; with a fake body
      // this stays null.
      rig = go->GetComponent<eng::RigBones>();
      go->AddComponent<eng::Ragdoll>()->Layer = Layers::EnemiesDead;
      // The plain Ragdoll kind stops at the ragdoll and hit reaction, so tests can compare
      // behaviour with and without the active controller.
      if (bodies == BodyKind::ActiveRagdoll) go->AddComponent<eng::ActiveRagdoll>();
      go->AddComponent<eng::HitReaction>();
      go->AddComponent<AgentRagdoll>();
    }
    go->AddComponent<EnemyWeapons>();
    auto* controller = go->AddComponent<BanditController>();

    eng::GameObject* body = go->CreateChild("Body");
    body->SetLayer(Layers::Enemies);
    s->Body = body->AddComponent<eng::BoxCollider>();
    eng::GameObject* head = go->CreateChild("Head");
    head->SetLayer(Layers::Enemies);
    if (rig) {
      // Parent first, then local position, as the offset is measured from the parent: 0.1 above
      // the head bone here, 1.7 above the soldier's root in the other branch.
      head->GetTransform()->SetParent(rig->FindBone("head"), false);
      head->GetTransform()->SetLocalPosition({0.f, 0.1f, 0.f});
    } else {
      head->GetTransform()->SetLocalPosition({0.f, 1.7f, 0.f});
    }
    s->Head = head->AddComponent<eng::SphereCollider>();
    head->AddComponent<BanditHead>();
    // A child of the head, so it moves with it. A search upward from the helmet's collider passes
    // the helmet's own components before it gets to BanditHead.
    eng::GameObject* helmetGo = head->CreateChild("Helmet");
    helmetGo->SetLayer(Layers::Armor);
    s->HelmetCollider = helmetGo->AddComponent<eng::SphereCollider>();
    auto* rb = helmetGo->AddComponent<eng::Rigidbody>();
    // Kinematic, so gravity and collisions do not pull the worn helmet off the head.
    rb->SetKinematic(true);
    s->Helmet = helmetGo->AddComponent<BanditHelmet>();
    s->WornHelmet = helmetGo->CreateChild("Worn");
    s->LooseHelmet = helmetGo->CreateChild("Loose");
    eng::GameObject* vest = go->CreateChild("Vest");
    vest->SetLayer(Layers::Armor);
    s->Vest = vest->AddComponent<eng::BoxCollider>();
    vest->AddComponent<BanditArmor>();
    s->Outline = go->CreateChild("Outline");
    eng::GameObject* rifle = go->CreateChild("Rifle");
    s->Rifle = rifle->AddComponent<FakeRifle>();
    // Points into the heap-held Soldier, whose address survives the move into the vector below.
    s->Rifle->Log = &s->Log;

    // Wired while the soldier is still inactive, so the parts are in place before the scope comes
    // up and anything wakes.
    s->Helmet->SetParts(rb, s->LooseHelmet);
    controller->SetParts(s->Outline, {s->WornHelmet});
    soldiers.push_back(std::move(s));
    return *soldiers.back();
  }
  // The scopes come up, then the soldiers wake, then one frame.
  void StartLevel() {
    // The order matters: the level container is a child of the outer one, so the outer bindings
    // must exist and be started before the level resolves through them. The soldiers are activated
    // last, when their dependencies can be supplied, and the step lets them run a first frame.
    InstallOuter();
    outer.Start();
    InstallLevel();
    level.Start();
    for (auto& s : soldiers) s->Root->SetActive(true);
    world.Step();
  }
  // The hit record a bullet would hand to the zone.
  static eng::RaycastHit HitOn(eng::Collider* c) {
    eng::RaycastHit hit;
    hit.Collider = c;
    hit.Transform = c->GetTransform();
    // The point is the origin of the collider's object, not a spot on its surface. The normal
    // looks down negative z, the side where the hero target stands for a soldier near the origin.
    hit.Point = c->GetTransform()->GetPosition();
    hit.Normal = {0.f, 0.f, -1.f};
    return hit;
  }
  // The zone a bullet reaches from the collider: the nearest damage receiver above it.
  static IDamagable* ZoneOf(eng::Collider* c) { return c->GetGameObject()->GetComponentInParent<IDamagable>(true); }
  // The same upward search as ZoneOf, but for the part that answers whether a shot would be the
  // last.
  static IFinalShotCheckable* CheckOf(eng::Collider* c) {
    return c->GetGameObject()->GetComponentInParent<IFinalShotCheckable>(true);
  }
  // Skips the raycast and the bullet, so nothing can block the shot. The collider needs a damage
  // receiver on or above it, as the result is used unchecked.
  void Shoot(eng::Collider* c, int damage) { ZoneOf(c)->TakeDamage(HitOn(c), damage); }
  // The added 0.5 rounds to the nearest frame; without it a quotient of 17.9999 from float
  // division would be cut to 17 steps instead of 18.
  void StepSeconds(float seconds) { world.Step(static_cast<int>(seconds / world.Dt() + 0.5f)); }

  AnimationConfig animConfig;
  BalanceConfig balance;
  RagdollConfig ragdollConfig;
  // Decides what AddBandit builds; the fake body needs no content from disk.
  BodyKind bodies = BodyKind::Fake;
  UiNavigator navigator;
  HeroState heroState;
  std::shared_ptr<EnemyWeaponConfig> weaponConfig = std::make_shared<EnemyWeaponConfig>();
  eng::GameObject* heroTarget = nullptr;
  std::unique_ptr<FakeHero> hero;
  CountingEffectsSpawner effects;
  CountingDecalSpawner decals;
  // Owns the records only; the game objects inside them belong to the world.
  std::vector<std::unique_ptr<Soldier>> soldiers;
};

}  // namespace game::test
