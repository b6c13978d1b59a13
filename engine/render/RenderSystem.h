// RenderSystem: the engine's renderer, a subsystem hooked into the Render phase. Cameras,
// renderers, lights, particle systems and decals register themselves while enabled; each
// frame the system culls and batches them per camera into a RenderFrame and hands it to a
// backend: OpenGL when a window is open, otherwise the null backend, which does all of the
// CPU work and counts the draw calls the GL backend would make.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderSettings.h"

namespace eng {

class Camera;
class MeshRenderer;
class SkinnedMeshRenderer;
class Light;
class ParticleSystem;
class Decal;
class TrailRenderer;
class Material;
class Texture;
class RenderBackend;

struct RenderStats {
  int DrawCalls = 0;        // everything: shadows, sky, meshes, decals, particles
  int ShadowDrawCalls = 0;
  int Cameras = 0;
  int VisibleRenderers = 0;  // summed over cameras
  int ShadowCasters = 0;
  int Triangles = 0;
  int SkinnedRenderers = 0;  // palettes built this frame
  int Bones = 0;             // matrices in those palettes (renderers of one body share one)
  double PaletteSeconds = 0.0;  // CPU time building them: the CPU's part of skinning
  int Particles = 0;
  int Trails = 0;
};

class RenderSystem final : public EngineSubsystem {
 public:
  explicit RenderSystem(Engine& engine);
  ~RenderSystem() override;

  RenderSettings& Settings() { return _settings; }
  // True when frames reach a GPU; false with the null backend.
  bool HasGpu() const;
  // Switches to GL if a window with a context is open now (the first frame tries too).
  void AttachWindow();

  // Builds and draws this frame (the Render phase calls this).
  void Render();
  const RenderStats& Stats() const { return _stats; }
  const RenderFrame& LastFrame() const { return _frame; }

  // Asks for this frame's pixels once drawing is done (at the end of the frame, before it
  // is shown). done gets RGBA8 rows top first, or ok == false without a GPU.
  using CaptureFn = std::function<void(bool ok, int width, int height, const std::vector<uint8_t>& rgba)>;
  void CaptureFrame(CaptureFn done);

  // One material per (shader, colour, built-in texture, tiling) for renderers that author
  // only those. An unknown texture name is logged once and drawn without a texture.
  std::shared_ptr<Material> SharedMaterial(const std::string& shader, const Color& color, const std::string& texture = {},
                                           const Vec2& textureScale = Vec2(1.f));
  // The built-in procedural textures by name ("ground", "concrete", "camouflage"), made once.
  std::shared_ptr<Texture> BuiltinTexture(const std::string& name);
  const std::shared_ptr<Texture>& SoftDotTexture();

  Camera* MainCamera() const;
  // The GPU's name of a texture (a camera's render target included), for the UI to draw
  // it; 0 without a GPU.
  uint32_t NativeTexture(const Texture& texture);

  // --- Registration (components call these from OnEnable/OnDisable) ---
  void Register(Camera* c);
  void Unregister(Camera* c);
  void Register(MeshRenderer* r);
  void Unregister(MeshRenderer* r);
  // A skinned renderer is in both lists: drawn as a renderer, posed from this one.
  void Register(SkinnedMeshRenderer* r);
  void Unregister(SkinnedMeshRenderer* r);
  void Register(Light* l);
  void Unregister(Light* l);
  void Register(ParticleSystem* p);
  void Unregister(ParticleSystem* p);
  void Register(Decal* d);
  void Unregister(Decal* d);
  void Register(TrailRenderer* t);
  void Unregister(TrailRenderer* t);

 private:
  struct DrawItem;
  struct SortEntry;
  void BuildPalettes();
  void BuildCamera(Camera& camera);
  void EmitBatches(const std::vector<DrawItem>& items, const std::vector<SortEntry>& order, size_t begin, size_t end, bool withMaterial,
                   Range& out);
  // The light's box for the camera's shadows into the pass; false when it casts none.
  bool PlaceShadows(const Camera& camera, CameraPass& pass) const;
  void BuildSprites(const Camera& camera, CameraPass& pass);
  void EndOfFrame();

  RenderSettings _settings;
  RenderStats _stats;
  RenderFrame _frame;
  std::unique_ptr<RenderBackend> _backend;
  bool _triedGl = false;
  std::vector<Camera*> _cameras;
  std::vector<MeshRenderer*> _renderers;
  std::vector<SkinnedMeshRenderer*> _skinned;
  std::vector<Light*> _lights;
  std::vector<ParticleSystem*> _particleSystems;
  std::vector<Decal*> _decals;
  std::vector<TrailRenderer*> _trails;
  // Scratch lists reused every frame so drawing allocates nothing once warmed up.
  std::vector<DrawItem> _items, _shadowItems;
  std::vector<SortEntry> _order, _shadowOrder;  // the items in drawing order
  std::vector<Camera*> _sortedCameras;
  std::vector<std::pair<float, size_t>> _sortScratch;
  std::vector<uint8_t> _pixels;
  std::vector<CaptureFn> _captures;
  struct SharedMaterialEntry;
  std::vector<SharedMaterialEntry> _sharedMaterials;
  std::shared_ptr<Texture> _softDot;
  std::vector<std::pair<std::string, std::shared_ptr<Texture>>> _builtinTextures;
  HookId _renderHook = 0, _presentHook = 0;
};

}  // namespace eng
