/*
 * Loads, repairs and completes a profile as JSON without touching the file. It uses LoadFile
 * because LoadProfile would set a damaged file aside.
 */
#include "game/profile/StoredProfileJson.h"

#include "engine/assets/ValueJson.h"
#include "game/profile/GameProfile.h"
#include "game/profile/GameProfileBuilder.h"
#include "game/profile/GameProfileManager.h"
#include "game/profile/GameSaver.h"
#include "game/profile/GraphSerializer.h"
#include "game/profile/ProfileTree.h"
#include "game/profile/SavingSystem.h"

namespace game {

std::string StoredProfileJson(const std::string& filePath) {
  const std::string path = filePath.empty() ? GameSaver::SaveFilePath() : filePath;
  const GraphSerializer serializer;
  GameProfileBuilder builder;
  std::vector<uint8_t> bytes;
  std::string error;
  std::unique_ptr<GameProfile> stored;
  // A missing, oversized or undecodable file leaves stored null and leads to a new profile; the
  // reason is not reported.
  if (SavingSystem::LoadFile(path, bytes, error, GameSaver::kMaxFileBytes) == eng::FileStatus::Ok) stored = serializer.Deserialize(bytes);
  if (stored) {
    // Repair concerns values that were read; AddMissing then runs for stored and new profiles
    // alike.
    RepairStoredValues(*stored);
    builder.SetProfile(std::move(stored));
  } else {
    builder.NewProfile();
  }
  const auto profile = builder.AddMissing().GetProfile();
  return eng::ToJson(ProfileToValue(*profile)) + "\n";
}

}  // namespace game
