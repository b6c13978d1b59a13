/*
 * Drives particle systems in a stepped world and checks emission, ageing, stopping, motion,
 * materials and the billboards they produce. Most tests create an inactive system, set its fields,
 * activate it and step frames of 1/60 s. The fixture counts stop notifications, so a test can tell
 * both that a system ended and that it said so once. Some tests bypass automatic play and call the
 * emit and simulate methods themselves. The last one compares the frame's sprite vertices with
 * corners worked out from the particles.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/RenderFixture.h"

namespace eng::test {
namespace {

class Particles : public RenderTest {
 protected:
  // Leaves the object inactive; the test sets its fields and then calls Live(). Calling it again
  // points ps at the new system, while stops goes on counting for all of them.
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
  // 30 births a second times 0.5 s of life gives 15 alive; the margin of 1 allows for births and
  // deaths falling on frame edges.
  EXPECT_NEAR(static_cast<int>(ps->ParticleCount()), 15, 1);
  EXPECT_TRUE(ps->IsPlaying());
  EXPECT_EQ(stops, 0);
}

TEST_F(Particles, BurstsFireOncePerCycleAtTheirTime) {
  Make();
  ps->EmissionRate = 0.f;
  ps->Duration = 1.f;
  // Shorter than the 0.5 s between bursts, so each burst is dead before the next and a rise in the
  // count is purely births.
  ps->Lifetime = 0.3f;
  ps->Bursts = {{0.f, 5}, {0.5f, 8}};
  Live();
  // Births seen frame by frame over 1.8 s: two cycles of both bursts, nothing else.
  std::vector<size_t> births;
  size_t before = 0;
  // 108 frames are 1.8 s, which covers bursts at 0, 0.5, 1.0 and 1.5 s and ends before the third
  // cycle.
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
  // The last births come at about 0.5 s and live 0.4 s, so all are dead by 0.9 s; this step ends
  // at 1.17 s.
  world.Step(30);  // all dead
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_EQ(stops, 1);
  EXPECT_FALSE(ps->GetGameObject()->IsActiveSelf());  // its stop action
  world.Step(30);
  // More frames after the end must not report the stop again.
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
  // Stop() only ends emission: the system counts as playing, and reports nothing, until its last
  // particle dies.
  EXPECT_TRUE(ps->IsPlaying());
  EXPECT_EQ(stops, 0);
  // 70 frames are 1.17 s, longer than the 1 s lifetime, so even the youngest particle is gone.
  world.Step(70);
  EXPECT_EQ(ps->ParticleCount(), 0u);
  EXPECT_EQ(stops, 1);

  ps->Play();
  world.Step(10);
  ASSERT_GT(ps->ParticleCount(), 0u);
  ps->StopAndClear();
  EXPECT_EQ(ps->ParticleCount(), 0u);
  EXPECT_FALSE(ps->IsPlaying());
  // No step lies between StopAndClear() and this check, so the notification comes from within the
  // call.
  EXPECT_EQ(stops, 2);
}

TEST_F(Particles, MotionFollowsSpeedGravityAndTheCapHolds) {
  // With automatic play off, the particles come from Emit() alone and time passes only through
  // Simulate().
  Make(false);
  ps->Speed = 10.f;
  ps->SpreadAngle = 0.f;
  ps->GravityModifier = 1.f;
  ps->Lifetime = 5.f;
  ps->MaxParticles = 3;
  Live();
  ps->GetTransform()->SetLocalEulerAngles({-60.f, 30.f, 0.f});  // emission axis (local +Y) tilted off world up
  ps->Emit(10);
  // Ten were asked for, but MaxParticles also limits manual emission.
  EXPECT_EQ(ps->ParticleCount(), 3u);
  // Dividing by the speed of 10 leaves the direction, which with no spread must be the rotated
  // local up axis.
  const Vec3 dir = ps->Particles()[0].Velocity / 10.f;
  EXPECT_NEAR(glm::length(dir), 1.f, 1e-4f);
  EXPECT_GT(glm::dot(dir, ps->GetTransform()->Up()), 0.9999f);
  ps->Simulate(1.f);
  const Particle& p = ps->Particles()[0];
  // One second of gravity at modifier 1 takes 9.81 m/s off the vertical speed.
  EXPECT_NEAR(p.Velocity.y, dir.y * 10.f - 9.81f, 1e-3f);
  // Colour and size run from birth to death values.
  ps->StartSize = 1.f;
  ps->EndSize = 3.f;
  ps->StartColor = {1, 0, 0, 1};
  ps->EndColor = {0, 0, 1, 0};
  // The particle is 1 s into a 5 s life, so 0.2 of the way: 1 + 0.2 * (3 - 1) = 1.4, and blue is
  // 0.2.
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
  // Despite its name this is the real-time system, the one that runs while the world is frozen;
  // `scaled` is the one that stands still.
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
  // Set before either object is activated, so neither system gets any game time first.
  Time::SetTimeScale(0.f);
  Live();
  other->SetActive(true);
  world.Step(1);
  EXPECT_EQ(frozen->ParticleCount(), 8u);
  // 0.1 s of duration and 0.2 s of life need about 18 frames, well within these 40.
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
  // Writing to one system's material must leave the other's value alone, which a shared material
  // would not.
  second->GetMaterial().SetFloat("_Thermal", 0.1f);
  EXPECT_FLOAT_EQ(ps->GetMaterial().GetFloat("_Thermal"), 0.8f);
  EXPECT_NE(ps->GetMaterial().Id(), second->GetMaterial().Id());
}

// Each billboard is the particle's own: turned by its angle, sized and coloured for its
// age, and moved towards the material's "_Color" by its "_Thermal".
TEST_F(Particles, BillboardsFaceTheCameraTurnedSizedAndColouredPerParticle) {
  AddCamera({0, 0, -10});  // looking along +z: right is +x, up is +y
  struct Case {
    float heat;
    Vec3 rgbTowards;
  };
  // With heat 0 the material is left untouched and the target colour has no weight; 1 replaces the
  // particle's colour and 0.5 goes halfway.
  for (const Case& c : {Case{0.f, {0.f, 0.f, 0.f}}, Case{1.f, {0.f, 1.f, 0.f}}, Case{0.5f, {0.f, 1.f, 0.f}}}) {
    Make(false);
    ps->Speed = 0.f;
    ps->Lifetime = 2.f;
    ps->StartSize = 1.f;
    ps->EndSize = 3.f;
    ps->StartColor = {1.f, 0.f, 0.f, 1.f};
    ps->EndColor = {0.f, 0.f, 1.f, 0.f};
    Live();
    if (c.heat > 0.f) {
      ps->GetMaterial().SetFloat("_Thermal", c.heat);
      ps->GetMaterial().SetColor("_Color", {0.f, 1.f, 0.f, 1.f});
    }
    ps->Emit(5);
    world.Step();
    world.Step();
    const RenderFrame& f = Renderer().LastFrame();
    ASSERT_EQ(f.Cameras[0].Particles.Count, 1u);
    const SpriteBatch& batch = f.Sprites[f.Cameras[0].Particles.First];
    ASSERT_EQ(batch.VertexCount, 5u * 6u);
    for (size_t i = 0; i < ps->ParticleCount(); ++i) {
      const Particle& p = ps->Particles()[i];
      // Vertices follow particle order, two triangles each, so particle i starts at i * 6.
      const SpriteVertex* v = &f.SpriteVertices[batch.FirstVertex + i * 6];
      const float half = ps->SizeAt(p) * 0.5f, a = p.Rotation * kDeg2Rad;
      // The camera's right and up axes turned by the particle's angle in the view plane, scaled to
      // half its size.
      const Vec3 right = Vec3(std::cos(a), std::sin(a), 0.f) * half, up = Vec3(-std::sin(a), std::cos(a), 0.f) * half;
      const struct {
        Vec3 corner;
        Vec2 uv;
      } corners[] = {{-right - up, {0, 0}}, {-right + up, {0, 1}}, {right + up, {1, 1}}, {-right - up, {0, 0}}, {right + up, {1, 1}}, {right - up, {1, 0}}};
      const Color age = ps->ColorAt(p);
      // Heat mixes only the colour; alpha stays what the particle's age gives.
      const Color tint(glm::mix(Vec3(age), c.rgbTowards, c.heat), age.a);
      for (int k = 0; k < 6; ++k) {
        EXPECT_LT(glm::distance(v[k].Position, p.Position + corners[k].corner), 1e-5f) << "heat " << c.heat << " particle " << i << " corner " << k;
        EXPECT_EQ(v[k].Uv, corners[k].uv);
        EXPECT_LT(glm::distance(v[k].Tint, tint), 1e-6f);
      }
    }
    // Takes this system out of the frame, so the next case again finds exactly one particle batch.
    ps->GetGameObject()->SetActive(false);
  }
}

}  // namespace
}  // namespace eng::test
