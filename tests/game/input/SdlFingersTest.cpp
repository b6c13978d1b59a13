// Real fingers through the real window: finger events pushed into SDL's queue of an open
// window reach the shipped controls as two pointers, one aiming and one holding fire. The
// window needs a display, so the test runs itself again inside a virtual one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/Window.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/GameplayInput.h"
#include "game/gameplay/HeroGunRotor.h"
#include "game/input/IInput.h"
#include "game/ui/IUiGameplayController.h"
#include "game/ui/UiNavigator.h"
#include "tests/game/core/ShippedGame.h"

namespace game::test {
namespace {

constexpr const char* kInDisplay = "LONGSHOT_TEST_IN_XVFB";

class SdlFingers : public ShippedGame {
 protected:
  void SetUp() override {
    if (!std::getenv(kInDisplay)) GTEST_SKIP() << "needs a display: run through SdlFingersInDisplay";
    eng::WindowSettings settings;
    settings.VSync = false;
    ASSERT_TRUE(world.GetEngine().GetSubsystem<eng::Window>().Open(settings));
    StartGame();
    Main()->Resolve<IUiNavigator>()->SetState(EUiState::Gameplay);
    // The sniper's fire button shows only while zoomed; shown by hand here, as the first
    // tutorial does, so a finger can hold it before the scope comes up.
    Level()->Resolve<IUiGameplayController>()->ShowHideFireButton(true);
    world.Step(30);
  }
  // OS finger ids are large and sparse; positions are fractions with the origin top-left.
  void Push(Uint32 type, SDL_FingerID finger, eng::Vec2 pixels, eng::Vec2 pixelDelta = {0, 0}) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 3;
    e.tfinger.fingerId = finger;
    const float w = static_cast<float>(eng::Screen::Width()), h = static_cast<float>(eng::Screen::Height());
    e.tfinger.x = pixels.x / w;
    e.tfinger.y = 1.f - pixels.y / h;
    e.tfinger.dx = pixelDelta.x / w;
    e.tfinger.dy = -pixelDelta.y / h;
    e.tfinger.pressure = 1.f;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  eng::Vec2 FireButton() {
    std::vector<eng::RectTransform*> rects;
    world.GetEngine().Scenes().GetSceneByName("Main")->FindAll<eng::RectTransform>(rects, true);
    for (eng::RectTransform* r : rects)
      if (r->GetGameObject()->GetName() == "Fire Button") return r->ScreenRect().Center();
    ADD_FAILURE() << "no fire button";
    return {0, 0};
  }
  float Yaw() {
    eng::Scene* level = world.GetEngine().Scenes().GetSceneByName(Main()->Resolve<IScenesManager>()->GetLevelSceneName());
    return level->FindOne<HeroGunRotor>(true)->GetTransform()->GetEulerAngles().y;
  }
  bool Fire() { return Main()->Resolve<IInput>()->Key(EKey::Fire).Value(); }
};

TEST(SdlFingersInDisplay, RunsInsideAVirtualDisplay) {
  if (std::getenv(kInDisplay)) GTEST_SKIP() << "this is the run inside";
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string cmd = std::string("ASAN_OPTIONS=detect_leaks=0 ") + kInDisplay + "=1 xvfb-run -a -s \"-screen 0 1280x720x24\" " + self +
                          " --gtest_filter='SdlFingers.*' --gtest_also_run_disabled_tests > /dev/null 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

TEST_F(SdlFingers, OneFingerAimsWhileAnotherHoldsFire) {
  int shots = 0;
  auto sub = Level()->Resolve<IGameplayInput>()->OnFire().Subscribe([&](const eng::Unit&) { ++shots; });
  const float yaw = Yaw();
  const SDL_FingerID aim = 0x7f001234, trigger = 0x7f009876;
  const eng::Vec2 fire = FireButton();
  Push(SDL_FINGERDOWN, aim, {300, 360});
  world.Step();
  Push(SDL_FINGERDOWN, trigger, fire);
  world.Step();
  for (int i = 1; i <= 10; ++i) {
    Push(SDL_FINGERMOTION, aim, {300.f + 10.f * i, 360}, {10, 0});
    world.Step();
    ASSERT_TRUE(Fire()) << "frame " << i;
  }
  world.Step(20);
  EXPECT_GT(Yaw(), yaw + 1.f) << "the aiming finger turned the gun";
  Push(SDL_FINGERUP, trigger, fire);
  world.Step();
  EXPECT_FALSE(Fire());
  EXPECT_EQ(shots, 1);
  EXPECT_EQ(Main()->Resolve<IInput>()->CurTouchType().Value(), ETouchType::Normal) << "the aiming finger still holds its touch";
  Push(SDL_FINGERUP, aim, {400, 360});
  world.Step();
  EXPECT_EQ(Main()->Resolve<IInput>()->CurTouchType().Value(), ETouchType::None);
}

}  // namespace
}  // namespace game::test
