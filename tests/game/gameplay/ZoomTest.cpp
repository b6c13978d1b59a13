/*
 * Checks the path from the zoom slider to the camera lens. ZoomController turns slider input into
 * a scoped state and a real-time tween, and from these derives the field of view, also passing the
 * zoom weight to the time controller and the navigator. HeroGunZoom gives it the rifle's range and
 * copies the resulting field of view to a virtual camera. The first fixture tests the controller
 * alone; the second adds the camera and rifle, with the controller outliving each HeroGunZoom.
 */
#include <gtest/gtest.h>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "game/config/CameraConfig.h"
#include "game/gameplay/HeroGunInstaller.h"
#include "game/gameplay/HeroGunZoom.h"
#include "game/gameplay/ZoomController.h"
#include "game/ui/UiNavigator.h"
#include "tests/game/gameplay/AimFakes.h"
#include "tests/support/TestWorld.h"

namespace game::test {
namespace {

class ZoomTest : public eng::test::WorldTest {
 protected:
  void SetUp() override {
    // Slider values up to 0.2 mean the scope is down; the rest is stretched over 0 to 1, so 0.6
    // gives (0.6 - 0.2) / 0.8 = 0.5.
    camera.NoZoomMaxSlider = 0.2f;
    camera.ZoomInDuration = 1.f;
    camera.ZoomOutDuration = 0.5f;
    zoom.Initialize();
    // Subscribed after Initialize so that the immediate zoom-out there is not counted.
    subs += zoom.OnZoomOutEnd().Subscribe([this](const eng::Unit&) { ++zoomOutEnds; });
  }
  void TearDown() override {
    subs.Dispose();
    zoom.Dispose();
  }
  // Steps whole frames for `seconds` (the tween runs on real time).
  void Run(float seconds) { world.Step(static_cast<int>(seconds / world.Dt() + 0.5f)); }

