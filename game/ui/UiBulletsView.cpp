/*
 * Switches between two counter layouts, each with a normal and a reload group, and keeps the
 * numbers and fills of both up to date.
 */
#include "game/ui/UiBulletsView.h"

#include "engine/core/Fields.h"
#include "game/util/NumberFormat.h"

namespace game {

namespace {
void Show(const eng::Handle<eng::GameObject>& go, bool on) {
  if (eng::GameObject* o = go.Get()) o->SetActive(on);
}
}  // namespace

// Sets all four groups, the other layout's included, so no group from an earlier call stays
// visible beside the right one.
void UiBulletsView::SetIsReload(bool reload) {
  Show(ParentNormal, !reload);
  Show(ParentReload, reload);
  Show(ParentM16, false);
  Show(ParentM16Reload, false);
}

void UiBulletsView::SetIsReloadM16(bool reload) {
  Show(ParentM16, !reload);
  Show(ParentM16Reload, reload);
  Show(ParentNormal, false);
  Show(ParentReload, false);
}

// Both fills are written whichever layout is showing, so this method need not know the mode.
void UiBulletsView::SetReloadFill(float fill) {
  if (eng::Image* i = ReloadFill.Get()) i->FillAmount = fill;
  if (eng::Image* i = ReloadFillM16.Get()) i->FillAmount = fill;
}

// A count of 7 reads "x7" in the M16 text and "07" in the normal one.
void UiBulletsView::SetCurCount(int count) {
  if (eng::Text* t = BulletsM16Count.Get()) t->Content = "x" + std::to_string(count);
  if (eng::Text* t = BulletsCount.Get()) t->Content = NumberFormat::Padded(count, 2);
}

void UiBulletsView::Describe(eng::Fields& f) {
  f.Field("_parentNormal", ParentNormal);
  f.Field("_bulletsCount", BulletsCount);
  f.Field("_parentReload", ParentReload);
  f.Field("_parentM16Reload", ParentM16Reload);
  f.Field("_reloadFill", ReloadFill);
  f.Field("_reloadFillM16", ReloadFillM16);
  f.Field("_parentM16", ParentM16);
  f.Field("_bulletsM16Count", BulletsM16Count);
}

}  // namespace game
