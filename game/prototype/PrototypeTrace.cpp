/*
 * Turns service streams into trace lines. The installer's factory gathers the services from the
 * injector, Initialize subscribes to them, and the subscriptions share one disposable so that
 * Dispose ends them together. The callbacks capture this, so none may outlive the object.
 */
#include "game/prototype/PrototypeTrace.h"

#include "engine/di/Container.h"
#include "game/prototype/CharacterTypes.h"
#include "game/prototype/Enemy.h"
#include "game/prototype/GameProfileManager.h"
#include "game/prototype/GameState.h"
#include "game/prototype/ScenesManager.h"
#include "game/services/TraceWriter.h"

namespace game::proto {

void PrototypeTrace::Initialize() {
  _disposables.Add(_scenes.OnLevelLoaded().Subscribe([this](const bool&) {
    // The scene name is read from the concrete manager; with another implementation the line is
    // still written, with an empty scene.
    auto* manager = dynamic_cast<ScenesManager*>(&_scenes);
    _writer->Write("level_loaded", {{"level_number", _profile.LevelNumber.Value()},
                                    {"scene", manager ? manager->GetLevelSceneName() : std::string()}});
  }));
  _disposables.Add(_events.HeroFired.Subscribe([this](const eng::Unit&) { _writer->Write("hero_shot"); }));
  _disposables.Add(_events.EnemyKilled.Subscribe([this](Enemy* const& enemy) {
    if (!enemy) return;
    _writer->Write("enemy_died", {{"enemy", enemy->Name()},
                                  {"part", ECharacterPartName(enemy->KillingPart())},
                                  {"explosion", enemy->KilledByExplosion()}});
  }));
  // Null when the bound profile manager is not a GameProfileManager; saves are then not traced.
  if (_profiles)
    _disposables.Add(_profiles->Saved().Subscribe([this](const int& level) { _writer->Write("profile_saved", {{"level_number", level}}); }));
}

void PrototypeTraceInstaller::InstallBindings(eng::Container& c) {
  // A local copy lets the factory share ownership of the writer without capturing the installer.
  std::shared_ptr<TraceWriter> writer = _writer;
  c.Bind<PrototypeTrace>().As<eng::IInitializable, eng::IDisposable>().FromFactory([writer](eng::Injector& in) {
    return std::make_shared<PrototypeTrace>(writer, *in.Get<IScenesManager>(), *in.Get<GameEvents>(), in.Get<IGameController>()->Profile(),
                                            dynamic_cast<GameProfileManager*>(in.Get<IGameProfileManager>()));
  });
}

}  // namespace game::proto
