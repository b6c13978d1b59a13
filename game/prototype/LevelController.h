// LevelController: placed in every prototype level scene. On the level's first frame it
// widens the main camera's culling volume so the camera draws everything of the level
// once, sending every mesh and texture to the GPU before play; the frame after, culling
// is back to the camera's own view.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace eng {
class Camera;
}

namespace game::proto {

class LevelController final : public eng::Component {
 public:
  // The volume of the warm-up: an orthographic box of ±10000 m across and 10000 m deep,
  // seen from the camera and shifted so it reaches 5000 m in front of it and behind it.
  static eng::Mat4 WarmUpCullingMatrix(const eng::Camera& camera);

  void OnStart() override;
  void OnUpdate() override;
  bool IsWarmingUp() const { return _warmUpFrame >= 0; }

 private:
  eng::Handle<eng::Camera> _camera;
  int64_t _warmUpFrame = -1;
};

// LookAtCamera: turns its object, after every frame's other work, to look along the line
// from the main camera to it (labels and markers that face the player).
class LookAtCamera final : public eng::Component {
 public:
  void OnCreate() override;
  void OnLateUpdate() override;

 private:
  eng::Handle<eng::Camera> _camera;
};

}  // namespace game::proto
