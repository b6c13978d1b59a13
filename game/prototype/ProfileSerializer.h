// ProfileSerializer: the prototype's profile as bytes, in the sniper game's save layout
// (header with magic, encoding version, payload length and CRC-32, then the engine's
// binary value tree) but with a magic and a type tag of its own, so neither game ever
// takes the other's file for its own.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace game::proto {

struct GameProfile;

class IProfileSerializer {
 public:
  virtual ~IProfileSerializer() = default;
  virtual std::vector<uint8_t> Serialize(const GameProfile& profile) const = 0;
  // Null unless the bytes hold a whole prototype profile.
  virtual std::unique_ptr<GameProfile> Deserialize(std::span<const uint8_t> bytes) const = 0;
};

class ProfileSerializer final : public IProfileSerializer {
 public:
  static constexpr const char* kTypeTag = "PrototypeProfile";
  static constexpr uint16_t kEncodingVersion = 1;
  static constexpr size_t kHeaderSize = 16;
  static constexpr size_t kMaxPayload = 4096;  // one number and its name

  std::vector<uint8_t> Serialize(const GameProfile& profile) const override;
  std::unique_ptr<GameProfile> Deserialize(std::span<const uint8_t> bytes) const override;
  std::unique_ptr<GameProfile> Deserialize(std::span<const uint8_t> bytes, std::string& why) const;
};

}  // namespace game::proto
