// The bullet camera of the final shot: which shot is followed, the frame it starts in, the
// flight its curves shape, the impact's slow motion on the real clock, the early end of a
// bullet that passes its target, and the screen handed back to play.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/config/LevelsConfig.h"
#include "game/config/RagdollConfig.h"
#include "game/config/TrackingConfig.h"
#include "game/gameplay/BulletTrackingUi.h"
#include "game/gameplay/CameraController.h"
#include "game/gameplay/EndTrackingCamera.h"
#include "game/gameplay/FinalShotController.h"
#include "game/gameplay/IHeroGunSkin.h"
#include "game/gameplay/IThermalController.h"
#include "game/gameplay/IZoomController.h"
#include "game/gameplay/LevelEvents.h"
#include "game/gameplay/LevelState.h"
#include "game/gameplay/TimeController.h"
#include "game/gameplay/TrackingCamera.h"
#include "game/ui/IUiScopeView.h"
#include "game/units/ITankEnemyCollider.h"
#include "tests/game/core/LoadingFakes.h"
#include "tests/game/gameplay/ShootingFixture.h"

namespace game::test {
namespace {

// A target whose final-shot answer the test sets; it records what the camera does to it.
class TrackedAgent final : public eng::Component, public IAgentFacade, public IFinalShotCheckable {
 public:
  // Answers the "would this shot finish the level" question directly; damage does not change it,
  // so a test decides it up front.
  bool Final = true;
  EEnemyType Kind = EEnemyType::Simple;
  bool Frozen = false;
  int VelocityZeroes = 0;
  int Hits = 0;
  // Origin and force of each throw, in call order.
  std::vector<std::pair<eng::Vec3, float>> Throws;

  bool IsFinalShotOnLevel(int) const override { return Final; }
  // Counts the hit and leaves health alone, so the agent stays as it was for the checks after the
  // impact.
  void TakeDamage(const eng::RaycastHit&, int) override { ++Hits; }
  bool IsActive() const override { return true; }
  int MissionGoalIndex() const override { return 0; }
  bool DontCountMe() const override { return false; }
  UnitHealth& Health() const override { return _health; }
  void TakeExplodeDamage(const eng::Vec3&, int, float, float) override {}
  AgentState& State() const override { return _state; }
  const eng::IObservable<eng::Unit>& OnHeadshot() const override { return _headshot; }
  EEnemyType EnemyType() const override { return Kind; }
  eng::Transform* Transform() const override { return GetTransform(); }
  eng::Transform* TutorialTarget() const override { return nullptr; }
  void Go(const eng::Vec3&, bool) override {}
  void EnableRagdoll() override {}
  void AddRagdollVelocity(const eng::Vec3&) override {}
  void AddRandomRagdollVelocity(const eng::Vec3&) override {}
  void ThrowRagdoll(const eng::Vec3& origin, float force) override { Throws.push_back({origin, force}); }
  void SetMaterial(std::shared_ptr<eng::Material>) override {}
  void ResetMaterial() override {}
  void SetFreeze(bool state) override { Frozen = state; }
  void SetVelocityZero() override { ++VelocityZeroes; }

 private:
  // Mutable because the interface hands out writable references from const getters.
  mutable UnitHealth _health;
  mutable AgentState _state;
  eng::Subject<eng::Unit> _headshot;
};

// Something that can be hurt and would finish the level, with nobody behind it.
class FinalProp final : public eng::Component, public IDamagable, public IFinalShotCheckable {
 public:
  // There is no IAgentFacade on this object, which is what lets a bullet be expected to end the
  // level here and still fly through.
  bool IsFinalShotOnLevel(int) const override { return true; }
  void TakeDamage(const eng::RaycastHit&, int) override {}
};

// A tank driver's hit box: followed whatever the level allows.
class DriverBox final : public eng::Component, public IDamagable, public IFinalShotCheckable, public ITankEnemyCollider {
 public:
  bool IsFinalShotOnLevel(int) const override { return true; }
  void TakeDamage(const eng::RaycastHit&, int) override {}
};

// Starts zoomed in, so a test can see the shot bring the scope down. The three FOV properties
// share one value, as these tests check only the zoom state and the recorded inputs.
class RecordingZoom final : public IZoomController {
 public:
  eng::ReactiveProperty<bool> Zoom{true};
  std::vector<float> Inputs;
  const eng::IReadOnlyReactiveProperty<bool>& IsZoom() const override { return Zoom; }
  float Zoom_t() const override { return Zoom.Value() ? 1.f : 0.f; }
  eng::ReactiveProperty<float>& FovAddon() override { return _fov; }
  const eng::IReadOnlyReactiveProperty<float>& Fov() const override { return _fov; }
  const eng::IReadOnlyReactiveProperty<float>& Fov_01() const override { return _fov; }
  const eng::IObservable<eng::Unit>& OnZoomOutEnd() const override { return _zoomOut; }
  void SetFovRange(float, float, float) override {}
  void SetIsZoom(bool isZoom) override { Zoom.SetValue(isZoom); }
  void ToggleZoom() override { Zoom.SetValue(!Zoom.Value()); }
  void SetZoomInput(float input) override { Inputs.push_back(input); }

