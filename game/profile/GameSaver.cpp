#include "game/profile/GameSaver.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "game/profile/GameProfile.h"
#include "game/profile/SavingSystem.h"

namespace game {

std::string GameSaver::SaveFilePath() { return SavingSystem::MakePersistentFilePath(kSaveFileName); }

GameSaver::GameSaver(const ISerializer& serializer, std::string filePath)
    : _serializer(serializer), _filePath(filePath.empty() ? SaveFilePath() : std::move(filePath)) {}

bool GameSaver::Load(std::unique_ptr<GameProfile>& out) {
  out.reset();
  if (!SavingSystem::FileExists(_filePath)) return false;  // a first start: nothing to say
  std::vector<uint8_t> bytes;
  std::string error;
  if (SavingSystem::LoadFile(_filePath, bytes, error, kMaxFileBytes)) out = _serializer.Deserialize(bytes);
  if (out) return true;
  std::error_code ec;
  std::filesystem::rename(_filePath, _filePath + ".bad", ec);
  eng::Log::Warning("Save", _filePath + " is unreadable; a new profile starts (kept as .bad)");
  return false;
}

bool GameSaver::Save(const GameProfile& profile) {
  const std::vector<uint8_t> bytes = _serializer.Serialize(profile);
  std::string error;
  if (SavingSystem::SaveFile(_filePath, bytes, error)) return true;
  eng::Log::Error("Save", "the profile was not saved: " + error);
  return false;
}

}  // namespace game
