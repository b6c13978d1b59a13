// NoAdsManager: the advertisement provider until the ads service exists: it never has an
// advertisement ready, so asking for one shows nothing and the flow goes on.
#pragma once

#include "game/services/IAdsManager.h"

namespace game {

class NoAdsManager final : public IAdsManager {
 public:
  void TryShowInter() override { ++_asked; }
  int Asked() const { return _asked; }

 private:
  int _asked = 0;
};

}  // namespace game