 private:
  eng::ReactiveProperty<float> _fov{0.f};
  eng::Subject<eng::Unit> _zoomOut;
};

// Records each request even when it changes nothing: thermal starts off, and a request to switch
// it off still adds an entry. The other two methods end in the two-argument overload, so one
// request is logged once.
class RecordingThermal final : public IThermalController {
 public:
  std::vector<bool> Set;
  const eng::IReadOnlyReactiveProperty<bool>& IsThermal() const override { return _on; }
  void SwitchThermal() override { SetThermal(!_on.Value()); }
  void SetThermal(bool on) override { SetThermal(on, kSwitchSeconds); }
  void SetThermal(bool on, float) override {
    Set.push_back(on);
    _on.SetValue(on);
  }

 private:
  eng::ReactiveProperty<bool> _on{false};
};

// Gives out two scene points that BindMore fills in: the muzzle, where the followed bullet
// restarts, and the enemies' aim point, from which the struck agent's ragdoll is thrown.
class Hero final : public IHeroFacade {
 public:
  eng::Transform* Muzzle = nullptr;
  eng::Transform* Target = nullptr;
  eng::Transform* TargetForEnemies() const override { return Target; }
  eng::Transform* GetMuzzle() const override { return Muzzle; }
  void TakeDamage(const eng::RaycastHit&, int) override {}
};

// Keeps the cameras it was asked to activate in order, so a test can prove that exactly one camera
// took over.
class RecordingCameraController final : public ICameraController {
 public:
  std::vector<eng::VirtualCamera*> Led;
  eng::VirtualCamera* GameplayCamera() const override { return nullptr; }
  void ActivateCamera(eng::VirtualCamera* camera) override { Led.push_back(camera); }
};

// Builds a record whose curves are mostly straight lines from 0 to 1, so a value at share t is
// simply min + (max - min) * t. Yaw, for example, runs from -10 to 20 and stands at 5 half way.
// That lets the tests work out expected values without sampling a curve.
TrackingConfig MakeConfig(ETrackingType type) {
  TrackingConfig c;
  c.Type = type;
  c.BulletSpeedCurve = eng::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  // The two records differ in this speed, so the bullet's first speed shows which one was picked.
  c.MinBulletSpeed = type == ETrackingType::Tank ? 7.f : 5.f;
  c.MaxBulletSpeed = 25.f;
  c.BulletSpeedDistanceMpl = 0.025f;
  // Constant at 1 keeps the spin at its largest throughout, the hardest case for the check that
  // spinning does not turn the flight.
  c.BulletRotCurve = eng::AnimationCurve::Constant(0.f, 1.f, 1.f);
  c.MaxBulletRotDelta = 90.f;
  c.RotYCurve = eng::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  c.MinRotY = -10.f;
  c.MaxRotY = 20.f;
  c.CamDistCurve = eng::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  c.MinCamDist = 1.f;
  c.MaxCamDist = 3.f;
  c.ScreenXCurve = eng::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  c.MinScreenX = 0.4f;
  c.MaxScreenX = 0.6f;
  c.ScreenYCurve = eng::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  c.MinScreenY = 0.45f;
  c.MaxScreenY = 0.55f;
  c.DampingCurve = eng::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  // The minimum is the larger number here: damping falls from 0.2 at the start of the flight to 0
  // at its end.
  c.MinDamping = 0.2f;
  c.MaxDamping = 0.f;
  c.NoiseAmplMin = 0.1f;
  c.NoiseAmplMax = 2.f;
  c.NoiseFreqMin = 1.f;
  c.NoiseFreqMax = 5.f;
  c.SlowMoBeginDuration = 0.2f;
  c.SlowMoDuration = 0.5f;
  c.EndOfTrackingDelay = 0.25f;
  // This delay is in seconds, while the next two values are shares of the flight path between 0
  // and 1.
  c.DelayCameraFollow = 0.1f;
  c.StopCameraFollowTime = 0.9f;
  c.CameraActivateTime = 0.5f;
  return c;
}

// Sets up a level with one target straight ahead of the eye, a bystander off to the side and the
// tracking camera under test. Shots go through the real FinalShotController, TrackingCamera and
// TimeController; the zoom, thermal, navigator and camera controller around them are recorders.
// Members are public because the prediction cases arrange the scene from outside the class.
class BulletTrackingTest : public ShootingFixture {
 public:
  static constexpr float kTargetZ = 40.f;

  // Something in the way: a box on `layer` that logs nothing.
  eng::GameObject* Obstacle(const std::string& name, const eng::Vec3& at, int layer, const eng::Vec3& size) {
    return Box<void>(name, at, layer, nullptr, size);
  }


