// PrototypeAutoplay: a built-in player for headless runs (--prototype --autoplay). It plays
// only through the keyboard and mouse, as the input system receives them: it takes the
// nearest living enemy in clear sight, turns the hero toward it when it stands outside the
// aim limits (leaving aim mode and walking a step that way), enters aim mode, holds the
// aiming view, drags the aim onto the enemy's chest and fires; it reloads every few shots
// and, once a level has no living enemy, presses the developer key for the next level.
// The run ends (the program is asked to quit) after the third level is cleared.
#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Key.h"
#include "engine/math/Math.h"

namespace eng {
class Container;
class Scene;
}  // namespace eng

namespace game::proto {

class Enemy;
class GameState;
class IHeroFacade;
class IScenesManager;
struct HeroConfig;

class PrototypeAutoplay {
 public:
  struct Settings {
    int LevelsToClear = 3;
    int ShotsPerReload = 4;
    float LevelTimeLimit = 240.f;  // seconds of game time before a level is given up
  };

  PrototypeAutoplay(eng::Engine& engine, Settings settings);
  ~PrototypeAutoplay();
  PrototypeAutoplay(const PrototypeAutoplay&) = delete;
  PrototypeAutoplay& operator=(const PrototypeAutoplay&) = delete;

  int LevelsCleared() const { return _levelsCleared; }
  int LevelsGivenUp() const { return _levelsGivenUp; }

 private:
  enum class Phase { WaitLevel, Settle, Play, Cleared, Done };

  void Tick();
  bool BindLevel();
  Enemy* PickTarget();
  bool ClearShot(Enemy& target, const eng::Vec3& from, const eng::Vec3& to) const;
  eng::Vec3 TargetPoint(Enemy& target) const;
  void Play(float dt);
  void Press(eng::Key key);
  void Release(eng::Key key);
  void Tap(eng::Key key);
  void SetRightButton(bool down);
  void ReleaseAll();
  void Finish();

  eng::Engine& _engine;
  Settings _settings;
  eng::HookId _hook = 0;
  Phase _phase = Phase::WaitLevel;
  float _timer = 0.f;
  float _levelTime = 0.f;
  int _levelsCleared = 0;
  int _levelsGivenUp = 0;
  eng::Handle<eng::Scene> _levelScene;
  eng::Handle<eng::Scene> _previousLevel;
  eng::Container* _levelScope = nullptr;
  IHeroFacade* _hero = nullptr;
  GameState* _state = nullptr;
  const HeroConfig* _heroConfig = nullptr;
  IScenesManager* _scenes = nullptr;
  bool _rightDown = false;
  eng::Key _walkX = eng::Key::None, _walkY = eng::Key::None;
  eng::Key _tapped = eng::Key::None;
  int _stable = 0;
  int _shots = 0;
  float _cooldown = 0.f;
  bool _reloadNext = false;
};

}  // namespace game::proto
