#include "game/prototype/GameSaver.h"

#include "engine/core/Application.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "game/profile/SavingSystem.h"
#include "game/prototype/GameProfile.h"
#include "game/prototype/ProfileSerializer.h"

namespace game::proto {

std::string GameSaver::SaveFilePath() { return SavingSystem::MakePersistentFilePath(kSaveFileName); }

GameSaver::GameSaver(const IProfileSerializer& serializer, std::string filePath)
    : _serializer(serializer), _filePath(filePath.empty() ? SaveFilePath() : std::move(filePath)) {
  _inMemoryOnly = _filePath == SaveFilePath() && !eng::Application::PersistentDataUsable();
}

// The sniper game's rules: a missing file is a first start; one that cannot be read at
// all is left alone and not overwritten this run; damaged bytes are set aside as .bad.
bool GameSaver::Load(std::unique_ptr<GameProfile>& out) {
  out.reset();
  if (_inMemoryOnly) return false;
  std::vector<uint8_t> bytes;
  std::string error;
  const eng::FileStatus status = SavingSystem::LoadFile(_filePath, bytes, error, kMaxFileBytes);
  if (status == eng::FileStatus::Missing) return false;
  if (status == eng::FileStatus::NotRegular || status == eng::FileStatus::Unreadable) {
    _keepOffFile = true;
    eng::Log::Error("Prototype", error + "; a new profile starts and is not saved in this run");
    return false;
  }
  if (status == eng::FileStatus::Ok) out = _serializer.Deserialize(bytes);
  if (out) return true;
  std::string asideError;
  const std::string aside = eng::FileSystem::SetAside(_filePath, asideError);
  if (aside.empty()) {
    _keepOffFile = true;
    eng::Log::Error("Prototype", _filePath + " is unreadable and could not be set aside (" + asideError + "); it is kept as it is");
  } else {
    eng::Log::Warning("Prototype", _filePath + " is unreadable; a new profile starts (kept as " + aside + ")");
  }
  return false;
}

bool GameSaver::Save(const GameProfile& profile) {
  if (_inMemoryOnly || _keepOffFile) return false;
  std::string error;
  if (SavingSystem::SaveFile(_filePath, _serializer.Serialize(profile), error)) return true;
  eng::Log::Error("Prototype", "the profile was not saved: " + error);
  return false;
}

}  // namespace game::proto
