// IUiArsenalController: what the arsenal tutorial asks of the arsenal.
#pragma once

namespace game {

class IUiArsenalController {
 public:
  virtual ~IUiArsenalController() = default;
  // The start panel, with no part selected.
  virtual void EnableStartButton() = 0;
  // The proposed part, or the barrel (the cartridges once the barrel is at its maximum),
  // scrolled into view.
  virtual void SelectProposedPart() = 0;
};

}  // namespace game
