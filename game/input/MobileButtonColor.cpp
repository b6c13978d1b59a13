/*
 * From start on, each change of the button's held state picks one of two tints for the image.
 */
#include "game/input/MobileButtonColor.h"

#include "engine/core/Fields.h"

namespace game {

void MobileButtonColor::OnStart() {
  MobileButton* button = Button.Get();
  if (!button) return;
  _lifetimeDisposables += button->State.Subscribe([this](const bool& held) {
    // The handle is resolved per change, so a missing image is skipped.
    if (eng::Image* image = TintedImage.Get()) image->Tint = held ? ColorDown : ColorNone;
  });
}

void MobileButtonColor::Describe(eng::Fields& f) {
  f.Field("_colorNone", ColorNone);
  f.Field("_colorDown", ColorDown);
  f.Field("_mobileButton", Button);
  f.Field("_image", TintedImage);
}

}  // namespace game
