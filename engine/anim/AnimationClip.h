// AnimationClip: keyframe tracks for named bones plus timed events, read from content.
// Clips are immutable once loaded and shared (std::shared_ptr<const AnimationClip>)
// between every animator and controller that plays them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace eng {

struct RotationKey {
  float Time = 0.f;  // seconds
  Quat Value{1, 0, 0, 0};
};

struct PositionKey {
  float Time = 0.f;
  Vec3 Value{0.f};
};

// Local pose of one bone: what a clip sample and the animator's blend produce.
struct BonePose {
  Vec3 Position{0.f};
  Quat Rotation{1, 0, 0, 0};
};

struct BoneTrack {
  std::string Bone;
  std::vector<RotationKey> Rotations;  // empty: the clip leaves rotation at rest
  std::vector<PositionKey> Positions;  // empty: the clip leaves position at rest
};

// A call to a function of the animator's object when playback passes Time.
struct AnimationEvent {
  float Time = 0.f;
  std::string Function;
  std::string StringParameter;
  float FloatParameter = 0.f;
  int IntParameter = 0;
};

class AnimationClip {
 public:
  std::string Name;
  float Length = 0.f;  // seconds
  bool Loop = false;
  std::vector<BoneTrack> Tracks;
  std::vector<AnimationEvent> Events;  // sorted by time

  // Sorts keys and events, keeps consecutive rotation keys on one hemisphere (so the
  // interpolation takes the short way) and sets Length from the keys when it is 0.
  void Finalize();

  int FindTrack(std::string_view bone) const;
  // Samples a track at clip time t (seconds, already wrapped or clamped into [0, Length]).
  // Leaves `pose` untouched where the track has no keys of that kind.
  void SampleTrack(int track, float t, BonePose& pose) const;
  // Clip-local time of an ever-growing playback time: wraps when looping, clamps otherwise.
  float LocalTime(float playbackSeconds) const;
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

// Reads a clip from its JSON text. Rotation keys are [t, x, y, z] Euler degrees under
// "rotation" or [t, w, x, y, z] under "quaternion"; position keys [t, x, y, z].
// On failure returns null and appends "source: path: message" lines to errors.
ClipPtr ParseAnimationClip(std::string_view json, std::string_view source, std::vector<std::string>& errors);

}  // namespace eng
