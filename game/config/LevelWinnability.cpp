/*
 * Replays the campaign over an in-memory profile, then measures each level's scene against the
 * rifle that replay leaves in hand. ReplayCampaign turns a level list into one record per level,
 * with the weapon and its range. CheckLevelsWinnable walks those records, has CheckScene open each
 * scene at most once per call, and compares the stored head distances with the range. CheckScene
 * reports sight, angle and mesh problems itself and returns plain copied facts, so nothing it
 * hands back points into the engine it destroys.
 */
#include "game/config/LevelWinnability.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/anim/AnimationLibrary.h"
#include "engine/assets/SceneFileSource.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/di/BindingBuilder.h"
#include "engine/di/Container.h"
#include "engine/model/ModelLibrary.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/config/BalanceConfig.h"
#include "game/config/GameplayConfig.h"
#include "game/config/RootConfig.h"
#include "game/config/WeaponsConfig.h"
#include "game/core/IScenesManager.h"
#include "game/core/Layers.h"
#include "game/economy/GcProposals.h"
#include "game/economy/GcUpgrades.h"
#include "game/economy/LevelRewards.h"
#include "game/gameplay/HeroGunDragHandler.h"
#include "game/gameplay/HeroGunInstaller.h"
#include "game/profile/GameProfile.h"
#include "game/profile/IGameProfileManager.h"
#include "game/units/BanditAi.h"
#include "game/units/BanditHead.h"
#include "game/units/IUnitFacade.h"

namespace game {
namespace {

// The replay's profile lives in memory; a purchase's save has nowhere to go.
class ReplayProfile final : public IGameProfileManager {
 public:
  GameProfile& Profile() override { return _profile; }
  const GameProfile& Profile() const override { return _profile; }
  bool Save() override { return true; }
  bool EquipWeaponAndSave(EWeapon weapon) override {
    _profile.CurrentWeapon.SetValue(weapon);
    return true;
  }

 private:
  GameProfile _profile;
};

// The proposals ask only which level the profile's number points at; nothing is loaded.
class ReplayScenes final : public IScenesManager {
 public:
  ReplayScenes(const IGameProfileManager& profile, const LevelsConfig& levels) : _profile(&profile), _levels(&levels) {}
  eng::Stream<bool> OnLevelLoaded() const override { return _loaded.AsStream(); }
  bool IsLevelLoaded() const override { return false; }
  eng::ReactiveCommand<eng::Unit>& OnLevelSceneIsAboutToLoad() override { return _aboutToLoad; }
  eng::AsyncOperationPtr MainAO() const override { return nullptr; }
  eng::AsyncOperationPtr LevelAO() const override { return nullptr; }
  void LoadMainScene() override {}
  void UnloadLoadingScene() override {}
  void LoadLevel(bool) override {}
  void UnloadLevel() override {}
  std::string GetLevelSceneName() const override {
    const LevelData* level = _levels->LevelAt(GetLevelSceneIndex());
    return level ? level->Scene.SceneName() : "";
  }
  // Worked out from the live profile at each call, so setting LevelNumber in the replay is enough
  // to move the proposals on to the next level.
  int GetLevelSceneIndex() const override { return FoldLevelIndex(_profile->Profile().LevelNumber.Value(), _levels->Count()); }

