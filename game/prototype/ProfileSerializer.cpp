/*
 * Packs the level number into a checksummed block of bytes and unpacks it again. Serialize puts an
 * encoded value tree behind a 16-byte header: magic at 0, version at 4, two zero bytes, payload
 * length at 8 and CRC at 12, numbers low byte first. Deserialize checks the header, then the
 * payload, then the fields, and returns null with a reason at the first mismatch.
 */
#include "game/prototype/ProfileSerializer.h"

#include <cstring>

#include "engine/assets/ValueBinary.h"
#include "engine/core/Value.h"
#include "game/profile/GameProfile.h"
#include "game/profile/GraphSerializer.h"
#include "game/prototype/GameProfile.h"

namespace game::proto {
namespace {

constexpr uint8_t kMagic[4] = {'L', 'S', 'P', 'T'};

// 300 is stored as 2C 01 00 00, whatever the machine's byte order.
void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
uint32_t GetU32(const uint8_t* p) {
  // Each byte is widened before the shift: left alone it would promote to signed int, and a high
  // byte shifted by 24 would reach the sign bit.
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

std::vector<uint8_t> ProfileSerializer::Serialize(const GameProfile& profile) const {
  eng::Value fields = eng::Value::MakeMap();
  fields.Set("LevelNumber", static_cast<int64_t>(profile.LevelNumber.Value()));
  eng::Value root = eng::Value::MakeMap();
  root.Set("Type", kTypeTag);
  root.Set("Fields", std::move(fields));
  // Room for the header comes first and the payload is appended behind it; length and CRC can be
  // filled in only once the payload exists.
  std::vector<uint8_t> out(kHeaderSize);
  eng::EncodeBinary(root, out);
  std::memcpy(out.data(), kMagic, 4);
  out[4] = static_cast<uint8_t>(kEncodingVersion);
  out[5] = static_cast<uint8_t>(kEncodingVersion >> 8);
  out[6] = out[7] = 0;
  PutU32(out, 8, static_cast<uint32_t>(out.size() - kHeaderSize));
  PutU32(out, 12, Crc32(std::span<const uint8_t>(out).subspan(kHeaderSize)));
  return out;
}

std::unique_ptr<GameProfile> ProfileSerializer::Deserialize(std::span<const uint8_t> bytes) const {
  std::string why;
  return Deserialize(bytes, why);
}

std::unique_ptr<GameProfile> ProfileSerializer::Deserialize(std::span<const uint8_t> bytes, std::string& why) const {
  if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, 4) != 0) {
    why = "not a prototype save file";
    return nullptr;
  }
  const uint16_t version = static_cast<uint16_t>(bytes[4] | (bytes[5] << 8));
  if (version == 0 || version > kEncodingVersion) {
    why = "encoding version " + std::to_string(version) + " is unknown";
    return nullptr;
  }
  const uint32_t length = GetU32(bytes.data() + 8);
  const auto payload = bytes.subspan(kHeaderSize);
  // The checksum is computed last, for a payload whose length already agrees. Trailing bytes fail
  // just as a truncated file does.
  if (length > kMaxPayload || length != payload.size() || Crc32(payload) != GetU32(bytes.data() + 12)) {
    why = "length or checksum does not match";
    return nullptr;
  }
  eng::BinaryLimits limits;
  limits.MaxBytes = kMaxPayload;
  limits.MaxDepth = 4;
  limits.MaxValues = 64;
  eng::Value root;
  eng::BinaryDecodeError error;
  if (!eng::DecodeBinary(payload, root, error, limits)) {
    why = error.ToString();
    return nullptr;
  }
  const eng::Value* type = root.Find("Type");
  const eng::Value* fields = root.Find("Fields");
  if (!type || !type->IsString() || type->AsString() != kTypeTag || !fields || !fields->IsMap()) {
    why = "not a prototype profile";
    return nullptr;
  }
  const eng::Value* level = fields->Find("LevelNumber");
  if (!level || !level->IsInt()) {
    why = "no level number";
    return nullptr;
  }
  auto profile = std::make_unique<GameProfile>();
  // The range is tested in 64 bits, before the cast to int could change the number.
  const int64_t n = level->AsInt();
  // A number below 1 (or beyond any sensible campaign) is repaired to the first level.
  profile->LevelNumber.SetValue(n < 1 || n > 1000000 ? 1 : static_cast<int>(n));
  return profile;
}

}  // namespace game::proto
