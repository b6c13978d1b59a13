// UiMoneyHud: the player's money in "N0" form, for the panel's lifetime.
#pragma once

#include "engine/ui/Graphic.h"
#include "game/ui/UiElem.h"

namespace game {

struct GameProfile;

class UiMoneyHud : public UiElem {
 public:
  eng::Handle<eng::Text> MoneyText;

  void Inject(eng::Injector& in) override;
  void Initialize() override;
  void Describe(eng::Fields& f) override;

 private:
  GameProfile* _gameProfile = nullptr;
};

}  // namespace game
