// The one click sound of every button: heard for each click while its object is live, not
// after it goes.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"
#include "game/props/SoundController.h"
#include "game/props/UiClickSound.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using UiClickSoundTest = eng::test::WorldTest;

// Sends clicks straight into the UI system's click stream and counts the ui_click plays that reach
// the audio log. The object is built inactive, then switched on, off and on again, with clicks
// sent in each state. No world step is needed between a click and its count.
TEST_F(UiClickSoundTest, EveryButtonClickIsHeardWhileTheObjectIsLive) {
  eng::Application::SetHeadless(true);
  eng::GameObject* go = world.Create("UI Click Sound");
  go->SetActive(false);
  // Off, so that going live does not start the source and the count reflects clicks alone.
  go->AddComponent<eng::AudioSource>()->PlayOnEnable = false;
  go->AddComponent<SoundController>()->ClipData = {
      std::make_shared<eng::AudioClip>("ui_click", std::vector<int16_t>(441, 100), 22050)};
  go->AddComponent<UiClickSound>();
  auto clicks = [] {
    int n = 0;
    // The log holds other calls too, so both the kind and the clip name are checked.
    for (const auto& c : eng::AudioSystem::Get().Calls()) n += c.What == "play" && c.Clip == "ui_click";
    return n;
  };
  auto& ui = eng::UiSystem::Get();
  ui.OnAnyButtonClick().OnNext({});
  EXPECT_EQ(clicks(), 0) << "not live yet";
  go->SetActive(true);
  ui.OnAnyButtonClick().OnNext({});
  ui.OnAnyButtonClick().OnNext({});
  EXPECT_EQ(clicks(), 2);
  go->SetActive(false);
  ui.OnAnyButtonClick().OnNext({});
  EXPECT_EQ(clicks(), 2);
  // A subscription left from the first activation would double the next click and give 4.
  go->SetActive(true);
  ui.OnAnyButtonClick().OnNext({});
  EXPECT_EQ(clicks(), 3) << "one subscription again, not two";
}

}  // namespace
}  // namespace game
