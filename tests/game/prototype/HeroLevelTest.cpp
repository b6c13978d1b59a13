// The shipped prototype level played through its controls: composition, walking relative
// to the camera, aim mode, the aiming view, firing, reloading across a level change.
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/model/ModelInstance.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/prototype/AimViews.h"
#include "game/prototype/Damageables.h"
#include "game/prototype/IKController.h"
#include "game/prototype/Layers.h"
#include "game/prototype/LevelServices.h"
#include "game/prototype/SocialActivation.h"
#include "game/prototype/StickmanMover.h"
#include "game/prototype/WeaponGuide.h"
#include "tests/game/prototype/PrototypeRun.h"

namespace game::proto {
namespace {

using HeroLevelTest = test::PrototypeRun;

// Counts the projectile hits it takes.
class CountingTarget final : public eng::Component, public IDamageable {
 public:
  // Blasts are left uncounted, so hits stands for projectiles alone.
  void TakeExplosionDamage(const eng::Vec3&) override {}
  void TakeShootDamage(const eng::Vec3&, const eng::Vec3&) override { ++hits; }
  eng::Vec3 Position() const override { return GetTransform()->GetPosition(); }
  int Layer() const override { return GetGameObject()->GetLayer(); }
  std::string Name() const override { return GetGameObject()->GetName(); }
  int hits = 0;
};

// Direction over the ground at unit length: (3, 5, 4) becomes (0.6, 0, 0.8). A vector pointing
// straight up or down has almost nothing left once y is dropped and is returned as it is, because
// normalizing it would divide by zero.
eng::Vec3 Flat(eng::Vec3 v) {
  v.y = 0.f;
  return glm::length(v) > 1e-6f ? glm::normalize(v) : v;
}

TEST_F(HeroLevelTest, TheScopesComeUpWithTheirPoolsLayersAndCameras) {
  for (auto [pool, name] : {std::pair<BulletPool*, const char*>{defaultPool, "Projectiles Pool [HeroDefault]"},
                            {zoomPool, "Projectiles Pool [HeroZoom]"},
                            {mainScope->Resolve<EnemyBulletPool>(), "Projectiles Pool [Enemy]"}}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(pool->NumTotal(), 50u);
    ASSERT_NE(pool->Group(), nullptr);
    EXPECT_EQ(pool->Group()->GetName(), name);
  }
  eng::Camera* main = eng::Camera::Main();
  ASSERT_NE(main, nullptr);
  EXPECT_FALSE(main->SeesLayer(Layers::NoVisible));
  EXPECT_TRUE(main->SeesLayer(Layers::Default));
  auto& physics = eng::PhysicsWorld::Get();
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(Layers::Weapon, Layers::Default));
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(Layers::DroppedWeapon, Layers::Enemies));
  // A pair that must still collide, which guards against a setup that ignores too much.
  EXPECT_FALSE(physics.GetIgnoreLayerCollision(Layers::Default, Layers::NavMesh));
  // The camera of the active view has priority 100 and a waiting one 10; a change of view swaps
  // these numbers, as the aim mode tests check.
  EXPECT_EQ(cameras->CameraFor(EView::World1)->GetPriority(), 100);
  EXPECT_EQ(cameras->CameraFor(EView::Aiming)->GetPriority(), 10);
}

TEST_F(HeroLevelTest, WKeyWalksAlongTheCameraAndTheHeroTurnsTowardItsWay) {
  // The yaw of 90 makes the camera's forward differ from the world's, so a hero walking along a
  // fixed world axis z would fail.
  cameras->SetWorldCamRotation(eng::EulerToQuat({30.f, 90.f, 0.f}));  // the camera looks along +x
  world.Step(3);
  const eng::Vec3 start = hero->Transform()->GetPosition();
  In().FeedKey(eng::Key::W, true);
  world.Step(60);
  const eng::Vec3 walked = hero->Transform()->GetPosition() - start;
  EXPECT_GT(walked.x, 3.f) << "W walks where the camera looks";
  EXPECT_LT(std::abs(walked.z), 0.5f);
  EXPECT_GT(hero->Transform()->Forward().x, 0.95f) << "and the hero has turned that way";
  In().FeedKey(eng::Key::W, false);
  world.Step(60);
  // Read only after 60 steps without a key, when braking and turning are over. The heading is near
  // 90 degrees, well away from the jump between 0 and 360 that would upset a plain comparison.
  const float yaw = hero->Transform()->GetEulerAngles().y;
  world.Step(30);
  EXPECT_NEAR(hero->Transform()->GetEulerAngles().y, yaw, 0.5f) << "with no key the hero does not turn";
  EXPECT_LT(glm::length(hero->Mover()->Velocity()), 0.3f);
}

