/*
 * Chooses a clip, sets loop, pitch and volume on the AudioSource of the same object and plays it.
 * PlaySound goes through Play to PlayAndScheduleChange, which with ChangeClip on schedules
 * ChangeClipNow; that picks the next clip and enters Play again, closing the cycle. Delayed calls
 * are filed under names, and StopSound has to cancel them by the same names.
 */
#include "game/props/SoundController.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Invoker.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace game {

namespace {
eng::AudioClipPtr LoadClip(const std::string& name) {
  std::string error;
  eng::AudioClipPtr clip = eng::LoadSound(name, error);
  if (!clip) eng::Log::Error("Audio", "no sound '" + name + "': " + error);
  return clip;
}
}  // namespace

// Clips that are already present are kept and nothing is loaded. A name that fails to load is
// logged and left out, so ClipData can be shorter than Clips.
void SoundController::OnCreate() {
  if (!ClipData.empty()) return;
  for (const std::string& name : Clips)
    if (eng::AudioClipPtr clip = LoadClip(name)) ClipData.push_back(std::move(clip));
}

void SoundController::OnEnable() {
  _audio = eng::FindOn<eng::AudioSource>(*GetGameObject());  // on every spawn of a pooled effect
  if (!_audio) return;
  // The source's own volume, so a StopSound after a random volume puts back what it had.
  DefaultVolume = _audio->Volume;
  if (_audio->PlayOnEnable) PlaySound();
}

void SoundController::PlaySound() { Play(false); }

void SoundController::Play(bool keepClip) {
  if (!_audio) return;
  _audio->Loop = Loop;
  // keepClip is set by ChangeClipNow, which has just chosen the clip. The index relies on the
  // integer Range leaving out its upper end: three clips must give 0, 1 or 2.
  if (!keepClip && !ClipData.empty())
    _audio->Clip = ClipData[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(ClipData.size())))];
  if (RandomPitch) _audio->Pitch = eng::Random::Range(Pitch.x, Pitch.y);
  if (RandomVolume) _audio->Volume = eng::Random::Range(Volume.x, Volume.y);
  // With RandomClip the start waits for Delay, which Play does not draw itself: it takes what the
  // field holds, 0 by default or the last result of GetDelay.
  if (RandomClip) {
    eng::Invoker::Get().Invoke(*this, "PlayRandomSound", Delay, [this] { PlayRandomSound(); });
    return;
  }
  PlayAndScheduleChange();
}

void SoundController::PlayRandomSound() { PlayAndScheduleChange(); }

void SoundController::PlayAndScheduleChange() {
  if (!_audio || !GetGameObject()->IsActiveInHierarchy() || !_audio->Clip) return;
  if (_audio->IsEnabled()) _audio->Play();
  if (!ChangeClip) return;
  // The clip's length is added to the drawn silence: a clip of 3 seconds and a pause of 2 schedule
  // the change after 5.
  InvokeTime = eng::Random::Range(ClipChangeTimeRange.x, ClipChangeTimeRange.y) + _audio->ClipLength();
  eng::Invoker::Get().Invoke(*this, "ChangeClip", InvokeTime, [this] { ChangeClipNow(); });
}

void SoundController::ChangeClipNow() {
  if (!_audio || ClipData.empty()) return;
  const int count = static_cast<int>(ClipData.size());
  if (RandomClip) {
    _audio->Clip = ClipData[static_cast<size_t>(eng::Random::Range(0, count))];
  } else {
    // The index counts up without wrapping, and the modulo picks the clip. With three clips and
    // Loop off, the values 0, 1 and 2 choose clips and the call at 3 stops; with Loop on, 3 gives
    // the first clip again.
    if (CurrentClipIndex == count && !Loop) return;  // the cycle has ended
    _audio->Clip = ClipData[static_cast<size_t>(CurrentClipIndex % count)];
    ++CurrentClipIndex;
  }
  if (RandomVolume) {
    _audio->Volume = eng::Random::Range(Volume.x, Volume.y);
    DefaultVolume = _audio->Volume;
  }
  if (RandomPitch) _audio->Pitch = eng::Random::Range(Pitch.x, Pitch.y);
  Play(true);
}

void SoundController::StopSound() {
  if (!_audio || !GetGameObject()->IsActiveInHierarchy() || !_audio->Clip) return;
  _audio->Volume = DefaultVolume;
  if (_audio->IsEnabled()) _audio->Stop();
  eng::Invoker& invoker = eng::Invoker::Get();
  // Without these cancels a pending call would start the sound again after the stop.
  invoker.CancelInvoke(*this, "PlaySound");
  invoker.CancelInvoke(*this, "PlayRandomSound");
  invoker.CancelInvoke(*this, "ChangeClip");
}

// Not a plain getter: with RandomVolume each call draws a new number and leaves the source alone,
// otherwise DefaultVolume is refreshed from the source.
float SoundController::GetVolume() {
  if (RandomVolume) return eng::Random::Range(Volume.x, Volume.y);
  DefaultVolume = _audio ? _audio->Volume : DefaultVolume;
  return DefaultVolume;
}

void SoundController::SetVolume(float volume) {
  if (_audio) _audio->Volume = volume;
}

// The result is also stored in Delay for the next Play. A range of exactly (0, 0) gives 0 without
// a draw.
float SoundController::GetDelay() {
  Delay = DelayOnEnable == eng::Vec2(0.f) ? 0.f : eng::Random::Range(DelayOnEnable.x, DelayOnEnable.y);
  return Delay;
}

void SoundController::Describe(eng::Fields& f) {
  f.Field("clips", Clips);
  f.Field("randomClip", RandomClip);
  f.Field("loop", Loop);
  f.Field("randomVolume", RandomVolume);
  f.Field("delayOnEnable", DelayOnEnable);
  f.Field("volume", Volume);
  f.Field("randomPitch", RandomPitch);
  f.Field("pitch", Pitch);
  f.Field("changeClip", ChangeClip);
  f.Field("clipChangeTimeRange", ClipChangeTimeRange);
  f.Field("currentClipIndex", CurrentClipIndex);
  f.Copied("clipData", ClipData);
}

}  // namespace game
