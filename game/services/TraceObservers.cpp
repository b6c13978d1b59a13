/*
 * Turns the streams of the game's services into trace lines, with one observer for each of three
 * scopes. Inject collects the services, Initialize subscribes to them, and Dispose ends the
 * subscriptions, whose callbacks hold a bare pointer to the observer. The main and level observers
 * are bound only if a TraceWriter can be resolved, so TraceInstaller has to run before them. Most
 * events are written as they arrive, but the level observer holds deaths and the outcome until the
 * end of the frame to put them in order.
 */
#include "game/services/TraceObservers.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/di/Container.h"
#include "game/config/ConfigEnums.h"
#include "game/core/GameController.h"
#include "game/core/IScenesManager.h"
#include "game/economy/IGcUpgrades.h"
#include "game/gameplay/LevelEvents.h"
#include "game/gameplay/LevelState.h"
#include "game/profile/GameProfile.h"
#include "game/profile/GameSaver.h"
#include "game/profile/IGameProfileManager.h"
#include "game/services/TraceNames.h"
#include "game/services/TraceWriter.h"
#include "game/ui/UiNavigator.h"
#include "game/units/IAgentFacade.h"
#include "game/units/IUnitFacade.h"

namespace game {

void TraceSceneLoads(eng::Engine& engine, std::shared_ptr<TraceWriter> writer) {
  // The callback holds its own shared_ptr, so the writer lives at least as long as the callback
  // does.
  engine.Scenes().OnSceneLoaded([writer](eng::Scene& scene) { writer->Write("scene_loaded", {{"scene", scene.GetName()}}); });
}

void TraceInstaller::InstallBindings(eng::Container& c) {
  // TraceWriter cannot be copied, so the scope works with this very object; a shared_ptr to it
  // must be held for as long as the scope's observers write.
  c.BindInstance(*_writer);
  c.Bind<TraceProjectObserver>().As<eng::IInitializable, eng::IDisposable>();
}

void BindMainTraceObserver(eng::Container& c) {
  if (c.TryResolve<TraceWriter>()) c.Bind<TraceMainObserver>().As<eng::IInitializable, eng::IDisposable>();
}

void BindLevelTraceObserver(eng::Container& c) {
  if (c.TryResolve<TraceWriter>()) c.Bind<TraceLevelObserver>().As<eng::IInitializable, eng::IDisposable>();
}

// --- project ---

void TraceProjectObserver::Inject(eng::Injector& in) {
  // Only the writer is required. The other services may be missing, and Initialize then leaves out
  // the events that depend on them.
  _writer = in.Get<TraceWriter>();
  _profiles = in.TryGet<IGameProfileManager>();
  _scenes = in.TryGet<IScenesManager>();
  _upgrades = in.TryGet<IGcUpgrades>();
  // OnSaved is reached through the concrete GameSaver, so another IGameSaver, or none, leaves this
  // null and no profile_saved line is written.
  _saver = dynamic_cast<GameSaver*>(in.TryGet<IGameSaver>());
}

void TraceProjectObserver::Initialize() {
  // Read through the manager: the profile it holds is the one loaded or made for this run.
  GameProfile* profile = _profiles ? &_profiles->Profile() : nullptr;
  if (IScenesManager* scenes = _scenes)
    _lifetimeDisposables += scenes->OnLevelLoaded().Subscribe([this, scenes, profile](const bool& loaded) {
      // The stream carries a bool, and only true counts as a load. Without a profile the level
      // number is written as 0.
      if (!loaded) return;
      _writer->Write("level_loaded", {{"level_number", profile ? profile->LevelNumber.Value() : 0}, {"scene", scenes->GetLevelSceneName()}});
    });
  if (profile) {
    // Both values start at the present balance, so a first callback that merely repeats it leaves
    // a difference of 0.
    _money = _moneyBefore = profile->Money.Value();
    _lifetimeDisposables += profile->Money.Subscribe([this](const int& m) {
      // Keeps the balance on both sides of the latest change. If money goes from 500 to 380,
      // _moneyBefore is 500 and _money is 380, and the purchase that follows is written with price
      // 120.
      _moneyBefore = _money;
      _money = m;
    });
  }
  // The price is right only if the money changes before OnBought fires and nothing else changes it
  // in between. A purchase without a part gets a null "part" field, so the line keeps the same
  // fields.
  if (IGcUpgrades* upgrades = _upgrades)
    _lifetimeDisposables += upgrades->OnBought().Subscribe([this](const WeaponPurchase& p) {
      // A purchase takes its price from the money just before it.
      _writer->Write("purchase", {{"weapon", WeaponName(p.Weapon)},
                                  p.Part == EPart::None ? TraceField("part", nullptr) : TraceField("part", PartName(p.Part)),
                                  {"price", _moneyBefore - _money}});
    });
  if (_saver && _profiles)
    _lifetimeDisposables += _saver->OnSaved.Subscribe([this](const eng::Unit&) {
      // The profile is asked for again at each save, so the line shows what the manager holds at
      // that moment.
      const GameProfile& p = _profiles->Profile();
      _writer->Write("profile_saved", {{"level_number", p.LevelNumber.Value()}, {"money", p.Money.Value()}});
    });
}

// --- main ---

void TraceMainObserver::Inject(eng::Injector& in) {
  _writer = in.Get<TraceWriter>();
  _navigator = in.Get<IUiNavigator>();
  // OnRewardPaid is subscribed through the concrete GameController; with any other controller this
  // is null and reward_paid is left out.
  _gameController = dynamic_cast<GameController*>(in.TryGet<IGameController>());
}

void TraceMainObserver::Initialize() {
  _lifetimeDisposables += _navigator->State().Subscribe([this](const EUiState& s) { _writer->Write("ui_state", {{"state", UiStateName(s)}}); });
  if (_gameController)
    _lifetimeDisposables += _gameController->OnRewardPaid.Subscribe([this](const int& amount) { _writer->Write("reward_paid", {{"amount", amount}}); });
}

// --- level ---

void TraceLevelObserver::Inject(eng::Injector& in) {
  _writer = in.Get<TraceWriter>();
  _events = in.Get<LevelEvents>();
  _state = in.Get<LevelState>();
  // The agents are collected once, so headshots are heard only from those the scope provides at
  // injection.
  _agents = in.GetAll<IAgentFacade>();
}

void TraceLevelObserver::Initialize() {
  _lifetimeDisposables += _events->OnHeroShot.Subscribe([this](Bullet* const&) { _writer->Write("hero_shot"); });
  _lifetimeDisposables += _events->OnFinalBulletReady.Subscribe([this](const FinalBulletData&) { _writer->Write("final_shot"); });
  for (IAgentFacade* agent : _agents) {
    // The key must equal the pointer OnEnemyDied delivers. An object's IAgentFacade and
    // IUnitFacade parts can have different addresses, so the agent is cast to IUnitFacade before
    // its address is taken.
    const void* key = dynamic_cast<const IUnitFacade*>(agent);
    _lifetimeDisposables += agent->OnHeadshot().Subscribe([this, key](const eng::Unit&) { _headshots[key] = true; });
  }
  _lifetimeDisposables += _events->OnEnemyDied.Subscribe([this](IUnitFacade* const& unit) {
    // A unit that is not an agent is queued with a null agent, and its type is later written as
    // "None".
    _pendingDeaths.emplace_back(unit, dynamic_cast<IAgentFacade*>(unit));
  });
  // The outcome waits for the end of its frame too: the last target's death is announced
  // after the outcome it decides, and it comes before it in the trace.
  _lifetimeDisposables += _state->State.Subscribe([this](const ELevelState& s) {
    // None is skipped so that it cannot wipe an outcome still waiting. If two outcomes arrive in
    // one frame, the later one is written.
    if (s != ELevelState::None) _pendingOutcome = s;
  });
  _flushHook = eng::Engine::Get().AddHook(eng::FramePhase::EndOfFrame, [this] { FlushDeaths(); });
  _hooked = true;
}

void TraceLevelObserver::Dispose() {
  // Deaths and an outcome from the last frame may still be waiting, so they are written before the
  // hook goes. The hook captures this and must not outlive the observer; _hooked skips the removal
  // if Initialize never ran or Dispose has already run.
  FlushDeaths();
  if (_hooked) eng::Engine::Get().RemoveHook(_flushHook);
  _hooked = false;
  _lifetimeDisposables.Dispose();
}

// If a death is queued and its headshot is reported later in the same frame, the lookup here finds
// the mark and writes headshot true. Agents are asked for their type only now, so they must still
// exist at the end of the frame.
void TraceLevelObserver::FlushDeaths() {
  std::vector<std::pair<const void*, IAgentFacade*>> deaths;
  // The swap empties the member before anything is written, so no death is written twice.
  deaths.swap(_pendingDeaths);
  for (const auto& [key, agent] : deaths) {
    const auto hs = _headshots.find(key);
    _writer->Write("enemy_died",
                   {{"headshot", hs != _headshots.end() && hs->second}, {"enemy_type", EnemyTypeName(agent ? agent->EnemyType() : EEnemyType::None)}});
  }
  if (_pendingOutcome == ELevelState::None) return;
  _writer->Write("level_outcome", {{"state", LevelStateName(_pendingOutcome)}});
  // Cleared after writing, so the next frame's flush does not repeat the outcome.
  _pendingOutcome = ELevelState::None;
}

}  // namespace game
