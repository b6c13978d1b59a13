/*
 * Passes save file operations to the engine's file functions and decides what follows from a
 * failed load. LoadProfile combines the file status with the decoder's verdict into an outcome
 * that tells the caller whether the file may be written later. SaveFile does not look at that
 * outcome, so the caller has to remember KeptOff itself.
 */
#include "game/profile/SavingSystem.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace game {

std::string SavingSystem::MakePersistentFilePath(const std::string& name) {
  return (std::filesystem::path(eng::Application::PersistentDataPath()) / (name + ".dat")).string();
}

eng::FileStatus SavingSystem::LoadFile(const std::string& filePath, std::vector<uint8_t>& out, std::string& error, size_t maxBytes) {
  return eng::FileSystem::ReadWhole(filePath, maxBytes, out, error);
}

// A bare name such as "save.dat" has no parent path and is refused, while "data/save.dat" goes on
// to the atomic write.
bool SavingSystem::SaveFile(const std::string& filePath, std::span<const uint8_t> data, std::string& error) {
  const std::filesystem::path target(filePath);
  if (!target.has_parent_path()) {
    error = "Can't get directory from " + filePath;
    return false;
  }
  return eng::FileSystem::WriteAtomic(filePath, data.data(), data.size(), error);
}

bool SavingSystem::FileExists(const std::string& filePath) { return eng::FileSystem::Exists(filePath); }

SavingSystem::ProfileLoad SavingSystem::LoadProfile(const std::string& filePath, size_t maxBytes, const std::string& module,
                                                    const ProfileDecoder& decode) {
  std::vector<uint8_t> bytes;
  std::string error;
  const eng::FileStatus status = LoadFile(filePath, bytes, error, maxBytes);
  if (status == eng::FileStatus::Missing) return ProfileLoad::Fresh;  // a first start: nothing to say
  if (status == eng::FileStatus::NotRegular || status == eng::FileStatus::Unreadable) {
    // Not damage: the bytes were never seen, and may be the player's progress.
    eng::Log::Error(module, error + "; a new profile starts and is not saved in this run");
    return ProfileLoad::KeptOff;
  }
  std::string why = error;
  // A file above maxBytes also gets here: its status is not Ok, so decode is not called, and it is
  // set aside like damaged bytes with the read error as the reason.
  if (status == eng::FileStatus::Ok && decode(bytes, why)) return ProfileLoad::Loaded;
  const std::string reason = why.empty() ? std::string() : " (" + why + ")";
  std::string asideError;
  const std::string aside = eng::FileSystem::SetAside(filePath, asideError);
  // An empty name means the file still stands in its old place, where the next save would replace
  // it; hence KeptOff and not Fresh.
  if (aside.empty()) {
    eng::Log::Error(module, filePath + " is unreadable" + reason + " and could not be set aside (" + asideError +
                                "); a new profile starts and is not saved in this run");
    return ProfileLoad::KeptOff;
  }
  eng::Log::Warning(module, filePath + " is unreadable" + reason + "; a new profile starts (kept as " + aside + ")");
  return ProfileLoad::Fresh;
}

}  // namespace game
