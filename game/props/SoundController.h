// SoundController: sits beside an audio source and, when its object is enabled, plays one
// of its clips with optional random volume and pitch; with changeClip it goes on to another
// clip after a random silence once each one ends. It acts from its own enabling and from
// calls it schedules on itself in game time, dropped when the object is disabled.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace eng {
class AudioSource;
}

namespace game {

class SoundController : public eng::Component {
 public:
  std::vector<std::string> Clips;  // authored: built-in sounds or WAVs under content/sounds/
  bool RandomClip = false;
  bool Loop = false;
  bool RandomVolume = false;
  eng::Vec2 DelayOnEnable{0.f, 0.f};
  eng::Vec2 Volume{1.f, 1.f};
  bool RandomPitch = false;
  eng::Vec2 Pitch{1.f, 1.f};
  bool ChangeClip = false;
  eng::Vec2 ClipChangeTimeRange{0.f, 5.f};  // seconds of silence after a clip
  int CurrentClipIndex = 0;
  float DefaultVolume = 1.f;
  float InvokeTime = 0.f;  // the last scheduled clip-change delay
  float Delay = 0.f;

  void PlaySound();
  void StopSound();
  void PlayRandomSound();
  void ChangeClipNow();  // the "ChangeClip" operation
  float GetVolume();
  void SetVolume(float volume);
  float GetDelay();

  // Clips loaded from Clips when the object is created; tests may set them directly.
  std::vector<eng::AudioClipPtr> ClipData;
  eng::AudioSource* Source() const { return _audio; }

  void Describe(eng::Fields& f) override;
  void OnCreate() override;
  void OnEnable() override;

 private:
  void Play(bool keepClip);
  void PlayAndScheduleChange();

  eng::AudioSource* _audio = nullptr;
};

}  // namespace game
