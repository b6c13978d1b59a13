// The HUD's smaller pieces over real views: crosshairs, the fire button's picture, the
// mission goal counter, the shot-recovery circle and the button effects.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/config/LevelsConfig.h"
#include "game/config/UiConfig.h"
#include "game/gameplay/HeroState.h"
#include "game/profile/GameProfile.h"
#include "game/ui/GameSprites.h"
#include "game/ui/UiAimView.h"
#include "game/ui/UiButtonGlow.h"
#include "game/ui/UiButtonPulsator.h"
#include "game/ui/UiFireButtonView.h"
#include "game/ui/UiGameplayGoalView.h"
#include "game/ui/UiNavigator.h"
#include "game/ui/UiScopeCircleView.h"
#include "game/units/IUnitFacade.h"
#include "game/units/UnitHealth.h"
#include "tests/game/ui/UiFakes.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

// Fixture for the widgets that need services from a container. The objects below are bound into
// one scope before it starts, and a test changes them afterwards through the fields, as in
// settings.M16 = true, so what a controller sees depends on when it reads or listens.
class HudWidgetsTest : public eng::test::WorldTest {
 protected:
  // Each picture field gets a name of its own, so a wrong choice shows up as a wrong string.
  // Thermal has a control picture but no plain one here.
  HudWidgetsTest() : scope("Level") {
    GameSprites::Install();
    ui.SimpleAim = "aim";
    ui.M16Aim = "aim_m16";
    ui.SimpleAimControl = "aim_control";
    ui.ThermalAimControl = "aim_control_thermal";
    ui.M16AimControl = "aim_control_m16";
    scope.BindInstance<IUiNavigator>(nav);
    scope.BindInstance(profile);
    scope.BindInstance(hero);
    scope.BindInstance(settings);
    scope.BindInstance(ui);
    scope.BindInstance(levels);
    scope.BindInstance<IGcLevel>(gcLevel);
    scope.Start();
  }
  // Builds a bare object with a RectTransform and then the view, so the view finds its rectangle
  // already there. The object belongs to the world; the pointer is only borrowed.
  template <class T>
  T* View(const char* name) {
    eng::GameObject* go = world.Create(name);
    go->AddComponent<eng::RectTransform>();
    auto* v = go->AddComponent<T>();
    // The test is made at compile time because the cast below does not compile for a view that
    // does not derive from IInjectable.
    if constexpr (std::is_base_of_v<eng::IInjectable, T>) scope.Inject(*static_cast<eng::IInjectable*>(v));
    return v;
  }
  // A crosshair view wired by hand, with its image on the same object. The control flag decides
  // which set of pictures the controller draws from.
  UiAimView* Aim(bool control) {
    UiAimView* v = View<UiAimView>("Aim");
    v->Image = v->GetGameObject()->AddComponent<eng::Image>();
    v->Control = control;
    return v;
  }
  UiNavigator nav;
  GameProfile profile;
  HeroState hero;
  LevelSettings settings;
  UiConfig ui;
  LevelsConfig levels;
  test::FakeGcLevel gcLevel;
  // Declared last so that it is destroyed first, before the objects bound into it.
  eng::Container scope;
};

// The four rows are every mix of the two flags. One controller serves both views, so each row
// checks the control picture and the plain one together.
TEST_F(HudWidgetsTest, CrosshairsPickTheirPictureOnceAndFadeWithTheZoomExceptOnM16) {
  struct Case {
    bool m16, thermal;
    const char *control, *plain;
  } cases[] = {
      {false, false, "aim_control", "aim"},
      {true, false, "aim_control_m16", "aim_m16"},
      {false, true, "aim_control_thermal", "aim"},  // thermal art wins over the rifle
      {true, true, "aim_control_thermal", "aim"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.m16 ? "M16" : "sniper") + (c.thermal ? " thermal" : ""));
    settings.M16 = c.m16;
    settings.ThermalFX = c.thermal;
    // The navigator is shared by all rows and the previous one left the zoom at 0.75, so it goes
    // back to 0 before the new views are set up.
    nav.FOV_t().SetValue(0.f);
    UiAimView* control = Aim(true);
    UiAimView* plain = Aim(false);
    // A child scope per row holds just this row's two views, both under the same interface, while
    // the services come from the parent.
    eng::Container& level = scope.CreateChild("Aim");
    level.BindInstance<IUiAimView>(*control);
    level.BindInstance<IUiAimView>(*plain);
    level.Start();
    UiAimController aims;
    level.Inject(aims);
    aims.Initialize();
    EXPECT_EQ(control->Image.Get()->SpriteName, c.control);
    EXPECT_EQ(plain->Image.Get()->SpriteName, c.plain);
    EXPECT_EQ(plain->GetGameObject()->GetComponent<eng::RectTransform>()->SizeDelta, eng::Vec2(128.f)) << "native size";
    nav.FOV_t().SetValue(0.75f);
    // Alpha is one minus the zoom: 1 - 0.75 = 0.25. The M16 flag alone switches the fade off, so
    // the last row keeps alpha 1 although thermal made it show the ordinary "aim" picture.
    EXPECT_FLOAT_EQ(plain->Image.Get()->Tint.a, c.m16 ? 1.f : 0.25f);
    hero.IsReload.SetValue(true);
    EXPECT_FALSE(plain->GetGameObject()->IsActiveSelf()) << "hidden while reloading";
    EXPECT_FALSE(control->GetGameObject()->IsActiveSelf());
    hero.IsReload.SetValue(false);
    EXPECT_TRUE(plain->GetGameObject()->IsActiveSelf());
    // The controller ends with this pass, but the navigator and the hero state it follows live on
    // in the fixture.
    aims.Dispose();
  }
}

