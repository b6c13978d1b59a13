#include "game/prototype/LevelController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace game::proto {

eng::Mat4 LevelController::WarmUpCullingMatrix(const eng::Camera& camera) {
  const eng::Mat4 p = glm::orthoLH_NO(-10000.f, 10000.f, -10000.f, 10000.f, 0.001f, 10000.f);
  // Our cameras look along +z of view space, so the box is pushed forward by half its
  // depth: it then reaches 5000 m in front of the camera and 5000 m behind it.
  const eng::Mat4 t = glm::translate(eng::Mat4(1.f), eng::axis::Forward * (10000.f * 0.5f));
  return p * t * camera.ViewMatrix();
}

void LevelController::OnStart() {
  eng::Camera* camera = eng::Camera::Main();
  if (!camera) return;
  _camera = camera;
  camera->SetCullingMatrix(WarmUpCullingMatrix(*camera));
  _warmUpFrame = eng::Engine::Get().Clock().FrameCount;
}

void LevelController::OnUpdate() {
  if (_warmUpFrame < 0 || eng::Engine::Get().Clock().FrameCount <= _warmUpFrame) return;
  if (eng::Camera* camera = _camera.Get()) camera->ResetCullingMatrix();
  _warmUpFrame = -1;
}

void LookAtCamera::OnCreate() { _camera = eng::Camera::Main(); }

void LookAtCamera::OnLateUpdate() {
  const eng::Camera* camera = _camera.Get();
  if (!camera) return;
  eng::Transform* t = GetTransform();
  const eng::Vec3 dir = t->GetPosition() - camera->GetTransform()->GetPosition();
  if (glm::dot(dir, dir) > 1e-10f) t->SetRotation(eng::LookRotation(dir, eng::axis::Up));
}

}  // namespace game::proto
