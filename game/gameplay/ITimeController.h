// ITimeController: the one writer of the engine's time scale and physics step. Each
// feature that slows or stops time owns one input here and is the only one to move it.
// The controller lives for the whole run, so a level-scoped owner puts its input back at
// rest when its level scope ends (the Clear/Reset calls are for that).
#pragma once

#include "engine/rx/ReactiveProperty.h"

namespace game {

class ITimeController {
 public:
  virtual ~ITimeController() = default;

  // --- Pause: the pause screen ---
  virtual const eng::IReadOnlyReactiveProperty<bool>& IsPaused() const = 0;
  virtual void Pause() = 0;
  virtual void Unpause() = 0;

  // --- Freeze: the mission map, the first tutorial, the bullet camera, the level menu ---
  virtual void SetTimeFreeze(bool freeze) = 0;
  virtual bool IsTimeFreeze() const = 0;

  // --- Weights in [0, 1] of the slow motions, each with its owner ---
  virtual void SetZoom_t(float t) = 0;         // the zoom, with every change of its fraction
  virtual void SetFinalBullet_t(float t) = 0;  // the bullet camera
  virtual float Zoom_t() const = 0;
  virtual float FinalBullet_t() const = 0;

  // Breath hold: eases its weight towards 1 (on) or 0 (off) in real time.
  virtual void SetBreathSloMo(bool on) = 0;
  // Breath weight to 0 at once, the running ease dropped: for an owner that goes away.
  virtual void ResetBreathSloMo() = 0;
  virtual float Breath_t() const = 0;

  // Explosion: a fixed timeline in real time that ends by itself; a new one restarts it.
  virtual void StartExplosionSloMo() = 0;
};

}  // namespace game