  // Creates and binds what the tracking camera and the final-shot check ask for. It has to be
  // complete before SetUp injects the tracking object.
  void BindMore() override {
    timeConfig.FinalBulletTimeScale = 0.25f;
    time.Initialize();
    ragdoll.ThrowRagdollOnBulletTrackingForce = 900.f;
    settings.BulletTracking = true;
    remote.BulletSloMoOn = true;

    eng::GameObject* cameraObject = world.Create("Main Camera");
    // The eye and the muzzle stand apart on purpose: one line is aimed along, the other is flown,
    // and something can block one without the other.
    cameraObject->GetTransform()->SetPosition(kEye);
    cameraObject->AddComponent<eng::Camera>();
    muzzle = world.Create("Muzzle");
    muzzle->GetTransform()->SetPosition({0.2f, 1.5f, 0.6f});
    hero.Muzzle = muzzle->GetTransform();
    hero.Target = world.Create("Target For Enemies")->GetTransform();
    hero.Target->SetPosition({0.f, 1.6f, -0.4f});

    // The feet at 0.6 put the body's centre at 1.6, the height of the eye, so a level shot meets
    // the middle of the box. Its near face is at z = 39.5.
    target = MakeAgent("Target", {0.f, 0.6f, kTargetZ});
    // Twelve metres aside, out of the line of fire, to show what happens to agents that were not
    // hit.
    bystander = MakeAgent("Bystander", {12.f, 0.6f, kTargetZ});

    scope.BindInstance(levelEvents);
    scope.BindInstance(levelState);
    scope.BindInstance(settings);
    scope.BindInstance<IRemoteConfig>(remote);
    scope.BindInstance<IHeroFacade>(hero);
    scope.BindInstance<IUiScopeView>(scopeView);
    scope.BindInstance<ITimeController>(time);
    scope.BindInstance<IUiNavigator>(navigator);
    scope.BindInstance<IThermalController>(thermal);
    scope.BindInstance(ragdoll);
    scope.BindInstance<IZoomController>(zoom);
    scope.BindInstance<ICameraController>(cameras);
    scope.BindInstance(finalCfg);
    scope.BindInstance(tankCfg);
    // Both agents go under the same interface, so what is done to the level's agents as a group
    // reaches the bystander too.
    scope.BindInstance<IAgentFacade>(*target);
    scope.BindInstance<IAgentFacade>(*bystander);
    scope.Bind<FinalShotController>().As<eng::IInitializable, eng::IDisposable>().AndSelf();
  }

  void SetUp() override {
    ShootingFixture::SetUp();
    // As in a level, the camera is injected before it is created.
    trackingObject = world.Create("Bullet Tracking");
    trackingObject->SetActive(false);
    vcam = trackingObject->CreateChild("Tracking Camera")->AddComponent<eng::VirtualCamera>();
    vcam->SetBody(eng::CameraBody::Framing);
    tracking = trackingObject->AddComponent<TrackingCamera>();
    tracking->VCamera = vcam;
    scope.InjectGameObject(*trackingObject);
    trackingObject->SetActive(true);
    // Copies each announced shot, so its hit point can still be read after the bullet has moved on
    // or been used up.
    _finalShots = levelEvents.OnFinalBulletReady.Subscribe([this](const FinalBulletData& d) { finalShots.push_back(d); });
    world.Step();  // the camera starts
    ASSERT_NE(eng::Camera::Main(), nullptr);
  }

  void TearDown() override {
    // The camera gives its time inputs back as it goes: the world goes before the clock.
    world.GetEngine().Scenes().UnloadAll();
    ShootingFixture::TearDown();
    time.Dispose();
  }

  // The agent sits on the root and the collider on a child, so whoever hits the box must look up
  // the hierarchy to find its agent.
  TrackedAgent* MakeAgent(const std::string& name, const eng::Vec3& feet) {
    eng::GameObject* root = world.Create(name);
    root->GetTransform()->SetPosition(feet);
    auto* agent = root->AddComponent<TrackedAgent>();
    eng::GameObject* body = root->CreateChild(name + " Body");
    // One metre up and two metres tall, so the box stands on the root's position.
    body->GetTransform()->SetLocalPosition({0.f, 1.f, 0.f});
    body->SetLayer(Layers::Enemies);
    body->AddComponent<eng::BoxCollider>()->SetSize({1.f, 2.f, 1.f});
    return agent;
  }

  // Frames until the bullet is used up or has gone.
  void FlyOut(Bullet* bullet) { ASSERT_TRUE(world.StepUntil([&] { return !Flying(bullet); }, 1200)); }

  // Fires level from the eye and announces the shot. Listeners run before Execute returns, so the
  // caller gets the bullet already redirected to the muzzle if the shot is followed, or untouched
  // if not.
  Bullet* Shoot() {
    Bullet* bullet = heroPool->Spawn(kEye, {0.f, 0.f, 1.f}, EBulletType::AntiEnemy, weapon.Damage);
    levelEvents.OnHeroShot.Execute(bullet);
    return bullet;
  }
  // Searches the whole history, so it proves that a call was made but not that it was the latest.
  bool Shown(EUiElem elem, bool show) const {
    return std::find(navigator.Shown.begin(), navigator.Shown.end(), std::make_pair(elem, show)) != navigator.Shown.end();
  }

