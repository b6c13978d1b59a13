// IHeroGunSkin: the rifle model in the hero's hands. IHeroAnimator: its animations.
// IHeroFacade: the hero as enemies see it: where they aim, and what their bullets hit.
#pragma once

#include <string_view>

#include "engine/rx/ReactiveCommand.h"
#include "game/units/IDamagable.h"

namespace eng {
class Animator;
class Transform;
}  // namespace eng

namespace game {

class IHeroGunSkin {
 public:
  virtual ~IHeroGunSkin() = default;
  // The current skin's animator and barrel end; null when no skin matches.
  virtual eng::Animator* GetAnimator() const = 0;
  virtual eng::Transform* GetMuzzle() const = 0;
  // Shows or hides every skin's renderers; which skin is active stays.
  virtual void ShowHideWeapons(bool show) = 0;
};

class IHeroAnimator {
 public:
  virtual ~IHeroAnimator() = default;
  // Raised to play the reload animation.
  virtual eng::ReactiveCommand<eng::Unit>& PlayReload() = 0;
  // Seconds; 0 when the current animator has no clip of that name.
  virtual float GetClipLength(std::string_view clipName) const = 0;
  virtual void SetReloadSpeed(float speed) = 0;
};

class IHeroFacade : public virtual IDamagable {
 public:
  virtual eng::Transform* TargetForEnemies() const = 0;
  virtual eng::Transform* GetMuzzle() const = 0;
};

}  // namespace game
