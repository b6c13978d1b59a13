#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <chrono>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Decal.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace eng {

struct RenderSystem::DrawItem {
  const Mesh* MeshPtr;
  const Material* MaterialPtr;
  const Mat4* Model;
  uint32_t PaletteBase;
  bool ReceiveShadows;
};

// What the sort looks at, a third of an item's size, so sorting moves little.
struct RenderSystem::SortEntry {
  static constexpr uint32_t kTransparent = 0x80000000u;  // in Item: drawn far to near
  uint64_t Key;    // batching order
  float Distance;  // along the view, for transparent items
  uint32_t Item;   // index into the items, with kTransparent
  const DrawItem& Of(const std::vector<DrawItem>& items) const { return items[Item & ~kTransparent]; }
  bool IsTransparent() const { return (Item & kTransparent) != 0; }
};

struct RenderSystem::SharedMaterialEntry {
  std::string Shader;
  Color Tint;
  std::string Texture;
  Vec2 Scale;
  std::shared_ptr<Material> Value;
};

namespace {

template <class T>
void Remove(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}

// Equal keys form one instanced draw; within a shader, material then mesh, then skinned
// or rigid (a skinned mesh shown unposed somewhere is a draw of its own).
uint64_t BatchKey(const Material* m, const Mesh* mesh, bool skinned, bool receiveShadows) {
  return (static_cast<uint64_t>(m ? static_cast<uint32_t>(m->Kind()) : 0u) << 62) |
         (static_cast<uint64_t>(m ? m->Id() & 0xfffffffu : 0u) << 34) | (static_cast<uint64_t>(skinned ? 1u : 0u) << 33) |
         (static_cast<uint64_t>(mesh->Id()) << 1) | (receiveShadows ? 1u : 0u);
}

}  // namespace

RenderSystem::RenderSystem(Engine& engine) {
  // The window must outlive the GL backend; subsystems die in reverse order of creation,
  // so make sure the window exists first.
  engine.GetSubsystem<Window>();
  _renderHook = engine.AddHook(FramePhase::Render, [this] { Render(); });
  // Late in the frame so UI drawn after the scene is in the picture too.
  _presentHook = engine.AddHook(FramePhase::EndOfFrame, [this] { EndOfFrame(); }, 1000);
  _backend = MakeNullBackend();
}

RenderSystem::~RenderSystem() {
  if (Engine::Exists()) {
    Engine::Get().RemoveHook(_renderHook);
    Engine::Get().RemoveHook(_presentHook);
  }
}

bool RenderSystem::HasGpu() const { return _backend && !_backend->IsNull(); }

uint32_t RenderSystem::NativeTexture(const Texture& texture) { return HasGpu() ? _backend->NativeTexture(texture) : 0; }

void RenderSystem::AttachWindow() {
  _triedGl = true;
  if (HasGpu() || Application::IsHeadless() || !Engine::Exists()) return;
  Window* window = Engine::Get().FindSubsystem<Window>();
  if (!window || !window->HasGlContext()) return;
  if (auto gl = MakeGlBackend(*window)) _backend = std::move(gl);
}

std::shared_ptr<Material> RenderSystem::SharedMaterial(const std::string& shader, const Color& color, const std::string& texture,
                                                       const Vec2& textureScale) {
  for (const SharedMaterialEntry& e : _sharedMaterials)
    if (e.Shader == shader && e.Tint == color && e.Texture == texture && e.Scale == textureScale) return e.Value;
  auto m = std::make_shared<Material>(shader);
  m->SetMainColor(color);
  if (!texture.empty())
    if (auto t = BuiltinTexture(texture)) {
      m->SetTexture("_MainTex", t);
      m->SetTextureScale("_MainTex", textureScale);
    }
  _sharedMaterials.push_back({shader, color, texture, textureScale, m});
  return m;
}

