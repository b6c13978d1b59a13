#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/props/SoundController.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

// Plays short generated clips through a SoundController in a stepped world and reads the results
// from the call log of AudioSystem. Make builds an inactive speaker, the test then sets its
// fields, and Live activates it and starts the sound, so settings belong between the two calls.
// The log keeps growing while a test makes several speakers, so the looping tests count from the
// plays already there. Clip turns seconds into samples at 22050 a second: 2 seconds are 44100
// samples.
eng::AudioClipPtr Clip(const std::string& name, float seconds) {
  return std::make_shared<eng::AudioClip>(name, std::vector<int16_t>(static_cast<size_t>(22050 * seconds), 100), 22050);
}

// The pointers refer to the speaker of the latest Make call; after Destroy they must not be used
// until Make runs again.
class SoundControllerTest : public eng::test::WorldTest {
 protected:
  void SetUp() override {
    eng::Application::SetHeadless(true);
    // A fixed seed makes the random clips, delays and volumes repeat from run to run.
    eng::Random::SetSeed(7);
  }
  // An inactive object with a source and the controller, configured before it goes live.
  SoundController* Make(std::vector<eng::AudioClipPtr> clips, bool playOnEnable = true) {
    go = world.Create("Speaker");
    // Inactive before the components arrive, so nothing goes live half configured.
    go->SetActive(false);
    source = go->AddComponent<eng::AudioSource>();
    source->PlayOnEnable = false;  // the controller starts it, once
    sound = go->AddComponent<SoundController>();
    sound->ClipData = std::move(clips);
    wantsPlay = playOnEnable;
    return sound;
  }
  // Make left PlayOnEnable off, so activation does not start the source and PlaySound gives the
  // single first play. Setting the flag before SetActive could add a second play; set here, it
  // matters only for later activations.
  void Live() {
    go->SetActive(true);
    source->PlayOnEnable = wantsPlay;
    if (wantsPlay) sound->PlaySound();
  }
  // Clip names of the plays so far.
  std::vector<std::string> Plays() const {
    std::vector<std::string> out;
    for (const auto& c : eng::AudioSystem::Get().Calls())
      if (c.What == "play") out.push_back(c.Clip);
    return out;
  }

  eng::GameObject* go = nullptr;
  eng::AudioSource* source = nullptr;
  SoundController* sound = nullptr;
  bool wantsPlay = true;
};

TEST_F(SoundControllerTest, NextClipStartsBetweenItsLengthAndFiveSecondsAfter) {
  for (int run = 0; run < 8; ++run) {
    eng::Random::SetSeed(100 + run);
    Make({Clip("a", 2.f)});
    sound->ChangeClip = true;
    Live();
    // Each earlier run left two plays, the first one and one change: run 3 expects 1 + 6 = 7 here
    // and waits for the eighth.
    ASSERT_EQ(Plays().size(), 1u + 2u * run);
    int frames = 0;
    // The frame cap ends the wait if no change comes; the upper bound below then fails instead of
    // the test hanging.
    while (Plays().size() < 2u + 2u * run && frames < 60 * 10) {
      world.Step();
      ++frames;
    }
    const float seconds = frames * world.Dt();
    // The change is noticed only after a whole step, hence one step of tolerance. InvokeTime is
    // the chosen delay itself and gets none.
    EXPECT_GE(seconds, 2.f - world.Dt());
    EXPECT_LE(seconds, 7.f + world.Dt());
    EXPECT_GE(sound->InvokeTime, 2.f);
    EXPECT_LE(sound->InvokeTime, 7.f);
    eng::Destroy(go);
    world.Step();
  }
}

// The first play takes a random clip; the changes after it go through the list in order.
TEST_F(SoundControllerTest, ChangesCycleTheClipsOnceOrForeverWithLoop) {
  struct Case {
    bool loop;
    std::vector<std::string> changes;
  };
  const Case cases[] = {
      {false, {"c0", "c1", "c2"}},
      {true, {"c0", "c1", "c2", "c0", "c1"}},
  };
  for (const Case& c : cases) {
    const size_t before = Plays().size();
    Make({Clip("c0", 0.5f), Clip("c1", 0.5f), Clip("c2", 0.5f)});
    sound->ChangeClip = true;
    // No extra delay, so changes follow each other at the clip length of half a second.
    sound->ClipChangeTimeRange = {0.f, 0.f};
    sound->Loop = c.loop;
    Live();
    // Three changes take 3 * 0.5 * 60 = 90 steps and five take 150; ten more give some slack.
    world.Step(static_cast<int>(c.changes.size() * 0.5f * 60) + 10);
    const std::vector<std::string> all = Plays();
    ASSERT_GT(all.size(), before + 1);
    // The extra 1 skips the first play, whose clip is random.
    std::vector<std::string> got(all.begin() + static_cast<long>(before) + 1, all.end());
    if (c.loop) got.resize(std::min(got.size(), c.changes.size()));
    EXPECT_EQ(got, c.changes) << "loop " << c.loop;
    // Two more seconds are room for four more clips: the loop must use them, while the single
    // cycle stays at its first play plus three changes.
    world.Step(120);
    if (c.loop) EXPECT_GT(Plays().size() - before, c.changes.size() + 2) << "a loop goes on";
    else EXPECT_EQ(Plays().size() - before, c.changes.size() + 1) << "the cycle ended";
    eng::Destroy(go);
    world.Step();
  }
}

TEST_F(SoundControllerTest, EmptyListPlaysTheSourcesOwnClip) {
  Make({});
  source->Clip = Clip("own", 1.f);
  Live();
  // With no list to choose from, the clip set on the source is kept and played.
  ASSERT_EQ(Plays(), std::vector<std::string>{"own"});
  EXPECT_EQ(source->Clip->Name(), "own");
  sound->ChangeClipNow();  // nothing to change to
  EXPECT_EQ(Plays().size(), 1u);
}

TEST_F(SoundControllerTest, StopPutsBackTheEnabledVolumeAndIgnoresAnInactiveObject) {
  Make({Clip("a", 1.f)});
  // Set before Live, as this is the volume StopSound has to bring back. The random range tops out
  // at 0.1, so a missing restore cannot pass for 0.6.
  source->Volume = 0.6f;
  sound->RandomVolume = true;
  sound->Volume = {0.f, 0.1f};
  sound->ChangeClip = true;
  Live();
  EXPECT_LE(source->Volume, 0.1f);
  sound->StopSound();
  EXPECT_FLOAT_EQ(source->Volume, 0.6f) << "the next play is not silent";
  EXPECT_FALSE(source->IsPlaying());
  // Seven seconds outlast the longest wait for a one-second clip, 1 + 5 = 6.
  world.Step(60 * 7);
  EXPECT_EQ(Plays().size(), 1u) << "the clip change was cancelled";

  sound->PlaySound();
  ASSERT_TRUE(source->IsPlaying());
  const size_t calls = eng::AudioSystem::Get().Calls().size();
  go->SetActive(false);  // the source stops itself
  // Disabling may log calls of its own, so the count for StopSound is taken after it.
  const size_t afterDisable = eng::AudioSystem::Get().Calls().size();
  EXPECT_GE(afterDisable, calls);
  // A value other than 0.6, so a restore on the inactive object would show.
  const float volume = source->Volume = 0.05f;
  sound->StopSound();
  EXPECT_FLOAT_EQ(source->Volume, volume);
  EXPECT_EQ(eng::AudioSystem::Get().Calls().size(), afterDisable);
}

}  // namespace
}  // namespace game
