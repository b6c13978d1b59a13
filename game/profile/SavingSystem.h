// SavingSystem: the file operations of the save file. Reads are capped in size before
// anything is read; writes replace the file atomically (old or new, never a mix).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/FileSystem.h"

namespace game {

class SavingSystem {
 public:
  // The persistent data folder joined with name + ".dat".
  static std::string MakePersistentFilePath(const std::string& name);
  // The whole file in one piece. Fails (with a message) when it does not exist, is not a
  // regular file, cannot be read, or is larger than maxBytes; the status says which.
  static eng::FileStatus LoadFile(const std::string& filePath, std::vector<uint8_t>& out, std::string& error, size_t maxBytes);
  // Creates the folder if needed, then replaces the file with data as a whole.
  static bool SaveFile(const std::string& filePath, std::span<const uint8_t> data, std::string& error);
  static bool FileExists(const std::string& filePath);
};

}  // namespace game
