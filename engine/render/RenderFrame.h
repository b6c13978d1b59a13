// RenderFrame: everything a backend needs to draw one frame, built on the CPU by the
// RenderSystem (culled, sorted, batched). Backends read it and own nothing in it; the
// pointers stay valid until the next frame is built.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

namespace eng {

class Mesh;
class Material;
class Texture;

// One instanced draw: InstanceCount copies of a mesh, model matrices from
// RenderFrame::Instances[FirstInstance...]. Shadow batches have no material. A skinned
// batch blends each instance's vertices by its own palette, which starts at
// RenderFrame::Bones[InstanceBones[instance]].
struct MeshBatch {
  const Mesh* MeshPtr = nullptr;
  const Material* MaterialPtr = nullptr;
  uint32_t FirstInstance = 0;
  uint32_t InstanceCount = 0;
  bool ReceiveShadows = true;
  bool Skinned = false;
};

struct SpriteVertex {
  // Left unset: the frame's list is sized first and every vertex then written in place.
  SpriteVertex() {}
  SpriteVertex(const Vec3& position, const Vec2& uv, const Color& tint) : Position(position), Uv(uv), Tint(tint) {}
  Vec3 Position;
  Vec2 Uv;
  Color Tint;
};

// The six vertices of a quad (two triangles) spanning centre +- right +- up, uv 0 to 1
// along right and up.
inline void WriteQuad(SpriteVertex* v, const Vec3& centre, const Vec3& right, const Vec3& up, const Color& tint) {
  const Vec3 left = centre - right, rightSide = centre + right;
  v[0] = {left - up, {0.f, 0.f}, tint};
  v[1] = {left + up, {0.f, 1.f}, tint};
  v[2] = {rightSide + up, {1.f, 1.f}, tint};
  v[3] = v[0];
  v[4] = v[2];
  v[5] = {rightSide - up, {1.f, 0.f}, tint};
}

// One draw of camera-built quads (particles, decals): six vertices a quad.
struct SpriteBatch {
  const Texture* TexturePtr = nullptr;
  uint32_t FirstVertex = 0;
  uint32_t VertexCount = 0;
  bool Additive = false;
};

struct Range {
  uint32_t First = 0;
  uint32_t Count = 0;
};

struct CameraPass {
  const Texture* Target = nullptr;  // null: the screen
  Rect PixelRect;
  CameraClear Clear = CameraClear::Sky;
  Color Background{0.f};
  Color Tint{0.f};  // alpha 0: no tint pass
  Mat4 View{1.f}, Projection{1.f}, ViewProjection{1.f};
  Vec3 Position{0.f};
  bool Shadows = false;
  Mat4 ShadowViewProjection{1.f};
  Range ShadowBatches, OpaqueBatches, TransparentBatches;  // into RenderFrame::Batches
  Range Decals, Particles, Trails;                         // into RenderFrame::Sprites
};

struct SunState {
  bool Present = false;
  Vec3 Direction{0.f, -1.f, 0.f};
  Color LightColor{1.f};
  float ShadowStrength = 0.f;
  float ShadowSoftness = 1.f;
};

struct RenderFrame {
  std::vector<Mat4> Instances;
  std::vector<uint32_t> InstanceBones;  // one a instance: where its palette starts in Bones
  std::vector<Mat4> Bones;              // the palettes of this frame's skinned renderers
  std::vector<MeshBatch> Batches;
  std::vector<SpriteVertex> SpriteVertices;
  std::vector<SpriteBatch> Sprites;
  std::vector<CameraPass> Cameras;
  SunState Sun;
  RenderSettings Settings;
  int ScreenWidth = 0, ScreenHeight = 0;

  void Clear() {
    Instances.clear();
    InstanceBones.clear();
    Bones.clear();
    Batches.clear();
    SpriteVertices.clear();
    Sprites.clear();
    Cameras.clear();
  }
};

}  // namespace eng
