/*
 * Turns a camera's lens, viewport and transform into matrices, and converts points between world,
 * viewport and screen. PixelRect feeds Aspect, which shapes the projection; rays and
 * WorldToViewportPoint use the combined view-projection. None of this is cached, so a call sees
 * the current transform, target and screen size. Enabling registers the camera with the
 * RenderSystem and disabling takes it out.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace eng {

// Held inside 0 to 180 degrees, where the tangent of the half angle stays finite and above zero.
void Camera::SetFieldOfView(float degrees) { _fieldOfView = glm::clamp(degrees, 0.01f, 179.f); }

void Camera::SetClipPlanes(float nearClip, float farClip) {
  // Near is settled first because far is held at least 0.001 beyond it: (0, 0) gives 0.0001 and
  // 0.0011.
  _nearClip = std::max(nearClip, 1e-4f);
  _farClip = std::max(farClip, _nearClip + 1e-3f);
}

Rect Camera::PixelRect() const {
  const float w = static_cast<float>(_target ? _target->Width() : Screen::Width());
  const float h = static_cast<float>(_target ? _target->Height() : Screen::Height());
  return {_viewport.X * w, _viewport.Y * h, _viewport.Width * w, _viewport.Height * h};
}

float Camera::Aspect() const {
  const Rect r = PixelRect();
  // A rectangle without height gives 1, so no division by zero reaches the projection.
  return r.Height > 0.f ? r.Width / r.Height : 1.f;
}

Mat4 Camera::ViewMatrix() const {
  const Transform* t = GetTransform();
  if (!t) return Mat4(1.f);
  // The pose without scale: a scaled parent must not squash the picture.
  const Mat4 world = glm::translate(Mat4(1.f), t->GetPosition()) * glm::mat4_cast(t->GetRotation());
  return glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix() const {
  if (_orthographic) {
    // With size 5 and aspect 2 the view spans 20 by 10 units.
    const float h = _orthographicSize, w = h * Aspect();
    return glm::orthoLH_NO(-w, w, -h, h, _nearClip, _farClip);
  }
  return glm::perspectiveLH_NO(_fieldOfView * kDeg2Rad, Aspect(), _nearClip, _farClip);
}

Ray Camera::ViewportPointToRay(const Vec2& vp) const {
  const Mat4 inv = glm::inverse(ViewProjectionMatrix());
  const Vec2 ndc = vp * 2.f - 1.f;
  // The same point on the near (-1) and far (1) clip planes. Dividing by w undoes the perspective,
  // and the difference of the two gives the direction, for a parallel projection as well.
  Vec4 n = inv * Vec4(ndc, -1.f, 1.f);
  Vec4 f = inv * Vec4(ndc, 1.f, 1.f);
  n /= n.w;
  f /= f.w;
  return {Vec3(n), SafeNormalize(Vec3(f) - Vec3(n))};
}

Ray Camera::ScreenPointToRay(const Vec2& px) const {
  const Rect r = PixelRect();
  if (r.Width <= 0.f || r.Height <= 0.f) return {};
  return ViewportPointToRay({(px.x - r.X) / r.Width, (px.y - r.Y) / r.Height});
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  const Vec4 clip = ViewProjectionMatrix() * Vec4(world, 1.f);
  const Vec3 view = Vec3(ViewMatrix() * Vec4(world, 1.f));
  // In perspective a point level with the camera has w near zero; the viewport's centre stands in
  // for a division that would blow up.
  if (std::abs(clip.w) < 1e-12f) return {0.5f, 0.5f, view.z};
  const Vec2 ndc = Vec2(clip) / clip.w;
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  const Vec3 vp = WorldToViewportPoint(world);
  const Rect r = PixelRect();
  return {r.X + vp.x * r.Width, r.Y + vp.y * r.Height, vp.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
  const Rect r = PixelRect();
  const Vec2 ndc = Vec2((screen.x - r.X) / r.Width, (screen.y - r.Y) / r.Height) * 2.f - 1.f;
  // Along the pixel's ray to the plane at view depth z.
  // Half the view's height at that depth: fixed for a parallel projection.
  const float halfHeight = _orthographic ? _orthographicSize : std::tan(_fieldOfView * 0.5f * kDeg2Rad) * screen.z;
  // With a 90 degree lens and z 10 the half height is 10, so the top edge (ndc.y 1) lies at view y
  // 10.
  const Vec3 viewPoint{ndc.x * halfHeight * Aspect(), ndc.y * halfHeight, screen.z};
  return Vec3(glm::inverse(ViewMatrix()) * Vec4(viewPoint, 1.f));
}

Camera* Camera::Main() {
  if (!Engine::Exists()) return nullptr;
  RenderSystem* rs = Engine::Get().FindSubsystem<RenderSystem>();
  return rs ? rs->MainCamera() : nullptr;
}

void Camera::Describe(Fields& f) {
  f.Field("fieldOfView", _fieldOfView);
  f.Field("orthographic", _orthographic);
  f.Field("orthographicSize", _orthographicSize);
  f.Field("nearClip", _nearClip);
  f.Field("farClip", _farClip);
  f.Field("cullingMask", _cullingMask);
  f.Field("depth", _depth);
  f.Field("viewportX", _viewport.X);
  f.Field("viewportY", _viewport.Y);
  f.Field("viewportWidth", _viewport.Width);
  f.Field("viewportHeight", _viewport.Height);
  f.Field("clear", _clear);
  f.Field("backgroundColor", _backgroundColor);
  f.Field("tint", _tint);
  f.Copied("targetTexture", _target);
}

void Camera::OnEnable() { Engine::Get().GetSubsystem<RenderSystem>().Register(this); }
void Camera::OnDisable() {
  if (auto* rs = Engine::Get().FindSubsystem<RenderSystem>()) rs->Unregister(this);
}

}  // namespace eng
