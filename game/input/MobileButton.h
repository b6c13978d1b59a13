// MobileButton: a sensor that any number of fingers can hold at once; pressed while at
// least one does. A finger sliding onto the button presses it and sliding off releases it,
// unless DontHandleEnterAndExit is set. Only a pointer that is down can press by entering:
// the mouse hovers all the time, and a cursor passing over the fire button must not fire.
#pragma once

#include <map>

#include "engine/ui/PointerEvents.h"
#include "game/input/Sensor.h"

namespace game {

class MobileButton : public Sensor,
                     public eng::IPointerDownHandler,
                     public eng::IPointerUpHandler,
                     public eng::IPointerEnterHandler,
                     public eng::IPointerExitHandler {
 public:
  bool DontHandleEnterAndExit = false;

  void OnPointerDown(const eng::PointerEventData& e) override;
  void OnPointerUp(const eng::PointerEventData& e) override;
  void OnPointerEnter(const eng::PointerEventData& e) override;
  void OnPointerExit(const eng::PointerEventData& e) override;
  void OnDisable() override;
  void Describe(eng::Fields& f) override;

  // Pointers holding the button now.
  size_t HeldCount() const { return _states.size(); }

 private:
  void Press(int pointerId);
  void Release(int pointerId);
  void UpdateState();

  std::map<int, bool> _states;
};

}  // namespace game
