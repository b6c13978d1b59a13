// Veil: the full-screen fade over level changes. Lives on the main scene's canvas: the
// covering image starts visible at start-up and lifts two frames after the first level
// is in place; each level change fades it in, then out again once the next level loads.
// Fades run in real time, so a change finishes while the game is paused or slowed.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/di/Injector.h"
#include "engine/di/Roles.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/core/IVeil.h"

namespace eng {
class Image;
}

namespace game {

class IScenesManager;

class Veil final : public eng::Component, public IVeil, public eng::IInitializable, public eng::IInjectable {
 public:
  Veil() = default;
  Veil(const Veil& o) : eng::Component(o), _duration(o._duration), _ease(o._ease), _veil(o._veil) {}

  void Describe(eng::Fields& f) override;
  // Needs IScenesManager.
  void Inject(eng::Injector& in) override;
  // The scope starting shows the veil's object, so the screen is covered from the start.
  void Initialize() override;
  void OnStart() override;
  void OnDestroy() override;

  void DoVeil(std::function<void()> onComplete) override;
  void DoUnveil() override;
  bool IsFading() const;

 private:
  void Fade(float from, float to, std::function<void()> onComplete);
  void SetAlpha(float alpha);

  float _duration = 0.3f;
  eng::Ease _ease = eng::Ease::Linear;
  eng::Handle<eng::Image> _veil;
  IScenesManager* _scenesManager = nullptr;
  eng::Tween _tween;
};

}  // namespace game
