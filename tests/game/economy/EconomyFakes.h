// Small stand-ins for the economy and loading tests: a profile manager that counts saves,
// a scenes manager and a veil that log what they are asked to do, and a scope builder.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/BindingBuilder.h"
#include "engine/di/Container.h"
#include "engine/rx/Operators.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/config/BalanceConfig.h"
#include "game/config/LevelsConfig.h"
#include "game/config/UnlocksConfig.h"
#include "game/config/WeaponsConfig.h"
#include "game/core/IScenesManager.h"
#include "game/core/IVeil.h"
#include "game/profile/GameProfile.h"
#include "game/profile/IGameProfileManager.h"

namespace game::test {

using CallLog = std::vector<std::string>;

// The log is optional and not owned; without one only the saves are counted.
class FakeProfileManager final : public IGameProfileManager {
 public:
  explicit FakeProfileManager(CallLog* log = nullptr) : _log(log) {}
  GameProfile& Profile() override { return _profile; }
  const GameProfile& Profile() const override { return _profile; }
  bool Save() override {
    ++saves;
    // Records the level number at the moment of saving, so a test can tell whether a save came
    // before or after the number moved: "Save 3" or "Save 4".
    if (_log) _log->push_back("Save " + std::to_string(_profile.LevelNumber.Value()));
    return true;
  }
  bool EquipWeaponAndSave(EWeapon weapon) override {
    _profile.CurrentWeapon.SetValue(weapon);
    // Goes through Save, so equipping also counts as a save and is logged.
    return Save();
  }
  int saves = 0;

 private:
  GameProfile _profile;
  CallLog* _log;
};

// Records calls; a level "loads" at once.
class FakeScenesManager final : public IScenesManager {
 public:
  // Keeps only the addresses, so the log, the profile and the levels must outlive this object.
  FakeScenesManager(CallLog& log, IGameProfileManager& profile, const LevelsConfig& levels) : _log(&log), _profile(&profile), _levels(&levels) {}
  // Lets only true through, so UnloadLevel, which sets false, emits nothing here.
  eng::Stream<bool> OnLevelLoaded() const override { return _loaded.AsStream() | eng::rx::Where([](bool b) { return b; }); }
  bool IsLevelLoaded() const override { return _loaded.Value(); }
  eng::ReactiveCommand<eng::Unit>& OnLevelSceneIsAboutToLoad() override { return _aboutToLoad; }
  eng::AsyncOperationPtr MainAO() const override { return nullptr; }
  eng::AsyncOperationPtr LevelAO() const override { return nullptr; }
  void LoadMainScene() override { _log->push_back("LoadMain"); }
  void UnloadLoadingScene() override {}
  void LoadLevel(bool) override {
    // Logged before the flag changes, so entries written by listeners to the loaded event come
    // after "Load".
    _log->push_back("Load " + GetLevelSceneName());
    _loaded.SetValue(true);
  }
  void UnloadLevel() override {
    // The name comes from the current number, not from what was loaded: moving from 3 to 4 before
    // unloading logs "Unload L4". This makes the order of unload and number change visible in the
    // log.
    _log->push_back("Unload " + GetLevelSceneName());
    _loaded.SetValue(false);
  }
  std::string GetLevelSceneName() const override {
    const LevelData* l = _levels->LevelAt(GetLevelSceneIndex());
    // An empty name stands for an index with no level, such as in an empty list.
    return l ? l->Scene.SceneName() : "";
  }
  int GetLevelSceneIndex() const override { return FoldLevelIndex(_profile->Profile().LevelNumber.Value(), _levels->Count()); }

 private:
  CallLog* _log;
  IGameProfileManager* _profile;
  const LevelsConfig* _levels;
  eng::ReactiveProperty<bool> _loaded{false};
  eng::ReactiveCommand<eng::Unit> _aboutToLoad;
};

// Holds the completion until Finish() (the fade "ends").
class FakeVeil final : public IVeil {
 public:
  explicit FakeVeil(CallLog& log) : _log(&log) {}
  void DoVeil(std::function<void()> onComplete) override {
    _log->push_back("Veil");
    // A second call before Finish replaces the first completion, which then never runs.
    _pending = std::move(onComplete);
  }
  void DoUnveil() override { _log->push_back("Unveil"); }
  void Finish() {
    _log->push_back("VeilDone");
    // The completion is taken out and the slot cleared before it runs, so it may call DoVeil again
    // and the new completion stays for the next Finish. Clearing afterwards would wipe it.
    auto done = std::move(_pending);
    _pending = nullptr;
    if (done) done();
  }
  bool Waiting() const { return static_cast<bool>(_pending); }

 private:
  CallLog* _log;
  std::function<void()> _pending;
};

// Names count from 1 while indices count from 0, so index 0 holds "L1". A count of 0 gives an
// empty list.
inline LevelsConfig MakeLevels(int count) {
  LevelsConfig levels;
  for (int i = 1; i <= count; ++i) {
    LevelData d;
    d.Scene = SceneField("L" + std::to_string(i));
    levels.Levels.push_back(d);
  }
  return levels;
}

}  // namespace game::test
