// ITutorialController1: the first level's aiming tutorial, as the HUD and the hero rig ask
// about it: is it running on this level?
#pragma once

namespace game {

class ITutorialController1 {
 public:
  virtual ~ITutorialController1() = default;
  virtual bool IsTutorial() const = 0;
};

// Until the tutorials are built: no level runs the first tutorial.
class NoTutorialController1 final : public ITutorialController1 {
 public:
  bool IsTutorial() const override { return false; }
};

}  // namespace game
