// UiBulletsController: the ammunition counter follows the magazine; while reloading the
// fill follows the scaled game clock from the reload's start to its end.
#pragma once

#include "engine/core/Disposable.h"
#include "engine/di/Injector.h"
#include "engine/di/Roles.h"

namespace game {

class IUiBulletsView;
class HeroState;
struct LevelSettings;

class UiBulletsController final : public eng::IInitializable, public eng::IDisposable, public eng::ITickable {
 public:
  void Inject(eng::Injector& in);
  void Initialize() override;
  void Dispose() override { _lifetimeDisposables.Dispose(); }
  void Tick() override;

 private:
  IUiBulletsView* _bulletsView = nullptr;
  HeroState* _heroState = nullptr;
  const LevelSettings* _levelSettings = nullptr;
  eng::CompositeDisposable _lifetimeDisposables;
};

}  // namespace game
