#include "engine/render/RenderBackend.h"

namespace eng {
namespace {

// Headless: the frame was built (culled, batched, counted); there is nothing to show.
class NullBackend final : public RenderBackend {
 public:
  void Draw(const RenderFrame&) override {}
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override {
    rgba.clear();
    width = height = 0;
    return false;
  }
  void Present() override {}
  bool IsNull() const override { return true; }
  uint32_t NativeTexture(const Texture&) override { return 0; }
};

}  // namespace

std::unique_ptr<RenderBackend> MakeNullBackend() { return std::make_unique<NullBackend>(); }

}  // namespace eng
