// The hero rig over its real components: the shooter's gate, recoil and automatic fire,
// the reload the last cartridge starts, the rifle skin the profile and level choose, and
// enemy fire on the hero.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/rx/Subject.h"
#include "game/config/CameraConfig.h"
#include "game/config/LevelsConfig.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/CasingPool.h"
#include "game/gameplay/GameplayInput.h"
#include "game/gameplay/HeroAnimator.h"
#include "game/gameplay/HeroController.h"
#include "game/gameplay/HeroFacade.h"
#include "game/gameplay/HeroGunShooter.h"
#include "game/gameplay/HeroGunSkin.h"
#include "game/gameplay/HeroState.h"
#include "game/gameplay/HeroWeapon.h"
#include "game/gameplay/IZoomController.h"
#include "game/gameplay/LevelEvents.h"
#include "game/gameplay/LevelState.h"
#include "game/props/SoundController.h"
#include "game/profile/GameProfile.h"
#include "game/ui/ITutorialController1.h"
#include "game/ui/IUiScopeView.h"
#include "tests/game/gameplay/ShootingFixture.h"

namespace game::test {
namespace {

// A zoom that jumps straight between 0 and 1. It starts raised, so a test can shoot without
// touching it first.
class FakeZoom final : public IZoomController {
 public:
  eng::ReactiveProperty<bool> Zoom{true};
  const eng::IReadOnlyReactiveProperty<bool>& IsZoom() const override { return Zoom; }
  float Zoom_t() const override { return Zoom.Value() ? 1.f : 0.f; }
  // One property serves FovAddon, Fov and Fov_01, so whatever is written through the addon is also
  // read back as the field of view.
  eng::ReactiveProperty<float>& FovAddon() override { return _fov; }
  const eng::IReadOnlyReactiveProperty<float>& Fov() const override { return _fov; }
  const eng::IReadOnlyReactiveProperty<float>& Fov_01() const override { return _fov; }
  const eng::IObservable<eng::Unit>& OnZoomOutEnd() const override { return _zoomOut; }
  void SetFovRange(float, float, float) override {}
  void SetIsZoom(bool isZoom) override { Zoom.SetValue(isZoom); }
  void ToggleZoom() override { Zoom.SetValue(!Zoom.Value()); }
  void SetZoomInput(float) override {}

 private:
  eng::ReactiveProperty<float> _fov{0.f};
  eng::Subject<eng::Unit> _zoomOut;
};

// Fire and Tap are independent here, unlike in play: a test can send a tap without holding the
// button, or hold it without a tap following.
class RigGameplayInput final : public IGameplayInput {
 public:
  eng::ReactiveProperty<bool> Fire{false};
  eng::Subject<eng::Unit> Tap;
  const eng::IReadOnlyReactiveProperty<float>& VirtualZoomSlider() const override { return _slider; }
  const eng::IReadOnlyReactiveProperty<bool>& IsFire() const override { return Fire; }
  const eng::IObservable<eng::Unit>& OnFire() const override { return Tap; }

