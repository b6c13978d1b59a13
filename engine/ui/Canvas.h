// Canvas: the root of a UI tree. Scales a reference resolution to the screen (matching
// width, height or a mix) and maps between screen pixels and canvas units.
// World-space canvases lay out the same way; placing them in 3D is the renderer's part.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Screen.h"

namespace eng {

enum class CanvasMode : int { ScreenSpace = 0, WorldSpace = 1 };

class Canvas : public Component {
 public:
  Vec2 ReferenceResolution{1920.f, 1080.f};
  float MatchWidthOrHeight = 0.5f;  // 0 width, 1 height
  int SortingOrder = 0;             // higher draws later (on top) and is hit first
  CanvasMode Mode = CanvasMode::ScreenSpace;
  float WorldUnitsPerCanvasUnit = 0.01f;  // world-space canvases

  // Screen pixels per canvas unit.
  float ScaleFactor() const;
  // The whole canvas in canvas units.
  Rect RootRect() const;
  Vec2 ScreenToCanvas(Vec2 screen) const { return screen / ScaleFactor(); }
  Vec2 CanvasToScreen(Vec2 canvas) const { return canvas * ScaleFactor(); }

  void OnEnable() override;
  void OnDisable() override;
  void Describe(Fields& f) override;
};

// CanvasGroup: alpha, interactivity and pointer blocking for a whole subtree.
class CanvasGroup : public Component {
 public:
  float Alpha = 1.f;
  bool Interactable = true;
  bool BlocksRaycasts = true;
  bool IgnoreParentGroups = false;
  void Describe(Fields& f) override;
};

// Effective group state of an object: groups multiply up the chain until one ignores its parents.
struct GroupState {
  float Alpha = 1.f;
  bool Interactable = true;
  bool BlocksRaycasts = true;
};
GroupState ResolveGroups(const class GameObject& obj);

}  // namespace eng
