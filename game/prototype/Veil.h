// Veil: the full-screen fade over the prototype's level changes, on the main scene's
// canvas. The first level of a run is not uncovered by it (the image is expected to start
// hidden); every later level is uncovered one frame after it is reported loaded. Fades run
// in real time.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/di/Injector.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace eng {
class Image;
}

namespace game::proto {

class IScenesManager;

class IVeil {
 public:
  virtual ~IVeil() = default;
  virtual void DoVeil(std::function<void()> onComplete) = 0;
  virtual void DoUnveil() = 0;
};

class Veil final : public eng::Component, public IVeil, public eng::IInjectable {
 public:
  Veil() = default;
  Veil(const Veil& o) : eng::Component(o), _duration(o._duration), _ease(o._ease), _veil(o._veil) {}

  void Describe(eng::Fields& f) override;
  // Needs IScenesManager.
  void Inject(eng::Injector& in) override;
  void OnStart() override;
  void OnDestroy() override;

  void DoVeil(std::function<void()> onComplete) override;
  void DoUnveil() override;
  bool IsFading() const { return _tween.IsAlive(); }
  // The covering image (authored; scenes built in code set it here).
  void SetImage(eng::Image* image);
  float Alpha() const;

 private:
  void Fade(float from, float to, std::function<void()> onComplete);
  void SetAlpha(float alpha);

  float _duration = 0.3f;
  eng::Ease _ease = eng::Ease::Linear;
  eng::Handle<eng::Image> _veil;
  IScenesManager* _scenesManager = nullptr;
  eng::Tween _tween;
};

}  // namespace game::proto