// Level 2 is the last that pulses and level 3 the first that does not. The level is raised after
// Initialize, so the controller has to follow the change and not just read the number once.
TEST_F(HudWidgetsTest, CrosshairPulsesOnTheFirstTwoLevelsOnly) {
  UiAimView* aim = Aim(false);
  auto* pulsator = aim->GetGameObject()->AddComponent<UiButtonPulsator>();
  aim->AimPulsator = pulsator;
  eng::Container& level = scope.CreateChild("Aim");
  level.BindInstance<IUiAimView>(*aim);
  level.Start();
  UiAimController aims;
  level.Inject(aims);
  profile.LevelNumber.SetValue(2);
  aims.Initialize();
  EXPECT_TRUE(pulsator->IsPlaying());
  profile.LevelNumber.SetValue(3);
  EXPECT_FALSE(pulsator->IsPlaying());
  aims.Dispose();
}

// The button takes the same control pictures as the crosshair. Each pass has a new view and child
// scope, since the rifle is set before Initialize.
TEST_F(HudWidgetsTest, FireButtonShowsTheRiflesControlPicture) {
  for (bool m16 : {false, true}) {
    settings.M16 = m16;
    UiFireButtonView* view = View<UiFireButtonView>("Fire");
    view->ButtonImage = view->GetGameObject()->AddComponent<eng::Image>();
    eng::Container& level = scope.CreateChild("Fire");
    level.BindInstance<IUiFireButtonView>(*view);
    level.Start();
    UiFireButtonController fire;
    level.Inject(fire);
    fire.Initialize();
    EXPECT_EQ(view->ButtonImage.Get()->SpriteName, m16 ? "aim_control_m16" : "aim_control");
    // The name could be written without any picture behind it; a source sprite shows that it was
    // also looked up.
    EXPECT_NE(view->ButtonImage.Get()->SourceSprite, nullptr);
  }
}

// A unit reduced to its goal index and its health. The other answers are constants, so in these
// tests the goal index alone decides whether a death counts.
struct FakeUnit : IUnitFacade {
  explicit FakeUnit(int goal) : Goal(goal) {}
  int Goal;
  // Mutable because Health() is const yet hands out a reference that can be changed; tests kill a
  // unit by setting IsDead on it.
  mutable UnitHealth HealthState;
  void TakeDamage(const eng::RaycastHit&, int) override {}
  bool IsActive() const override { return true; }
  int MissionGoalIndex() const override { return Goal; }
  bool DontCountMe() const override { return false; }
  UnitHealth& Health() const override { return HealthState; }
};

