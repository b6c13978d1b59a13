/*
 * Drives the level's HUD controller and scope controller through a container whose inputs the
 * tests set by hand, then reads the results off the views. The HUD side writes to a fake view; the
 * scope side uses a real view laid out on a canvas, so sprites, alpha and screen positions are the
 * real ones. In both, bindings come first, then the container's start, injection and Initialize.
 * Tests that make several controllers on one view dispose each before making the next.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/config/CameraConfig.h"
#include "game/config/FeatureFlags.h"
#include "game/config/LevelsConfig.h"
#include "game/config/UiConfig.h"
#include "game/gameplay/HeroState.h"
#include "game/gameplay/LevelState.h"
#include "game/profile/GameProfile.h"
#include "game/ui/GameSprites.h"
#include "game/ui/ITutorialController1.h"
#include "game/ui/IUiScopeView.h"
#include "game/ui/UiGameplayController.h"
#include "game/ui/UiNavigator.h"
#include "game/ui/UiScopeController.h"
#include "game/ui/UiScopeView.h"
#include "tests/game/ui/UiFakes.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using test::FakeHudView;

// One level's HUD controller over a fake view, with every input it reads set by hand.
class HudTest : public eng::test::WorldTest {
 protected:
  HudTest() : scope("Level") {
    // The slider's first fifth means no zoom; the rest runs from 2X up to the maximum, which is 6
    // or, with the optics unlocked, 10.
    camera.NoZoomMaxSlider = 0.2f;
    camera.MaxZoomDefaultOptics = 6.f;
    camera.MaxZoomNewOptics = 10.f;
    hero.HpMax.SetValue(100);
    hero.HpCur.SetValue(100);
    scope.BindInstance<IUiGameplayView>(view);
    scope.BindInstance<IUiScopeController>(scopeController);
    scope.BindInstance<IUiNavigator>(nav);
    scope.BindInstance<IZoomController>(zoom);
    scope.BindInstance<IGcUnlocks>(unlocks);
    scope.BindInstance(profile);
    scope.BindInstance(hero);
    scope.BindInstance(levelState);
    scope.BindInstance(flags);
    scope.BindInstance(settings);
    scope.BindInstance(camera);
    scope.BindInstance<IRemoteConfig>(remote);
    scope.Start();
  }
  // Injection has to come before Initialize, which works with the injected inputs. The component
  // lives on an object of the test world, so a caller that wants another controller on the same
  // view ends this one with Dispose.
  UiGameplayController* Make() {
    auto* c = world.Create("HUD controller")->AddComponent<UiGameplayController>();
    scope.Inject(*static_cast<eng::IInjectable*>(c));
    c->Initialize();
    return c;
  }
  FakeHudView view;
  UiScopeController scopeController;
  UiNavigator nav;
  test::FakeZoom zoom;
  test::FakeUnlocks unlocks;
  test::FakeRemote remote;
  GameProfile profile;
  HeroState hero;
  LevelState levelState;
  FeatureFlags flags;
  LevelSettings settings;
  CameraConfig camera;
  // Declared after the objects bound to it, so it's destroyed before them. The tests keep changing
  // those objects after the start, and the controllers see the changes.
  eng::Container scope;
};

// The rows pin these rules: the slider is for rifles that are neither M16 nor 3D-scoped; fire
// shows on M16 levels or when zoomed; pause shows from level 2. Zoom-out needs a zoomed 3D scope,
// no M16 and level 2, or level 3 with slow-mo on; the thermal button needs a thermal level and
// zoom.
TEST_F(HudTest, VisibilityRulesFollowTheLevelTheRifleAndTheZoom) {
  struct Case {
    const char* name;
    int level;
    bool m16, scope3D, thermal, slowMo, zoomed;
    bool slider, fire, pause, zoomOut, thermalButton;
  } cases[] = {
      {"level 1 sniper unzoomed", 1, false, false, false, false, false, true, false, false, false, false},
      {"level 2 sniper zoomed", 2, false, false, false, false, true, true, true, true, false, false},
      {"M16 fire always", 4, true, false, false, false, false, false, true, true, false, false},
      {"M16 zoomed: no zoom-out", 4, true, true, false, false, true, false, true, true, false, false},
      {"3D scope zoomed, level 2", 2, false, true, false, false, true, false, true, true, true, false},
      {"3D scope, breath slow-mo needs level 3", 2, false, true, false, true, true, false, true, true, false, false},
      {"3D scope, breath slow-mo at level 3", 3, false, true, false, true, true, false, true, true, true, false},
      {"3D scope zoomed on level 1", 1, false, true, false, false, true, false, true, false, false, false},
      {"thermal level zoomed", 6, false, false, true, false, true, true, true, true, false, true},
      {"thermal level unzoomed", 6, false, false, true, false, false, true, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    profile.LevelNumber.SetValue(c.level);
    settings.M16 = c.m16;
    settings.ThermalFX = c.thermal;
    flags.Scope3D = c.scope3D;
    remote.SlowMo = c.slowMo;
    // The zoom and the view are shared by all rows, so both are reset before the controller
    // starts. The row's zoom is set only after that, which makes it arrive as a change and tests
    // the reaction as well as the start.
    zoom.Zoomed.SetValue(false);
    view.Clear();
    UiGameplayController* hud = Make();
    zoom.Zoomed.SetValue(c.zoomed);
    EXPECT_EQ(view.SliderShown, c.slider);
    EXPECT_EQ(view.FireShown, c.fire);
    EXPECT_EQ(view.PauseShown, c.pause);
    EXPECT_EQ(view.ZoomOutShown, c.zoomOut);
    EXPECT_EQ(view.ThermalShown, c.thermalButton);
    hud->Dispose();
  }
}

TEST_F(HudTest, TheFirstTutorialLeavesTheFireButtonAlone) {
  struct Tutorial : ITutorialController1 {
    bool IsTutorial() const override { return true; }
  } tutorial;
  // The tutorial is bound in a child container, so this controller finds it while the other inputs
  // still come from the parent, and the other tests run without a tutorial.
  eng::Container& level = scope.CreateChild("Tutorial level");
  level.BindInstance<ITutorialController1>(tutorial);
  level.Start();
  for (bool m16 : {false, true}) {
    settings.M16 = m16;
    view.Clear();
    view.FireShown = true;  // as the tutorial left it
    auto* hud = world.Create("HUD controller")->AddComponent<UiGameplayController>();
    level.Inject(*static_cast<eng::IInjectable*>(hud));
    hud->Initialize();
    // Zooming out is the telling step: on a sniper level without the tutorial, an unzoomed rifle
    // has its fire button hidden.
    zoom.Zoomed.SetValue(true);
    zoom.Zoomed.SetValue(false);
    EXPECT_TRUE(view.FireShown) << (m16 ? "M16" : "sniper") << ": neither the start nor the zoom touched it";
    hud->Dispose();
  }
}

// Below the 0.2 threshold the text is 1X. From there it is 2 + (max - 2) * (slider - 0.2) / 0.8,
// rounded to a whole number: a slider of 0.3 with a maximum of 6 gives 2 + 4 * 0.125 = 2.5. The
// pair 0.1999 and 0.2 shows that the threshold itself already counts as zoomed.
TEST_F(HudTest, ZoomTextAroundTheNoZoomThresholdAndAtFull) {
  struct Case {
    float slider;
    bool optics;
    const char* text;
  } cases[] = {
      {0.f, false, "1X"},  {0.1999f, false, "1X"}, {0.2f, false, "2X"},
      {1.f, false, "6X"},  {1.f, true, "10X"},  // the better optics' maximum
      {0.6f, false, "4X"},                      // exactly 4
      {0.4f, false, "3X"},                      // 2 + 4 * 0.25 = 3
      {0.5f, false, "4X"},                      // 3.5: halves go to the even neighbour
      {0.3f, false, "2X"},                      // 2.5 -> 2
  };
  for (const Case& c : cases) {
    unlocks.Optics = c.optics;
    view.Clear();
    UiGameplayController* hud = Make();
    EXPECT_EQ(view.ZoomText, "1X") << "the slider's value arrives at once";
    view.Slider.SetValue(c.slider);
    EXPECT_EQ(view.ZoomText, c.text) << c.slider << (c.optics ? " with optics" : "");
    hud->Dispose();
  }
  EXPECT_EQ(UiGameplayController::ZoomText(0.7f, 0.2f, 5.5f), "4X") << "2 + 3.5 * 0.625 = 4.1875";
}

TEST_F(HudTest, BloodAlphaByHealthAndPauseButtonOpensPause) {
  Make();
  // The blood starts below 70% health and grows evenly to full at zero: 35 of 100 gives 1 - 35 /
  // 70 = 0.5. Health below zero stays at 1.
  struct Case {
    int hp;
    float alpha;
  } cases[] = {{100, 0.f}, {70, 0.f}, {35, 0.5f}, {0, 1.f}, {-5, 1.f}};
  for (const Case& c : cases) {
    hero.HpCur.SetValue(c.hp);
    EXPECT_NEAR(view.Blood, c.alpha, 1e-6f) << c.hp;
  }
  // With a maximum of zero there is no health share to compute; the result must still be full
  // blood.
  EXPECT_FLOAT_EQ(UiGameplayController::BloodAlpha(0, 0), 1.f);
  nav.SetState(EUiState::Gameplay);
  view.PauseClick.Execute();
  EXPECT_EQ(nav.State().Value(), EUiState::Pause);
}

// ResetZoomSliderTemp drops the slider to zero, signals OnResetZoom and remembers the handle's
// position. When the wait is over it puts the handle back, but not if the player has moved it or
// the level has ended.
TEST_F(HudTest, TemporaryZoomOutRestoresTheHandleInRealTimeUnlessTouched) {
  UiGameplayController* hud = Make();
  int resets = 0;
  auto sub = hud->OnResetZoom().Subscribe([&](const eng::Unit&) { ++resets; });
  eng::Time::SetTimeScale(0.f);  // a pause or freeze: the wait is real time all the same
  scopeController.SetHandle01(0.8f);
  view.Slider.SetValue(0.5f);
  hud->ResetZoomSliderTemp(0.5f);
  EXPECT_EQ(resets, 1);
  EXPECT_FLOAT_EQ(view.Slider.Value(), 0.f);
  // Nothing in this fixture links the slider to the handle, so the test moves the handle itself. A
  // handle resting at 0 counts as untouched and may be restored, while the 0.3 further down counts
  // as the player's choice.
  scopeController.SetHandle01(0.f);  // the zoom input follows the reset
  world.Step(20);                    // a third of a second
  EXPECT_FLOAT_EQ(scopeController.Handle_01().Value(), 0.f);
  world.Step(20);
  EXPECT_FLOAT_EQ(scopeController.Handle_01().Value(), 0.8f) << "restored after half a second of real time";

  // Touched meanwhile: left where the player put it.
  hud->ResetZoomSliderTemp(0.5f);
  scopeController.SetHandle01(0.3f);
  world.Step(40);
  EXPECT_FLOAT_EQ(scopeController.Handle_01().Value(), 0.3f);

  // The level ended meanwhile: nothing comes back.
  scopeController.SetHandle01(0.9f);
  hud->ResetZoomSliderTemp(0.5f);
  scopeController.SetHandle01(0.f);
  // The win comes before the half second is up, and the 40 steps then run past it, so a restore
  // that ignored the level's end would show as 0.9.
  levelState.State.SetValue(ELevelState::Win);
  world.Step(40);
  EXPECT_FLOAT_EQ(scopeController.Handle_01().Value(), 0.f);
  // The time scale is global, so leaving it at zero would freeze scaled time for the tests that
  // run afterwards.
  eng::Time::SetTimeScale(1.f);
}

// The scope controller over a real overlay view laid out on a canvas.
class ScopeTest : public eng::test::WorldTest {
 protected:
  // At 1920x1080 with scaling matched to height, one canvas unit is one pixel, so layout numbers
  // can be read as screen positions until a test changes the screen size.
  ScopeTest() : scope("Level") {
    ui.SensitivityZoom = 2.f;
    ui.SensitivityRotation = 90.f;
    ui.ScopeSprite1 = "scope_1";
    ui.ScopeSprite2 = "scope_2";
    ui.ThermalScope = "scope_thermal";
    ui.Scope3DSprite1 = "scope3d_1";
    ui.Scope3DSprite2 = "scope3d_2";
    camera.NoZoomMaxSlider = 0.2f;
    // The scope names set above stand for pictures that GameSprites supplies, so it's installed
    // before a controller asks for them.
    GameSprites::Install();
    eng::Screen::SetSize(1920, 1080);
    eng::GameObject* canvasObj = world.Create("Canvas");
    auto* canvas = canvasObj->AddComponent<eng::Canvas>();
    canvas->ReferenceResolution = {1920, 1080};
    canvas->MatchWidthOrHeight = 1.f;
    canvasObj->AddComponent<eng::RectTransform>()->SetFill();
    eng::GameObject* overlay = world.Create("Overlay");
    overlay->GetTransform()->SetParent(canvasObj->GetTransform());
    overlay->AddComponent<eng::RectTransform>()->SetFill();
    group = overlay->AddComponent<eng::CanvasGroup>();
    view = overlay->AddComponent<UiScopeView>();
    view->Group = group;
    eng::GameObject* flat = world.Create("Scope");
    flat->GetTransform()->SetParent(overlay->GetTransform());
    scopeRect = flat->AddComponent<eng::RectTransform>();
    scopeRect->SizeDelta = {1080, 1080};
    image = flat->AddComponent<eng::Image>();
    view->Scope = scopeRect;
    view->ScopeImage = image;
    for (int i = 0; i < 3; ++i) {
      eng::GameObject* h = world.Create("Handle");
      h->GetTransform()->SetParent(overlay->GetTransform());
      view->Scope3DHandles.push_back(eng::Handle<eng::Transform>(h->GetTransform()));
    }
    scope.BindInstance<IUiNavigator>(nav);
    scope.BindInstance<IUiScopeView>(*view);
    scope.BindInstance<IUiScopeHandle>(handle);
    scope.BindInstance<IZoomController>(zoom);
    scope.BindInstance<IGcUnlocks>(unlocks);
    scope.BindInstance(hero);
    scope.BindInstance(ui);
    scope.BindInstance(camera);
    scope.BindInstance(settings);
    scope.Start();
  }
  // This controller is no component, so the fixture owns it. Assigning a new one destroys the old,
  // and tests that call Make again dispose the old one first.
  void Make() {
    controller = std::make_unique<UiScopeController>();
    scope.Inject(*controller);
    controller->Initialize();
  }
  // Stands in for the finger on the scope's handle: executing Drag delivers one vertical movement
  // to the controller.
  struct Handle : IUiScopeHandle {
    eng::ReactiveCommand<float> Drag;
    const eng::IObservable<float>& OnDragY() const override { return Drag; }
  } handle;
  UiNavigator nav;
  test::FakeZoom zoom;
  test::FakeUnlocks unlocks;
  HeroState hero;
  UiConfig ui;
  CameraConfig camera;
  LevelSettings settings;
  eng::Container scope;
  UiScopeView* view = nullptr;
  eng::CanvasGroup* group = nullptr;
  eng::RectTransform* scopeRect = nullptr;
  eng::Image* image = nullptr;
  std::unique_ptr<UiScopeController> controller;
};

// A drag is multiplied by the zoom sensitivity of 2, so 0.2 moves the handle by 0.4. The turn is
// scaled by the share of the move that fitted below the limit: 0.5 asks for 1.0 but only 0.6 is
// left, giving 90 * 0.5 * 0.6 = 27 degrees.
TEST_F(ScopeTest, DragsMoveTheHandleOnlyInGameplayAndTurnItOnlyAsFarAsItMoved) {
  Make();
  handle.Drag.Execute(0.2f);
  EXPECT_FLOAT_EQ(controller->Handle_01().Value(), 0.f) << "not in gameplay yet";
  nav.SetState(EUiState::Gameplay);
  handle.Drag.Execute(0.2f);
  EXPECT_FLOAT_EQ(controller->Handle_01().Value(), 0.4f);
  eng::Transform* h = view->Scope3DHandles[0].Get();
  const eng::Quat afterFirst = h->GetLocalRotation();
  handle.Drag.Execute(0.5f);  // asks for +1.0, gets +0.6
  EXPECT_FLOAT_EQ(controller->Handle_01().Value(), 1.f);
  // The inverse of the earlier rotation times the present one leaves just the turn between them,
  // whatever angle the first drag had reached.
  const float turned = glm::degrees(glm::angle(glm::inverse(afterFirst) * h->GetLocalRotation()));
  EXPECT_NEAR(turned, 90.f * 0.5f * 0.6f, 0.05f);
  const eng::Quat atTop = h->GetLocalRotation();
  handle.Drag.Execute(0.3f);
  EXPECT_FLOAT_EQ(controller->Handle_01().Value(), 1.f);
  EXPECT_NEAR(glm::degrees(glm::angle(glm::inverse(atTop) * h->GetLocalRotation())), 0.f, 0.05f) << "no turn at the limit";
  // The setting changes under a running controller, so it has to be read at each drag and not just
  // at Initialize.
  settings.M16 = true;
  handle.Drag.Execute(-0.3f);
  EXPECT_FLOAT_EQ(controller->Handle_01().Value(), 1.f) << "M16 levels ignore the handle";
}

// Reloading also ends the zoom, but there the handle keeps its place; any other zoom-out returns
// it to 0.
TEST_F(ScopeTest, ZoomOutEndDropsTheHandleUnlessReloading) {
  Make();
  controller->SetHandle01(0.7f);
  hero.IsReload.SetValue(true);
  zoom.ZoomOutEnd.Execute();
  EXPECT_FLOAT_EQ(controller->Handle_01().Value(), 0.7f);
  hero.IsReload.SetValue(false);
  zoom.ZoomOutEnd.Execute();
  EXPECT_FLOAT_EQ(controller->Handle_01().Value(), 0.f);
  EXPECT_EQ(UiScopeController::ZoomText3D(0.19f, 0.2f, 8.f), "1X");
  EXPECT_EQ(UiScopeController::ZoomText3D(0.2f, 0.2f, 8.f), "2X");
  // The value is 2 + 6 * 0.9875 = 7.925. The HUD's own ZoomText would round that to 8X, so the two
  // functions aren't interchangeable.
  EXPECT_EQ(UiScopeController::ZoomText3D(0.99f, 0.2f, 8.f), "7X") << "truncated, not rounded";
}

TEST_F(ScopeTest, SpriteFollowsTheOpticsAndAlphaFollowsTheZoom) {
  struct Case {
    // The last row has both thermal and optics set: the thermal picture takes precedence.
    bool thermal, optics;
    const char* sprite;
  } cases[] = {{false, false, "scope_1"}, {false, true, "scope_2"}, {true, true, "scope_thermal"}};
  for (const Case& c : cases) {
    settings.ThermalFX = c.thermal;
    unlocks.Optics = c.optics;
    Make();
    EXPECT_EQ(image->SpriteName, c.sprite);
    EXPECT_NE(image->SourceSprite, nullptr) << "every scope picture exists";
    controller->Dispose();
  }
  Make();
  // The navigator's value from 0 to 1 is handed to the canvas group as its alpha, which fades the
  // whole overlay and not just the scope image.
  nav.FOV_t().SetValue(0.4f);
  EXPECT_FLOAT_EQ(group->Alpha, 0.4f);
  controller->Dispose();
  settings.M16 = true;
  Make();
  nav.FOV_t().SetValue(0.9f);
  EXPECT_FLOAT_EQ(group->Alpha, 0.f) << "no scope on the assault rifle";
}

TEST_F(ScopeTest, ScopeCenterPosIsAScreenPointOfTheLaidOutScope) {
  // Moved off centre and anchored to the left third: the point follows the layout.
  scopeRect->AnchorMin = scopeRect->AnchorMax = {0.25f, 0.5f};
  scopeRect->AnchoredPosition = {100.f, -40.f};
  // The screen shrinks after the view was built, so the point has to come from the present layout
  // and not from one kept since the start.
  eng::Screen::SetSize(1280, 720);  // canvas units are 2/3 of a pixel here
  const eng::Vec2 p = view->ScopeCenterPos();
  // In canvas units the centre is at 480 + 100 = 580 across and 500 up; at two thirds of a pixel
  // each that makes about (386.7, 333.3).
  EXPECT_NEAR(p.x, (1920.f * 0.25f + 100.f) * (720.f / 1080.f), 0.5f);
  EXPECT_NEAR(p.y, (540.f - 40.f) * (720.f / 1080.f), 0.5f);
  // The screen size is global too, so it's put back for the tests that follow.
  eng::Screen::SetSize(1920, 1080);
}

}  // namespace
}  // namespace game
