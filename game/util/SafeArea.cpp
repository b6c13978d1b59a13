/*
 * Adjusts UI rectangles to the screen's safe area, one through its anchors and the other through
 * its height; both do so once, in OnStart.
 */
#include "game/util/SafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

void SafeArea::OnStart() {
  auto* panel = GetComponent<eng::RectTransform>();
  if (!panel) {
    eng::Log::Error("SafeArea", "Cannot apply safe area - no RectTransform found on " + GetName());
    eng::Destroy(GetGameObject());
    return;
  }
  SafeAreaRect = eng::Screen::SafeArea();
  const eng::Vec2 screen(static_cast<float>(eng::Screen::Width()), static_cast<float>(eng::Screen::Height()));
  // Anchors are fractions of the parent, so the pixel corners are divided by the screen size.
  panel->AnchorMin = SafeAreaRect.Min() / screen;
  panel->AnchorMax = SafeAreaRect.Max() / screen;
}

void SafeBottomPanel::OnStart() {
  auto* rect = GetComponent<eng::RectTransform>();
  const eng::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
  if (!rect || !canvas) return;
  const float canvasHeight = canvas->RootRect().Height;
  // Converts the inset from pixels to canvas units: 100 of 2000 pixels on a canvas 1000 high adds
  // 50.
  rect->SizeDelta.y += canvasHeight * eng::Screen::SafeArea().Y / static_cast<float>(eng::Screen::Height());
}

}  // namespace game
