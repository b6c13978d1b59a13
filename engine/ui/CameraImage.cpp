/*
 * Draws a camera's target texture into a UI rectangle, first making one if the camera has none or
 * replacing its own when the size changes.
 */
#include "engine/ui/CameraImage.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiDrawList.h"

namespace eng {

void CameraImage::Draw(UiDrawList& out, const Rect& rect, float alpha) const {
  Camera* camera = Source.Get();
  if (!camera) return;
  const int w = std::clamp(static_cast<int>(std::lround(rect.Width)), 1, kMaxSide);
  const int h = std::clamp(static_cast<int>(std::lround(rect.Height)), 1, kMaxSide);
  const std::shared_ptr<RenderTexture>& current = camera->GetTargetTexture();
  // A texture set on the camera by other code is shown as it is and never resized.
  const bool ours = current && current == _made;
  if (!current || (ours && (current->Width() != w || current->Height() != h))) {
    _made = std::make_shared<RenderTexture>(w, h);
    camera->SetTargetTexture(_made);
  }
  // Read again, as the texture may have just been replaced.
  const Texture& shown = *camera->GetTargetTexture();
  out.TextureImage(rect, shown, UvRect, {Tint.r, Tint.g, Tint.b, Tint.a * alpha});
}

void CameraImage::Describe(Fields& f) {
  Graphic::Describe(f);
  f.Field("camera", Source);
  f.Copied("uvRect", UvRect);
}

}  // namespace eng
