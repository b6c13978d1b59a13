#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/RenderFixture.h"

namespace eng::test {
namespace {

class Particles : public RenderTest {
 protected:
  ParticleSystem* Make(bool playOnEnable = true) {
    GameObject* go = world.Create("Fx");
    // Configure before it goes live: add to an inactive object, then activate.
    go->SetActive(false);
    ps = go->AddComponent<ParticleSystem>();
    ps->PlayOnEnable = playOnEnable;
    ps->Stopped = [this](ParticleSystem&) { ++stops; };
    return ps;
  }
  void Live() { ps->GetGameObject()->SetActive(true); }

  ParticleSystem* ps = nullptr;
  int stops = 0;
};

TEST_F(Particles, SteadyRateSettlesAtRateTimesLifetime) {
  Make();
  ps->EmissionRate = 30.f;
  ps->Lifetime = 0.5f;
  Live();
  world.Step(6);  // 0.1 s
  EXPECT_NEAR(static_cast<int>(ps->ParticleCount()), 3, 1);
  world.Step(120);  // 2 s: births and deaths balance
  EXPECT_NEAR(static_cast<int>(ps->ParticleCount()), 15, 1);
  EXPECT_TRUE(ps->IsPlaying());
  EXPECT_EQ(stops, 0);
}

TEST_F(Particles, BurstsFireOncePerCycleAtTheirTime) {
  Make();
  ps->EmissionRate = 0.f;
  ps->Duration = 1.f;
  ps->Lifetime = 0.3f;
  ps->Bursts = {{0.f, 5}, {0.5f, 8}};
  Live();
  // Births seen frame by frame over 1.8 s: two cycles of both bursts, nothing else.
  std::vector<size_t> births;
  size_t before = 0;
  for (int i = 0; i < 108; ++i) {
    world.Step();
    if (ps->ParticleCount() > before) births.push_back(ps->ParticleCount() - before);
    before = ps->ParticleCount();
  }
  EXPECT_EQ(births, (std::vector<size_t>{5, 8, 5, 8}));
}

TEST_F(Particles, OneShotStopsWhenItsLastParticleDiesAndTellsOnce) {
  Make();
  ps->Looping = false;
  ps->Duration = 0.5f;
  ps->EmissionRate = 20.f;
  ps->Lifetime = 0.4f;
  ps->StopAction = ParticleStopAction::Disable;
  Live();
  world.Step(20);  // 0.33 s: still emitting
  EXPECT_TRUE(ps->IsEmitting());
  world.Step(20);  // 0.67 s: emission over, particles alive
  EXPECT_FALSE(ps->IsEmitting());
  EXPECT_TRUE(ps->IsPlaying());
  EXPECT_EQ(stops, 0);
  world.Step(30);  // all dead
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_EQ(stops, 1);
  EXPECT_FALSE(ps->GetGameObject()->IsActiveSelf());  // its stop action
  world.Step(30);
  EXPECT_EQ(stops, 1);
}

TEST_F(Particles, StopDrainsAndStopAndClearEndsAtOnce) {
  Make();
  ps->EmissionRate = 50.f;
  ps->Lifetime = 1.f;
  Live();
  world.Step(30);
  const size_t alive = ps->ParticleCount();
  ASSERT_GT(alive, 10u);
  ps->Stop();
  world.Step();
  EXPECT_LE(ps->ParticleCount(), alive);
  EXPECT_TRUE(ps->IsPlaying());
  EXPECT_EQ(stops, 0);
  world.Step(70);
  EXPECT_EQ(ps->ParticleCount(), 0u);
  EXPECT_EQ(stops, 1);

  ps->Play();
  world.Step(10);
  ASSERT_GT(ps->ParticleCount(), 0u);
  ps->StopAndClear();
  EXPECT_EQ(ps->ParticleCount(), 0u);
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_EQ(stops, 2);
}

TEST_F(Particles, MotionFollowsSpeedGravityAndTheCapHolds) {
  Make(false);
  ps->Speed = 10.f;
  ps->SpreadAngle = 0.f;
  ps->GravityModifier = 1.f;
  ps->Lifetime = 5.f;
  ps->MaxParticles = 3;
  Live();
  ps->GetTransform()->SetLocalEulerAngles({-60.f, 30.f, 0.f});  // emission axis (local +Y) tilted off world up
  ps->Emit(10);
  EXPECT_EQ(ps->ParticleCount(), 3u);
  const Vec3 dir = ps->Particles()[0].Velocity / 10.f;
  EXPECT_NEAR(glm::length(dir), 1.f, 1e-4f);
  EXPECT_GT(glm::dot(dir, ps->GetTransform()->Up()), 0.9999f);
  ps->Simulate(1.f);
  const Particle& p = ps->Particles()[0];
  EXPECT_NEAR(p.Velocity.y, dir.y * 10.f - 9.81f, 1e-3f);
  // Colour and size run from birth to death values.
  ps->StartSize = 1.f;
  ps->EndSize = 3.f;
  ps->StartColor = {1, 0, 0, 1};
  ps->EndColor = {0, 0, 1, 0};
  EXPECT_NEAR(ps->SizeAt(p), 1.4f, 1e-4f);
  EXPECT_NEAR(ps->ColorAt(p).b, 0.2f, 1e-4f);
}

TEST_F(Particles, PausedGameFreezesParticles) {
  Make();
  ps->EmissionRate = 20.f;
  Live();
  world.Step(10);
  const size_t n = ps->ParticleCount();
  Time::SetTimeScale(0.f);
  world.Step(30);
  EXPECT_EQ(ps->ParticleCount(), n);
  Time::SetTimeScale(1.f);
}

// An impact shown while the world is frozen: the real-time system runs its one shot to the
// end and says so; the game-time one beside it has not moved.
TEST_F(Particles, RealTimeSystemPlaysAndStopsAtTimeScaleZero) {
  Make();
  ps->Looping = false;
  ps->Duration = 0.1f;
  ps->EmissionRate = 0.f;
  ps->Bursts = {{0.f, 8}};
  ps->Lifetime = 0.2f;
  ps->UnscaledTime = true;
  ParticleSystem* frozen = ps;
  int frozenStops = 0;
  GameObject* other = world.Create("Smoke");
  other->SetActive(false);
  ParticleSystem* scaled = other->AddComponent<ParticleSystem>();
  scaled->Looping = false;
  scaled->Duration = 0.1f;
  scaled->EmissionRate = 0.f;
  scaled->Bursts = {{0.f, 8}};
  scaled->Lifetime = 0.2f;
  scaled->Stopped = [&](ParticleSystem&) { ++frozenStops; };
  Time::SetTimeScale(0.f);
  Live();
  other->SetActive(true);
  world.Step(1);
  EXPECT_EQ(frozen->ParticleCount(), 8u);
  world.Step(40);
  EXPECT_EQ(stops, 1);
  EXPECT_FALSE(frozen->IsPlaying());
  EXPECT_EQ(frozenStops, 0);
  EXPECT_TRUE(scaled->IsPlaying());
  Time::SetTimeScale(1.f);
}

TEST_F(Particles, MaterialIsTheSystemsOwnWithItsAuthoredFloats) {
  Make();
  ps->MaterialFloats = {{"_Thermal", 0.8f}};
  GameObject* other = world.Create("Fx2");
  ParticleSystem* second = other->AddComponent<ParticleSystem>();
  EXPECT_FLOAT_EQ(ps->GetMaterial().GetFloat("_Thermal"), 0.8f);
  EXPECT_EQ(ps->GetMaterial().ShaderName(), "Transparent");
  second->GetMaterial().SetFloat("_Thermal", 0.1f);
  EXPECT_FLOAT_EQ(ps->GetMaterial().GetFloat("_Thermal"), 0.8f);
  EXPECT_NE(ps->GetMaterial().Id(), second->GetMaterial().Id());
}

}  // namespace
}  // namespace eng::test
