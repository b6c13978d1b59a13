// UiBulletTracking: the screen of the bullet camera. While it is shown, two black bars
// slide in over the top and bottom of the picture on the real clock (the world is frozen
// or slowed meanwhile), so the flight reads as a cut-away from play.
#pragma once

#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UiElem.h"

namespace game {

class UiBulletTracking : public UiElem {
 public:
  eng::Handle<eng::RectTransform> TopBar;
  eng::Handle<eng::RectTransform> BottomBar;
  float BarHeight = 120.f;     // reference pixels
  float SlideDuration = 0.25f;  // real seconds

  void OnEnable() override;
  void OnDisable() override;
  void Describe(eng::Fields& f) override;

 private:
  eng::Tween _slideTop;
  eng::Tween _slideBottom;
};

}  // namespace game