std::shared_ptr<Texture> RenderSystem::BuiltinTexture(const std::string& name) {
  for (auto& [n, t] : _builtinTextures)
    if (n == name) return t;
  std::shared_ptr<Texture> t;
  if (name == "ground") t = MakeGroundTexture();
  else if (name == "concrete") t = MakeConcreteTexture();
  else if (name == "camouflage") t = MakeCamouflageTexture();
  else Log::Warning("Render", "no built-in texture '" + name + "'");
  _builtinTextures.emplace_back(name, t);  // remembered even when unknown: warned once
  return t;
}

const std::shared_ptr<Texture>& RenderSystem::SoftDotTexture() {
  if (!_softDot) _softDot = MakeSoftDotTexture();
  return _softDot;
}

Camera* RenderSystem::MainCamera() const {
  Camera* best = nullptr;
  for (Camera* c : _cameras) {
    if (c->GetGameObject() && c->GetGameObject()->GetTag() == "MainCamera") return c;
    // A camera drawing into a texture is a picture for something else, never the view.
    if (c->GetTargetTexture()) continue;
    if (!best || c->GetDepth() < best->GetDepth()) best = c;
  }
  return best;
}

void RenderSystem::Register(Camera* c) { _cameras.push_back(c); }
void RenderSystem::Unregister(Camera* c) { Remove(_cameras, c); }
void RenderSystem::Register(MeshRenderer* r) { _renderers.push_back(r); }
void RenderSystem::Unregister(MeshRenderer* r) { Remove(_renderers, r); }
void RenderSystem::Register(SkinnedMeshRenderer* r) { _skinned.push_back(r); }
void RenderSystem::Unregister(SkinnedMeshRenderer* r) { Remove(_skinned, r); }
// The newest light leads: a level's own sun outshines the main scene's while it is loaded.
void RenderSystem::Register(Light* l) { _lights.insert(_lights.begin(), l); }
void RenderSystem::Unregister(Light* l) { Remove(_lights, l); }
void RenderSystem::Register(ParticleSystem* p) { _particleSystems.push_back(p); }
void RenderSystem::Unregister(ParticleSystem* p) { Remove(_particleSystems, p); }
void RenderSystem::Register(Decal* d) { _decals.push_back(d); }
void RenderSystem::Unregister(Decal* d) { Remove(_decals, d); }
void RenderSystem::Register(TrailRenderer* t) { _trails.push_back(t); }
void RenderSystem::Unregister(TrailRenderer* t) { Remove(_trails, t); }

void RenderSystem::CaptureFrame(CaptureFn done) { _captures.push_back(std::move(done)); }

void RenderSystem::Render() {
  if (!_triedGl) AttachWindow();
  _frame.Clear();
  _stats = {};
  _frame.Settings = _settings;
  _frame.ScreenWidth = Screen::Width();
  _frame.ScreenHeight = Screen::Height();

  _frame.Sun = {};
  if (!_lights.empty()) {
    const Light& sun = *_lights.front();
    _frame.Sun.Present = true;
    _frame.Sun.Direction = sun.Direction();
    _frame.Sun.LightColor = sun.LightColor * sun.Intensity;
    _frame.Sun.ShadowStrength = sun.Shadows ? glm::clamp(sun.ShadowStrength, 0.f, 1.f) : 0.f;
    _frame.Sun.ShadowSoftness = sun.ShadowSoftness;
  }

  _sortedCameras.assign(_cameras.begin(), _cameras.end());
  std::stable_sort(_sortedCameras.begin(), _sortedCameras.end(), [](const Camera* a, const Camera* b) {
    const bool ta = a->GetTargetTexture() != nullptr, tb = b->GetTargetTexture() != nullptr;
    if (ta != tb) return ta;
    return a->GetDepth() < b->GetDepth();
  });
  const auto paletteStart = std::chrono::steady_clock::now();
  BuildPalettes();
  _stats.PaletteSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - paletteStart).count();
  for (Camera* c : _sortedCameras) BuildCamera(*c);

  _stats.Cameras = static_cast<int>(_frame.Cameras.size());
  for (const CameraPass& pass : _frame.Cameras) {
    _stats.ShadowDrawCalls += static_cast<int>(pass.ShadowBatches.Count);
    _stats.DrawCalls += static_cast<int>(pass.ShadowBatches.Count + pass.OpaqueBatches.Count + pass.TransparentBatches.Count +
                                         pass.Decals.Count + pass.Particles.Count + pass.Trails.Count) +
                        (pass.Clear == CameraClear::Sky ? 1 : 0) + (pass.Tint.a > 0.f ? 1 : 0);
  }
  _backend->Draw(_frame);
}

