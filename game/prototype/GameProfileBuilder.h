// GameProfileBuilder: hands out the profile the manager starts with, new or loaded.
#pragma once

#include <memory>

#include "game/prototype/GameProfile.h"

namespace game::proto {

class IGameProfileBuilder {
 public:
  virtual ~IGameProfileBuilder() = default;
  virtual IGameProfileBuilder& NewProfile() = 0;
  virtual IGameProfileBuilder& SetProfile(std::unique_ptr<GameProfile> profile) = 0;
  virtual IGameProfileBuilder& AddMissing() = 0;
  // Hands the profile over and clears the builder (null when nothing was built).
  virtual std::unique_ptr<GameProfile> GetProfile() = 0;
};

class GameProfileBuilder final : public IGameProfileBuilder {
 public:
  IGameProfileBuilder& NewProfile() override {
    _profile = std::make_unique<GameProfile>();
    return *this;
  }
  IGameProfileBuilder& SetProfile(std::unique_ptr<GameProfile> profile) override {
    _profile = std::move(profile);
    return *this;
  }
  // The profile has one field, always present.
  IGameProfileBuilder& AddMissing() override { return *this; }
  std::unique_ptr<GameProfile> GetProfile() override { return std::move(_profile); }

 private:
  std::unique_ptr<GameProfile> _profile;
};

}  // namespace game::proto
