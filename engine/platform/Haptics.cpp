/*
 * Plays rumble pulses through SDL on the first haptic device, once OpenDevice has succeeded.
 */
#include "engine/platform/Haptics.h"

#include <SDL.h>

namespace eng {

Haptics& Haptics::Instance() {
  static Haptics h;
  return h;
}

void Haptics::OpenDevice() {
  if (_device) return;
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0 || SDL_NumHaptics() < 1) return;
  SDL_Haptic* h = SDL_HapticOpen(0);
  if (!h) return;
  // A device that cannot rumble is closed again, so a non-null _device is ready for Pulse.
  if (SDL_HapticRumbleInit(h) != 0) {
    SDL_HapticClose(h);
    return;
  }
  _device = h;
}

void Haptics::Pulse(HapticPulse kind) {
  if (!Enabled) return;
  // Counted after the Enabled test, so pulses asked for while disabled are left out.
  ++_pulses;
  if (!_device) return;
  const bool light = kind == HapticPulse::Light;
  SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(_device), light ? 0.3f : 0.6f, light ? 20u : 40u);
}

Haptics::~Haptics() {
  if (_device) SDL_HapticClose(static_cast<SDL_Haptic*>(_device));
}

}  // namespace eng
