// GraphSerializer: the profile as the engine's tagged binary encoding of its field tree,
// fields by name, behind a 16-byte header:
//   "LSAV" | encoding version (u16) | reserved (u16) | payload length (u32) | CRC-32 (u32)
// little-endian. The version belongs to the byte encoding alone, never to the profile:
// profile changes are absorbed by matching fields by name and by the repair step.
#pragma once

#include <string>

#include "game/profile/ISerializer.h"

namespace game {

class GraphSerializer final : public ISerializer {
 public:
  static constexpr uint16_t kEncodingVersion = 1;
  static constexpr size_t kHeaderSize = 16;
  // A full profile is a few kilobytes; anything near this is not one of ours.
  static constexpr size_t kMaxPayload = 256u << 10;

  std::vector<uint8_t> Serialize(const GameProfile& profile) const override;
  using ISerializer::Deserialize;
  std::unique_ptr<GameProfile> Deserialize(std::span<const uint8_t> bytes, std::string& why) const override;
};

uint32_t Crc32(std::span<const uint8_t> bytes);

}  // namespace game
