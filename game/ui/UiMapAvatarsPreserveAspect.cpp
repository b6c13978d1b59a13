/*
 * Checks the image's sprite name on start and on every update, but touches the rectangle only when
 * the name has changed.
 */
#include "game/ui/UiMapAvatarsPreserveAspect.h"

namespace game {

void UiMapAvatarsPreserveAspect::Apply() {
  const eng::Image* image = Image.Get();
  if (!image) return;
  // _started lets the first call through even if the name equals _shown's initial value.
  if (_started && image->SpriteName == _shown) return;
  _started = true;
  _shown = image->SpriteName;
  eng::RectTransform* rect = Rect.Get();
  if (!rect) return;
  for (const MapAvatarsPreserveAspect& p : Presets)
    if (p.Sprite == _shown) {
      rect->AnchoredPosition = p.Position;
      rect->SizeDelta = p.Size;
      return;
    }
}

void UiMapAvatarsPreserveAspect::Describe(eng::Fields& f) {
  f.Field("_image", Image);
  f.Field("_transform", Rect);
  f.Field("_presets", Presets);
}

}  // namespace game
