/*
 * Divides each drag by the screen height, so 54 pixels on a 1080-pixel screen report 0.05; with no
 * height nothing is sent.
 */
#include "game/ui/UiScopeHandle.h"

#include "engine/core/Screen.h"

namespace game {

void UiScopeHandle::OnDrag(const eng::PointerEventData& e) {
  const float height = static_cast<float>(eng::Screen::Height());
  if (height > 0.f) _onDragY.Execute(e.Delta.y / height);
}

}  // namespace game
