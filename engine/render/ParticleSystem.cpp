/*
 * Simulates particles on the CPU and writes them out as camera-facing quads. Each update runs
 * Simulate, which ages and moves the live particles, emits new ones through Spawn while a cycle is
 * playing, and ends in CheckStopped. Play, Stop and Emit steer the same state: _playing means
 * emitting, while _wasPlaying means a stop has yet to be announced. WriteBillboards later reads
 * the particles without changing them. The vector code there and in Simulate depends on the exact
 * field layout of Particle and SpriteVertex.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/Float4.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderSystem.h"

namespace eng {

void ParticleBurst::Describe(Fields& f) {
  f.Field("time", Time);
  f.Field("count", Count);
}

float ParticleSystem::Rand() {
  // A private generator, seeded once from the game's on enable: a busy effect draws
  // nothing from the shared sequence per particle.
  _rng ^= _rng << 13;
  // These shifts turn a nonzero state into another nonzero one, but zero would stay zero for good;
  // OnEnable therefore sets the lowest bit of the seed.
  _rng ^= _rng >> 7;
  _rng ^= _rng << 17;
  // The top 24 bits fit a float exactly, so the largest result is (2^24 - 1) / 2^24 and 1 is never
  // returned.
  return static_cast<float>(_rng >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::Play() {
  _playing = true;
  // Arms the stop notice, which CheckStopped gives once per arming.
  _wasPlaying = true;
  _cycleTime = 0.f;
  _emitDebt = 0.f;
  _nextBurst = 0;
}

void ParticleSystem::Stop() {
  _playing = false;
  // With no live particles the stop is announced right here, inside the call; otherwise the
  // Simulate step that removes the last one does it.
  CheckStopped();
}

void ParticleSystem::StopAndClear() {
  _playing = false;
  _particles.clear();
  CheckStopped();
}

// Announces nothing itself. If the system is no longer emitting, the next Simulate with a positive
// dt finds it empty and does.
void ParticleSystem::Clear() { _particles.clear(); }

void ParticleSystem::Emit(int n) {
  const Transform* t = GetTransform();
  const Vec3 origin = t ? t->GetPosition() : Vec3(0.f);
  const Quat rotation = t ? t->GetRotation() : Quat(1.f, 0.f, 0.f, 0.f);
  for (int i = 0; i < n; ++i) Spawn(origin, rotation);
  // Particles emitted by hand on a stopped system arm the notice too, so Stopped and the stop
  // action follow when they die.
  if (n > 0 && !_particles.empty()) _wasPlaying = true;
}

void ParticleSystem::Spawn(const Vec3& origin, const Quat& rotation) {
  // At the cap a new particle is dropped, not queued: Simulate still pays off its emission debt,
  // so no backlog bursts out later.
  if (static_cast<int>(_particles.size()) >= MaxParticles) return;
  Particle p;
  // Uniform over the cone's cap: cos(theta) uniform between cos(spread) and 1.
  const float cosMax = std::cos(glm::clamp(SpreadAngle, 0.f, 180.f) * kDeg2Rad);
  // For a spread of 25 degrees cosMax is about 0.906 and cosT lies between that and 1; for 180
  // degrees it is -1 and directions cover the whole sphere.
  const float cosT = 1.f - Rand() * (1.f - cosMax);
  // Rounding can push the difference slightly below zero, and the square root would then be NaN.
  const float sinT = std::sqrt(std::max(0.f, 1.f - cosT * cosT));
  const float phi = Rand() * 2.f * kPi;
  const Vec3 dir = rotation * Vec3(sinT * std::cos(phi), cosT, sinT * std::sin(phi));
  Vec3 offset{0.f};
  if (ShapeRadius > 0.f) {
    Vec3 r;
    // Draws points in the cube from -1 to 1 until one lies in the unit sphere, about every second
    // try, which fills the volume evenly.
    do r = Vec3(Rand(), Rand(), Rand()) * 2.f - 1.f;
    while (glm::dot(r, r) > 1.f);
    offset = r * ShapeRadius;
  }
  p.Position = origin + offset;
  // The random factor spans -1 to 1: Speed 2 with SpeedRandom 0.25 gives 1.5 to 2.5.
  p.Velocity = dir * Speed * (1.f + SpeedRandom * (Rand() * 2.f - 1.f));
  // The floor keeps the lifetime above zero, as OverLife::Of divides by it.
  p.Lifetime = std::max(0.01f, Lifetime * (1.f + LifetimeRandom * (Rand() * 2.f - 1.f)));
  p.Rotation = Rand() * 360.f;
  p.RotationSin = std::sin(p.Rotation * kDeg2Rad);
  p.RotationCos = std::cos(p.Rotation * kDeg2Rad);
  _particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  // With no time passing nothing ages, emits or announces a stop.
  if (dt <= 0.f) return;
  // Age and move; dead particles are swapped out (order does not matter to billboards).
  const Vec3 gravity{0.f, -9.81f * GravityModifier, 0.f};
  const Vec3 fall = gravity * dt;
  // Drag 2 over 0.1 s keeps 0.8 of the velocity. The clamp makes a large drag or a long step stop
  // the particle instead of reversing it.
  const float keep = std::max(0.f, 1.f - Drag * dt);
  // Velocity then position, three lanes each: read as the four floats from each field on,
  // the fourth lane carries the age through unchanged (+ 0, * 1) and the position's is
  // overwritten by the velocity stored after it.
  using namespace simd;
  // Four floats read at Velocity end with Age, and four read at Position end with Velocity's x.
  // Reordering the fields would break the loads and stores below.
  static_assert(offsetof(Particle, Velocity) == 12 && offsetof(Particle, Age) == 24);
  const Float4 fall4 = From(fall), keep4 = {keep, keep, keep, 1.f}, dt4 = Splat(dt);
  Particle* p = _particles.data();
  Particle* end = p + _particles.size();
  while (p != end) {
    p->Age += dt;
    if (p->Age >= p->Lifetime) {
      *p = *--end;  // the last one moves in and is aged in its turn
      continue;
    }
    // Gravity is added before drag, and the position then moves by the new velocity, not the old
    // one. Age was raised above, so the load carries its new value.
    const Float4 velocity = (LoadAt(&p->Velocity) + fall4) * keep4;
    Store(&p->Position, LoadAt(&p->Position) + velocity * dt4);
    Store(&p->Velocity, velocity);
    ++p;
  }
  _particles.resize(static_cast<size_t>(end - _particles.data()));

  // Emission follows the movement, so a new particle shows at its birth place first and is not
  // aged in this step.
  if (_playing) {
    const Transform* t = GetTransform();
    const Vec3 origin = t ? t->GetPosition() : Vec3(0.f);
    const Quat rotation = t ? t->GetRotation() : Quat(1.f, 0.f, 0.f, 0.f);
    float remaining = dt;
    while (remaining > 0.f && _playing) {
      const float cycleLeft = Duration - _cycleTime;
      // Splits dt at the cycle's end: with Duration 1, _cycleTime 0.9 and dt 0.3, the first pass
      // takes 0.1 and the second takes 0.2 of the next cycle.
      const float step = std::min(remaining, std::max(cycleLeft, 0.f));
      const float end = _cycleTime + step;
      for (; _nextBurst < Bursts.size(); ++_nextBurst) {
        // Stops at the first burst still to come, so Bursts must be in order of time. A burst
        // exactly at the end fires now, and _nextBurst keeps it from firing twice.
        if (Bursts[_nextBurst].Time > end) break;
        for (int k = 0; k < Bursts[_nextBurst].Count; ++k) Spawn(origin, rotation);
      }
      // Carries fractions of a particle between steps: at 10 a second and 0.016 s a step, the debt
      // grows by 0.16, so the seventh step spawns one and leaves 0.12.
      _emitDebt += EmissionRate * step;
      while (_emitDebt >= 1.f) {
        Spawn(origin, rotation);
        _emitDebt -= 1.f;
      }
      _cycleTime = end;
      remaining -= step;
      if (_cycleTime >= Duration) {
        // A Duration of 0 would use up no time and loop forever, so it is played as one shot; its
        // bursts at time 0 have already fired.
        if (Looping && Duration > 0.f) {
          _cycleTime = 0.f;
          _nextBurst = 0;
        } else {
          _playing = false;
        }
      }
      if (step <= 0.f && !Looping) break;
    }
  }
  CheckStopped();
}

void ParticleSystem::CheckStopped() {
  if (!_wasPlaying || _playing || !_particles.empty()) return;
  // Cleared before the callback, so a Play or Emit made inside it arms a new notice that is not
  // wiped afterwards.
  _wasPlaying = false;
  if (Stopped) Stopped(*this);
  if (GameObject* go = GetGameObject()) {
    if (StopAction == ParticleStopAction::Disable) go->SetActive(false);
    else if (StopAction == ParticleStopAction::Destroy) Destroy(go);
  }
}

namespace {

// Size and colour over a particle's life (0 at birth, 1 at death), copied out of the
// system so a loop writing vertices keeps them in registers.
struct OverLife {
  float StartSize, EndSize;
  Color StartColor, EndColor;
  // Stays below 1 for live particles, as Simulate removes them once Age reaches Lifetime.
  static float Of(const Particle& p) { return p.Age / p.Lifetime; }
  float Size(float life) const { return glm::mix(StartSize, EndSize, life); }
  Color Colour(float life) const { return glm::mix(StartColor, EndColor, life); }
};

}  // namespace

float ParticleSystem::SizeAt(const Particle& p) const { return OverLife{StartSize, EndSize, StartColor, EndColor}.Size(OverLife::Of(p)); }
Color ParticleSystem::ColorAt(const Particle& p) const {
  return OverLife{StartSize, EndSize, StartColor, EndColor}.Colour(OverLife::Of(p));
}

void ParticleSystem::WriteBillboards(SpriteVertex* out, const Vec3& cameraRight, const Vec3& cameraUp) const {
  using namespace simd;
  const Material* material = _material.get();
  const float heat = material ? std::clamp(material->GetFloat("_Thermal"), 0.f, 1.f) : 0.f;
  const Float4 heatColour = From(material ? Vec3(material->GetColor("_Color")) : Vec3(1.f));
  // Picks the mixed colour in the first three lanes and the unmixed one in the fourth, so heat
  // leaves alpha and the fade-out alone.
  const Int4 rgb = {-1, -1, -1, 0};
  const OverLife over{StartSize, EndSize, StartColor, EndColor};
  const Float4 startColour = From(StartColor), endColour = From(EndColor);
  const Float4 right = From(cameraRight), up = From(cameraUp);
  // The four corners' texture coordinates, in WriteQuad's order.
  const Vec2 uv[4] = {{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}};
  static_assert(sizeof(SpriteVertex) == 36 && offsetof(SpriteVertex, Uv) == 12 && offsetof(SpriteVertex, Tint) == 20);
  // WriteQuad's sums a lane at a time; a corner's position goes in as 16 bytes, its fourth
  // lane overwritten by the texture coordinate that follows.
  for (const Particle& p : _particles) {
    const float life = OverLife::Of(p);
    const float half = over.Size(life) * 0.5f;
    const Float4 s = Splat(p.RotationSin * half), c = Splat(p.RotationCos * half);
    Float4 colour = startColour * Splat(1.f - life) + endColour * Splat(life);
    // No heat leaves the colour as it is (the mix would add zeros).
    if (heat != 0.f) colour = Select(rgb, colour * Splat(1.f - heat) + heatColour * Splat(heat), colour);
    // The camera axes turned by the particle's angle and scaled to half its size. At 0 degrees r
    // is right * half and u is up * half; at 90 degrees r is up * half and u is -right * half.
    const Float4 r = right * c + up * s, u = up * c - right * s;
    const Float4 centre = From(p.Position);
    const Float4 left = centre - r, rightSide = centre + r;
    const Float4 corners[4] = {left - u, left + u, rightSide + u, rightSide - u};
    auto* v = reinterpret_cast<unsigned char*>(out);
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    for (const int k : {0, 1, 2, 0, 2, 3}) {
      Store(v, corners[k]);
      std::memcpy(v + 12, &uv[k], sizeof(Vec2));
      // Bytes 20 to 35 end exactly at the vertex's 36, so the last vertex writes nothing past the
      // buffer.
      Store(v + 20, colour);
      v += sizeof(SpriteVertex);
    }
    out += 6;
  }
}

void ParticleSystem::Describe(Fields& f) {
  f.Field("duration", Duration);
  f.Field("looping", Looping);
  f.Field("playOnEnable", PlayOnEnable);
  f.Field("emissionRate", EmissionRate);
  f.Field("bursts", Bursts);
  f.Field("lifetime", Lifetime);
  f.Field("lifetimeRandom", LifetimeRandom);
  f.Field("speed", Speed);
  f.Field("speedRandom", SpeedRandom);
  f.Field("spreadAngle", SpreadAngle);
  f.Field("shapeRadius", ShapeRadius);
  f.Field("startSize", StartSize);
  f.Field("endSize", EndSize);
  f.Field("startColor", StartColor);
  f.Field("endColor", EndColor);
  f.Field("gravityModifier", GravityModifier);
  f.Field("drag", Drag);
  f.Field("maxParticles", MaxParticles);
  f.Field("additive", Additive);
  f.Field("stopAction", StopAction);
  f.Field("unscaledTime", UnscaledTime);
  f.Field("materialFloats", MaterialFloats);
  f.Field("material", MaterialName);
  f.Copied("texture", _texture);
}

void ParticleSystem::OnEnable() {
  _rng = Random::Next() | 1u;
  Engine::Get().GetSubsystem<RenderSystem>().Register(this);
  // Fetched now because drawing code with const access sees only MaterialIfMade, which makes
  // nothing.
  if (!MaterialName.empty()) GetMaterial();
  if (PlayOnEnable) Play();
}

void ParticleSystem::OnDisable() {
  // Live particles and the cycle's state are kept, so enabling again without PlayOnEnable carries
  // on from them.
  if (auto* rs = Engine::Get().FindSubsystem<RenderSystem>()) rs->Unregister(this);
}

void ParticleSystem::OnUpdate() { Simulate(UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

Material& ParticleSystem::GetMaterial() {
  if (!_material && !MaterialName.empty() && Engine::Exists())
    _material = Engine::Get().GetSubsystem<MaterialLibrary>().Get(MaterialName);  // null: reported there
  if (!_material) {
    // Reached without a name or when the named material can't be had. Additive and MaterialFloats
    // are read only here, so changing them later does not alter a material already made.
    _material = std::make_shared<Material>(Additive ? "Unlit" : "Transparent");
    for (const auto& [name, value] : MaterialFloats) _material->SetFloat(name, value);
  }
  return *_material;
}

}  // namespace eng
