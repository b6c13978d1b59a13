// Thermal vision: the level's controller over the main scene's view, authored as in the
// main scene (the view under the main camera, the thermal camera under the view). The game
// is frozen (time scale 0) throughout: every fade runs on the real clock.
#include <gtest/gtest.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ObjectFileLoader.h"
#include "engine/assets/ValueJson.h"
#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/RenderComponents.h"
#include "game/config/LevelsConfig.h"
#include "game/core/Layers.h"
#include "game/gameplay/ThermalController.h"
#include "game/gameplay/ThermalView.h"
#include "tests/game/gameplay/ShootingFixture.h"
#include "tests/game/ui/UiFakes.h"

namespace game::test {
namespace {

// Bit of the thermal layer in a camera's culling mask. MainDrawsBodies tests it on the main
// camera, which gives up this layer while thermal vision is on and takes it back when the view
// closes.
constexpr uint32_t kThermalBit = 1u << Layers::Thermal;

// Loads the camera and view hierarchy from an inline scene document, then lets each test drive a
// ThermalController over it. The skin and blood materials are shared by pointer between the
// fixture and the engine's material library, so the values the view fades can be read straight
// from them. The two fake agents only remember which material they were last given, with null
// standing for their own.
class ThermalTest : public eng::test::WorldTest {
 protected:
  void SetUp() override {
    eng::Application::SetHeadless(true);
    eng::Screen::SetSize(1280, 720);
    // The document below names its materials as TestSkin and TestBlood, so both are put in the
    // library before the loader runs.
    auto& library = world.GetEngine().GetSubsystem<eng::MaterialLibrary>();
    library.Add("TestSkin", skin);
    library.Add("TestBlood", blood);
    eng::ComponentRegistry registry;
    eng::RegisterRenderComponents(registry);
    registry.Register<ThermalView>("ThermalView");
    // The view object starts inactive and refers to the two cameras by id. The on and off colours
    // differ only in alpha, 0.9 against 0, so a fade at its middle shows a tint alpha of 0.45. The
    // enemy strength runs from 0 to 1 in the same way.
    const std::string text = R"({"objects": [{"name": "Main Camera", "id": "main", "tag": "MainCamera",
      "components": [{"type": "Camera", "fields": {"fieldOfView": 60}}],
      "children": [{"name": "Thermal View", "id": "view", "active": false,
        "components": [{"type": "ThermalView", "fields": {"_thermalCamera": {"id": "thermal"}, "_imageEffect": {"id": "main"},
          "_matcapMaterial": "TestSkin", "_bloodFxMaterials": ["TestBlood"],
          "_visionOnCol": [0.4, 0.5, 0.6, 0.9], "_visionOffCol": [0.4, 0.5, 0.6, 0], "_visionEaseCam": 0,
          "_visionOnEnemy": 1, "_visionOffEnemy": 0, "_visionEaseEnemy": 0, "_bloodColor": [1, 1, 0.8, 1], "_bloodEase": 0}}],
        "children": [{"name": "Thermal Camera", "id": "thermal",
          "components": [{"type": "Camera", "fields": {"depth": 1, "clear": 3, "cullingMask": 1048576}}]}]}]}]})";
    eng::Value doc;
    eng::JsonParseError error;
    ASSERT_TRUE(eng::ParseJson(text, "thermal.json", doc, error)) << error.ToString();
    eng::ObjectFileLoader loader(eng::ObjectFileLoader::Kind::Scene, "thermal.json", registry, nullptr);
    loader.SetScene(&world.GetScene());
    loader.SetDocument(std::move(doc));
    loader.RunAll();
    ASSERT_TRUE(loader.Ok());
    world.Step();
    main = world.GetScene().Find("Main Camera")->GetComponent<eng::Camera>();
    view = world.GetScene().Find("Main Camera/Thermal View")->GetComponent<ThermalView>();
    ASSERT_TRUE(main && view);
    // Taking the array elements by reference to pointer is what fills agents; a plain copy would
    // leave them null.
    for (FakeAgent*& a : agents) a = world.Create("Soldier")->AddComponent<FakeAgent>();
    settings.ThermalFX = true;
    // The scope starts raised, because on a level with ThermalFX lowering it ends thermal vision.
    zoom.Zoomed.SetValue(true);
    // With game time stopped, a fade can only progress if it runs on real time.
    eng::Time::SetTimeScale(0.f);
  }
  // The time scale is global, so a zero left here would freeze the tests that follow.
  void TearDown() override { eng::Time::SetTimeScale(1.f); }

  // Kept out of SetUp so that a test can change the settings before the controller is wired. The
  // 40 frames are about 0.67 s, longer than the default fade of roughly half a second.
  void Start() {
    controller.Wire({view, {agents[0], agents[1]}, &zoom, &settings, skin});
    controller.Initialize();
    world.Step(40);  // the level's opening switch-off runs out
  }
  // Counts 60 frames to a second. Adding 0.5 before the cast rounds to the nearest frame, so 0.1 s
  // gives 6 frames even if the float product falls just short of 6.
  void Seconds(float s) { world.Step(static_cast<int>(s * 60.f + 0.5f)); }
  bool ViewActive() const { return view->GetGameObject()->IsActiveSelf(); }
  bool MainDrawsBodies() const { return (main->GetCullingMask() & kThermalBit) != 0; }
  float Glow() const { return skin->GetFloat("_Strength"); }
  float Blood() const { return blood->GetFloat("_Thermal"); }
  // True only when both agents wear exactly this material object; passing nullptr asks whether
  // both are back in their own.
  bool AgentsIn(const std::shared_ptr<eng::Material>& m) const { return agents[0]->Skin == m && agents[1]->Skin == m; }

  std::shared_ptr<eng::Material> skin = std::make_shared<eng::Material>("Glow");
  std::shared_ptr<eng::Material> blood = std::make_shared<eng::Material>("Transparent");
  eng::Camera* main = nullptr;
  ThermalView* view = nullptr;
  FakeAgent* agents[2] = {};
  FakeZoom zoom;
  LevelSettings settings;
  ThermalController controller;
};

