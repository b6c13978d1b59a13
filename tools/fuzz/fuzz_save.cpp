// libFuzzer target for the save loader: any bytes either fail to load or load into a
// profile that survives repair and a second round trip unchanged. Built by hand with
// build_fuzz.sh save, never by the project build.
#include <cstdlib>
#include <vector>

#include "game/profile/GameProfile.h"
#include "game/profile/GameProfileBuilder.h"
#include "game/profile/GameProfileManager.h"
#include "game/profile/GraphSerializer.h"

namespace {
// Random bytes almost never pass the checksum, which would keep the fuzzer at the header.
// Inputs starting with 'P' are taken as a payload and given a valid header, so the
// decoder and the field reader behind it are reached too.
std::vector<uint8_t> WithHeader(const uint8_t* payload, size_t size) {
  std::vector<uint8_t> out(game::GraphSerializer::kHeaderSize);
  out[0] = 'L', out[1] = 'S', out[2] = 'A', out[3] = 'V';
  out[4] = game::GraphSerializer::kEncodingVersion;
  const uint32_t length = static_cast<uint32_t>(size);
  const uint32_t crc = game::Crc32(std::span<const uint8_t>(payload, size));
  for (int i = 0; i < 4; ++i) out[8 + i] = static_cast<uint8_t>(length >> (8 * i));
  for (int i = 0; i < 4; ++i) out[12 + i] = static_cast<uint8_t>(crc >> (8 * i));
  out.insert(out.end(), payload, payload + size);
  return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const game::GraphSerializer serializer;
  std::vector<uint8_t> input;
  if (size > 0 && data[0] == 'P') input = WithHeader(data + 1, size - 1);
  else input.assign(data, data + size);
  auto profile = serializer.Deserialize(input);
  if (!profile) return 0;
  game::RepairStoredValues(*profile);
  game::GameProfileBuilder builder;
  profile = builder.SetProfile(std::move(profile)).AddMissing().GetProfile();
  const auto bytes = serializer.Serialize(*profile);
  const auto again = serializer.Deserialize(bytes);
  if (!again || !game::SameStoredValues(*profile, *again)) std::abort();
  return 0;
}
