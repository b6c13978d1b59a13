// ISerializer: turns the profile's object graph into bytes and back. Only the profile's
// own types are ever built from bytes: a file cannot name a type to construct.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace game {

struct GameProfile;

class ISerializer {
 public:
  virtual ~ISerializer() = default;
  virtual std::vector<uint8_t> Serialize(const GameProfile& profile) const = 0;
  // Null when the bytes do not hold a whole, well-formed profile; why then says what is wrong.
  virtual std::unique_ptr<GameProfile> Deserialize(std::span<const uint8_t> bytes, std::string& why) const = 0;
  std::unique_ptr<GameProfile> Deserialize(std::span<const uint8_t> bytes) const {
    std::string why;
    return Deserialize(bytes, why);
  }
};

}  // namespace game