// The goal panel over a real view, for a level whose goal 0 names some of its units.
class GoalTest : public HudWidgetsTest {
 protected:
  // Sets up the whole panel, with one unit per entry of unitGoals. Everything the controller needs
  // is built and bound before Initialize, which comes last. Call it once per test: units are only
  // appended, and there is a single controller.
  void Start(std::vector<LevelGoalData> goals, std::vector<int> unitGoals) {
    LevelData entry;
    entry.Goals = std::move(goals);
    levels.Levels = {entry};
    // Units live on the heap, so the references bound further down stay good while the vector
    // grows.
    for (int g : unitGoals) units.push_back(std::make_unique<FakeUnit>(g));
    view = View<UiGameplayGoalView>("Goal");
    // Walks over the addresses of the two pointers, so one body creates both texts and stores them
    // in the fields.
    for (auto* t : {&goalText, &countText}) {
      eng::GameObject* o = world.Create("Text");
      o->GetTransform()->SetParent(view->GetGameObject()->GetTransform());
      *t = o->AddComponent<eng::Text>();
    }
    view->GoalText = goalText;
    view->CountText = countText;
    avatar = world.Create("Avatar")->AddComponent<eng::Image>();
    background = world.Create("Background")->AddComponent<eng::Image>();
    check = world.Create("Check");
    view->Avatar = avatar;
    view->Background = background;
    view->CheckIcon = check;
    // Differs from white, so a shaded portrait can be told from an untouched one.
    view->ShadingColor = {0.4f, 0.4f, 0.4f, 1.f};
    eng::Container& level = scope.CreateChild("Goal");
    level.BindInstance<IUiGameplayGoalView>(*view);
    for (auto& u : units) level.BindInstance<IUnitFacade>(*u);
    level.Start();
    level.Inject(controller);
    controller.Initialize();
  }
  // Runs before any field is destroyed, so the controller lets go while its view and units still
  // exist.
  void TearDown() override { controller.Dispose(); }
  std::vector<std::unique_ptr<FakeUnit>> units;
  UiGameplayGoalView* view = nullptr;
  eng::Text *goalText = nullptr, *countText = nullptr;
  eng::Image *avatar = nullptr, *background = nullptr;
  eng::GameObject* check = nullptr;
  UiGameplayGoalController controller;
};

// Units 0, 2 and 3 carry goal 0, which gives the total of 3; unit 1 carries goal 1 and must leave
// the count alone.
TEST_F(GoalTest, CountsTheDeathsOfGoalZeroAndChecksWhenAllAreDead) {
  Start({{"ELIMINATE THE GUARDS", "goal_01", "goal_hud_01"}, {"SECOND", "goal_02", ""}}, {0, 1, 0, 0});
  EXPECT_TRUE(view->GetGameObject()->IsActiveSelf());
  EXPECT_EQ(goalText->Content, "ELIMINATE THE GUARDS");
  EXPECT_EQ(avatar->SpriteName, "goal_hud_01") << "the HUD's own portrait first";
  EXPECT_TRUE(countText->GetGameObject()->IsActiveSelf()) << "three units: a counter";
  EXPECT_EQ(countText->Content, "0/3");
  units[1]->HealthState.IsDead.SetValue(true);
  EXPECT_EQ(countText->Content, "0/3") << "another goal's unit";
  // Dead, alive and dead again. A counter that added one for each change to dead would read 2/3
  // here.
  units[0]->HealthState.IsDead.SetValue(true);
  units[0]->HealthState.IsDead.SetValue(false);
  units[0]->HealthState.IsDead.SetValue(true);
  EXPECT_EQ(countText->Content, "1/3") << "a unit counts once";
  units[2]->HealthState.IsDead.SetValue(true);
  // Two of three are dead at this point, so the portrait is still white and the check is off; only
  // the last death changes both.
  EXPECT_FALSE(check->IsActiveSelf());
  EXPECT_EQ(avatar->Tint, (eng::Color{1, 1, 1, 1}));
  units[3]->HealthState.IsDead.SetValue(true);
  EXPECT_EQ(countText->Content, "3/3");
  EXPECT_TRUE(check->IsActiveSelf());
  EXPECT_EQ(avatar->Tint, view->ShadingColor);
}

// With a total of one the counter is hidden, but the single death still completes the goal. The
// empty third field of the goal sends the portrait to the second.
TEST_F(GoalTest, OneUnitShowsNoCounterButStillChecks) {
  Start({{"KILL THE COURIER", "goal_03", ""}}, {0});
  EXPECT_EQ(avatar->SpriteName, "goal_03") << "no HUD portrait: the map's";
  EXPECT_FALSE(countText->GetGameObject()->IsActiveSelf());
  EXPECT_EQ(background->Tint.r, 0.f) << "black background without the counter";
  units[0]->HealthState.IsDead.SetValue(true);
  EXPECT_TRUE(check->IsActiveSelf());
}

// Two units carry goal 0, but the level lists no goals; units alone do not keep the panel up.
TEST_F(GoalTest, ALevelWithoutGoalsHidesThePanel) {
  Start({}, {0, 0});
  EXPECT_FALSE(view->GetGameObject()->IsActiveSelf());
}

