/*
 * Moves the profile between memory and its file, through the serializer and SavingSystem. Load
 * must come before Save, because its outcome decides whether the file may be written at all.
 */
#include "game/prototype/GameSaver.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/profile/SavingSystem.h"
#include "game/prototype/GameProfile.h"
#include "game/prototype/ProfileSerializer.h"

namespace game::proto {

std::string GameSaver::SaveFilePath() { return SavingSystem::MakePersistentFilePath(kSaveFileName); }

GameSaver::GameSaver(const IProfileSerializer& serializer, std::string filePath)
    : _serializer(serializer), _filePath(filePath.empty() ? SaveFilePath() : std::move(filePath)) {
  // Applies to the default path only; a caller's own path is used even when persistent data is not
  // usable.
  _inMemoryOnly = _filePath == SaveFilePath() && !eng::Application::PersistentDataUsable();
}

// The sniper game's rules for missing, unreadable and damaged files.
bool GameSaver::Load(std::unique_ptr<GameProfile>& out) {
  // Cleared first, so an early return never leaves an old profile with the caller.
  out.reset();
  if (_inMemoryOnly) return false;
  const auto result = SavingSystem::LoadProfile(_filePath, kMaxFileBytes, "Prototype", [&](const std::vector<uint8_t>& bytes, std::string&) {
    out = _serializer.Deserialize(bytes);
    return out != nullptr;
  });
  // When the file was kept off, Save refuses from then on and leaves it as it is.
  _keepOffFile = result == SavingSystem::ProfileLoad::KeptOff;
  return result == SavingSystem::ProfileLoad::Loaded;
}

bool GameSaver::Save(const GameProfile& profile) {
  if (_inMemoryOnly || _keepOffFile) return false;
  std::string error;
  if (SavingSystem::SaveFile(_filePath, _serializer.Serialize(profile), error)) return true;
  eng::Log::Error("Prototype", "the profile was not saved: " + error);
  return false;
}

}  // namespace game::proto
