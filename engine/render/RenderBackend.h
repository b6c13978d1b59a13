// RenderBackend: what draws a built RenderFrame. The GL backend needs an open window with
// a GL context; the null backend (headless, tests) draws nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/RenderFrame.h"

namespace eng {

class Window;
class Texture;

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void Draw(const RenderFrame& frame) = 0;
  // The frame just drawn as RGBA8, top row first. False when there are no pixels.
  virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
  virtual void Present() = 0;
  // The GPU's name of a texture (uploaded, or made as a target, if it is not yet), for
  // drawing it outside the frame (the UI); 0 without a GPU.
  virtual uint32_t NativeTexture(const Texture& texture) = 0;
  virtual bool IsNull() const = 0;
};

std::unique_ptr<RenderBackend> MakeNullBackend();
// Null when the window has no usable GL 3.3 context.
std::unique_ptr<RenderBackend> MakeGlBackend(Window& window);

}  // namespace eng
