/*
 * Ties one backend voice to a component's lifetime: creation resolves ClipName to a clip, enabling
 * may start it and disabling stops it. Play replaces the current voice, records the call and asks
 * the audio system to follow the source, which then does the per-frame updates.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {

void AudioSource::Play() {
  if (!Clip || !IsActiveAndEnabled()) return;
  AudioSystem& audio = AudioSystem::Get();
  if (Voice) audio.Backend().Stop(Voice);
  Voice = audio.Backend().Play(*Clip, Loop, Volume * audio.MasterVolume, Pitch, GetTransform()->GetPosition(), SpatialBlend > 0.5f);
  audio.Record({"play", Clip->Name(), Volume, Pitch, Loop});
  // A voice of 0 means the backend started nothing. The call is still recorded, but there is no
  // voice to follow.
  if (Voice) audio.Follow(*this);
}

void AudioSource::Stop() {
  // Disabling can happen after the engine is gone, and the audio system is reached through it.
  if (!Voice || !Engine::Exists()) return;
  AudioSystem& audio = AudioSystem::Get();
  audio.Backend().Stop(Voice);
  audio.Record({"stop", Clip ? Clip->Name() : std::string(), Volume, Pitch, Loop});
  Voice = 0;
}

bool AudioSource::IsPlaying() const { return Voice && Engine::Exists() && AudioSystem::Get().Backend().IsPlaying(Voice); }

void AudioSource::OnCreate() {
  if (Clip || ClipName.empty()) return;
  std::string error;
  Clip = LoadSound(ClipName, error);
  if (!Clip) Log::Error("Audio", GetName() + ": no sound '" + ClipName + "': " + error);
}

void AudioSource::OnEnable() {
  if (PlayOnEnable) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Describe(Fields& f) {
  f.Field("clip", ClipName);
  f.Copied("clipData", Clip);
  f.Field("loop", Loop);
  f.Field("volume", Volume);
  f.Field("pitch", Pitch);
  f.Field("playOnEnable", PlayOnEnable);
  f.Field("spatialBlend", SpatialBlend);
}

}  // namespace eng