TEST_F(HeroLevelTest, AimModeStopsTheWalkAndMovesToTheShoulderCamera) {
  In().FeedKey(eng::Key::W, true);
  world.Step(40);
  // Without real speed at this point the braking check below would pass for a hero who never
  // walked.
  ASSERT_GT(glm::length(hero->Mover()->Velocity()), 3.f);
  EnterAimMode();
  // W is still held down, so the zero comes from aim mode and not from a released key.
  EXPECT_EQ(hero->Mover()->MotionVector(), eng::Vec3(0.f));
  EXPECT_EQ(state->ActiveView.Value(), EView::RightShoulder);
  world.Step(40);
  EXPECT_LT(glm::length(hero->Mover()->Velocity()), 0.3f) << "braked by the acceleration limits";
  In().FeedKey(eng::Key::D, true);
  world.Step(20);
  EXPECT_EQ(hero->Mover()->MotionVector(), eng::Vec3(0.f)) << "movement keys change nothing in aim mode";
  EXPECT_EQ(cameras->CameraFor(EView::RightShoulder)->GetPriority(), 100);
  EXPECT_EQ(cameras->CameraFor(EView::World1)->GetPriority(), 10);
}

TEST_F(HeroLevelTest, TheAimingViewHidesTheHeroAndHoldsTheAimWithinItsLimits) {
  EnterAimMode();
  HoldRightButton();
  ASSERT_EQ(state->ActiveView.Value(), EView::Aiming);
  EXPECT_TRUE(aim->AimViewEnabled());
  EXPECT_EQ(cameras->CameraFor(EView::Aiming)->GetPriority(), 100);
  ASSERT_FALSE(hero->MeshRenderers().empty());
  // The hero is hidden by layer, not by switching renderers off: the main camera does not see
  // NoVisible, as the first test checks.
  for (const auto& r : hero->MeshRenderers()) EXPECT_EQ(r.Get()->GetGameObject()->GetLayer(), Layers::NoVisible);
  for (int i = 0; i < 20; ++i) {
    In().FeedMouseMove({640, 400}, {400.f + i, 300.f + i});  // far right and far up (a new delta every frame)
    world.Step();
  }
  // Twenty moves of at least 400 by 300 pixels go far past both limits, so the angles rest exactly
  // on them. Looking up is negative pitch.
  EXPECT_FLOAT_EQ(aim->Yaw(), 60.f);
  EXPECT_FLOAT_EQ(aim->Pitch(), -40.f);
  In().FeedMouseButton(eng::MouseButton::Right, false);
  world.Step(2);
  EXPECT_EQ(state->ActiveView.Value(), EView::RightShoulder);
  // Leaving the view has to put every renderer back, or the hero would stay unseen by the main
  // camera.
  for (const auto& r : hero->MeshRenderers()) EXPECT_EQ(r.Get()->GetGameObject()->GetLayer(), Layers::Default);
}

TEST_F(HeroLevelTest, FiringNeedsAimModeAndNoReload) {
  Tap(eng::Key::Z);
  EXPECT_EQ(defaultPool->InFlight(), 0u) << "outside aim mode nothing fires";
  EnterAimMode();
  // The flag is set by hand, so firing is tested against the flag alone, with no reload running
  // that could clear it.
  state->Reloading.SetValue(true);
  Tap(eng::Key::Z);
  EXPECT_EQ(defaultPool->InFlight(), 0u) << "nor while reloading";
  state->Reloading.SetValue(false);
  Tap(eng::Key::Z);
  EXPECT_EQ(defaultPool->InFlight(), 1u);
  HoldRightButton();
  Tap(eng::Key::Z);
  EXPECT_EQ(zoomPool->InFlight(), 1u) << "from the eye in the aiming view";
  // Four presses of Z, two shots. Ids start at 0 and are shared by both pools, and the refused
  // presses used none, so the next one is 2.
  EXPECT_EQ(aim->NextProjectileId(), 2);
}

