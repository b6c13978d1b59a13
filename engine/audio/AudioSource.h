// AudioSource: plays one clip at a time on its object, in 3D at the object's position
// (or flat when SpatialBlend is 0). The audio system owns the backend voice, and while
// the voice sounds it follows the object's position and the source's settings each frame;
// a source that is not sounding costs nothing per frame.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace eng {

class AudioSource : public Component {
 public:
  AudioClipPtr Clip;
  std::string ClipName;  // authored: a built-in sound, or a WAV under content/sounds/
  bool Loop = false;
  float Volume = 1.f;
  float Pitch = 1.f;
  bool PlayOnEnable = false;  // starts when enabled
  float SpatialBlend = 1.f;   // 0 flat, 1 fully 3D

  void Play();
  void Stop();
  bool IsPlaying() const;
  float ClipLength() const { return Clip ? Clip->Length() : 0.f; }

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void Describe(Fields& f) override;

  // Voice id in the backend (0: none). It stays set after the clip ends by itself, so the
  // next Stop is still heard of.
  uint32_t Voice = 0;

 private:
  friend class AudioSystem;
  bool _followed = false;  // in the audio system's list of sounding sources
};

}  // namespace eng
