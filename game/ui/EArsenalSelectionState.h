// The highlight of one arsenal list item. For rifles, Applied means in hand; for parts,
// proposed for the coming mission.
#pragma once

namespace game {

enum class EArsenalSelectionState : int { None = 0, Selected = 1, Applied = 2, Both = 3 };

// The highlight from the two facts it combines.
constexpr EArsenalSelectionState SelectionOf(bool selected, bool applied) {
  return selected && applied ? EArsenalSelectionState::Both
         : selected          ? EArsenalSelectionState::Selected
         : applied           ? EArsenalSelectionState::Applied
                             : EArsenalSelectionState::None;
}

}  // namespace game
