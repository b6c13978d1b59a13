// AudioSystem: the sound backend of the running engine. OpenAL when a device opens (and
// the program is not headless); otherwise a null backend that plays nothing but keeps
// time and records every call, so tests can check what would be heard.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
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
  // Every play and stop, in order (kept by every backend; handy for traces and tests).
  const std::vector<Call>& Calls() const { return _calls; }
  void Record(Call c) { _calls.push_back(std::move(c)); }
  void SetListener(Vec3 position, Quat rotation) { _backend->SetListener(position, rotation); }
  float MasterVolume = 1.f;

 private:
  Engine& _engine;
  std::unique_ptr<IAudioBackend> _backend;
  std::vector<Call> _calls;
  HookId _hook;
};

// The built-in sound set, made procedurally on first use: "rifle_shot", "enemy_shot",
// "bullet_impact", "reload", "explosion", "glass", "ui_click".
AudioClipPtr BuiltinSound(const std::string& name);

}  // namespace eng
