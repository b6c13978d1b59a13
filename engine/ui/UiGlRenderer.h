// UiGlRenderer: draws the UI's 2D draw lists with OpenGL over the finished 3D frame, and
// uploads the font atlas and sprites on first use. Made by UiSystem once a GPU exists.
#pragma once

#include <cstdint>
#include <memory>

namespace eng {

class UiGlRenderer {
 public:
  UiGlRenderer();
  ~UiGlRenderer();
  // False when the GL objects could not be made (the UI then stays invisible).
  bool Ok() const;
  // Draws the rasteriser's draw data (opaque pointer) into a framebuffer of that size.
  void Draw(const void* drawData, int width, int height);
  // Uploads the font atlas and returns the texture id to give the rasteriser.
  uintptr_t UploadFontAtlas(const uint8_t* rgba, int width, int height);

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace eng
