/*
 * Moves the profile between memory and one file: the serializer turns it into bytes and back,
 * SavingSystem reads, sets aside and writes. Two flags gate this: _inMemoryOnly, fixed at
 * construction, turns off both directions, and _keepOffFile, renewed by a Load that reaches the
 * file, blocks Save. Load therefore has to run before the first Save, or a file that cannot be
 * read would not be protected.
 */
#include "game/profile/GameSaver.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/profile/GameProfile.h"
#include "game/profile/SavingSystem.h"

namespace game {

std::string GameSaver::SaveFilePath() { return SavingSystem::MakePersistentFilePath(kSaveFileName); }

// serializer is kept by reference and must outlive the saver. A filePath other than the default is
// used even when the data folder is unusable.
GameSaver::GameSaver(const ISerializer& serializer, std::string filePath)
    : _serializer(serializer), _filePath(filePath.empty() ? SaveFilePath() : std::move(filePath)) {
  // The data folder's fault was said once when it was set; the profile lives in memory.
  _inMemoryOnly = _filePath == SaveFilePath() && !eng::Application::PersistentDataUsable();
}

bool GameSaver::Load(std::unique_ptr<GameProfile>& out) {
  out.reset();
  if (_inMemoryOnly) return false;
  const auto result = SavingSystem::LoadProfile(_filePath, kMaxFileBytes, "Save", [&](const std::vector<uint8_t>& bytes, std::string& why) {
    out = _serializer.Deserialize(bytes, why);
    return out != nullptr;
  });
  _keepOffFile = result == SavingSystem::ProfileLoad::KeptOff;
  return result == SavingSystem::ProfileLoad::Loaded;
}

bool GameSaver::Save(const GameProfile& profile) {
  if (_inMemoryOnly) return false;
  if (_keepOffFile) {
    // Said once: a run saves often, and the reason has not changed.
    if (!_saidKeptOff) eng::Log::Warning("Save", "the profile is not saved: " + _filePath + " could not be read in this run and is kept as it is");
    _saidKeptOff = true;
    return false;
  }
  const std::vector<uint8_t> bytes = _serializer.Serialize(profile);
  std::string error;
  if (SavingSystem::SaveFile(_filePath, bytes, error)) {
    OnSaved.Execute();
    return true;
  }
  eng::Log::Error("Save", "the profile was not saved: " + error);
  return false;
}

}  // namespace game
