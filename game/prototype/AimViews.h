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

// The reload view: a bar whose fill shows the reload's progress, faded in and out.
class ReloadView final : public eng::Component {
 public:
  ReloadView() = default;
  ReloadView(const ReloadView& o) : eng::Component(o), _cg(o._cg), _fadeDuration(o._fadeDuration), _progressPic(o._progressPic) {}
  void Describe(eng::Fields& f) override;
  void OnCreate() override;

  void SetProgress(float v);
  void Show();
  void Hide();
  float Alpha() const;

 private:
  void FadeTo(float alpha);

  eng::Handle<eng::CanvasGroup> _cg;
  float _fadeDuration = 0.2f;
  eng::Handle<eng::Image> _progressPic;
  eng::Tween _fade;
};

}  // namespace game::proto