 private:
  const IGameProfileManager* _profile;
  const LevelsConfig* _levels;
  eng::ReactiveProperty<bool> _loaded{false};
  eng::ReactiveCommand<eng::Unit> _aboutToLoad;
};

// Climbs from the object to its root, putting each parent's name in front, so a nested object
// reads as "Root/Squad/Soldier" in the messages.
std::string PathOf(const eng::GameObject& go) {
  std::string path = go.GetName();
  for (const eng::GameObject* p = go.GetParent(); p; p = p->GetParent()) path = p->GetName() + "/" + path;
  return path;
}

// Rounds to the nearest whole metre for messages only: 12.6 reads "13 m". The checks compare
// unrounded values, so a reported distance can look equal to the limit it breaks.
std::string Metres(float m) { return std::to_string(static_cast<int>(std::lround(m))) + " m"; }

// One counted target of a scene as the checks see it.
struct Target {
  std::string Path;
  eng::Vec3 Head{0.f};         // where his head is, standing at his start
  eng::Vec3 HeadAbove{0.f};    // the head above his feet
  std::vector<eng::Vec3> Spots;  // where he stands: start, then patrol and cover points
};

// What a scene's level gives the checks: the firing position and the targets.
struct SceneFacts {
  // Stays false when the scene did not load or has no single firing position; the range check then
  // skips the scene.
  bool Loaded = false;
  eng::Vec3 Pivot{0.f};
  float FarthestHead = 0.f;
  std::vector<std::pair<std::string, float>> Reach;  // path, farthest head distance of each target
};

// Loads the scene into an engine of its own (the real loader, physics and navigation) and
// runs the checks that do not depend on the rifle. Returns what the rifle checks need.
SceneFacts CheckScene(const std::string& name, const std::string& content, const eng::ComponentRegistry& registry,
                      eng::PrefabLibrary& prefabs, std::vector<eng::ContentError>& errors) {
  namespace fs = std::filesystem;
  SceneFacts facts;
  const std::string file = (fs::path(content) / "scenes" / (name + ".json")).string();
  auto fail = [&](const std::string& path, const std::string& message) { errors.push_back({file, path, message}); };

  // A level opened to be looked at plays no sound.
  const bool wasHeadless = eng::Application::IsHeadless();
  // The flag belongs to the application, not to one engine, so it must be put back on every return
  // path. Restore is declared before the engine and is therefore destroyed after it: the engine
  // also shuts down headless.
  eng::Application::SetHeadless(true);
  struct Restore {
    bool Was;
    ~Restore() { eng::Application::SetHeadless(Was); }
  } restore{wasHeadless};
  eng::Engine engine;
  engine.GetSubsystem<eng::ModelLibrary>().SetRoot(content);
  engine.GetSubsystem<eng::AnimationLibrary>().SetRoot(content);
  engine.Scenes().AddSource(std::make_shared<eng::SceneFileSource>(registry, content, &prefabs));
  auto op = engine.Scenes().LoadSceneAsync(name);
  // Loading advances only as the engine is stepped. The cap of 200 steps, about 3.3 seconds of
  // game time, keeps a load that never finishes from hanging the check.
  for (int i = 0; i < 200 && !op->IsDone(); ++i) engine.Step(1.f / 60.f);
  if (!op->IsDone() || op->Failed() || !op->GetScene()) return facts;  // the scene's own load check says why
  engine.Step(1.f / 60.f);  // every component created and started: the mesh is built
  engine.Step(1.f / 60.f);
  const eng::Scene& scene = *op->GetScene();

  std::vector<HeroGunDragHandler*> pivots;
  scene.FindAll(pivots, false);
  // Every later measurement starts from this one point, so with none or several there is nothing
  // definite to measure from. The empty path means the error concerns the scene as a whole.
  if (pivots.size() != 1) {
    fail("", "expected one hero firing position (a hero rig's gun pivot), found " + std::to_string(pivots.size()));
    return facts;
  }
  const eng::Transform& pivot = *pivots[0]->GetTransform();
  // May be null, in which case the angle checks below are skipped while sight, distance and mesh
  // are still checked.
  const HeroGunInstaller* limits = pivots[0]->GetGameObject()->GetComponentInParent<HeroGunInstaller>(true);
  facts.Pivot = pivot.GetPosition();
  // The sideways limit is measured from the way the pivot faces when the scene starts, not from a
  // world axis.
  const float startYaw = pivot.GetEulerAngles().y;

  std::vector<IUnitFacade*> units;
  scene.FindAll(units, false);
  const eng::PhysicsWorld& physics = engine.GetSubsystem<eng::PhysicsWorld>();
  const eng::NavMesh& nav = engine.GetSubsystem<eng::NavMesh>();
  // Only colliders on these two layers can count as hiding a head; whatever stands on another
  // layer is ignored by the sight tests.
  const auto walls = static_cast<uint32_t>(Layers::Mask({Layers::Default, Layers::NavMesh}));
  int targets = 0;
  for (IUnitFacade* unit : units) {
    if (unit->DontCountMe()) continue;
    // The facade interface gives no way to its object here, so the unit is cast across to its
    // component side. One that is not a component on an object is not counted as a target.
    auto* component = dynamic_cast<eng::Component*>(unit);
    if (!component || !component->GetGameObject()) continue;
    ++targets;
    const eng::GameObject& go = *component->GetGameObject();
    const std::string path = PathOf(go);
    const eng::Vec3 feet = go.GetTransform()->GetPosition();
    // Fallback for a unit without a head zone: 1.6 above the feet. With a zone, the collider's
    // centre is used, turned from the zone's local space into world space; a zone without a
    // collider gives its own origin.
    eng::Vec3 head = feet + eng::Vec3(0.f, 1.6f, 0.f);
    if (const BanditHead* zone = go.GetComponentInChildren<BanditHead>(true)) {
      const eng::Transform& t = *zone->GetTransform();
      const auto* collider = zone->GetGameObject()->GetComponent<eng::Collider>();
      head = t.TransformPoint(collider ? collider->GetCenter() : eng::Vec3(0.f));
    }
    // The head's offset at the start is reused at every other spot. With feet at (0, 0, 10) and
    // head at (0, 1.6, 10), a patrol point at (4, 1, 20) puts the head at (4, 2.6, 20).
    const eng::Vec3 above = head - feet;

    std::vector<std::pair<std::string, eng::Vec3>> spots{{"start", feet}};
    if (const BanditAi* ai = go.GetComponent<BanditAi>()) {
      // Empty references are skipped but the index still counts them, so a message names the slot
      // as it stands in the authored list.
      for (size_t i = 0; i < ai->PatrolPoints.size(); ++i)
        if (const eng::Transform* p = ai->PatrolPoints[i].Get())
          spots.emplace_back("PatrolPoints[" + std::to_string(i) + "]", p->GetPosition());
      for (size_t i = 0; i < ai->HidePoints.size(); ++i)
        if (const eng::Transform* p = ai->HidePoints[i].Get())
          spots.emplace_back("HidePoints[" + std::to_string(i) + "]", p->GetPosition());
    }

    // In sight: nothing solid between the firing position and the head where he starts.
    eng::RaycastHit hit;
    if (physics.Linecast(facts.Pivot, head, walls, hit))
      fail(path, "the head is hidden from the firing position by " + PathOf(*hit.Collider->GetGameObject()) + " at " +
                     Metres(hit.Distance));

    float farthest = 0.f;
    for (const auto& [what, spot] : spots) {
      // A point he walks to or hides at behind a wall would keep him, and the level, out of
      // reach for good once he is there (sandbags lower than his head are fine).
      if (what != "start" && physics.Linecast(facts.Pivot, spot + above, walls, hit))
        fail(path, what + ": the head is hidden from the firing position by " + PathOf(*hit.Collider->GetGameObject()) +
                       " at " + Metres(hit.Distance));
      const eng::Vec3 aim = spot + above - facts.Pivot;
      farthest = std::max(farthest, glm::length(aim));
      // Within the angle limits wherever he goes: the aim must be able to follow him.
      if (limits) {
        // Yaw is zero along +z and grows towards +x, so an aim of (3, 0, 3) lies at 45 degrees
        // before the starting yaw is taken into account. The limit is the same to both sides,
        // hence the absolute value below.
        const float yaw = eng::DeltaAngle(startYaw, std::atan2(aim.x, aim.z) * eng::kRad2Deg);
        // Height against horizontal distance, positive upwards: an aim of (3, 5, 4) is 5 up over 5
        // along, which is 45 degrees. Unlike yaw it has separate bounds, x the lowest and y the
        // highest.
        const float elevation = std::atan2(aim.y, std::hypot(aim.x, aim.z)) * eng::kRad2Deg;
        if (std::abs(yaw) > limits->AngleConstraints_X)
          fail(path, what + ": " + std::to_string(static_cast<int>(std::lround(yaw))) +
                         " degrees to the side, beyond the aim's limit of " +
                         std::to_string(static_cast<int>(limits->AngleConstraints_X)));
        if (elevation < limits->AngleConstraints_Y.x || elevation > limits->AngleConstraints_Y.y)
          fail(path, what + ": " + std::to_string(static_cast<int>(std::lround(elevation))) +
                         " degrees of elevation, outside the aim's limits");
      }
      // On the mesh: a soldier walks only where the navigation mesh is.
      eng::NavMeshHit onMesh;
      // The search is wider than what is accepted, so the offset decides. A mesh point 0.4 to the
      // side and 0.3 below passes; one 0.6 to the side fails although it was found. Without a hit
      // the offset is a mere zero, so near has to be tested as well.
      const bool near = nav.SamplePosition(spot, 1.f, onMesh);
      const eng::Vec3 off = near ? onMesh.Position - spot : eng::Vec3(0.f);
      if (!near || std::hypot(off.x, off.z) > 0.5f || std::abs(off.y) > 0.6f)
        fail(path, what + " is not on the navigation mesh");
    }
    // One entry per target with the worst distance over all his spots: a soldier in range at his
    // start but not at a cover point counts as far away.
    facts.Reach.emplace_back(path, farthest);
    facts.FarthestHead = std::max(facts.FarthestHead, farthest);
  }
  if (targets == 0) fail("", "expected at least one counted target: a level without one cannot be won");
  // Set even when errors were reported above, so a scene with a hidden head still gets its range
  // check.
  facts.Loaded = true;
  return facts;
}

}  // namespace

std::vector<CampaignLevel> ReplayCampaign(const RootConfig& root, const LevelsConfig& levels, int headshotsPerLevel) {
  std::vector<CampaignLevel> out;
  // Both records are dereferenced below, and an empty list has no level to play; the caller simply
  // gets no campaign.
  if (!root.Weapons || !root.Balance || levels.Levels.empty()) return out;
  // The list, profile and fake scenes manager are declared before the container, so they outlive
  // the services that work on them.
  LevelsConfig list = levels;
  ReplayProfile profile;
  ReplayScenes scenes(profile, list);
  eng::Container scope("campaign");
  scope.Install([&](eng::Container& c) {
    c.BindInstance<IGameProfileManager>(profile);
    c.BindInstance<IScenesManager>(scenes);
    c.BindInstance(*root.Weapons.Record);
    c.BindInstance(*root.Balance.Record);
    c.BindInstance(list);
    c.Bind<GcUpgrades>().As<IGcUpgrades>();
    c.Bind<GcProposals>().As<IGcProposals>();
  });
  scope.Start();
  IGcUpgrades& upgrades = *scope.Resolve<IGcUpgrades>();
  IGcProposals& proposals = *scope.Resolve<IGcProposals>();
  GameProfile& p = profile.Profile();
  // The order within a pass matters: choose the level, buy, record, then pay. A level's reward can
  // therefore be spent only from the next level on, and level 1 is played with the new profile's
  // own money.
  for (int number = 1; number <= list.Count(); ++number) {
    p.LevelNumber.SetValue(number);
    CampaignLevel level;
    level.LevelNumber = number;
    const EWeapon owned = p.CurrentWeapon.Value();
    // The proposal is asked for again after each purchase, since buying can change it. The loop
    // stops at the first proposed part that cannot be paid for rather than trying another, so the
    // money is saved towards it.
    for (EPart part = proposals.GetProposedPart(owned); part != EPart::None; part = proposals.GetProposedPart(owned)) {
      if (!upgrades.IsEnoughMoneyToUpgrade(owned, part) || upgrades.IsMaxLevel(owned, part)) break;
      // The price has to be read before Buy changes the part's level.
      level.Spent += upgrades.GetNextPrice(owned, part);
      upgrades.Buy(owned, part);
    }
    // LevelFor gives null only for an empty list, which was ruled out at the top.
    const LevelData& data = *list.LevelFor(number);
    // A level that lends the M16 is measured with the M16's range, while the purchases above still
    // went to the owned rifle.
    level.Weapon = data.Settings.M16 ? EWeapon::M16 : owned;
    level.Range = upgrades.GetCurValue(level.Weapon, EUpgrade::Range);
    level.MoneyLeft = p.Money.Value();
    for (const LevelRequirementsData& r : data.Requirements)
      if (proposals.IsProposedUpgrade(owned, r.Upgrade)) level.Unmet.push_back(r);
    const BalanceConfig& balance = *root.Balance;
    // Paid after the record is filled, so MoneyLeft excludes this level's own reward. Rewards go
    // by zero-based index: in a list of 10, level 3 pays the reward of index 2.
    p.Money.SetValue(p.Money.Value() + LevelReward(balance, FoldLevelIndex(number, list.Count())) +
                     HeadshotBonus(balance, headshotsPerLevel));
    out.push_back(std::move(level));
  }
  scope.Dispose();
  return out;
}

void CheckLevelsWinnable(const RootConfig& root, const std::string& content, const eng::ComponentRegistry& registry,
                         eng::PrefabLibrary& prefabs, std::vector<eng::ContentError>& errors) {
  namespace fs = std::filesystem;
  // A missing Balance record needs no test here: ReplayCampaign then returns nothing and the loop
  // below has no levels.
  if (!root.Gameplay || !root.Weapons) return;
  const float deviation = root.Gameplay->MaxBulletRangeDeviation;
  // Keyed by scene name and shared by both lists. A scene used by several levels is opened once
  // and its own faults are reported once, while the range check runs for each level with that
  // level's rifle.
  std::map<std::string, SceneFacts> scenes;
  for (const ConfigRef<LevelsConfig>* ref : {&root.Levels_v1_1, &root.Levels_v1_3}) {
    if (!*ref) continue;
    const LevelsConfig& list = **ref;
    const std::vector<CampaignLevel> campaign = ReplayCampaign(root, list, 0);
    for (const CampaignLevel& level : campaign) {
      const std::string name = list.LevelFor(level.LevelNumber)->Scene.SceneName();
      const fs::path file = fs::path(content) / "scenes" / (name + ".json");
      if (name.empty() || !fs::exists(file)) continue;  // the level-scene check reports it
      auto it = scenes.find(name);
      if (it == scenes.end()) it = scenes.emplace(name, CheckScene(name, content, registry, prefabs, errors)).first;
      const SceneFacts& facts = it->second;
      if (!facts.Loaded) continue;
      // The farthest a bullet can get. With a range of 100 and a deviation of 5, a head at 104.9
      // passes and one at exactly 105 is reported.
      const float reach = level.Range + deviation;
      const auto rifle = root.Weapons->HeroWeapons.find(level.Weapon);
      const std::string rifleName = rifle == root.Weapons->HeroWeapons.end() ? "?" : rifle->second.Name;
      for (const auto& [path, distance] : facts.Reach)
        if (distance >= reach)
          errors.push_back({file.string(), path,
                            "out of reach on level " + std::to_string(level.LevelNumber) + " of " + ref->File + ": " +
                                Metres(distance) + " away, the " + rifleName + " a player following the proposals holds" +
                                " reaches " + Metres(level.Range) + " + " + Metres(deviation)});
    }
  }
}

}  // namespace game
