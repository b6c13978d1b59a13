// AudioSystem: the sound backend of the running engine. OpenAL when a device opens (and
// the program is not headless); otherwise a null backend that plays nothing but keeps
// time and records every call, so tests can check what would be heard.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace eng {

class AudioSource;

class IAudioBackend {
 public:
  virtual ~IAudioBackend() = default;
  virtual uint32_t Play(const AudioClip& clip, bool loop, float volume, float pitch, Vec3 position, bool spatial) = 0;
  virtual void Stop(uint32_t voice) = 0;
  virtual bool IsPlaying(uint32_t voice) const = 0;
  virtual void SetParams(uint32_t voice, bool loop, float volume, float pitch, Vec3 position) = 0;
  virtual void SetListener(Vec3 position, Quat rotation) = 0;
  virtual void Tick(float realDt) = 0;
  virtual bool IsNull() const = 0;
};

class AudioSystem final : public EngineSubsystem {
 public:
  struct Call {
    std::string What;  // "play", "stop"
    std::string Clip;
    float Volume, Pitch;
    bool Loop;
  };

  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override;
  static AudioSystem& Get() { return Engine::Get().GetSubsystem<AudioSystem>(); }

  bool IsNull() const { return _backend->IsNull(); }
  IAudioBackend& Backend() { return *_backend; }
  // The recent plays and stops, oldest first (kept by every backend; handy for traces and
  // tests): at least the last kKeptCalls, so a long session does not grow without bound.
  static constexpr size_t kKeptCalls = 1024;
  const std::vector<Call>& Calls() const { return _calls; }
  void Record(Call c);
  void SetListener(Vec3 position, Quat rotation) { _backend->SetListener(position, rotation); }
  float MasterVolume = 1.f;

  // A source whose voice just started: each frame, after the late updates, its voice takes
  // the object's position and the source's loop, volume and pitch, until the voice ends,
  // the source stops or the source goes.
  void Follow(AudioSource& source);
  size_t FollowedCount() const { return _followed.size(); }

 private:
  void UpdateVoices();

  Engine& _engine;
  std::unique_ptr<IAudioBackend> _backend;
  std::vector<Call> _calls;
  std::vector<Handle<AudioSource>> _followed;
  HookId _hook, _voicesHook;
};

// The built-in sound set, made procedurally on first use: "rifle_shot", "enemy_shot",
// "bullet_impact", "reload", "explosion", "glass", "ui_click".
AudioClipPtr BuiltinSound(const std::string& name);

// A sound by its authored name: a built-in one, or the WAV content/sounds/<name>.wav. A WAV
// is read once and its clip shared by every caller until the file changes (pooled copies
// of an object ask for the same sounds over and over). Null and an error when unreadable.
AudioClipPtr LoadSound(const std::string& name, std::string& error);

}  // namespace eng