void RenderSystem::BuildCamera(Camera& camera) {
  CameraPass pass;
  pass.Target = camera.GetTargetTexture().get();
  pass.PixelRect = camera.PixelRect();
  if (pass.PixelRect.Width < 1.f || pass.PixelRect.Height < 1.f) return;
  pass.Clear = camera.GetClear();
  pass.Background = camera.GetBackgroundColor();
  pass.Tint = camera.GetTint();
  pass.View = camera.ViewMatrix();
  pass.Projection = camera.ProjectionMatrix();
  pass.ViewProjection = pass.Projection * pass.View;
  pass.Position = camera.GetTransform()->GetPosition();
  const Frustum frustum(camera.CullingMatrix());
  const Vec3 forward = camera.GetTransform()->Forward();
  const bool shadows = PlaceShadows(camera, pass);
  const Frustum lightFrustum(pass.ShadowViewProjection);

  // One cull for the view and the light: both ask the same checks and the same bounds.
  _items.clear();
  _order.clear();
  _shadowItems.clear();
  _shadowOrder.clear();
  for (MeshRenderer* r : _renderers) {
    if (!camera.SeesLayer(r->GetGameObject()->GetLayer())) continue;
    const Mesh* mesh = r->GetMesh().get();
    const Material* material = r->GetMaterial().get();
    if (!mesh || !material || mesh->Indices.empty()) continue;
    const Bounds& b = r->WorldBounds();
    const bool transparent = material->IsTransparent();
    const bool seen = frustum.Intersects(b);
    const bool casts = shadows && r->CastShadows && !transparent && lightFrustum.Intersects(b);
    if (!seen && !casts) continue;
    const Mat4* model = &r->GetTransform()->LocalToWorld();
    const uint32_t palette = r->PaletteBase();
    const bool skinned = palette != MeshRenderer::kNoPalette;
    if (seen) {
      const uint32_t item = static_cast<uint32_t>(_items.size()) | (transparent ? SortEntry::kTransparent : 0u);
      _order.push_back({BatchKey(material, mesh, skinned, r->ReceiveShadows), glm::dot(b.Center() - pass.Position, forward), item});
      _items.push_back({mesh, material, model, palette, r->ReceiveShadows});
      _stats.Triangles += static_cast<int>(mesh->TriangleCount());
    }
    if (casts) {
      _shadowOrder.push_back({BatchKey(nullptr, mesh, skinned, false), 0.f, static_cast<uint32_t>(_shadowItems.size())});
      _shadowItems.push_back({mesh, nullptr, model, palette, false});
    }
  }

  // Opaque items by batch key, transparent ones far to near.
  _stats.VisibleRenderers += static_cast<int>(_items.size());
  std::sort(_order.begin(), _order.end(), [](const SortEntry& a, const SortEntry& b) {
    if (a.IsTransparent() != b.IsTransparent()) return b.IsTransparent();  // opaque first
    if (a.IsTransparent()) return a.Distance > b.Distance;
    return a.Key < b.Key;
  });
  size_t firstTransparent = 0;
  while (firstTransparent < _order.size() && !_order[firstTransparent].IsTransparent()) ++firstTransparent;
  EmitBatches(_items, _order, 0, firstTransparent, true, pass.OpaqueBatches);
  EmitBatches(_items, _order, firstTransparent, _order.size(), true, pass.TransparentBatches);

  if (shadows) {
    _stats.ShadowCasters += static_cast<int>(_shadowItems.size());
    std::sort(_shadowOrder.begin(), _shadowOrder.end(), [](const SortEntry& a, const SortEntry& b) { return a.Key < b.Key; });
    EmitBatches(_shadowItems, _shadowOrder, 0, _shadowOrder.size(), false, pass.ShadowBatches);
  }
  BuildSprites(camera, pass);
  _frame.Cameras.push_back(pass);
}

