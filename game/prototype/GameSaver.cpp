#include "game/prototype/GameSaver.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "game/profile/SavingSystem.h"
#include "game/prototype/GameProfile.h"
#include "game/prototype/ProfileSerializer.h"

namespace game::proto {

std::string GameSaver::SaveFilePath() { return SavingSystem::MakePersistentFilePath(kSaveFileName); }

GameSaver::GameSaver(const IProfileSerializer& serializer, std::string filePath)
    : _serializer(serializer), _filePath(filePath.empty() ? SaveFilePath() : std::move(filePath)) {}

bool GameSaver::Load(std::unique_ptr<GameProfile>& out) {
  out.reset();
  if (!SavingSystem::FileExists(_filePath)) return false;
  std::vector<uint8_t> bytes;
  std::string error;
  if (SavingSystem::LoadFile(_filePath, bytes, error, kMaxFileBytes)) out = _serializer.Deserialize(bytes);
  if (out) return true;
  std::error_code ec;
  std::filesystem::rename(_filePath, _filePath + ".bad", ec);
  eng::Log::Warning("Prototype", _filePath + " is unreadable; a new profile starts (kept as .bad)");
  return false;
}

bool GameSaver::Save(const GameProfile& profile) {
  std::string error;
  if (SavingSystem::SaveFile(_filePath, _serializer.Serialize(profile), error)) return true;
  eng::Log::Error("Prototype", "the profile was not saved: " + error);
  return false;
}

}  // namespace game::proto