  CameraConfig camera;  // empty eases: linear
  FakeTimeController time;
  UiNavigator navigator;
  // Takes the addresses of time and navigator and the config, so it is declared after them.
  ZoomController zoom{&time, &navigator, camera};
  eng::CompositeDisposable subs;
  int zoomOutEnds = 0;
};

TEST_F(ZoomTest, FieldOfViewFollowsTheInputWithinTheRiflesRange) {
  EXPECT_FLOAT_EQ(zoom.Fov().Value(), 0.f) << "no range yet";
  zoom.SetFovRange(60.f, 20.f, 5.f);
  EXPECT_FLOAT_EQ(zoom.Fov().Value(), 60.f);
  zoom.SetZoomInput(0.6f);
  // The scoped state and the slider's position in the range change with the input itself; the
  // field of view follows only as the tween runs.
  EXPECT_TRUE(zoom.IsZoom().Value());
  EXPECT_FLOAT_EQ(zoom.Fov_t(), 0.5f);
  Run(1.1f);
  EXPECT_FLOAT_EQ(zoom.Zoom_t(), 1.f);
  EXPECT_FLOAT_EQ(zoom.Fov().Value(), 12.5f);  // halfway from 20 to 5
  // Share of the whole range covered so far: (60 - 12.5) / (60 - 5).
  EXPECT_NEAR(zoom.Fov_01().Value(), 47.5f / 55.f, 1e-5f);
  EXPECT_FLOAT_EQ(navigator.FOV_t().Value(), 1.f);
  EXPECT_FLOAT_EQ(time.Zoom_t(), 1.f);

  struct Case {
    float input;
    bool zoomed;
    float fov;
  } cases[] = {
      {1.f, true, 5.f},      // the narrowest
      {0.2001f, true, 20.f},  // just above the threshold: the lowest magnification
      {0.2f, false, 60.f},    // at the threshold the scope comes down
      {0.f, false, 60.f},
  };
  // Each case continues from the previous one, and 1.1 s is enough for either direction. An input
  // of 0.2001 lands about 0.002 below 20, inside the tolerance.
  for (const Case& c : cases) {
    zoom.SetZoomInput(c.input);
    Run(1.1f);
    EXPECT_EQ(zoom.IsZoom().Value(), c.zoomed) << c.input;
    EXPECT_NEAR(zoom.Fov().Value(), c.fov, 0.01f) << c.input;
  }
  // The addon is added on top of the computed value and shows without a step: 60 - 2 = 58.
  zoom.FovAddon().SetValue(-2.f);
  EXPECT_FLOAT_EQ(zoom.Fov().Value(), 58.f);
}

TEST_F(ZoomTest, TogglingMidTweenReversesFromWhereItIsWithTheZoomOutDuration) {
  zoom.SetFovRange(60.f, 20.f, 5.f);
  EXPECT_EQ(zoomOutEnds, 0) << "subscribed after the first, at-once zoom-out";
  zoom.ToggleZoom();
  Run(0.5f);
  const float mid = zoom.Zoom_t();
  EXPECT_NEAR(mid, 0.5f, 0.03f);
  eng::Time::SetTimeScale(0.f);  // the scope does not care about game time
  zoom.ToggleZoom();
  // Zooming out takes its full 0.5 s even from half-way, so half of mid remains after 0.25 s. At
  // constant speed it would already have reached 0.
  Run(0.25f);
  EXPECT_NEAR(zoom.Zoom_t(), mid / 2.f, 0.03f) << "the whole zoom-out duration for the rest of the way";
  EXPECT_EQ(zoomOutEnds, 0);
  Run(0.3f);
  EXPECT_FLOAT_EQ(zoom.Zoom_t(), 0.f);
  EXPECT_EQ(zoomOutEnds, 1);
  EXPECT_FALSE(zoom.IsTweening());
  // The fixture's TearDown does not touch the global time scale, so it is put back here.
  eng::Time::SetTimeScale(1.f);
}

// Adds a lens at 60 degrees and the rig's own zoom limits. The installer serves only as a holder
// of settings here.
class HeroGunZoomTest : public ZoomTest {
 protected:
  void SetUp() override {
    ZoomTest::SetUp();
    cam = world.Create("Gameplay Camera")->AddComponent<eng::VirtualCamera>();
    cam->SetFieldOfView(60.f);
    settings.ZoomedFovMin = 40.f;
    settings.ZoomedFov = 10.f;
  }
  // The narrowest field of view after a full zoom with the given rifle.
  float FullZoomFov(HeroGunZoom& gunZoom) {
    gunZoom.Initialize();
    EXPECT_FLOAT_EQ(cam->GetFieldOfView(), 60.f) << "the lens never gets the 0 that Fov reads before a range";
    zoom.SetZoomInput(1.f);
    Run(1.1f);
    const float fov = cam->GetFieldOfView();
    // Zooms fully out, which takes 0.5 s, before disposing: afterwards the lens no longer follows
    // the controller, and the next call expects to find it at 60.
    zoom.SetZoomInput(0.f);
    Run(0.6f);
    gunZoom.Dispose();
    return fov;
  }
  eng::VirtualCamera* cam = nullptr;
  HeroGunInstaller settings;
  FakeWeapon weapon;
};

// Magnification divides the tangent of the half angle, not the angle. From 60 degrees, 4x gives
// about 16.4 and 6x about 11.0, so a higher MaxZoom means a smaller field of view.
TEST_F(HeroGunZoomTest, AZoomUpgradeNarrowsTheView) {
  EXPECT_FLOAT_EQ(HeroGunZoom::MagnifiedFov(60.f, 1.f), 60.f);
  EXPECT_NEAR(HeroGunZoom::MagnifiedFov(60.f, 2.f), 32.204f, 1e-3f);  // 2 atan(tan 30 / 2)
  EXPECT_FLOAT_EQ(HeroGunZoom::MagnifiedFov(60.f, 0.f), 60.f) << "no magnification below 1";

  weapon.MaxZoom = 4.f;
  HeroGunZoom before(*cam, zoom, settings, &weapon);
  const float fov4 = FullZoomFov(before);
  weapon.MaxZoom = 6.f;  // one Zoom upgrade
  HeroGunZoom after(*cam, zoom, settings, &weapon);
  const float fov6 = FullZoomFov(after);
  EXPECT_NEAR(fov4, HeroGunZoom::MagnifiedFov(60.f, 4.f), 1e-3f);
  EXPECT_LT(fov6, fov4);
}

// With MaxZoom 8 the rifle would narrow the view to about 8.3 degrees; reading exactly 10 shows
// that ZoomedFov was used instead.
TEST_F(HeroGunZoomTest, AnOverridingRigIgnoresTheRifleAndTheLevelsSubscriptionEndsWithIt) {
  settings.OverrideZoomedFov = true;
  weapon.MaxZoom = 8.f;
  HeroGunZoom gunZoom(*cam, zoom, settings, &weapon);
  gunZoom.Initialize();
  zoom.SetZoomInput(1.f);
  Run(1.1f);
  EXPECT_FLOAT_EQ(cam->GetFieldOfView(), 10.f);
  gunZoom.Dispose();  // the level scope ends; the zoom controller lives on
  zoom.SetZoomInput(0.f);
  Run(0.6f);
  EXPECT_FLOAT_EQ(zoom.Fov().Value(), 60.f);
  EXPECT_FLOAT_EQ(cam->GetFieldOfView(), 10.f) << "no level callback left on the main-scope zoom";
}

}  // namespace
}  // namespace game::test
