// ParticleSystem: CPU particles drawn as camera-facing billboards. Emits at a rate and in
// timed bursts from a cone around its transform's +Y, simulates in world space on scaled
// game time (so a paused game freezes its smoke) unless it is set to real time (an impact
// that must play while the world is frozen), and tells when it has stopped.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace eng {

class Fields;
struct SpriteVertex;

struct ParticleBurst {
  float Time = 0.f;  // seconds into the cycle
  int Count = 10;
  void Describe(Fields& f);
};

struct Particle {
  Vec3 Position{0.f};
  Vec3 Velocity{0.f};
  float Age = 0.f;
  float Lifetime = 1.f;
  float Rotation = 0.f;  // degrees about the view axis
  // Its sine and cosine, taken at birth: a particle keeps its angle for life.
  float RotationSin = 0.f, RotationCos = 1.f;
};

// What the object does once a stopped system's last particle has died.
enum class ParticleStopAction : int { None = 0, Disable = 1, Destroy = 2 };

class ParticleSystem : public Component {
 public:
  // --- Authored settings ---
  float Duration = 1.f;           // seconds of one cycle
  bool Looping = true;            // false: one shot of Duration, then stop
  bool PlayOnEnable = true;
  float EmissionRate = 10.f;      // particles a second
  std::vector<ParticleBurst> Bursts;
  float Lifetime = 1.f;           // seconds
  float LifetimeRandom = 0.f;     // +- fraction of Lifetime
  float Speed = 2.f;              // metres a second along the emission direction
  float SpeedRandom = 0.f;        // +- fraction of Speed
  float SpreadAngle = 25.f;       // half-angle of the emission cone, degrees
  float ShapeRadius = 0.f;        // particles start anywhere in this sphere
  float StartSize = 0.3f;         // metres across, at birth ...
  float EndSize = 0.6f;           // ... and at death
  Color StartColor{1.f, 1.f, 1.f, 1.f};  // colour over life, birth to death
  Color EndColor{1.f, 1.f, 1.f, 0.f};
  float GravityModifier = 0.f;    // times 9.81 m/s^2 downwards
  float Drag = 0.f;               // fraction of speed lost a second
  int MaxParticles = 500;
  bool Additive = false;          // glowing sparks; otherwise alpha-blended smoke
  ParticleStopAction StopAction = ParticleStopAction::None;
  bool UnscaledTime = false;  // true: simulates on real time, so it plays at time scale 0
  // Float properties of the system's own material; its "_Thermal" moves the particles'
  // colours towards its "_Color".
  std::map<std::string, float> MaterialFloats;
  // A material shared by name (MaterialLibrary) instead of one of its own, so one write
  // reaches every copy of an effect (blood turning thermal); MaterialFloats then unused.
  std::string MaterialName;

  // --- Control ---
  void Play();   // restarts the cycle; live particles stay
  // Stops emitting; live particles die out, then Stopped fires.
  void Stop();
  // Stops emitting and removes every particle now; Stopped fires.
  void StopAndClear();
  void Clear();
  // Emits n particles now (also while stopped).
  void Emit(int n);
  // Emitting, or particles still alive.
  bool IsPlaying() const { return _playing || !_particles.empty(); }
  bool IsEmitting() const { return _playing; }
  size_t ParticleCount() const { return _particles.size(); }
  const std::vector<Particle>& Particles() const { return _particles; }
  // Advances the simulation by dt seconds (OnUpdate does this with the scaled frame time).
  void Simulate(float dt);

  void SetTexture(std::shared_ptr<Texture> t) { _texture = std::move(t); }
  const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
  // The named shared material, else the system's own ("Transparent", or "Unlit" when
  // additive), made on first use with MaterialFloats and shared with no other system.
  Material& GetMaterial();
  // Null until GetMaterial made or found it (a system with a name finds it when enabled).
  const Material* MaterialIfMade() const { return _material.get(); }
  float SizeAt(const Particle& p) const;
  Color ColorAt(const Particle& p) const;
  // Six vertices a live particle into out (room for ParticleCount() * 6): two triangles
  // facing the camera whose right and up are given, sized and coloured for the particle's
  // age, and moved towards the material's "_Color" by its "_Thermal".
  void WriteBillboards(SpriteVertex* out, const Vec3& cameraRight, const Vec3& cameraUp) const;

  // --- Events ---
  // Fires once each time the system goes from playing to fully stopped (one shot over,
  // Stop() drained, or StopAndClear()), before the stop action runs.
  std::function<void(ParticleSystem&)> Stopped;

  void Describe(Fields& f) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  void Spawn(const Vec3& origin, const Quat& rotation);
  void CheckStopped();
  float Rand();  // [0, 1)

  std::vector<Particle> _particles;
  std::shared_ptr<Texture> _texture;
  std::shared_ptr<Material> _material;
  float _cycleTime = 0.f;
  float _emitDebt = 0.f;
  size_t _nextBurst = 0;
  bool _playing = false;
  bool _wasPlaying = false;
  uint64_t _rng = 0x9e3779b97f4a7c15ull;
};

}  // namespace eng
