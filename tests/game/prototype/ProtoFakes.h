// Fakes and helpers of the prototype's tests: a scratch data folder, a saver in memory,
// a scenes manager that records what it was asked, an input feeder.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Operators.h"
#include "game/prototype/GameProfile.h"
#include "game/prototype/GameSaver.h"
#include "game/prototype/ScenesManager.h"

namespace game::proto::test {

class ScratchFolder {
 public:
  ScratchFolder() {
    static int n = 0;
    // The process id keeps parallel test runs apart and the counter keeps folders within one run
    // apart: the second folder of process 42 ends in "42-2".
    _path = std::filesystem::temp_directory_path() / ("longshot-proto-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
    // An earlier process with the same id may have left files behind.
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
  }
  ~ScratchFolder() {
    // With an error code the removal reports failure instead of throwing, and an exception leaving
    // a destructor would end the program.
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
  std::string Path() const { return _path.string(); }
  std::string File(const std::string& name) const { return (_path / name).string(); }

 private:
  std::filesystem::path _path;
};

class MemorySaver final : public IGameSaver {
 public:
  bool Load(std::unique_ptr<GameProfile>& out) override {
    // With nothing stored, out is left as it was.
    if (!StoredLevel) return false;
    out = std::make_unique<GameProfile>();
    out->LevelNumber.SetValue(*StoredLevel);
    return true;
  }
  bool Save(const GameProfile& profile) override {
    // Counted before the failure check, so refused saves count as well. A refused save keeps the
    // previous StoredLevel.
    ++Saves;
    if (FailSaves) return false;
    StoredLevel = profile.LevelNumber.Value();
    return true;
  }
  std::optional<int> StoredLevel;  // none: nothing stored
  int Saves = 0;
  bool FailSaves = false;
};

class RecordingScenes final : public IScenesManager {
 public:
  eng::Stream<bool> OnLevelLoaded() const override {
    // Lets only true through, otherwise the false set by UnloadLevel would look like a finished
    // load.
    return Loaded.AsStream() | eng::rx::Where([](bool b) { return b; });
  }
  eng::Stream<eng::Unit> OnLevelUnloading() const override { return Unloading.AsStream(); }
  bool IsLevelLoaded() const override { return Loaded.Value(); }
  // Only logged: Loaded stays as it is until a test sets it.
  void LoadLevel(bool) override { Log.push_back("load"); }
  void UnloadLevel() override {
    Log.push_back("unload");
    // Set before the event goes out, so a subscriber that asks IsLevelLoaded already gets false.
    Loaded.SetValue(false);
    Unloading.OnNext(eng::Unit{});
  }
  eng::ReactiveProperty<bool> Loaded{false};
  eng::Subject<eng::Unit> Unloading;
  std::vector<std::string> Log;
};

}  // namespace game::proto::test