 private:
  eng::ReactiveProperty<float> _slider{0.f};
};

// Puts the hero's components on one object in the shooting fixture's scene and leaves the
// surrounding services to simple fakes and plain state objects. Tests change weapon or settings
// first, then call Start, and after that drive the rig through input, zoom, profile and
// levelState.
class HeroRigTest : public ShootingFixture {
 protected:
  void BindMore() override {
    // Only the ratio matters, since the kick is stretched to the shot period: 0.1 against 0.3
    // gives a quarter of it for the rise and three quarters for the fall.
    camera.RecoilTweenUpDuration = 0.1f;
    camera.RecoilTweenDownDuration = 0.3f;
    casingTemplate = std::make_unique<eng::GameObject>("Casing");
    casingTemplate->AddComponent<eng::Rigidbody>()->SetUseGravity(false);
    casingTemplate->AddComponent<eng::BoxCollider>()->SetSize(eng::Vec3(0.01f));
    casingTemplate->SetLayer(Layers::Weapon);

    // The hero: its rig components, a rifle per skin below it, the camera collider, and
    // the shooter on the aiming pivot.
    hero = world.Create("Hero");
    skin = hero->AddComponent<HeroGunSkin>();
    hero->AddComponent<HeroAnimator>();
    controller = hero->AddComponent<HeroController>();
    facade = hero->AddComponent<HeroFacade>();
    // Three rifles get a model. Shadow7 is left out on purpose, so the skin test has a weapon with
    // nothing to show.
    for (const EWeapon w : {EWeapon::CxAuto, EWeapon::Offer1, EWeapon::M16}) {
      eng::GameObject* rifle = hero->CreateChild("Rifle " + std::to_string(static_cast<int>(w)));
      auto* weaponSkin = rifle->AddComponent<HeroWeapon>();
      weaponSkin->Type = w;
      eng::GameObject* muzzle = rifle->CreateChild("Muzzle");
      weaponSkin->Muzzle = muzzle->GetTransform();
      muzzle->AddComponent<eng::AudioSource>();
      // The clip name carries the prefix that RiflePlays() searches for, followed by the weapon's
      // number, so the report of any skin is counted.
      muzzle->AddComponent<SoundController>()->ClipData = {
          std::make_shared<eng::AudioClip>("rifle_" + std::to_string(static_cast<int>(w)), std::vector<int16_t>(2205, 100), 22050)};
      skin->Skins().push_back(weaponSkin);
    }
    cameraCollider = hero->CreateChild("Camera Collider");
    cameraCollider->SetLayer(Layers::Hero);
    auto* box = cameraCollider->AddComponent<eng::BoxCollider>();
    pivot = hero->CreateChild("Gun Pivot");
    shooter = pivot->AddComponent<HeroGunShooter>();
    // Called only now because it writes into both the controller and the shooter, and hangs the
    // casing spawn point under the pivot.
    SetCameraCollider(box);

    scope.BindInstance<IZoomController>(zoom);
    scope.BindInstance(heroState);
    scope.BindInstance(levelEvents);
    scope.BindInstance(levelState);
    scope.BindInstance(gameEvents);
    scope.BindInstance(profile);
    scope.BindInstance(settings);
    scope.BindInstance(camera);
    scope.BindInstance<IGameplayInput>(input);
    scope.BindInstance<IUiScopeView>(scopeView);
    scope.BindInstance<ITutorialController1>(tutorial);
    // Two casings are far fewer than the automatic fire test throws, so that test also depends on
    // the pool growing.
    scope.BindPool<CasingPool>({casingTemplate.get(), 2, "Casings Pool"});
    scope.Bind<HeroGunSkin>().FromComponent().As<IHeroGunSkin>();
    scope.Bind<HeroAnimator>().FromComponent().As<IHeroAnimator>();
  }
  void SetCameraCollider(eng::Collider* collider);
  // Ammo, health and the M16 setting go in before the first frame, because the rig's components
  // start during it. Anything a test changes in weapon, such as Ammo or FireRate, therefore
  // belongs before this call.
  void Start(bool m16 = false) {
    settings.M16 = m16;
    heroState.BulletsCur.SetValue(weapon.Ammo);
    heroState.HpCur.SetValue(100);
    world.Step();  // the rig's components start
    shots = 0;
    // Counts shots as the level event reports them, which is the figure the tests compare with the
    // ammo, the sounds and the casings.
    levelEvents.OnHeroShot.Subscribe([this](Bullet* const&) { ++shots; });
  }
  // Degrees about the pivot's local x axis. An upward kick comes out negative, which is why the
  // recoil test negates it.
  float Pitch() const { return eng::QuatToEuler(pivot->GetTransform()->GetLocalRotation()).x; }