TEST_F(HeroLevelTest, AProjectileDeliversItsHitAndGoesBack) {
  EnterAimMode();
  world.Step(20);  // the aim blend settles
  // A target a few metres ahead of the muzzle, on a layer projectiles cast against.
  eng::Transform* muzzle = hero->Weapon()->ShootPoint();
  eng::GameObject* target = world.GetEngine().Scenes().GetActiveScene()->CreateObject("Test Target");
  target->SetLayer(Layers::Enemies);
  // The direction is flattened, so the box is centred at muzzle height. Its half height of 1.5 at
  // a distance of 3 still catches a shot tilted by about 26 degrees.
  target->GetTransform()->SetPosition(muzzle->GetPosition() + Flat(muzzle->Forward()) * 3.f);
  // The box is thin along its own z; turning it with the hero sets the broad face across the shot.
  target->GetTransform()->SetRotation(hero->Transform()->GetRotation());
  target->AddComponent<eng::BoxCollider>()->SetSize({3, 3, 0.3f});
  auto* receiver = target->AddComponent<CountingTarget>();
  // Gives the new collider a step in the world before the shot is fired.
  world.Step();
  Tap(eng::Key::Z);
  ASSERT_EQ(defaultPool->InFlight(), 1u);
  ASSERT_TRUE(world.StepUntil([&] { return defaultPool->InFlight() == 0; }, 200));
  // An empty flight count alone would also fit a projectile that missed and ran out of lifetime.
  // Exactly one hit rules that out, and a double delivery too.
  EXPECT_EQ(receiver->hits, 1);
}

TEST_F(HeroLevelTest, AMissedProjectileReturnsAfterItsLifetime) {
  // Set before the shot. The checks after 20 and 30 steps lie on either side of this half second.
  program->Root().Hero.ProjectileLifetime = 0.5f;
  EnterAimMode();
  Tap(eng::Key::Z);
  ASSERT_EQ(defaultPool->InFlight(), 1u);
  world.Step(20);
  EXPECT_EQ(defaultPool->InFlight(), 1u);
  world.Step(10);
  EXPECT_EQ(defaultPool->InFlight(), 0u) << "back in the pool, ready for the next shot";
  // The total is unchanged, so the projectile was returned to the pool and not destroyed or
  // replaced by a new one.
  EXPECT_EQ(defaultPool->NumTotal(), 50u);
}

// The level is changed with a reload running and a projectile in flight, both of which would
// normally end by themselves later. Each has to be closed by the change itself, since the level
// they began in is gone.
TEST_F(HeroLevelTest, ALevelChangeMidReloadLeavesThePlayerAbleToFire) {
  EnterAimMode();
  Tap(eng::Key::Z);
  Tap(eng::Key::R);
  ASSERT_TRUE(state->Reloading.Value());
  ASSERT_EQ(defaultPool->InFlight(), 1u);
  Tap(eng::Key::PageUp);
  // The old level is still loaded just after the key, so the unload is awaited before the load.
  ASSERT_TRUE(world.StepUntil([&] { return !scenes->IsLevelLoaded(); }, 100));
  EXPECT_EQ(defaultPool->InFlight(), 0u) << "projectiles go back when their level unloads";
  ASSERT_TRUE(world.StepUntil([&] { return scenes->IsLevelLoaded(); }, 200));
  world.Step(3);
  // Comes before the state checks, so that they and the shot below use the new level's objects.
  Rebind();
  EXPECT_EQ(world.GetEngine().Scenes().GetActiveScene()->GetName(), "ProtoLevel_02");
  // A flag left true by the interrupted reload would block firing from here on, as the firing test
  // shows.
  EXPECT_FALSE(state->Reloading.Value());
  EXPECT_FALSE(state->AimMode.Value());
  EXPECT_EQ(state->ActiveView.Value(), EView::World1);
  EnterAimMode();
  Tap(eng::Key::Z);
  EXPECT_EQ(defaultPool->InFlight(), 1u);
  Tap(eng::Key::PageDown);  // one back
  ASSERT_TRUE(world.StepUntil([&] { return !scenes->IsLevelLoaded(); }, 100));
  ASSERT_TRUE(world.StepUntil([&] { return scenes->IsLevelLoaded(); }, 200));
  // Only the scene name is read after this second change, so no Rebind is needed.
  EXPECT_EQ(world.GetEngine().Scenes().GetActiveScene()->GetName(), "ProtoLevel_01");
}

