/*
 * Prepares a clip's keys and samples them at a given time. Finalize must run first, because the
 * sampling searches by time and blends between neighbours, which needs sorted, unit-length keys.
 * For playback, LocalTime turns a running time into clip time, and SampleTrack then evaluates one
 * track at that time.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace eng {

void AnimationClip::Finalize() {
  float lastKey = 0.f;
  for (BoneTrack& tr : Tracks) {
    std::stable_sort(tr.Rotations.begin(), tr.Rotations.end(), [](const RotationKey& a, const RotationKey& b) { return a.Time < b.Time; });
    std::stable_sort(tr.Positions.begin(), tr.Positions.end(), [](const PositionKey& a, const PositionKey& b) { return a.Time < b.Time; });
    for (size_t i = 0; i < tr.Rotations.size(); ++i) {
      tr.Rotations[i].Value = glm::normalize(tr.Rotations[i].Value);
      // q and -q are the same rotation. Each key is compared with its predecessor after that one's
      // own flip, so the choice carries along the whole track.
      if (i > 0 && glm::dot(tr.Rotations[i - 1].Value, tr.Rotations[i].Value) < 0.f) tr.Rotations[i].Value = -tr.Rotations[i].Value;
    }
    if (!tr.Rotations.empty()) lastKey = std::max(lastKey, tr.Rotations.back().Time);
    if (!tr.Positions.empty()) lastKey = std::max(lastKey, tr.Positions.back().Time);
  }
  std::stable_sort(Events.begin(), Events.end(), [](const AnimationEvent& a, const AnimationEvent& b) { return a.Time < b.Time; });
  if (Length <= 0.f) Length = lastKey;
}

int AnimationClip::FindTrack(std::string_view bone) const {
  for (size_t i = 0; i < Tracks.size(); ++i)
    if (Tracks[i].Bone == bone) return static_cast<int>(i);
  return -1;
}

namespace {
// Index of the last key at or before t, and the blend factor toward the next one.
template <class Key>
size_t FindSpan(const std::vector<Key>& keys, float t, float& frac) {
  // Finds the first key after t, so the span starts one before it. With keys at 0, 1 and 3 and t =
  // 2, that gives index 1 and a factor of 0.5.
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.Time; });
  if (it == keys.begin()) {
    frac = 0.f;
    return 0;
  }
  const size_t i = static_cast<size_t>(it - keys.begin()) - 1;
  if (i + 1 >= keys.size()) {
    frac = 0.f;
    return i;
  }
  const float span = keys[i + 1].Time - keys[i].Time;
  frac = span > 1e-9f ? (t - keys[i].Time) / span : 0.f;
  return i;
}
}  // namespace

void AnimationClip::SampleTrack(int track, float t, BonePose& pose) const {
  const BoneTrack& tr = Tracks[static_cast<size_t>(track)];
  float f;
  if (!tr.Rotations.empty()) {
    const size_t i = FindSpan(tr.Rotations, t, f);
    // A factor above 0 guarantees that key i + 1 exists; past the last key FindSpan returns 0.
    pose.Rotation = f > 0.f ? glm::slerp(tr.Rotations[i].Value, tr.Rotations[i + 1].Value, f) : tr.Rotations[i].Value;
  }
  if (!tr.Positions.empty()) {
    const size_t i = FindSpan(tr.Positions, t, f);
    pose.Position = f > 0.f ? glm::mix(tr.Positions[i].Value, tr.Positions[i + 1].Value, f) : tr.Positions[i].Value;
  }
}

float AnimationClip::LocalTime(float playbackSeconds) const {
  if (Length <= 0.f) return 0.f;
  if (!Loop) return std::clamp(playbackSeconds, 0.f, Length);
  const float r = std::fmod(playbackSeconds, Length);
  // fmod keeps the sign: with Length 2, a time of -0.5 wraps to 1.5.
  return r < 0.f ? r + Length : r;
}

}  // namespace eng
