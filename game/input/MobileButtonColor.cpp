#include "game/input/MobileButtonColor.h"

#include "engine/core/Fields.h"

namespace game {

void MobileButtonColor::OnStart() {
  MobileButton* button = _mobileButton.Get();
  if (!button) return;
  _lifetimeDisposables += button->State.Subscribe([this](const bool& held) {
    if (eng::Image* image = _image.Get()) image->color = held ? _colorDown : _colorNone;
  });
}

void MobileButtonColor::Describe(eng::Fields& f) {
  f.Field("_colorNone", _colorNone);
  f.Field("_colorDown", _colorDown);
  f.Field("_mobileButton", _mobileButton);
  f.Field("_image", _image);
}

}  // namespace game
