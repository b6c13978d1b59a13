/*
 * Turns the frame the renderer captures into an RGB PNG on disk and reports success or failure
 * through the caller's callback.
 */
#include "app/Screenshot.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSystem.h"

namespace app {

void CaptureScreenshot(const std::string& path, std::function<void(bool ok)> done) {
  auto& renderer = eng::Engine::Get().GetSubsystem<eng::RenderSystem>();
  // path and done are captured by value because the lambda can outlive this call and its
  // arguments.
  renderer.CaptureFrame([path, done = std::move(done)](bool ok, int w, int h, const std::vector<uint8_t>& rgba) {
    if (!ok) {
      eng::Log::Error("Screenshot", "no pixels to capture (no window or GPU)");
      done(false);
      return;
    }
    // Opaque RGB: the alpha left in the back buffer means nothing to an image viewer.
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
    // Pixel 2 copies bytes 8 to 10 of rgba into 6 to 8 of rgb; byte 11, its alpha, is skipped.
    for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i)
      for (int c = 0; c < 3; ++c) rgb[i * 3 + c] = rgba[i * 4 + c];
    const bool written = eng::WritePng(path, w, h, 3, rgb);
    if (written) eng::Log::Infof("Screenshot", "wrote {} ({}x{})", path, w, h);
    else eng::Log::Errorf("Screenshot", "cannot write {}", path);
    done(written);
  });
}

}  // namespace app