TEST_F(HeroLevelTest, TheWorldOrbitKeepsTurningWithInertia) {
  // Places the pointer with a zero delta before the press, so the drag starts without a jump.
  In().FeedMouseMove({640, 400}, {0, 0});
  In().FeedMouseButton(eng::MouseButton::Right, true);
  world.Step();
  const float yaw0 = cameras->WorldYaw();
  In().FeedMouseMove({740, 400}, {100, 0});
  world.Step();
  // Released after a single frame of dragging: every later change of yaw comes from inertia.
  In().FeedMouseButton(eng::MouseButton::Right, false);
  std::vector<float> steps;
  float last = cameras->WorldYaw();
  steps.push_back(last - yaw0);
  for (int i = 0; i < 8; ++i) {
    world.Step();
    steps.push_back(cameras->WorldYaw() - last);
    last = cameras->WorldYaw();
  }
  // Each frame turns by 30 % of the delta it holds and keeps that 30 % for the next. The held
  // values run 100, 30, 9, 2.7, 0.81, 0.243, 0.0729, 0.0219, so steps[0] is 100 * 0.3 * 0.1 = 3
  // degrees and steps[1] is 0.9.
  EXPECT_NEAR(steps[0], 100 * 0.3f * 0.1f, 1e-3f) << "30 % of the delta, at 0.1 degree a pixel";
  EXPECT_NEAR(steps[1], 100 * 0.09f * 0.1f, 1e-3f) << "then 9 %";
  EXPECT_NEAR(steps[2], 100 * 0.027f * 0.1f, 1e-3f);
  // The threshold is compared with the held delta, not with the turn. Here 0.0729 is held and the
  // turn is only about 0.002 degree; in the next frame 0.0219 is held and nothing is applied.
  EXPECT_GT(steps[6], 0.f) << "a delta of 0.07 px still turns it";
  EXPECT_EQ(steps[7], 0.f) << "one of 0.02 px is below the threshold: it stops";
  EXPECT_EQ(steps[8], 0.f);
}

// Each kind of blend has a slot of its own. Starting one replaces a running blend of the same kind
// and leaves the other slots alone, and a finished blend empties its slot.
TEST_F(HeroLevelTest, IkBlendsEachKillOnlyTheirOwnKind) {
  IKController* ik = hero->IK();
  ik->SetAimState(true);
  EXPECT_TRUE(ik->IsBlending(IKController::Blend::Aim));
  ik->SetLeftHandLimbState(false, true);
  ik->SetHandsEffectorsState(true);
  EXPECT_TRUE(ik->IsBlending(IKController::Blend::Aim)) << "a limb blend does not end the aim blend";
  EXPECT_TRUE(ik->IsBlending(IKController::Blend::DefaultLimb));
  EXPECT_TRUE(ik->IsBlending(IKController::Blend::LeftHandEffector));
  EXPECT_TRUE(ik->IsBlending(IKController::Blend::RightHandEffector));
  ik->SetLeftHandLimbState(true, false);  // a second of the kind replaces the first
  EXPECT_TRUE(ik->IsBlending(IKController::Blend::DefaultLimb));
  world.Step(40);
  // Goes over the enum up to Count, so a newly added kind is checked without touching the test.
  for (int k = 0; k < static_cast<int>(IKController::Blend::Count); ++k)
    EXPECT_FALSE(ik->IsBlending(static_cast<IKController::Blend>(k))) << "slot " << k << " cleared when done";
  // An aim blend is started just before the death, so the fade-out begins from a moving state and
  // not from a settled one.
  ik->SetAimState(false);
  world.Step(3);
  ik->HandleDeath();
  EXPECT_TRUE(ik->IsDead());
  world.Step(60);  // IKDisablingDuration
  EXPECT_TRUE(ik->BodySolversOff());
  // A call that comes late, after the death, must be ignored; otherwise the aim would be raised
  // again on a body whose solvers are off.
  ik->SetAimState(true);
  EXPECT_FALSE(ik->IsBlending(IKController::Blend::Aim)) << "no aim blend for the dead";
}

