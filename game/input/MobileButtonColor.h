// MobileButtonColor: tints a button's image while the button is held.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "game/input/MobileButton.h"

namespace game {

class MobileButtonColor : public eng::Component {
 public:
  eng::Color ColorNone{1.f, 1.f, 1.f, 1.f};
  eng::Color ColorDown{0.7f, 0.7f, 0.7f, 1.f};
  eng::Handle<MobileButton> Button;
  eng::Handle<eng::Image> TintedImage;

  void OnStart() override;
  void Describe(eng::Fields& f) override;
};

}  // namespace game
