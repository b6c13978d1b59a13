/*
 * Tests sound playback, WAV reading and delayed calls by stepping a test world instead of waiting
 * for real time. The audio tests run headless, where AudioSystem only records play and stop calls,
 * and they compare that record with what the sources report. Wav builds small files in memory, so
 * the reader can be given exact samples as well as damaged headers. The last test follows one
 * delayed call through frozen time, cancelling, deactivation and destruction of its owner.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Invoker.h"
#include "tests/support/TestWorld.h"

namespace eng {
namespace {

using test::WorldTest;

class AudioTest : public WorldTest {
 protected:
  void SetUp() override { Application::SetHeadless(true); }
};

TEST_F(AudioTest, NullBackendRecordsAndKeepsTime) {
  ASSERT_TRUE(AudioSystem::Get().IsNull());
  // 11025 samples at 22050 a second last 0.5 s. With steps of 1/60 s, 20 steps reach 0.33 s and 35
  // reach 0.58 s, so the two checks below fall on either side of the end.
  auto clip = std::make_shared<AudioClip>("beep", std::vector<int16_t>(22050 / 2, 100), 22050);  // 0.5 s
  GameObject* go = world.Create("Speaker");
  auto* src = go->AddComponent<AudioSource>();
  src->Clip = clip;
  src->Play();
  EXPECT_TRUE(src->IsPlaying());
  world.Step(20);
  EXPECT_TRUE(src->IsPlaying());
  world.Step(15);
  EXPECT_FALSE(src->IsPlaying()) << "ended after its length";
  src->Loop = true;
  src->Play();
  world.Step(120);
  EXPECT_TRUE(src->IsPlaying()) << "a loop plays on";
  go->SetActive(false);  // disabling stops it
  EXPECT_FALSE(src->IsPlaying());
  const auto& calls = AudioSystem::Get().Calls();
  // The play, the looping play and the stop from SetActive. Running out at the end of the clip
  // adds no record, so a fourth entry here would mean that it did.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].What, "play");
  EXPECT_EQ(calls[0].Clip, "beep");
  EXPECT_TRUE(calls[1].Loop);
  EXPECT_EQ(calls[2].What, "stop");
}

// A long session plays sounds without end: the record keeps the latest, not all of them.
TEST_F(AudioTest, RecordKeepsTheLatestCallsWithinABound) {
  AudioSystem& audio = AudioSystem::Get();
  const size_t total = 5 * AudioSystem::kKeptCalls + 7;
  for (size_t i = 0; i < total; ++i) audio.Record({"play", "clip" + std::to_string(i), 1.f, 1.f, false});
  const auto& calls = audio.Calls();
  // The record may grow past kKeptCalls before it is trimmed, but must stay below twice that, so
  // the test does not depend on when trimming happens.
  EXPECT_GE(calls.size(), AudioSystem::kKeptCalls);
  EXPECT_LT(calls.size(), 2 * AudioSystem::kKeptCalls);
  EXPECT_EQ(calls.back().Clip, "clip" + std::to_string(total - 1)) << "the newest is last";
  // Oldest first, with no gap in what is kept.
  const size_t first = total - calls.size();
  // first is the number of dropped calls. If 507 were recorded and 107 kept, entry 0 must be
  // clip400 and entry 106 clip506.
  for (size_t i = 0; i < calls.size(); ++i) ASSERT_EQ(calls[i].Clip, "clip" + std::to_string(first + i));
}

TEST_F(AudioTest, PlayOnEnableAndBuiltinSounds) {
  auto obj = std::make_unique<GameObject>("Shot");
  auto* src = obj->AddComponent<AudioSource>();
  src->Clip = BuiltinSound("rifle_shot");
  // Set before AddRoot, because the source is enabled when its object joins the scene, and that is
  // the moment the flag is read.
  src->PlayOnEnable = true;
  world.GetScene().AddRoot(std::move(obj));
  EXPECT_TRUE(src->IsPlaying());
  for (const char* name : {"rifle_shot", "enemy_shot", "bullet_impact", "reload", "explosion", "glass", "ui_click"}) {
    auto c = BuiltinSound(name);
    ASSERT_TRUE(c) << name;
    EXPECT_GT(c->Length(), 0.02f) << name;
    int peak = 0;
    // Widened to int because the magnitude of -32768 does not fit in 16 bits.
    for (int16_t s : c->Samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 10000) << name << " is audible";
  }
  EXPECT_EQ(BuiltinSound("nope"), nullptr);
}

// Builds a WAV file with a 44-byte header at 8000 samples a second. A nonzero claimedDataSize
// replaces only the size in the data chunk, so the header can promise more than follows; 0 means
// the real size.
std::vector<uint8_t> Wav(uint16_t channels, uint16_t bits, std::vector<uint8_t> data, uint32_t claimedDataSize = 0) {
  std::vector<uint8_t> b;
  auto u32 = [&](uint32_t v) {
    // Lowest byte first, as RIFF requires, whatever the byte order of the machine.
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
  };
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for the data
  // chunk head make 36, plus the samples.
  u32(36 + static_cast<uint32_t>(data.size()));
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  u32(16);
  // Format tag 1 is uncompressed PCM.
  u16(1);
  u16(channels);
  u32(8000);
  u32(8000u * channels * bits / 8);
  u16(static_cast<uint16_t>(channels * bits / 8));
  u16(bits);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  u32(claimedDataSize ? claimedDataSize : static_cast<uint32_t>(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

TEST(WavTest, ReadsPcmAndRejectsDamage) {
  std::string error;
  // Two stereo frames: 0x10 and 0x30 average to 0x20. Two samples of 0x7FFF add up to 65534, which
  // overflows 16 bits, so the sum has to be taken in a wider type to come out as 0x7FFF.
  auto stereo = AudioClip::FromWavBytes("s", Wav(2, 16, {0x10, 0x00, 0x30, 0x00, 0xFF, 0x7F, 0xFF, 0x7F}), error);
  ASSERT_TRUE(stereo) << error;
  EXPECT_EQ(stereo->Samples(), (std::vector<int16_t>{0x20, 0x7FFF})) << "mixed down to mono";
  EXPECT_EQ(stereo->SampleRate(), 8000);
  struct Case {
    std::vector<uint8_t> bytes;
    const char* fragment;
  } cases[] = {
      {{}, "RIFF"},
      {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'J', 'U', 'N', 'K'}, "RIFF"},
      {Wav(1, 16, {1, 2}, 1000000), "past the end"},
      {Wav(1, 24, {1, 2, 3}), "unsupported"},
      {Wav(5, 16, {1, 2}), "unsupported"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(AudioClip::FromWavBytes("x", c.bytes, error));
    EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
  }
}

TEST_F(WorldTest, InvokeRunsOnGameTimeAndDiesWithItsOwner) {
  struct Owner : Component {};
  auto* owner = world.Create("O")->AddComponent<Owner>();
  int calls = 0;
  Invoker::Get().Invoke(*owner, "Ping", 0.5f, [&] { ++calls; });
  EXPECT_TRUE(Invoker::Get().IsInvoking(*owner, "Ping"));
  Time::SetTimeScale(0.f);
  world.Step(120);
  EXPECT_EQ(calls, 0) << "game time is frozen";
  Time::SetTimeScale(1.f);
  // The frozen steps used up none of the delay, so the whole 0.5 s is still to run: 30 steps of
  // 1/60 s, and one more for rounding.
  world.Step(31);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(Invoker::Get().IsInvoking(*owner, "Ping"));

  Invoker::Get().Invoke(*owner, "Ping", 0.1f, [&] { ++calls; });
  Invoker::Get().CancelInvoke(*owner, "Ping");
  world.Step(10);
  EXPECT_EQ(calls, 1) << "cancelled by name";

  Invoker::Get().Invoke(*owner, "Ping", 0.1f, [&] { ++calls; });
  owner->GetGameObject()->SetActive(false);
  // Two steps are shorter than the 0.1 s delay, so the call was not yet due while the object was
  // inactive. The ten steps after reactivation show that it was dropped and not just paused.
  world.Step(2);
  owner->GetGameObject()->SetActive(true);
  world.Step(10);
  EXPECT_EQ(calls, 1) << "dropped when the object was deactivated";

  Invoker::Get().Invoke(*owner, "Ping", 0.1f, [&] { ++calls; });
  // This phase has to come last, as owner must not be used once its object is destroyed.
  Destroy(owner->GetGameObject());
  world.Step(10);
  EXPECT_EQ(calls, 1) << "dropped with its owner";
}

}  // namespace
}  // namespace eng