bool RenderSystem::PlaceShadows(const Camera& camera, CameraPass& pass) const {
  const SunState& sun = _frame.Sun;
  const Light* light = _lights.empty() ? nullptr : _lights.front();
  if (!sun.Present || !light || !light->Shadows || sun.ShadowStrength <= 0.f) return false;
  const float distance = std::min(light->ShadowDistance, camera.GetFarClip());
  if (distance <= camera.GetNearClip()) return false;

  // A sphere around the camera's view out to the shadow distance, so the light's box keeps
  // its size as the camera turns (no swimming), snapped to whole shadow-map texels.
  const float tanHalf = std::tan(camera.GetFieldOfView() * 0.5f * kDeg2Rad);
  const float farHalfH = distance * tanHalf, farHalfW = farHalfH * camera.Aspect();
  const float farCornerSq = farHalfW * farHalfW + farHalfH * farHalfH;
  // Centre on the view axis at depth z minimising the radius to the near point and far corners.
  float z = std::clamp((distance * distance + farCornerSq) / (2.f * distance), 0.f, distance);
  const float radius = std::max(z, std::sqrt((distance - z) * (distance - z) + farCornerSq));
  const Vec3 centre = pass.Position + camera.GetTransform()->Forward() * z;

  const Vec3 dir = sun.Direction;
  const Vec3 up = std::abs(dir.y) > 0.99f ? axis::Forward : axis::Up;
  const Mat4 lightRotation = glm::lookAtLH(Vec3(0.f), dir, up);
  Vec3 c = Vec3(lightRotation * Vec4(centre, 1.f));
  const float texel = 2.f * radius / static_cast<float>(std::max(_settings.ShadowMapSize, 16));
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  // Casters up to 150 m towards the sun still throw shadows into the box.
  const float behind = 150.f;
  const Mat4 projection = glm::orthoLH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius, c.z - radius - behind, c.z + radius);
  pass.ShadowViewProjection = projection * lightRotation;
  pass.Shadows = true;
  return true;
}

void RenderSystem::BuildPalettes() {
  // Once a frame for every pass and camera: each skinned renderer's palette goes into the
  // frame once, and its batches point at it.
  // The primitives of one body follow the same bones from the same place: one palette, and
  // one walk over the bones that also gives every one of them its bounds for the culls.
  const SkinnedMeshRenderer* previous = nullptr;
  SkinnedMeshRenderer::BoneBox box;
  for (SkinnedMeshRenderer* r : _skinned) {
    r->_paletteBase = MeshRenderer::kNoPalette;
    if (!r->CanSkin()) continue;
    ++_stats.SkinnedRenderers;
    if (previous && r->SharesPaletteWith(*previous)) {
      r->_paletteBase = previous->_paletteBase;
      r->TakeBoneBox(box);
      continue;
    }
    r->_paletteBase = static_cast<uint32_t>(_frame.Bones.size());
    box = r->AppendPaletteAndBoneBox(_frame.Bones);
    r->TakeBoneBox(box);
    previous = r;
  }
  _stats.Bones = static_cast<int>(_frame.Bones.size());
}

void RenderSystem::EmitBatches(const std::vector<DrawItem>& items, const std::vector<SortEntry>& order, size_t begin, size_t end,
                               bool withMaterial, Range& out) {
  // Runs of equal keys in the sorted order become one instanced draw each.
  out.First = static_cast<uint32_t>(_frame.Batches.size());
  for (size_t i = begin; i < end;) {
    size_t j = i + 1;
    while (j < end && order[j].Key == order[i].Key) ++j;
    const DrawItem& first = order[i].Of(items);
    MeshBatch batch;
    batch.MeshPtr = first.MeshPtr;
    batch.MaterialPtr = withMaterial ? first.MaterialPtr : nullptr;
    batch.ReceiveShadows = first.ReceiveShadows;
    batch.Skinned = first.PaletteBase != MeshRenderer::kNoPalette;
    batch.FirstInstance = static_cast<uint32_t>(_frame.Instances.size());
    batch.InstanceCount = static_cast<uint32_t>(j - i);
    for (size_t k = i; k < j; ++k) {
      const DrawItem& item = order[k].Of(items);
      _frame.Instances.push_back(*item.Model);
      _frame.InstanceBones.push_back(batch.Skinned ? item.PaletteBase : 0u);
    }
    _frame.Batches.push_back(batch);
    i = j;
  }
  out.Count = static_cast<uint32_t>(_frame.Batches.size()) - out.First;
}

