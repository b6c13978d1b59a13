/*
 * Keeps the folder override and the record cache in function-local statics, so each is built on
 * first use.
 */
#include "game/config/SceneRecords.h"

#include "engine/core/Application.h"

namespace game {
namespace {
std::string& FolderOverride() {
  static std::string folder;
  return folder;
}
}  // namespace

void SceneRecords::SetFolder(std::string folder) { FolderOverride() = std::move(folder); }

std::string SceneRecords::Folder() {
  return FolderOverride().empty() ? eng::Application::ContentPath() + "/config" : FolderOverride();
}

// The key holds type and file name but not the folder, so records already read survive SetFolder
// until Clear.
std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>& SceneRecords::Cache() {
  static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
  return cache;
}

}  // namespace game