// Steps are sixtieths of a second. A shot with a recovery of 1 s is half full after 30 steps and
// full at 63 (1.05 s), holds until 2 s and then fades over DisappearDur, 0.5 s.
TEST_F(HudWidgetsTest, RecoveryCircleFillsInRealTimeThenFadesAndRestartsOnTheNextShot) {
  UiScopeCircleView* view = View<UiScopeCircleView>("Circle");
  auto* circle = view->GetGameObject()->AddComponent<eng::Image>();
  view->Circle = circle;
  view->CompleteColor = {0.f, 1.f, 0.f, 1.f};
  view->DisappearDur = 0.5f;
  eng::Container& level = scope.CreateChild("Circle");
  level.BindInstance<IUiScopeCircleView>(*view);
  level.Start();
  UiScopeCircleController controller;
  level.Inject(controller);
  // A fill other than zero, so the reset in Initialize can be seen.
  circle->FillAmount = 0.7f;
  controller.Initialize();
  EXPECT_FLOAT_EQ(circle->FillAmount, 0.f) << "reset at start";
  eng::Time::SetTimeScale(0.f);  // slow motion or a freeze does not stretch it
  hero.RecoilBegin.Execute(1.f);
  world.Step(30);
  EXPECT_NEAR(circle->FillAmount, 0.5f, 0.05f);
  EXPECT_EQ(circle->Tint, (eng::Color{1, 1, 1, 1})) << "white while filling";
  world.Step(33);
  EXPECT_FLOAT_EQ(circle->FillAmount, 1.f);
  EXPECT_EQ(circle->Tint, view->CompleteColor);
  world.Step(60);  // 2.05 s: the fade began at 2 s
  EXPECT_GT(circle->Tint.a, 0.5f);
  world.Step(15);  // 2.3 s
  // The fade has run for 0.3 s of its 0.5 s: 1 - 0.3 / 0.5 = 0.4.
  EXPECT_NEAR(circle->Tint.a, 0.4f, 0.08f);
  hero.RecoilBegin.Execute(1.f);  // the next shot starts it over from empty and white
  EXPECT_FLOAT_EQ(circle->FillAmount, 0.f);
  EXPECT_EQ(circle->Tint, (eng::Color{1, 1, 1, 1}));
  world.Step(30);
  EXPECT_NEAR(circle->FillAmount, 0.5f, 0.05f) << "the old sequence is gone";
  // The circle is half full here, so the zero that follows comes from switching the object off.
  view->GetGameObject()->SetActive(false);
  EXPECT_FLOAT_EQ(circle->FillAmount, 0.f) << "disabling kills it";
  // The time scale is global, so it has to go back to 1 or later tests would run frozen.
  eng::Time::SetTimeScale(1.f);
  controller.Dispose();
}

// Game time stands still throughout, so all movement comes from the real clock. Duration is one
// way of the swing: 30 steps, or 0.5 s, take the scale from 1 to 1.2, and 15 more bring it halfway
// back.
TEST_F(HudWidgetsTest, PulsatorAndGlowRunOnTheRealClockAndStopCleanly) {
  eng::Time::SetTimeScale(0.f);
  UiButtonPulsator* pulse = View<UiButtonPulsator>("Pulse");
  pulse->Scale = 1.2f;
  pulse->Duration = 0.5f;
  pulse->PlayStop(true);
  world.Step(30);  // at the top of the swing
  EXPECT_NEAR(pulse->GetGameObject()->GetTransform()->GetLocalScale().x, 1.2f, 0.01f);
  world.Step(15);
  const float back = pulse->GetGameObject()->GetTransform()->GetLocalScale().x;
  EXPECT_GT(back, 1.f);
  EXPECT_LT(back, 1.2f) << "on its way back";
  pulse->PlayStop(false);
  EXPECT_FLOAT_EQ(pulse->GetGameObject()->GetTransform()->GetLocalScale().x, 1.f) << "back to rest";
  // The second call arrives while the first pulse runs. Half a second later the scale must be 1.2
  // again, not the sum of two swings.
  pulse->PlayStop(true);
  pulse->PlayStop(true);
  world.Step(30);
  EXPECT_NEAR(pulse->GetGameObject()->GetTransform()->GetLocalScale().x, 1.2f, 0.01f) << "a second play does not compound";

  eng::GameObject* glowObj = world.Create("Glow");
  // Kept off until the fields are filled in, because switching the object on is what starts the
  // sweep.
  glowObj->SetActive(false);
  auto* raw = glowObj->AddComponent<eng::RawImage>();
  auto* glow = glowObj->AddComponent<UiButtonGlow>();
  glow->Glow = raw;
  glow->From = -1.f;
  glow->To = 1.f;
  glow->Duration = 1.f;
  glowObj->SetActive(true);
  world.Step(30);
  EXPECT_NEAR(raw->UvRect.X, 0.f, 0.05f);
  world.Step(45);  // past the end: started over
  // 75 steps are 1.25 s, so the second sweep is a quarter done: -1 + 0.25 * 2 = -0.5.
  EXPECT_NEAR(raw->UvRect.X, -0.5f, 0.05f);
  glowObj->SetActive(false);
  EXPECT_FALSE(glow->IsSweeping());
  eng::Time::SetTimeScale(1.f);
}

}  // namespace
}  // namespace game
