// SavingSystem: the file operations of the save file. Reads are capped in size before
// anything is read; writes replace the file atomically (old or new, never a mix).
#pragma once

#include <cstdint>
#include <functional>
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

  // What became of reading a profile file.
  enum class ProfileLoad {
    Loaded,   // decoded
    Fresh,    // missing, or damaged and set aside: a new profile starts and may be saved
    KeptOff,  // never read, or damaged and not set aside: a new profile starts and this run
              // must not overwrite the file, which may still hold the player's progress
  };
  // Decodes the bytes into the caller's profile; false (with why, possibly empty) on damage.
  using ProfileDecoder = std::function<bool(const std::vector<uint8_t>& bytes, std::string& why)>;
  // The damaged-file rules every game's saver follows: a missing file is a first start; one
  // that cannot be read at all is left alone; damaged bytes are set aside (numbered .bad).
  // Log lines carry module's name.
  static ProfileLoad LoadProfile(const std::string& filePath, size_t maxBytes, const std::string& module,
                                 const ProfileDecoder& decode);
};

}  // namespace game