  CameraConfig camera;
  FakeZoom zoom;
  FakeUpgrades upgrades;
  BalanceConfig balance;
  GameProfile profile;
  // Built from references, so upgrades, balance and profile have to be declared above it. weapon
  // belongs to the base fixture and exists before any member here.
  HeroState heroState{weapon, upgrades, balance, profile};
  LevelEvents levelEvents;
  LevelState levelState;
  GameEvents gameEvents;
  LevelSettings settings;
  RigGameplayInput input;
  ScreenCentreScopeView scopeView;
  NoTutorialController1 tutorial;
  std::unique_ptr<eng::GameObject> casingTemplate;
  eng::GameObject* hero = nullptr;
  eng::GameObject* pivot = nullptr;
  eng::GameObject* cameraCollider = nullptr;
  HeroGunSkin* skin = nullptr;
  HeroController* controller = nullptr;
  HeroFacade* facade = nullptr;
  HeroGunShooter* shooter = nullptr;
  int shots = 0;
};

// Authored references set the way content sets them: through the component's fields.
template <class T>
class SetHandle final : public eng::Fields {
 public:
  SetHandle(const char* name, T* target) : _name(name), _target(target) {}
  // Called for the fields the component describes, and writes only the one whose name matches; a
  // name that matches nothing leaves the component unchanged. The field arrives untyped, so T must
  // be exactly the type its Handle was declared with.
  void Visit(const char* name, void* field, const eng::FieldOps&, bool) override {
    if (std::string_view(name) == _name) *static_cast<eng::Handle<T>*>(field) = _target;
  }

