#include "game/input/MobileButton.h"

#include "engine/core/Fields.h"
#include "engine/input/InputSystem.h"

namespace game {
namespace {
// Held now: a finger touching, the mouse with its left button down.
bool IsPointerDown(int pointerId) {
  if (!eng::Engine::Exists()) return false;
  const eng::Pointer* p = eng::InputSystem::Get().FindPointer(pointerId);
  return p && p->Down;
}
}  // namespace

void MobileButton::OnPointerDown(const eng::PointerEventData& e) { Press(e.PointerId); }

void MobileButton::OnPointerUp(const eng::PointerEventData& e) { Release(e.PointerId); }

void MobileButton::OnPointerEnter(const eng::PointerEventData& e) {
  if (DontHandleEnterAndExit || !IsPointerDown(e.PointerId)) return;
  Press(e.PointerId);
}

void MobileButton::OnPointerExit(const eng::PointerEventData& e) {
  // A pointer that is no longer down holds nothing either, so leaving always lets go: a
  // finger that slid on and lifts over the button leaves through here, not through up
  // (the up goes to the area that took its press).
  if (DontHandleEnterAndExit) return;
  Release(e.PointerId);
}

void MobileButton::OnDisable() {
  _states.clear();
  UpdateState();
}

void MobileButton::Press(int pointerId) {
  _states[pointerId] = true;
  UpdateState();
}

void MobileButton::Release(int pointerId) {
  _states.erase(pointerId);
  UpdateState();
}

void MobileButton::UpdateState() {
  bool any = false;
  for (const auto& [id, down] : _states) any = any || down;
  State.SetValue(any);
}

void MobileButton::Describe(eng::Fields& f) {
  Sensor::Describe(f);
  f.Field("_dontHandleEnterAndExit", DontHandleEnterAndExit);
}

}  // namespace game
