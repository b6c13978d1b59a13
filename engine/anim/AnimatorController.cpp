/*
 * Answers index lookups on a loaded controller by linear scan and computes the hash of state and
 * parameter names. Each Find method returns the first match, or -1 when there is none, so a caller
 * must test the result before indexing with it.
 */
#include "engine/anim/AnimatorController.h"

namespace eng {

// Bytes are folded in as unsigned, so characters above 127 hash alike whether char is signed or
// not. An empty name gives the starting value.
int AnimatorHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (const char c : name) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < Parameters.size(); ++i)
    if (Parameters[i].Name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameterByHash(int hash) const {
  for (size_t i = 0; i < Parameters.size(); ++i)
    if (Parameters[i].Hash == hash) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindState(int layer, std::string_view name) const {
  if (layer < 0 || layer >= static_cast<int>(Layers.size())) return -1;
  const auto& states = Layers[static_cast<size_t>(layer)].States;
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].Name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindLayer(std::string_view name) const {
  for (size_t i = 0; i < Layers.size(); ++i)
    if (Layers[i].Name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindClipSlot(std::string_view clipName) const {
  for (size_t i = 0; i < Clips.size(); ++i)
    if (Clips[i] && Clips[i]->Name == clipName) return static_cast<int>(i);
  return -1;
}

}  // namespace eng