TEST_F(HeroLevelTest, WeaponSkinsShowOneAtATime) {
  WeaponGuide* weapon = hero->Weapon();
  ASSERT_GE(weapon->SkinCount(), 3u);
  WeaponSkin* first = weapon->CurrentSkin();
  // Skin indices count from zero here, so 2 is the third skin.
  weapon->SetSkin(2);
  EXPECT_NE(weapon->CurrentSkin(), first);
  EXPECT_TRUE(weapon->CurrentSkin()->GetGameObject()->IsActiveSelf());
  EXPECT_FALSE(first->GetGameObject()->IsActiveSelf());
  // The shown skin's model is given one step to be built before its renderers are read.
  world.Step();
  std::vector<eng::ModelInstance*> models;
  weapon->CurrentSkin()->GetGameObject()->GetComponentsInChildren(models, true);
  ASSERT_EQ(models.size(), 1u);
  ASSERT_TRUE(models[0]->IsBuilt());
  ASSERT_GT(models[0]->RendererCount(), 0u);
  EXPECT_EQ(models[0]->GetRenderer(0)->GetMaterial(), models[0]->GetModel()->FindMaterial("Skin_Arctic")) << "the third skin's paint";
  WeaponSkin* current = weapon->CurrentSkin();
  weapon->SetSkin(7);
  EXPECT_EQ(weapon->CurrentSkin(), current) << "an index outside keeps the current skin";
  // CurrentSkin can therefore name a skin that is not visible; code that needs a visible one has
  // to check the object's active state.
  EXPECT_FALSE(current->GetGameObject()->IsActiveSelf()) << "and hides every skin";
}

TEST_F(HeroLevelTest, AReloadFadesItsViewInHoldsAimModeAndHandsTheViewBackToAimMode) {
  // Shortened before the reload starts: long enough for the 8-step fade-in to be seen, short
  // enough to end within the 40-step wait.
  program->Root().Hero.ReloadDuration = 0.5f;
  auto* view = mainScope->Resolve<ReloadView>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Alpha(), 0.f);
  EnterAimMode();
  HoldRightButton();
  ASSERT_TRUE(aim->AimViewEnabled());
  Tap(eng::Key::R);
  EXPECT_TRUE(state->Reloading.Value());
  EXPECT_FALSE(aim->AimViewEnabled()) << "reloading closes the aiming view";
  EXPECT_EQ(state->ActiveView.Value(), EView::RightShoulder);
  world.Step(8);
  EXPECT_GT(view->Alpha(), 0.9f) << "the view has faded in";
  // Both keys are pressed in the middle of the reload. The C would otherwise leave aim mode, and
  // the reload would then end on the world view.
  Tap(eng::Key::R);
  Tap(eng::Key::C);
  EXPECT_TRUE(state->AimMode.Value()) << "the aim-mode key waits for the reload";
  ASSERT_TRUE(world.StepUntil([&] { return !state->Reloading.Value(); }, 40));
  // The right button has been held since before the reload, yet the aiming view does not come back
  // by itself.
  EXPECT_EQ(state->ActiveView.Value(), EView::RightShoulder) << "aim mode's view, not the aiming view the reload closed";
  world.Step(15);
  EXPECT_LT(view->Alpha(), 0.05f);
  // Outside aim mode a reload runs too and ends on the world view.
  Tap(eng::Key::C);
  ASSERT_FALSE(state->AimMode.Value());
  Tap(eng::Key::R);
  ASSERT_TRUE(state->Reloading.Value());
  // The same reload now ends on another view, so the view is chosen from the aim mode at its end.
  ASSERT_TRUE(world.StepUntil([&] { return !state->Reloading.Value(); }, 40));
  EXPECT_EQ(state->ActiveView.Value(), EView::World1);
}

TEST_F(HeroLevelTest, TheSocialSdkHearsOneActivationAtStart) {
  // The cast reaches the logging implementation, whose record of reports the interface does not
  // offer; another implementation bound here would give null.
  auto* sdk = dynamic_cast<LoggingSocialSdk*>(world.GetEngine().GetSubsystem<eng::DiSystem>().Project().Scope().Resolve<ISocialSdk>());
  ASSERT_NE(sdk, nullptr);
  EXPECT_TRUE(sdk->IsInitialized());
  // Comparing the whole list catches a second activation as well as a missing one.
  EXPECT_EQ(sdk->Reports(), std::vector<std::string>{"app activated"});
}

}  // namespace
}  // namespace game::proto
