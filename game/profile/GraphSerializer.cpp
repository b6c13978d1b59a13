/*
 * Writes the profile as a header followed by an encoded tree of Type and Fields, and reads it back
 * through a chain of checks. Deserialize tests size, magic, version, length and checksum before it
 * decodes anything, then fills a fresh GameProfile by field name. A failure at any step gives null
 * with a reason, so a half-filled profile does not leave the function. Both directions use the
 * same header offsets and have to change together.
 */
#include "game/profile/GraphSerializer.h"

#include <array>
#include <cstring>

#include "engine/assets/ValueBinary.h"
#include "engine/core/Log.h"
#include "game/profile/GameProfile.h"
#include "game/profile/ProfileTree.h"

namespace game {
namespace {

constexpr uint8_t kMagic[4] = {'L', 'S', 'A', 'V'};
constexpr const char* kRootType = "GameProfile";

// Shifting out single bytes gives little-endian order on any host: 0x0102 is stored as 02 01. out
// must already reach past at + 1, since nothing is checked here.
void PutU16(std::vector<uint8_t>& out, size_t at, uint16_t v) {
  out[at] = static_cast<uint8_t>(v);
  out[at + 1] = static_cast<uint8_t>(v >> 8);
}
void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
uint16_t GetU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t GetU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// Built on the first call and then shared. Each entry is one byte value put through eight steps of
// the reflected CRC-32 polynomial, so Crc32 needs one lookup per byte.
const std::array<uint32_t, 256>& CrcTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  return table;
}

}  // namespace

// Starting from all ones makes leading zero bytes count; the final inversion makes empty input
// give 0.
uint32_t Crc32(std::span<const uint8_t> bytes) {
  const auto& table = CrcTable();
  uint32_t c = 0xFFFFFFFFu;
  for (const uint8_t b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::vector<uint8_t> GraphSerializer::Serialize(const GameProfile& profile) const {
  eng::Value root = eng::Value::MakeMap();
  root.Set("Type", kRootType);
  root.Set("Fields", ProfileToValue(profile));
  // Room for the header comes first but is filled last: length and checksum are known only once
  // EncodeBinary has appended the payload behind it.
  std::vector<uint8_t> out(kHeaderSize);
  eng::EncodeBinary(root, out);
  const size_t payload = out.size() - kHeaderSize;
  std::memcpy(out.data(), kMagic, 4);
  PutU16(out, 4, kEncodingVersion);
  PutU16(out, 6, 0);
  PutU32(out, 8, static_cast<uint32_t>(payload));
  PutU32(out, 12, Crc32(std::span<const uint8_t>(out).subspan(kHeaderSize)));
  return out;
}

std::unique_ptr<GameProfile> GraphSerializer::Deserialize(std::span<const uint8_t> bytes, std::string& why) const {
  if (bytes.size() < kHeaderSize) {
    why = "shorter than the header";
    return nullptr;
  }
  if (std::memcmp(bytes.data(), kMagic, 4) != 0) {
    why = "not a save file (magic)";
    return nullptr;
  }
  const uint16_t version = GetU16(bytes.data() + 4);
  if (version == 0 || version > kEncodingVersion) {
    why = "encoding version " + std::to_string(version) + " is unknown";
    return nullptr;
  }
  const uint32_t length = GetU32(bytes.data() + 8);
  // The length has to match exactly, so extra bytes at the end fail just as a cut file does: a
  // file of 116 bytes must state 100. The subtraction cannot wrap, because shorter files were
  // refused above.
  if (length > kMaxPayload || length != bytes.size() - kHeaderSize) {
    why = "payload length does not match the file";
    return nullptr;
  }
  const auto payload = bytes.subspan(kHeaderSize);
  if (Crc32(payload) != GetU32(bytes.data() + 12)) {
    why = "checksum mismatch";
    return nullptr;
  }
  // A matching checksum does not show that the content is reasonable, so the decoder still gets
  // bounds on bytes, nesting and number of values.
  eng::BinaryLimits limits;
  limits.MaxBytes = kMaxPayload;
  limits.MaxDepth = 12;  // the profile nests five deep
  limits.MaxValues = 1u << 16;
  eng::Value root;
  eng::BinaryDecodeError error;
  if (!eng::DecodeBinary(payload, root, error, limits)) {
    why = error.ToString();
    return nullptr;
  }
  const eng::Value* type = root.Find("Type");
  const eng::Value* fields = root.Find("Fields");
  if (!type || !type->IsString() || type->AsString() != kRootType || !fields) {
    why = "not a profile";
    return nullptr;
  }
  auto profile = std::make_unique<GameProfile>();
  // A save from a newer build keeps the player's progress: what this build does not know
  // is skipped, said once.
  std::vector<std::string> skipped;
  if (!ProfileFromValue(*fields, *profile, why, &skipped)) return nullptr;
  if (!skipped.empty()) {
    std::string list;
    // At most eight paths are listed; with ten skipped, the message counts ten, names eight and
    // ends in dots.
    for (size_t i = 0; i < skipped.size() && i < 8; ++i) list += (i == 0 ? "" : ", ") + skipped[i];
    if (skipped.size() > 8) list += ", ...";
    eng::Log::Warning("Save", "skipped " + std::to_string(skipped.size()) + " field(s) this build does not know: " + list);
  }
  return profile;
}

}  // namespace game
