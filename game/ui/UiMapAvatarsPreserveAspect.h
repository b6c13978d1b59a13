// UiMapAvatarsPreserveAspect: frames a target portrait per picture. Whenever the image's
// picture changes, the first preset naming it gives the portrait rectangle its position
// and size, so each face sits in its frame the way it was drawn; a picture without a
// preset leaves the rectangle where the scene put it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/MathFields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace game {

struct MapAvatarsPreserveAspect {
  std::string Sprite;
  eng::Vec2 Position{0.f};
  eng::Vec2 Size{0.f};

  void Describe(eng::Fields& f) {
    f.Field("Sprite", Sprite);
    f.Field("Position", Position);
    f.Field("Size", Size);
  }
};

class UiMapAvatarsPreserveAspect : public eng::Component {
 public:
  eng::Handle<eng::Image> Image;
  eng::Handle<eng::RectTransform> Rect;
  std::vector<MapAvatarsPreserveAspect> Presets;

  void OnStart() override { Apply(); }
  void OnUpdate() override { Apply(); }
  void Describe(eng::Fields& f) override;

 private:
  void Apply();
  std::string _shown;
  bool _started = false;
};

}  // namespace game
