// IGameSaver: loads and stores the one profile of the installation.
#pragma once

#include <memory>

namespace game {

struct GameProfile;

class IGameSaver {
 public:
  virtual ~IGameSaver() = default;
  // False (and out null) when there is no readable profile; the caller starts a new one.
  virtual bool Load(std::unique_ptr<GameProfile>& out) = 0;
  // False when the file could not be written; the failure is logged, never thrown, and the
  // profile in memory stays as it is.
  virtual bool Save(const GameProfile& profile) = 0;
};

}  // namespace game