 private:
  std::string_view _name;
  T* _target;
};

template <class T>
void SetField(eng::Component& component, const char* name, T* target) {
  // Describe walks the component's fields through the visitor, which reaches private ones by name
  // without the component offering a setter.
  SetHandle<T> set(name, target);
  component.Describe(set);
}

// Defined down here because it uses SetField, which is declared after the class. The parameter is
// the base eng::Collider so that T is deduced as that type and not as BoxCollider.
void HeroRigTest::SetCameraCollider(eng::Collider* collider) {
  SetField(*controller, "_cameraCollider", collider);
  SetField(*shooter, "_m16CasingsSpawnPos", pivot->CreateChild("Casings")->GetTransform());
}

// Plays of a rifle's report so far.
int RiflePlays() {
  // Asking rfind to search at position 0 only makes it a test for the prefix. The total covers the
  // whole log, so callers compare it before and after.
  int n = 0;
  for (const auto& call : eng::AudioSystem::Get().Calls()) n += call.What == "play" && call.Clip.rfind("rifle_", 0) == 0;
  return n;
}

// The first row shoots, and each later row takes away one condition, so a refusal has a single
// cause. The counts keep running across the rows, hence the comparison with the values read before
// the tap.
TEST_F(HeroRigTest, AShotLeavesOnlyThroughTheScopeWithNoKickRunningAndFireAllowed) {
  struct Case {
    bool zoom, allowed;
    int shots;
  };
  Start();
  for (const Case c : {Case{true, true, 1}, Case{false, true, 0}, Case{true, false, 0}}) {
    SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " allowed " << c.allowed);
    zoom.Zoom.SetValue(c.zoom);
    weapon.Shot = c.allowed;
    const int before = shots;
    const int bullets = heroState.BulletsCur.Value();
    const int reports = RiflePlays();
    // Handled within this call: the shot, the sound and the spent cartridge are all checked before
    // another frame runs.
    input.Tap.OnNext({});
    EXPECT_EQ(shots - before, c.shots);
    EXPECT_EQ(RiflePlays() - reports, c.shots) << "each shot, and only a shot, sounds the rifle's report";
    EXPECT_EQ(bullets - heroState.BulletsCur.Value(), c.shots) << "a refused shot spends no cartridge";
    // At 120 shots a minute a kick lasts 0.5 s, and 60 frames are about twice that. A kick still
    // running would refuse the next row's tap for the wrong reason.
    world.Step(60);  // any kick is over
  }
}

TEST_F(HeroRigTest, TheKickRisesAndFallsOverOneShotPeriodAndHoldsTapsMeanwhile) {
  Start();
  std::vector<float> begins;
  heroState.RecoilBegin.Subscribe([&](const float& t) { begins.push_back(t); });
  input.Tap.OnNext({});
  ASSERT_EQ(begins, (std::vector<float>{0.5f}));  // 60 / 120 shots a minute
  // Up over a quarter of the period (0.1 of 0.4), down over the rest.
  const double t0 = eng::Time::TimeSinceStart();
  float highest = 0.f;
  double highestAt = 0.0;
  // The predicate doubles as a probe: it runs once a frame and keeps the steepest pitch and its
  // time. It stops at 0.4 s, still inside the 0.5 s kick, so the tap that follows comes too early.
  world.StepUntil([&] {
    if (-Pitch() > highest) highest = -Pitch(), highestAt = eng::Time::TimeSinceStart() - t0;
    return eng::Time::TimeSinceStart() - t0 >= 0.4;
  });
  EXPECT_NEAR(highest, weapon.RecoilAngle, 0.25f);  // sampled once a frame
  // The rise takes 0.5 * 0.1 / (0.1 + 0.3) = 0.125 s. A frame and a half of slack allows for
  // sampling on whole frames.
  EXPECT_NEAR(highestAt, 0.125, 1.5 * world.Dt());
  input.Tap.OnNext({});
  EXPECT_EQ(shots, 1) << "a tap during the kick is lost";
  world.StepUntil([&] { return !shooter->IsRecoiling(); });
  // Rise and fall together fill the whole shot period, so the rifle is level and ready again just
  // when the next shot is due.
  EXPECT_NEAR(eng::Time::TimeSinceStart() - t0, 0.5, 1.5 * world.Dt());
  EXPECT_NEAR(Pitch(), 0.f, 1e-3f);
  input.Tap.OnNext({});
  EXPECT_EQ(shots, 2);
}

TEST_F(HeroRigTest, M16FiresWhileHeldOneShotPerKickAndThrowsCasings) {
  // More than the test can fire, so no reload interrupts the burst.
  weapon.Ammo = 100;
  weapon.FireRate = 600.f;  // one shot every 0.1 s
  Start(true);
  input.Tap.OnNext({});
  EXPECT_EQ(shots, 0) << "taps do not fire on automatic levels";
  input.Fire.SetValue(true);
  world.Step(60);
  // 60 frames at one shot every 0.1 s give about ten; one either way allows for the kick ending on
  // a frame boundary.
  EXPECT_GE(shots, 9);
  EXPECT_LE(shots, 11);
  // The pool began with two casings, so this many active ones means it grew and did not reuse any
  // still lying about.
  EXPECT_EQ(scope.Resolve<CasingPool>()->NumActive(), static_cast<size_t>(shots)) << "one casing a shot, none taken back";
  input.Fire.SetValue(false);
  const int held = shots;
  world.Step(30);
  EXPECT_EQ(shots, held);
}

TEST_F(HeroRigTest, TheLastCartridgeStartsTheReloadInTheSameFrame) {
  // Set before Start, which loads this amount into BulletsCur.
  weapon.Ammo = 2;
  weapon.ReloadTime = 1.5f;
  Start();
  input.Tap.OnNext({});
  // Lets the first kick finish; otherwise the second tap would be refused and the last cartridge
  // would stay in the rifle.
  world.Step(60);
  EXPECT_FALSE(heroState.IsReload.Value());
  input.Tap.OnNext({});
  EXPECT_EQ(heroState.BulletsCur.Value(), 0);
  EXPECT_TRUE(heroState.IsReload.Value()) << "before the frame ends";
  // No frame has passed since the tap, so the reload's begin time can be compared with the present
  // clock.
  const double now = eng::Time::TimeSinceStart();
  EXPECT_NEAR(heroState.ReloadEndTime - heroState.ReloadBgnTime, 1.5f, 1e-4f);
  EXPECT_NEAR(heroState.ReloadBgnTime, now, 1e-4);
  // 1.5 s are about 90 frames, so the cap of 200 is reached only by a reload that does not end.
  world.StepUntil([&] { return !heroState.IsReload.Value(); }, 200);
  EXPECT_NEAR(eng::Time::TimeSinceStart() - now, 1.5, 1.5 * world.Dt());
  EXPECT_EQ(heroState.BulletsCur.Value(), 2);
}

// The rule is checked twice: first as a plain table through the static ChooseSkin, then on the
// live rig, where profile changes have to switch the models.
TEST_F(HeroRigTest, SkinTableM16BeatsTheBonusRifleWhichBeatsTheEquippedOne) {
  struct Case {
    bool m16, bonus;
    EWeapon current, expected;
  };
  const Case cases[] = {{true, true, EWeapon::CxAuto, EWeapon::M16},
                        {false, true, EWeapon::CxAuto, EWeapon::Offer1},
                        {false, false, EWeapon::CxAuto, EWeapon::CxAuto},
                        {false, false, EWeapon::None, EWeapon::None}};
  for (const Case& c : cases) EXPECT_EQ(HeroGunSkin::ChooseSkin(c.m16, c.bonus, c.current), c.expected);

  Start();
  // Collects every model that is switched on, so two rifles showing at once would fail the
  // comparison just as a wrong one would.
  const auto active = [&] {
    std::vector<EWeapon> out;
    for (const auto& s : skin->Skins())
      if (s->GetGameObject()->IsActiveSelf()) out.push_back(s->Type);
    return out;
  };
  EXPECT_EQ(active(), (std::vector<EWeapon>{EWeapon::CxAuto}));
  // No frame is stepped after this or the later profile changes, so the models must switch as soon
  // as the value changes.
  profile.IAP.BonusGun.SetValue(true);  // an offer bought over the level
  EXPECT_EQ(active(), (std::vector<EWeapon>{EWeapon::Offer1}));
  EXPECT_EQ(facade->GetMuzzle(), skin->GetSkin()->Muzzle.Get());
  // The bonus rifle still hides this choice. Only when the next line clears it does the weapon
  // without a model count, leaving no active skin and a null muzzle.
  profile.CurrentWeapon.SetValue(EWeapon::Shadow7);  // no model for it
  profile.IAP.BonusGun.SetValue(false);
  EXPECT_TRUE(active().empty());
  EXPECT_EQ(skin->GetMuzzle(), nullptr);
}

// Three hits of 10 on 100 health. The first, with the scope up, hurts without blood; the second,
// with it down, does both; the third comes after the outcome and does nothing, so health stays at
// 80.
TEST_F(HeroRigTest, EnemyFireHurtsUntilTheOutcomeAndBleedsOnlyWithTheScopeDown) {
  Start();
  std::vector<eng::Vec3> hits;
  heroState.OnHit.Subscribe([&](const eng::Vec3& p) { hits.push_back(p); });
  eng::RaycastHit hit;
  hit.Point = {1, 2, 3};
  zoom.Zoom.SetValue(true);
  facade->TakeDamage(hit, 10);
  EXPECT_EQ(effects.Spawned[static_cast<int>(EEffect::HeroBlood)], 0);
  zoom.Zoom.SetValue(false);
  facade->TakeDamage(hit, 10);
  EXPECT_EQ(effects.Spawned[static_cast<int>(EEffect::HeroBlood)], 1);
  EXPECT_EQ(heroState.HpCur.Value(), 80);
  levelState.State.SetValue(ELevelState::Fail);
  facade->TakeDamage(hit, 10);
  EXPECT_EQ(heroState.HpCur.Value(), 80);
  // OnHit was raised for both hits that hurt, with the scope up or down, but not for the one after
  // the outcome.
  EXPECT_EQ(hits.size(), 2u);
}

TEST_F(HeroRigTest, EnemyBulletsStopHittingOnceTheHeroIsDead) {
  Start();
  EXPECT_TRUE(cameraCollider->IsActiveSelf());
  // Switching off the collider's object takes its box out of the physics world, so later bullets
  // have nothing to strike. The check follows without a frame in between.
  heroState.IsDead.SetValue(true);
  EXPECT_FALSE(cameraCollider->IsActiveSelf());
}

}  // namespace
}  // namespace game::test