// Follows one full switch on and one full switch off. The IsThermal flag flips at once in both
// directions, while the tint, glow and blood values take the length of the fade.
TEST_F(ThermalTest, SwitchingOnAndOffFadesOnTheRealClockWhileTheGameIsFrozen) {
  Start();
  EXPECT_FALSE(ViewActive());
  EXPECT_TRUE(MainDrawsBodies());
  EXPECT_EQ(blood->GetColor("_Color"), eng::Color(1.f, 1.f, 0.8f, 1.f)) << "the view's blood colour";

  controller.SwitchThermal();
  EXPECT_TRUE(controller.IsThermal().Value());
  EXPECT_TRUE(ViewActive());
  EXPECT_FALSE(MainDrawsBodies()) << "the thermal camera draws the bodies now";
  EXPECT_TRUE(AgentsIn(skin));
  // 15 frames are half of the fade: alpha 0.9 / 2 = 0.45 and strength 0.5. One frame moves alpha
  // by about 0.03 and strength by about 0.033, so the tolerances forgive a start that is one frame
  // off.
  Seconds(0.25f);
  EXPECT_NEAR(main->GetTint().a, 0.45f, 0.04f);
  EXPECT_NEAR(Glow(), 0.5f, 0.05f);
  EXPECT_NEAR(Blood(), 0.5f, 0.05f);
  // At 0.55 s the fade is over, and the end values have to be reached exactly rather than
  // approached.
  Seconds(0.3f);
  EXPECT_EQ(main->GetTint(), eng::Color(0.4f, 0.5f, 0.6f, 0.9f));
  EXPECT_FLOAT_EQ(Glow(), 1.f);
  EXPECT_FLOAT_EQ(Blood(), 1.f);
  main->SetFieldOfView(12.f);
  world.Step();
  EXPECT_FLOAT_EQ(view->ThermalCamera()->GetFieldOfView(), 12.f) << "zoom applies to both cameras";

  controller.SwitchThermal();
  EXPECT_FALSE(controller.IsThermal().Value());
  // Half-way through the fade out the view object must still be active, since closing it and
  // returning the bodies to the main camera belong to the end of the fade.
  Seconds(0.25f);
  EXPECT_TRUE(ViewActive());
  EXPECT_TRUE(AgentsIn(skin)) << "bodies stay thermal until the fade is over";
  EXPECT_NEAR(main->GetTint().a, 0.45f, 0.04f);
  Seconds(0.3f);
  EXPECT_FALSE(ViewActive());
  EXPECT_TRUE(MainDrawsBodies());
  EXPECT_TRUE(AgentsIn(nullptr));
  EXPECT_EQ(main->GetTint().a, 0.f);
  EXPECT_EQ(Glow(), 0.f);
  EXPECT_EQ(Blood(), 0.f);
}

