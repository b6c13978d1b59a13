// ArsenalSelectionData: one look of a list item's highlight, the object shown exactly when
// the item is in that state.
#pragma once

#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "game/ui/EArsenalSelectionState.h"

namespace game {

struct ArsenalSelectionData {
  EArsenalSelectionState SelectionState = EArsenalSelectionState::None;
  eng::Handle<eng::GameObject> SelectionObject;

  void Describe(eng::Fields& f) {
    f.Field("SelectionState", SelectionState);
    f.Field("SelectionObject", SelectionObject);
  }
};

inline void ShowSelection(const std::vector<ArsenalSelectionData>& looks, EArsenalSelectionState state) {
  for (const ArsenalSelectionData& d : looks)
    if (eng::GameObject* go = d.SelectionObject.Get()) go->SetActive(d.SelectionState == state);
}

}  // namespace game
