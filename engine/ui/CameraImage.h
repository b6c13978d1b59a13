// CameraImage: shows what a camera draws into its texture (a rifle on a showcase stand, a
// monitor). A camera without a texture gets one the size of this image's rectangle in
// pixels on the first draw, and a new one when that size changes, so the picture stays
// sharp on every screen. The camera draws on the frame after it gets its texture.
#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"

namespace eng {

class CameraImage : public Graphic {
 public:
  Handle<Camera> Source;
  Rect UvRect{0, 0, 1, 1};
  // Largest side of a texture this image makes.
  static constexpr int kMaxSide = 2048;

  CameraImage() { RaycastTarget = false; }
  void Draw(UiDrawList& out, const Rect& rect, float alpha) const override;
  void Describe(Fields& f) override;

 private:
  // The texture this image made, so it only replaces its own.
  mutable std::shared_ptr<RenderTexture> _made;
};

}  // namespace eng
