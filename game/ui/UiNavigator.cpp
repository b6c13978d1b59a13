/*
 * Passes a show or hide on to the elements whose identifier matches, skipping null entries.
 */
#include "game/ui/UiNavigator.h"

namespace game {

void UiNavigator::ShowHide(EUiElem elem, bool show) {
  for (IUiElem* e : _elems)
    if (e && e->Id() == elem) e->ShowHide(show);
}

}  // namespace game
