#include "game/profile/SavingSystem.h"

#include <filesystem>

#include "engine/core/Application.h"

namespace game {

std::string SavingSystem::MakePersistentFilePath(const std::string& name) {
  return (std::filesystem::path(eng::Application::PersistentDataPath()) / (name + ".dat")).string();
}

eng::FileStatus SavingSystem::LoadFile(const std::string& filePath, std::vector<uint8_t>& out, std::string& error, size_t maxBytes) {
  return eng::FileSystem::ReadWhole(filePath, maxBytes, out, error);
}

bool SavingSystem::SaveFile(const std::string& filePath, std::span<const uint8_t> data, std::string& error) {
  const std::filesystem::path target(filePath);
  if (!target.has_parent_path()) {
    error = "Can't get directory from " + filePath;
    return false;
  }
  return eng::FileSystem::WriteAtomic(filePath, data.data(), data.size(), error);
}

bool SavingSystem::FileExists(const std::string& filePath) { return eng::FileSystem::Exists(filePath); }

}  // namespace game
