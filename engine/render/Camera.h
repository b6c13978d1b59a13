// Camera: renders the layers in its culling mask from its object's pose into a rectangle
// of the screen. Cameras draw in order of depth (lowest first). The camera looks along
// its transform's +Z with +Y up; screen points are pixels with the origin bottom-left
// (pixels of the target texture for a camera that draws into one).
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Screen.h"
#include "engine/math/Math.h"
#include "engine/render/Ray.h"
#include "engine/render/Texture.h"

namespace eng {

enum class CameraClear : int {
  Sky = 0,        // the sky gradient of the render settings
  SolidColor = 1, // BackgroundColor
  DepthOnly = 2,  // keep the colours below (overlays, picture in picture)
};

class Camera : public Component {
 public:
  // --- Lens ---
  float GetFieldOfView() const { return _fieldOfView; }  // vertical, degrees
  void SetFieldOfView(float degrees);
  // Orthographic: parallel projection with a view `size` units from its centre to its top
  // edge (the width follows the aspect); the field of view is then unused.
  bool IsOrthographic() const { return _orthographic; }
  void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
  float GetOrthographicSize() const { return _orthographicSize; }
  void SetOrthographicSize(float size) { _orthographicSize = size; }
  float GetNearClip() const { return _nearClip; }
  float GetFarClip() const { return _farClip; }
  void SetClipPlanes(float nearClip, float farClip);

  // --- What and where it draws ---
  uint32_t GetCullingMask() const { return _cullingMask; }  // bit n: layer n
  void SetCullingMask(uint32_t mask) { _cullingMask = mask; }
  bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (_cullingMask >> layer & 1u) != 0; }
  float GetDepth() const { return _depth; }
  void SetDepth(float depth) { _depth = depth; }
  // Normalised rectangle of the screen (0..1, origin bottom-left).
  const Rect& GetViewport() const { return _viewport; }
  void SetViewport(const Rect& r) { _viewport = r; }
  // Draws into this texture instead of the screen (null: the screen). Cameras with a
  // target draw before those without, so the screen can show what they drew this frame.
  void SetTargetTexture(std::shared_ptr<RenderTexture> target) { _target = std::move(target); }
  const std::shared_ptr<RenderTexture>& GetTargetTexture() const { return _target; }
  // The viewport in pixels of the target texture, or of the current screen.
  Rect PixelRect() const;
  float Aspect() const;
  CameraClear GetClear() const { return _clear; }
  void SetClear(CameraClear c) { _clear = c; }
  const Color& GetBackgroundColor() const { return _backgroundColor; }
  void SetBackgroundColor(const Color& c) { _backgroundColor = c; }

  // --- Matrices (left-handed; GL clip depth -1..1) ---
  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix() const;
  Mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }
  // What culling tests against: the view-projection unless a matrix was set (a wider
  // volume makes the camera draw what it would not see, to warm up the GPU for a level).
  Mat4 CullingMatrix() const { return _hasCullingMatrix ? _cullingMatrix : ViewProjectionMatrix(); }
  void SetCullingMatrix(const Mat4& m) {
    _cullingMatrix = m;
    _hasCullingMatrix = true;
  }
  void ResetCullingMatrix() { _hasCullingMatrix = false; }
  bool HasCullingMatrix() const { return _hasCullingMatrix; }

  // --- Conversions ---
  // A ray from the near plane through a screen pixel (bottom-left origin).
  Ray ScreenPointToRay(const Vec2& screenPixel) const;
  // A ray through a point of the viewport (0..1 across this camera's rectangle).
  Ray ViewportPointToRay(const Vec2& viewportPoint) const;
  // x, y: screen pixels; z: distance in front of the camera along its forward (metres),
  // negative behind it.
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  Vec3 WorldToViewportPoint(const Vec3& world) const;
  // The inverse of WorldToScreenPoint (z: distance along forward).
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;

  // The enabled camera tagged "MainCamera", else the enabled camera of lowest depth that
  // draws to the screen.
  static Camera* Main();

  void Describe(Fields& f) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float _fieldOfView = 60.f;
  bool _orthographic = false;
  float _orthographicSize = 5.f;
  float _nearClip = 0.1f;
  float _farClip = 1000.f;
  uint32_t _cullingMask = 0xffffffffu;
  float _depth = 0.f;
  Rect _viewport{0.f, 0.f, 1.f, 1.f};
  CameraClear _clear = CameraClear::Sky;
  Color _backgroundColor{0.2f, 0.25f, 0.3f, 1.f};
  std::shared_ptr<RenderTexture> _target;
  Mat4 _cullingMatrix{1.f};
  bool _hasCullingMatrix = false;
};

}  // namespace eng
