#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {

void AudioSource::Play() {
  if (!clip || !IsActiveAndEnabled()) return;
  AudioSystem& audio = AudioSystem::Get();
  if (voice) audio.Backend().Stop(voice);
  voice = audio.Backend().Play(*clip, loop, volume * audio.MasterVolume, pitch, GetTransform()->GetPosition(), spatialBlend > 0.5f);
  audio.Record({"play", clip->Name(), volume, pitch, loop});
}

void AudioSource::Stop() {
  if (!voice || !Engine::Exists()) return;
  AudioSystem& audio = AudioSystem::Get();
  audio.Backend().Stop(voice);
  audio.Record({"stop", clip ? clip->Name() : std::string(), volume, pitch, loop});
  voice = 0;
}

bool AudioSource::IsPlaying() const { return voice && Engine::Exists() && AudioSystem::Get().Backend().IsPlaying(voice); }

void AudioSource::OnCreate() {
  if (clip || clipName.empty()) return;
  clip = BuiltinSound(clipName);
  if (clip) return;
  std::string error;
  clip = AudioClip::LoadWav(Application::ContentPath() + "/sounds/" + clipName + ".wav", error);
  if (!clip) Log::Error("Audio", GetName() + ": no sound '" + clipName + "': " + error);
}

void AudioSource::OnEnable() {
  if (playOnEnable) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnLateUpdate() {
  if (voice) AudioSystem::Get().Backend().SetParams(voice, loop, volume * AudioSystem::Get().MasterVolume, pitch, GetTransform()->GetPosition());
}

void AudioSource::Describe(Fields& f) {
  f.Field("clip", clipName);
  f.Copied("clipData", clip);
  f.Field("loop", loop);
  f.Field("volume", volume);
  f.Field("pitch", pitch);
  f.Field("playOnEnable", playOnEnable);
  f.Field("spatialBlend", spatialBlend);
}

}  // namespace eng