  static constexpr eng::Vec3 kEye{0.f, 1.6f, 0.f};
  TimeConfig timeConfig;
  // Built from timeConfig, which therefore has to be declared above it.
  TimeController time{timeConfig};
  LevelEvents levelEvents;
  LevelState levelState;
  LevelSettings settings;
  FakeRemoteConfig remote;
  Hero hero;
  ScreenCentreScopeView scopeView;
  FakeNavigator navigator;
  RecordingThermal thermal;
  RecordingZoom zoom;
  RecordingCameraController cameras;
  RagdollConfig ragdoll;
  TrackingConfig finalCfg = MakeConfig(ETrackingType::Final);
  TrackingConfig tankCfg = MakeConfig(ETrackingType::Tank);
  eng::GameObject* muzzle = nullptr;
  TrackedAgent* target = nullptr;
  TrackedAgent* bystander = nullptr;
  eng::GameObject* trackingObject = nullptr;
  eng::VirtualCamera* vcam = nullptr;
  TrackingCamera* tracking = nullptr;
  std::vector<FinalBulletData> finalShots;

 private:
  // Declared after finalShots so that the subscription goes first and cannot write into a
  // destroyed vector.
  eng::DisposablePtr _finalShots;
};


// The expected number is 2048 + 512 + 256 + 64 + 1, one bit for each of the five layers named
// below. Adding a layer to the checks or renumbering one changes it.
TEST(FinalShotMaskTest, TheChecksSeeWhatStopsABulletAndCanBeHurt) {
  // Default, NavMesh, Enemies, Armor and Explodable: not the tank hull, its x-ray shell or
  // breakable parts, which a bullet passes or which belong to the vehicle's own answer.
  EXPECT_EQ(FinalShotController::CheckMask(), 2881u);
}

// One scene and its verdict. arrange is a plain function pointer, so the lambdas below cannot
// capture and reach the scene through the fixture they are handed.
struct PredictionCase {
  const char* name;
  void (*arrange)(BulletTrackingTest&);
  bool followed;
};

class FinalShotPredictionTest : public BulletTrackingTest, public ::testing::WithParamInterface<PredictionCase> {};

// The scene is changed after SetUp has built it and before the shot, since the decision is taken
// while the shot is announced.
TEST_P(FinalShotPredictionTest, FollowsOnlyTheShotThatFinishesTheLevel) {
  GetParam().arrange(*this);
  Bullet* bullet = Shoot();
  // An assertion that ends the test, because the followed case reads the first element below.
  ASSERT_EQ(finalShots.size(), GetParam().followed ? 1u : 0u);
  // The two flags travel together: a followed bullet must neither fly on through its victim nor
  // lose the hit to the miss roll.
  EXPECT_EQ(bullet->ForceEnemyIsConsumed, GetParam().followed);
  EXPECT_EQ(bullet->ForceDontMiss, GetParam().followed);
  EXPECT_EQ(levelEvents.BulletTracking.Value(), GetParam().followed);
  if (GetParam().followed) {
    EXPECT_EQ(finalShots[0].HeroBullet, bullet);
  }
}

// The barrel case rests on a small offset. The post covers x 0.07 to 0.17 and y 1.52 to 1.58, so
// the eye's line at x = 0, y = 1.6 clears it. The line from the muzzle to the hit is about half
// way along at z = 20, near x = 0.10, y = 1.55, and runs into it.
INSTANTIATE_TEST_SUITE_P(
    Cases, FinalShotPredictionTest,
    ::testing::Values(
        PredictionCase{"LastTarget", [](BulletTrackingTest&) {}, true},
        PredictionCase{"RemoteSwitchOff", [](BulletTrackingTest& t) { t.remote.BulletSloMoOn = false; }, false},
        PredictionCase{"LevelWithoutBulletCamera", [](BulletTrackingTest& t) { t.settings.BulletTracking = false; }, false},
        PredictionCase{"TargetWouldSurvive", [](BulletTrackingTest& t) { t.target->Final = false; }, false},
        PredictionCase{"AimAtAWall", [](BulletTrackingTest& t) { t.Obstacle("Wall", {0.f, 1.6f, 20.f}, Layers::Default, {4.f, 4.f, 0.2f}); },
                       false},
        // The scope's line is clear; the barrel's line is not, and the bullet flies from there.
        PredictionCase{"OnlyTheBarrelIsBlocked",
                       [](BulletTrackingTest& t) { t.Obstacle("Post", {0.12f, 1.55f, 20.f}, Layers::Default, {0.1f, 0.06f, 0.2f}); }, false},
        PredictionCase{"TankHullInFrontIsSeenThrough",
                       [](BulletTrackingTest& t) { t.Obstacle("Hull", {0.f, 1.6f, 20.f}, Layers::Tank, {4.f, 4.f, 0.2f}); }, true},
        PredictionCase{"BreakablePartInFrontIsSeenThrough",
                       [](BulletTrackingTest& t) { t.Obstacle("Plank", {0.f, 1.6f, 20.f}, Layers::BreakablePart, {4.f, 4.f, 0.2f}); },
                       true},
        PredictionCase{"TargetBeyond500Metres",
                       [](BulletTrackingTest& t) {
                         // Moved aside so that the distant agent is the first thing in the line of
                         // fire.
                         t.target->GetTransform()->SetPosition({30.f, 0.6f, BulletTrackingTest::kTargetZ});
                         // Its near face is at 519.5 m, beyond the reach of the check, although
                         // this agent too would answer that the shot is final.
                         t.MakeAgent("Far", {0.f, 0.6f, 520.f});
                       },
                       false},
        // A driver's box is followed on any level, with other targets still standing.
        PredictionCase{"TankDriverOnAnyLevel",
                       [](BulletTrackingTest& t) {
                         t.settings.BulletTracking = false;
                         // With the ordinary target refusing as well, the driver's box is the one
                         // thing that can get this shot followed.
                         t.target->Final = false;
                         t.Obstacle("Driver", {0.f, 1.6f, 20.f}, Layers::Enemies, {1.f, 1.f, 1.f})->AddComponent<DriverBox>();
                       },
                       true}),
    [](const ::testing::TestParamInfo<PredictionCase>& info) { return std::string(info.param.name); });

TEST_F(BulletTrackingTest, TheFrameOfTheShotFreezesTheWorldAndRestartsTheBulletAtTheMuzzle) {
  settings.ThermalFX = true;
  bystander->Frozen = false;
  Bullet* bullet = Shoot();
  ASSERT_EQ(finalShots.size(), 1u);
  // Found along the eye's line; the direction from the muzzle is checked against this same point.
  const eng::Vec3 hit = finalShots[0].Hit.Point;
  // All of it before the frame goes on.
  EXPECT_TRUE(levelEvents.BulletTracking.Value());
  EXPECT_EQ(eng::Time::TimeScale(), 0.f);
  EXPECT_FALSE(zoom.Zoom.Value());
  // The zoom input is cleared as well as the zoom state, with exactly one zero sent.
  EXPECT_EQ(zoom.Inputs, std::vector<float>{0.f});
  EXPECT_EQ(thermal.Set, std::vector<bool>{false});
  EXPECT_TRUE(target->Frozen);
  // The bystander is frozen too, although the bullet will not touch it.
  EXPECT_TRUE(bystander->Frozen);
  EXPECT_EQ(bullet->GetTransform()->GetPosition(), muzzle->GetTransform()->GetPosition());
  EXPECT_LT(glm::length(bullet->Direction() - eng::SafeNormalize(hit - muzzle->GetTransform()->GetPosition())), 1e-5f);
  // The spawn speed is replaced at once by the plain minimum; scaling by the length of the flight
  // begins with the following frames.
  EXPECT_FLOAT_EQ(bullet->Speed, finalCfg.MinBulletSpeed);
  EXPECT_EQ(tracking->Type(), ETrackingType::Final);
  EXPECT_EQ(navigator.State().Value(), EUiState::BulletTracking);
  EXPECT_TRUE(Shown(EUiElem::AimScreen, false));
  EXPECT_TRUE(Shown(EUiElem::Controls, false));
  EXPECT_EQ(vcam->GetFollow(), nullptr) << "the camera follows only after its delay";
}

TEST_F(BulletTrackingTest, APilotIsFollowedWithTheTankRecord) {
  // Set before the shot, because the record is chosen from the struck agent's kind while the shot
  // is announced.
  target->Kind = EEnemyType::Pilot;
  Bullet* bullet = Shoot();
  EXPECT_EQ(tracking->Type(), ETrackingType::Tank);
  EXPECT_EQ(tracking->Config(), &tankCfg);
  // 7 in the tank record against 5 in the other.
  EXPECT_FLOAT_EQ(bullet->Speed, tankCfg.MinBulletSpeed);
}

// Recomputes the share t on its own in each frame and compares the bullet and the camera with the
// straight-line curves of MakeConfig.
TEST_F(BulletTrackingTest, EachFrameTheCoveredShareShapesTheBulletAndTheCamera) {
  Bullet* bullet = Shoot();
  ASSERT_EQ(finalShots.size(), 1u);
  const eng::Vec3 hit = finalShots[0].Hit.Point;
  const eng::Vec3 start = muzzle->GetTransform()->GetPosition();
  const float length = glm::length(hit - start);
  // Longer flights run faster. Here the path is about 38.9 m, so m is about 0.97 and the speed
  // climbs from about 4.9 towards 24.3 m/s.
  const float m = length * finalCfg.BulletSpeedDistanceMpl;
  const eng::Vec3 dir = bullet->Direction();
  // The share is measured from where the bullet was a frame before this one's step.
  eng::Vec3 twoBack = start;
  // Nothing has moved yet, so both remembered positions equal the start and the first frame's
  // share is 0.
  eng::Vec3 before = bullet->GetTransform()->GetPosition();
  float lastT = -1.f;
  int frames = 0;
  bool stopped = false;
  while (Flying(bullet) && frames < 1200) {
    world.Step();
    ++frames;
    // The frame that uses the bullet up is left out, since the values below describe a bullet
    // still in flight.
    if (!Flying(bullet)) break;
    // The covered part of the path, 0 at the muzzle and 1 at the hit: with 29.2 m of 38.9 m left
    // it is about 0.25.
    const float t = (length - glm::length(hit - twoBack)) / length;
    SCOPED_TRACE(::testing::Message() << "frame " << frames << ", t " << t);
    EXPECT_GE(t, lastT);
    lastT = t;
    // At t = 0.25 that is about 0.97 * (5 + 20 * 0.25), or 9.7 m/s.
    EXPECT_NEAR(bullet->Speed, finalCfg.MinBulletSpeed * m + (finalCfg.MaxBulletSpeed - finalCfg.MinBulletSpeed) * m * t, 1e-3f);
    const eng::Vec3 after = bullet->GetTransform()->GetPosition();
    // The step uses the full frame time although the game's time scale is 0: the hero's bullet
    // flies on the real clock.
    EXPECT_NEAR(glm::length(after - before), bullet->Speed * world.Dt(), 1e-3f);
    EXPECT_LT(glm::length(bullet->Direction() - dir), 1e-6f) << "the spin never turns the flight";
    EXPECT_NEAR(vcam->GetTransform()->GetLocalEulerAngles().y, -10.f + 30.f * t, 1e-2f);
    EXPECT_NEAR(vcam->CameraDistance, 1.f + 2.f * t, 1e-4f);
    EXPECT_NEAR(vcam->ScreenX, 0.4f + 0.2f * t, 1e-4f);
    EXPECT_NEAR(vcam->ScreenY, 0.45f + 0.1f * t, 1e-4f);
    EXPECT_NEAR(vcam->Damping.z, 0.2f * (1.f - t), 1e-4f);
    if (t >= finalCfg.StopCameraFollowTime) {
      stopped = true;
      // Near the end the camera stays where it is and merely turns after the bullet.
      EXPECT_EQ(vcam->GetFollow(), nullptr);
      EXPECT_EQ(vcam->GetLookAt(), bullet->GetTransform());
    } else if (frames * world.Dt() > finalCfg.DelayCameraFollow + world.Dt()) {
      EXPECT_EQ(vcam->GetFollow(), bullet->GetTransform());
    }
    // Shifts the two remembered positions by a frame, which keeps the share one step behind the
    // bullet.
    twoBack = before;
    before = after;
  }
  EXPECT_TRUE(stopped) << "the camera stops following near the end";
  // Guards the loop itself: had the flight ended early, the checks near the end would not have
  // run.
  EXPECT_GT(lastT, 0.9f);
  EXPECT_EQ(target->Hits, 1);
}

TEST_F(BulletTrackingTest, TheImpactPlaysInSlowMotionOnTheRealClockThenHandsBackToPlay) {
  Bullet* bullet = Shoot();
  FlyOut(bullet);
  ASSERT_EQ(target->Hits, 1);
  world.Step();  // the camera sees the bullet used up
  // Taken on the unscaled clock, as game time is about to run slow and could not measure the
  // durations below.
  const double impact = eng::Time::UnscaledTime();
  EXPECT_FALSE(time.IsTimeFreeze());
  EXPECT_GT(time.FinalBullet_t(), 0.f) << "the slow motion eases in from none";
  EXPECT_LT(time.FinalBullet_t(), 0.1f);
  // Both agents are brought to rest, but the throw below goes to the struck one alone.
  EXPECT_EQ(target->VelocityZeroes, 1);
  EXPECT_EQ(bystander->VelocityZeroes, 1);
  ASSERT_EQ(target->Throws.size(), 1u);
  EXPECT_EQ(target->Throws[0].first, hero.Target->GetPosition());
  EXPECT_FLOAT_EQ(target->Throws[0].second, 900.f);
  EXPECT_TRUE(bystander->Throws.empty());
  EXPECT_FLOAT_EQ(vcam->AmplitudeGain, finalCfg.NoiseAmplMax) << "the shake jumps to full";
  EXPECT_FLOAT_EQ(vcam->FrequencyGain, finalCfg.NoiseFreqMax);

  // Eased in over SlowMoBeginDuration, held for the shake and SlowMoDuration, all real time.
  world.Step(static_cast<int>(std::round(finalCfg.SlowMoBeginDuration / world.Dt())));
  // The 0.2 s ease-in is 12 frames at 60 a second, so the scale has just arrived at 0.25.
  EXPECT_NEAR(eng::Time::TimeScale(), timeConfig.FinalBulletTimeScale, 1e-4f);
  // Compared for exact equality, so the slow motion has to end on precisely 1 and not merely near
  // it.
  ASSERT_TRUE(world.StepUntil([] { return eng::Time::TimeScale() == 1.f; }, 600));
  EXPECT_NEAR(eng::Time::UnscaledTime() - impact, TrackingCamera::kNoiseHold + finalCfg.SlowMoDuration, 2.5 * world.Dt());
  EXPECT_FLOAT_EQ(vcam->AmplitudeGain, finalCfg.NoiseAmplMin) << "the shake has faded";
  EXPECT_TRUE(levelEvents.BulletTracking.Value()) << "tracking lasts EndOfTrackingDelay of game time more";
  EXPECT_TRUE(target->Frozen);

  // The remaining delay runs on game time, so the measurement changes clocks here, once the scale
  // is back at 1.
  const double sloMoEnd = eng::Time::TimeSinceStart();
  ASSERT_TRUE(world.StepUntil([&] { return !levelEvents.BulletTracking.Value(); }, 600));
  EXPECT_NEAR(eng::Time::TimeSinceStart() - sloMoEnd, finalCfg.EndOfTrackingDelay, 1.5 * world.Dt());
  EXPECT_FALSE(target->Frozen);
  EXPECT_FALSE(bystander->Frozen);
  EXPECT_EQ(navigator.State().Value(), EUiState::Gameplay);
  EXPECT_TRUE(Shown(EUiElem::AimScreen, true));
  EXPECT_TRUE(Shown(EUiElem::Controls, true));
  EXPECT_FALSE(tracking->IsTracking());
}

// What the bullet is expected to hit can be hurt but is nobody: the bullet goes through it.
TEST_F(BulletTrackingTest, ABulletPassingItsExpectedHitEndsAtOnceWithNoSlowMotion) {
  // Out of the way, so that the crate is the expected hit and no agent stands behind it on the
  // line.
  target->GetTransform()->SetPosition({30.f, 0.6f, BulletTrackingTest::kTargetZ});
  Obstacle("Crate", {0.f, 1.6f, 20.f}, Layers::Enemies, {1.f, 1.f, 1.f})->AddComponent<FinalProp>();
  Bullet* bullet = Shoot();
  ASSERT_EQ(finalShots.size(), 1u);
  EXPECT_EQ(tracking->Type(), ETrackingType::Final);
  float most = 0.f;
  ASSERT_TRUE(world.StepUntil([&] {
    // Keeps the highest slow-motion share seen in any frame, so even a brief start would show up
    // below.
    most = std::max(most, time.FinalBullet_t());
    return !levelEvents.BulletTracking.Value();
  }, 600));
  EXPECT_TRUE(Flying(bullet)) << "it was never used up";
  EXPECT_EQ(most, 0.f);
  EXPECT_EQ(eng::Time::TimeScale(), 1.f);
  EXPECT_FALSE(time.IsTimeFreeze());
  EXPECT_FALSE(target->Frozen);
  EXPECT_TRUE(target->Throws.empty());
  EXPECT_EQ(navigator.State().Value(), EUiState::Gameplay);
  EXPECT_TRUE(Shown(EUiElem::AimScreen, true));
  EXPECT_TRUE(Shown(EUiElem::Controls, true));
  // Two more seconds, so that a delayed call left behind by the early end would have a chance to
  // show itself.
  world.Step(120);
  EXPECT_EQ(time.FinalBullet_t(), 0.f) << "nothing follows the early end";
}

TEST_F(BulletTrackingTest, APilotsHelicopterOrbitsFromItsActivationShareAndHandsBackWhenTheOrbitEnds) {
  // A sweep of 120 degrees in 3 s, which averages 40 degrees a second.
  tankCfg.CameraAngleFrom = -60.f;
  tankCfg.CameraAngleTo = 60.f;
  tankCfg.CameraDuration = 3.f;  // outlasts the slow motion
  target->Kind = EEnemyType::Pilot;
  // The helicopter holds its pilot, so the end camera is above the struck collider.
  auto* orbitCam = target->GetGameObject()->CreateChild("End Camera")->AddComponent<eng::VirtualCamera>();
  orbitCam->SetBody(eng::CameraBody::Orbital);
  orbitCam->SetLookAt(target->GetTransform());
  auto* end = target->GetGameObject()->AddComponent<EndTrackingCamera>();
  end->VCamera = orbitCam;
  // The agent was made before this component was added, so its dependencies are injected by hand,
  // and before the shot that needs them.
  scope.InjectGameObject(*target->GetGameObject());

  Bullet* bullet = Shoot();
  ASSERT_EQ(tracking->Type(), ETrackingType::Tank);
  const eng::Vec3 hit = finalShots[0].Hit.Point;
  const float length = glm::length(hit - muzzle->GetTransform()->GetPosition());
  eng::Vec3 before = bullet->GetTransform()->GetPosition();
  // Remembers the bullet's position while the end camera is idle and leaves it alone once the
  // camera is active, so it holds the position from before the takeover.
  ASSERT_TRUE(world.StepUntil([&] {
    if (end->IsActive()) return true;
    before = bullet->GetTransform()->GetPosition();
    return false;
  }, 600));
  // Taken over in the frame whose share (measured a frame back) first reached the mark.
  EXPECT_LT((length - glm::length(hit - before)) / length, tankCfg.CameraActivateTime + 0.05f);
  EXPECT_TRUE(Flying(bullet));
  // One entry means that the orbit camera was activated once and that no other camera was asked
  // for.
  EXPECT_EQ(cameras.Led, std::vector<eng::VirtualCamera*>{orbitCam});
  EXPECT_EQ(orbitCam->GetLookAt(), nullptr) << "no look-at while the camera cuts in";
  // The cast drops a part frame; the two extra frames make sure that the restore delay has passed.
  world.Step(static_cast<int>(EndTrackingCamera::kLookAtRestoreDelay / world.Dt()) + 2);
  EXPECT_EQ(orbitCam->GetLookAt(), target->GetTransform());

  ASSERT_TRUE(world.StepUntil([&] { return !levelEvents.BulletTracking.Value(); }, 1200));
  // Tracking and the orbit end separately. While the orbit runs it keeps the screen, and play
  // comes back when the orbit finishes.
  EXPECT_TRUE(end->IsActive());
  EXPECT_EQ(navigator.State().Value(), EUiState::BulletTracking) << "the orbit still has the screen";
  // Strictly between the two ends, which proves that the sweep was still under way when tracking
  // finished.
  EXPECT_GT(orbitCam->HeadingAxis, -60.f);
  EXPECT_LT(orbitCam->HeadingAxis, 60.f);
  ASSERT_TRUE(world.StepUntil([&] { return !end->IsActive(); }, 600));
  EXPECT_FLOAT_EQ(orbitCam->HeadingAxis, 60.f);
  EXPECT_EQ(navigator.State().Value(), EUiState::Gameplay);
  EXPECT_TRUE(Shown(EUiElem::AimScreen, true));
  EXPECT_TRUE(Shown(EUiElem::Controls, true));
  EXPECT_TRUE(target->Throws.empty()) << "a pilot's kill throws nobody";
}

TEST_F(BulletTrackingTest, ACinematicCutShortByTheLevelGoingAwayLeavesTimeRunning) {
  Bullet* bullet = Shoot();
  // Ten frames at about 5 m/s cover less than a metre of the 39 m path, so the level goes away in
  // mid-flight.
  world.Step(10);
  ASSERT_TRUE(Flying(bullet));
  ASSERT_TRUE(time.IsTimeFreeze());
  // Destroys the object on the spot, so the clock has to be given back inside its teardown; no
  // frame runs before the checks.
  eng::DestroyImmediate(trackingObject);
  EXPECT_FALSE(time.IsTimeFreeze());
  EXPECT_EQ(time.FinalBullet_t(), 0.f);
  EXPECT_EQ(eng::Time::TimeScale(), 1.f);
}

// Each row gives the state on entry, the level's state and the switch, then the resulting state
// and the exact calls. ELevelState::None stands for a level still being played.
TEST(BulletTrackingUiTest, SwitchesOnlyFromItsOwnStatesAndOnlyWhileTheLevelRuns) {
  struct Case {
    const char* name;
    EUiState from;
    ELevelState level;
    bool on;
    EUiState to;
    // Compared as a whole, so order counts and extra calls fail; an empty list means that no
    // screen element was touched.
    std::vector<std::pair<EUiElem, bool>> shown;
  };
  const std::vector<Case> cases = {
      {"on from play", EUiState::Gameplay, ELevelState::None, true, EUiState::BulletTracking,
       {{EUiElem::AimScreen, false}, {EUiElem::Controls, false}}},
      {"off back to play, controls shown", EUiState::BulletTracking, ELevelState::None, false, EUiState::Gameplay,
       {{EUiElem::AimScreen, true}, {EUiElem::Controls, true}}},
      {"on from the pause screen", EUiState::Pause, ELevelState::None, true, EUiState::Pause, {}},
      {"off when already back in play", EUiState::Gameplay, ELevelState::None, false, EUiState::Gameplay, {}},
      {"off after the win", EUiState::BulletTracking, ELevelState::Win, false, EUiState::BulletTracking, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new navigator for each row, so calls recorded by one case cannot leak into the next.
    FakeNavigator navigator;
    navigator.SetState(c.from);
    LevelState level;
    level.State.SetValue(c.level);
    SetBulletTrackingUi(navigator, level, c.on);
    EXPECT_EQ(navigator.State().Value(), c.to);
    EXPECT_EQ(navigator.Shown, c.shown);
  }
}

}  // namespace
}  // namespace game::test
