// GameProfileBuilder: the one place that knows a first profile's values and how a stored
// one is repaired. Repair only adds: existing values are never overwritten, keys never
// removed, so a profile stored before a rifle or part existed gains it at level 0.
#pragma once

#include "game/profile/IGameProfileBuilder.h"

namespace game {

class GameProfileBuilder final : public IGameProfileBuilder {
 public:
  IGameProfileBuilder& NewProfile() override;
  IGameProfileBuilder& SetProfile(std::unique_ptr<GameProfile> profile) override;
  IGameProfileBuilder& AddMissing() override;
  std::unique_ptr<GameProfile> GetProfile() override;

 private:
  std::unique_ptr<GameProfile> _profile;
};

}  // namespace game
