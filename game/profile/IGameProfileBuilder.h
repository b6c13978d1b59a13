// IGameProfileBuilder: makes a first profile and repairs loaded ones so every weapon,
// part and upgrade key exists. Calls chain; GetProfile hands the profile over.
#pragma once

#include <memory>

namespace game {

struct GameProfile;

class IGameProfileBuilder {
 public:
  virtual ~IGameProfileBuilder() = default;
  virtual IGameProfileBuilder& NewProfile() = 0;
  virtual IGameProfileBuilder& SetProfile(std::unique_ptr<GameProfile> profile) = 0;
  virtual IGameProfileBuilder& AddMissing() = 0;
  // The profile under construction; the builder holds nothing afterwards.
  virtual std::unique_ptr<GameProfile> GetProfile() = 0;
};

}  // namespace game
