// IThermalController: the level's thermal vision: warm bodies glowing over a dark, tinted
// world, seen through the scope. IThermalView: the main scene's side of it (the overlay
// camera, the tint, the glow and the blood), driven by the level's controller.
#pragma once

#include <functional>

#include "engine/rx/ReactiveProperty.h"

namespace game {

class IThermalController {
 public:
  static constexpr float kSwitchSeconds = 0.5f;

  virtual ~IThermalController() = default;
  virtual const eng::IReadOnlyReactiveProperty<bool>& IsThermal() const = 0;
  // Toggles, fading over kSwitchSeconds.
  virtual void SwitchThermal() = 0;
  virtual void SetThermal(bool on) = 0;  // over kSwitchSeconds
  // 0 s changes everything on the next tween update (the tank's x-ray).
  virtual void SetThermal(bool on, float duration) = 0;
};

class IThermalView {
 public:
  virtual ~IThermalView() = default;
  // 0: normal blood, 1: thermal blood ("_Thermal" of every blood-effect material).
  virtual void SetThermalBlood(float t) = 0;
  // Fades in real time; a switch-off ends by deactivating the view and calling onDisabled.
  virtual void SetThermal(bool state, float duration, std::function<void()> onDisabled) = 0;
  // Forgets the pending switch-off's callback: the level that gave it is going away.
  virtual void DropOnDisabled() = 0;
};

}  // namespace game