void RenderSystem::BuildSprites(const Camera& camera, CameraPass& pass) {
  const Frustum frustum(pass.ViewProjection);
  const Vec3 forward = camera.GetTransform()->Forward();
  auto quad = [&](const Vec3& centre, const Vec3& right, const Vec3& up, const Color& tint) {
    std::vector<SpriteVertex>& out = _frame.SpriteVertices;
    const size_t at = out.size();
    out.resize(at + 6);
    WriteQuad(out.data() + at, centre, right, up, tint);
  };
  auto closeBatch = [&] {
    SpriteBatch& last = _frame.Sprites.back();
    last.VertexCount = static_cast<uint32_t>(_frame.SpriteVertices.size()) - last.FirstVertex;
  };

  // Decals, grouped by texture so a wall of bullet holes is one draw.
  _sortScratch.clear();
  for (size_t i = 0; i < _decals.size(); ++i) {
    const Decal& d = *_decals[i];
    if (!camera.SeesLayer(d.GetGameObject()->GetLayer())) continue;
    const Vec3 p = d.GetTransform()->GetPosition();
    const Vec3 scale = glm::abs(d.GetTransform()->GetLossyScale());
    const float r = glm::length(d.Size) * 0.5f * std::max({scale.x, scale.y, scale.z});
    if (!frustum.Intersects({p - Vec3(r), p + Vec3(r)})) continue;
    const Texture* t = d.GetTexture() ? d.GetTexture().get() : SoftDotTexture().get();
    _sortScratch.push_back({static_cast<float>(t->Id()), i});
  }
  std::sort(_sortScratch.begin(), _sortScratch.end());
  pass.Decals.First = static_cast<uint32_t>(_frame.Sprites.size());
  for (const auto& [key, i] : _sortScratch) {
    const Decal& d = *_decals[i];
    const Transform& t = *d.GetTransform();
    const Texture* tex = d.GetTexture() ? d.GetTexture().get() : SoftDotTexture().get();
    if (_frame.Sprites.size() == pass.Decals.First || _frame.Sprites.back().TexturePtr != tex)
      _frame.Sprites.push_back({tex, static_cast<uint32_t>(_frame.SpriteVertices.size()), 0, false});
    quad(t.GetPosition(), t.TransformVector(axis::Right * (d.Size.x * 0.5f)), t.TransformVector(axis::Forward * (d.Size.y * 0.5f)), d.Tint);
    closeBatch();
  }
  pass.Decals.Count = static_cast<uint32_t>(_frame.Sprites.size()) - pass.Decals.First;

  // Particle systems far to near; each particle faces the camera.
  _sortScratch.clear();
  for (size_t i = 0; i < _particleSystems.size(); ++i) {
    const ParticleSystem& ps = *_particleSystems[i];
    if (ps.ParticleCount() == 0 || !camera.SeesLayer(ps.GetGameObject()->GetLayer())) continue;
    _sortScratch.push_back({-glm::dot(ps.GetTransform()->GetPosition() - pass.Position, forward), i});
  }
  std::sort(_sortScratch.begin(), _sortScratch.end());
  const Vec3 right = camera.GetTransform()->Right(), up = camera.GetTransform()->Up();
  pass.Particles.First = static_cast<uint32_t>(_frame.Sprites.size());
  for (const auto& [key, i] : _sortScratch) {
    const ParticleSystem& ps = *_particleSystems[i];
    const Texture* tex = ps.GetTexture() ? ps.GetTexture().get() : SoftDotTexture().get();
    // Written in place: a firefight's smoke and sparks make thousands of these a frame.
    const size_t at = _frame.SpriteVertices.size();
    _frame.Sprites.push_back({tex, static_cast<uint32_t>(at), 0, ps.Additive});
    _frame.SpriteVertices.resize(at + ps.ParticleCount() * 6);
    ps.WriteBillboards(_frame.SpriteVertices.data() + at, right, up);
    closeBatch();
    _stats.Particles += static_cast<int>(ps.ParticleCount());
  }
  pass.Particles.Count = static_cast<uint32_t>(_frame.Sprites.size()) - pass.Particles.First;

  // Trails: each segment is its own quad, so every trail of one blend mode shares a draw.
  pass.Trails.First = static_cast<uint32_t>(_frame.Sprites.size());
  for (const TrailRenderer* trail : _trails) {
    const std::vector<TrailRenderer::Point>& pts = trail->Points();
    if (pts.empty() || !camera.SeesLayer(trail->GetGameObject()->GetLayer())) continue;
    const Vec3 head = trail->GetTransform()->GetPosition();
    if (pts.size() == 1 && glm::distance(pts[0].Position, head) < 1e-5f) continue;  // nothing drawn yet
    if (_frame.Sprites.size() == pass.Trails.First || _frame.Sprites.back().Additive != trail->Additive)
      _frame.Sprites.push_back({SoftDotTexture().get(), static_cast<uint32_t>(_frame.SpriteVertices.size()), 0, trail->Additive});
    // Stored points, then the head unless the newest point sits on it already.
    const bool headApart = glm::distance(pts.back().Position, head) >= 1e-5f;
    const size_t n = pts.size() + (headApart ? 1 : 0);
    auto pointAt = [&](size_t i) { return i < pts.size() ? pts[i].Position : head; };
    const float span = static_cast<float>(n - 1);
    for (size_t i = 0; i + 1 < n; ++i) {
      const Vec3 a = pointAt(i), b = pointAt(i + 1);
      if (glm::distance(a, b) < 1e-5f) continue;
      const Vec3 side = SafeNormalize(glm::cross(b - a, pass.Position - (a + b) * 0.5f));
      // 1 at the oldest point, 0 at the head.
      const float ta = 1.f - static_cast<float>(i) / span, tb = 1.f - static_cast<float>(i + 1) / span;
      const Vec3 wa = side * (0.5f * glm::mix(trail->StartWidth, trail->EndWidth, ta));
      const Vec3 wb = side * (0.5f * glm::mix(trail->StartWidth, trail->EndWidth, tb));
      const Color ca = glm::mix(trail->StartColor, trail->EndColor, ta), cb = glm::mix(trail->StartColor, trail->EndColor, tb);
      // The soft dot's middle column: opaque along the ribbon's centre, fading to its edges.
      const SpriteVertex v0{a - wa, {0.5f, 0.f}, ca}, v1{a + wa, {0.5f, 1.f}, ca};
      const SpriteVertex v2{b + wb, {0.5f, 1.f}, cb}, v3{b - wb, {0.5f, 0.f}, cb};
      _frame.SpriteVertices.insert(_frame.SpriteVertices.end(), {v0, v1, v2, v0, v2, v3});
    }
    closeBatch();
    ++_stats.Trails;
  }
  pass.Trails.Count = static_cast<uint32_t>(_frame.Sprites.size()) - pass.Trails.First;
}

void RenderSystem::EndOfFrame() {
  if (!_captures.empty()) {
    int w = 0, h = 0;
    const bool ok = _backend->ReadPixels(_pixels, w, h);
    // Callers may ask for more captures from inside theirs; those wait a frame.
    std::vector<CaptureFn> pending;
    pending.swap(_captures);
    for (CaptureFn& fn : pending) fn(ok, w, h, _pixels);
  }
  _backend->Present();
}

}  // namespace eng
