// The main scene's aiming overlays: the aim marker (fades in with the close aiming view
// and follows the aim drag) and the reload view (a bar that fills while reloading).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/di/Injector.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

namespace eng {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace eng

namespace game::proto {

class GameState;
struct HeroConfig;

class IAimMarkerView {
 public:
  virtual ~IAimMarkerView() = default;
  virtual void Show(bool visible) = 0;
  // Moves the marker to a local offset from the screen centre over `duration` seconds,
  // replacing the move before.
  virtual void MoveTo(const eng::Vec2& localOffset, float duration) = 0;
};

class AimMarkerView final : public eng::Component, public IAimMarkerView {
 public:
  AimMarkerView() = default;
  AimMarkerView(const AimMarkerView& o) : eng::Component(o), _group(o._group), _marker(o._marker), _fadeDuration(o._fadeDuration) {}
  void Describe(eng::Fields& f) override;
  void OnCreate() override;
  void Show(bool visible) override;
  void MoveTo(const eng::Vec2& localOffset, float duration) override;
  bool IsShown() const { return _shown; }

 private:
  eng::Handle<eng::CanvasGroup> _group;
  eng::Handle<eng::RectTransform> _marker;
  float _fadeDuration = 0.15f;
  bool _shown = false;
  eng::Tween _fade, _move;
};

class ReloadView final : public eng::Component, public eng::IInjectable {
 public:
  ReloadView() = default;
  ReloadView(const ReloadView& o) : eng::Component(o), _bar(o._bar), _root(o._root) {}
  void Describe(eng::Fields& f) override;
  // Needs GameState, HeroConfig.
  void Inject(eng::Injector& in) override;
  void OnStart() override;

 private:
  eng::Handle<eng::Image> _bar;
  eng::Handle<eng::GameObject> _root;
  GameState* _gameState = nullptr;
  const HeroConfig* _heroConfig = nullptr;
  eng::Tween _fill;
};

}  // namespace game::proto
