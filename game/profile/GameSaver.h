// GameSaver: the profile in save.dat of the persistent data folder, through an
// exchangeable serializer. A damaged file is set aside as save.dat.bad (then .bad.1, ...,
// never replacing an earlier one) when it is found, so the next save cannot destroy what
// someone may want to look at. A file that cannot be read at all (permission, read error,
// not a regular file), or cannot be set aside, is not written over in that run.
#pragma once

#include <string>

#include "engine/rx/ReactiveCommand.h"
#include "game/profile/IGameSaver.h"
#include "game/profile/ISerializer.h"

namespace game {

class GameSaver final : public IGameSaver {
 public:
  static constexpr const char* kSaveFileName = "save";
  // Files above this are refused unread (a full profile is a few kilobytes).
  static constexpr size_t kMaxFileBytes = 1u << 20;
  static std::string SaveFilePath();

  // Saves to SaveFilePath() of the data folder current at construction, or to filePath.
  explicit GameSaver(const ISerializer& serializer, std::string filePath = {});

  bool Load(std::unique_ptr<GameProfile>& out) override;
  bool Save(const GameProfile& profile) override;
  const std::string& FilePath() const { return _filePath; }
  // After each save that reached the file.
  eng::ReactiveCommand<eng::Unit> OnSaved;

 private:
  const ISerializer& _serializer;
  std::string _filePath;
  bool _keepOffFile = false;
  bool _saidKeptOff = false;
  bool _inMemoryOnly = false;  // no usable data folder: nothing is read or written
};

}  // namespace game
