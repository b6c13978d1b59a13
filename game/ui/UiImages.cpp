/*
 * Sets an image's sprite by name and fits its rectangle to that sprite; a null image is ignored,
 * so callers can pass a handle's Get() unchecked.
 */
#include "game/ui/UiImages.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace game {

void SetImageSprite(eng::Image* image, const std::string& sprite) {
  if (!image) return;
  // The name is kept even when the lookup finds no sprite.
  image->SpriteName = sprite;
  image->SourceSprite = eng::SpriteLibrary::Instance().Find(sprite);
}

void SetImageNativeSize(eng::Image* image) {
  if (!image || !image->SourceSprite) return;
  if (auto* rect = image->GetGameObject()->GetComponent<eng::RectTransform>())
    rect->SizeDelta = {static_cast<float>(image->SourceSprite->Width), static_cast<float>(image->SourceSprite->Height)};
}

}  // namespace game