// The interrupted switch-off has work waiting for its end: closing the view and resetting the
// agents. If that still ran after the second switch-on, the view would go dark with the flag on.
TEST_F(ThermalTest, SwitchingOnWhileASwitchOffFadesEndsWithTheViewOnAndTheTintOn) {
  Start();
  controller.SetThermal(true);
  Seconds(0.6f);
  controller.SetThermal(false);
  Seconds(0.2f);
  controller.SetThermal(true);
  // One second outlasts both the 0.3 s left of the old fade and the whole new one, so a leftover
  // ending would have shown itself by now.
  Seconds(1.f);
  EXPECT_TRUE(ViewActive());
  EXPECT_FALSE(MainDrawsBodies());
  EXPECT_EQ(main->GetTint(), eng::Color(0.4f, 0.5f, 0.6f, 0.9f));
  EXPECT_FLOAT_EQ(Glow(), 1.f);
  EXPECT_TRUE(AgentsIn(skin));
}

// A duration of 0 still goes through the tween system, so the values are read after one step and
// not straight after the call.
TEST_F(ThermalTest, AZeroDurationSwitchChangesEverythingOnTheNextTweenUpdate) {
  Start();
  controller.SetThermal(true, 0.f);
  world.Step();
  EXPECT_EQ(main->GetTint().a, 0.9f);
  EXPECT_FLOAT_EQ(Glow(), 1.f);
  controller.SetThermal(false, 0.f);
  world.Step();
  EXPECT_FALSE(ViewActive());
  EXPECT_TRUE(MainDrawsBodies());
  EXPECT_TRUE(AgentsIn(nullptr));
}

// The scope coming down (the level's end moves to the finish camera with it) and the
// level's scope going both end thermal vision; the main scene is left in normal vision.
TEST_F(ThermalTest, LoweringTheScopeOrLeavingTheLevelSwitchesThermalOff) {
  Start();
  controller.SetThermal(true);
  // Only a fifth of the way into the fade in, so lowering the scope has to turn around a switch
  // that is still running.
  Seconds(0.1f);
  zoom.SetIsZoom(false);
  EXPECT_FALSE(controller.IsThermal().Value());
  Seconds(0.6f);
  EXPECT_FALSE(ViewActive());
  EXPECT_TRUE(AgentsIn(nullptr));

  zoom.SetIsZoom(true);
  controller.SetThermal(true);
  Seconds(0.6f);
  controller.Dispose();
  EXPECT_FALSE(controller.IsThermal().Value());
  // Two frames are far too short for a normal fade, so Dispose has to bring the view down without
  // one.
  world.Step(2);
  EXPECT_FALSE(ViewActive());
  EXPECT_TRUE(MainDrawsBodies());
  EXPECT_EQ(main->GetTint().a, 0.f);
  EXPECT_TRUE(AgentsIn(skin)) << "the gone level's agents are not called back";
}

// The view belongs to the main scene and finishes its fade even though the level's controller is
// gone. What must not happen is the controller's end-of-fade step that resets the agents'
// materials, so they keep the thermal skin here.
TEST_F(ThermalTest, ALevelGoingWhileTheViewFadesOutDropsItsCallback) {
  Start();
  controller.SetThermal(true);
  Seconds(0.6f);
  controller.SetThermal(false);
  Seconds(0.1f);
  controller.Dispose();
  Seconds(0.6f);
  EXPECT_FALSE(ViewActive());
  EXPECT_TRUE(AgentsIn(skin));
}

TEST_F(ThermalTest, OnALevelWithoutThermalTheScopeLeavesTheVisionAlone) {
  // Has to come before Start, which hands the settings to the controller.
  settings.ThermalFX = false;
  Start();
  controller.SetThermal(true, 0.f);  // the tank's x-ray
  // The same call ends thermal vision when ThermalFX is true; here both the flag and the view must
  // stay on.
  zoom.SetIsZoom(false);
  world.Step();
  EXPECT_TRUE(controller.IsThermal().Value());
  EXPECT_TRUE(ViewActive());
}

}  // namespace
}  // namespace game::test
