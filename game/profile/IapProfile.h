// IapProfile: the bonus-gun grant of a player. The three fields are always set together.
#pragma once

#include "engine/core/Fields.h"
#include "engine/rx/ReactiveFields.h"

namespace game {

struct IapProfile {
  eng::ReactiveProperty<bool> NoAds{false};
  eng::ReactiveProperty<bool> BonusGun{false};
  int BonusGunOfferBoughtOnLevel = 0;

  void Describe(eng::Fields& f) {
    f.Field("NoAds", NoAds);
    f.Field("BonusGun", BonusGun);
    f.Field("BonusGunOfferBoughtOnLevel", BonusGunOfferBoughtOnLevel);
  }
};

}  // namespace game
