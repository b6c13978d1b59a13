// One frame of a level in a firefight, headless: 60 soldiers patrolling between cover and
// firing at the hero, 100 bullets in flight (half the hero's, half theirs), every bullet
// casting its ray through the soldiers' head, helmet, vest and body colliders, the ground
// and the cover. Budget: the whole frame's simulation under 1 ms. The soldiers are
// stand-ins (boxes that walk); the same frame without bullets gives the bullets' share.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/Budget.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/config/GameplayConfig.h"
#include "game/config/WeaponsConfig.h"
#include "game/core/Layers.h"
#include "game/gameplay/Bullet.h"
#include "game/units/IDamagable.h"

namespace {

using namespace eng;
using namespace game;

constexpr int kSoldiers = 60;
constexpr size_t kBulletsPerSide = 50;

class Zone final : public Component, public IDamagable {
 public:
  void TakeDamage(const RaycastHit&, int damage) override { Taken += damage; }
  int Taken = 0;
};

// Walks between two points and back, as a patrol does.
class Walker final : public Component {
 public:
  Vec3 From{0.f}, To{0.f};
  float Speed = 1.5f;
  void OnUpdate() override {
    Transform* t = GetTransform();
    const Vec3 goal = _back ? From : To;
    const Vec3 d = goal - t->GetPosition();
    const float step = Speed * Time::DeltaTime();
    if (glm::length(d) <= step) _back = !_back;
    else t->SetPosition(t->GetPosition() + glm::normalize(d) * step);
  }

 private:
  bool _back = false;
};

class Firefight {
 public:
  Firefight() {
    Log::SetConsole(false);
    Random::SetSeed(11);
    _engine = std::make_unique<Engine>();
    Scene* scene = _engine->Scenes().CreateScene("Bench");
    _weapons.Speed = 400.f;
    _gameplay.MaxBulletRangeDeviation = 40.f;
    _bulletTemplate = std::make_unique<GameObject>("Bullet");
    _bulletTemplate->AddComponent<Bullet>();
    _scope.SetScene(scene);
    _scope.BindInstance(_weapons);
    _scope.BindInstance(_gameplay);
    _scope.BindPool<HeroBulletsPool>({_bulletTemplate.get(), 100, "Hero Bullets Pool"});
    _scope.BindPool<EnemyBulletsPool>({_bulletTemplate.get(), 100, "Enemy Bullets Pool"});
    _scope.Start();
    _heroPool = _scope.Resolve<HeroBulletsPool>();
    _enemyPool = _scope.Resolve<EnemyBulletsPool>();

    Box(*scene, "Ground", {0, -0.5f, 100}, {200, 1, 300}, Layers::Default);
    _hero = Box(*scene, "Hero", {0, 11.6f, -20}, {0.6f, 0.6f, 0.6f}, Layers::Hero)->GetTransform();
    for (int i = 0; i < 20; ++i)
      Box(*scene, "Cover", {Random::Range(-60.f, 60.f), 0.6f, Random::Range(70.f, 160.f)}, {2, 1.2f, 0.5f}, Layers::Default);
    for (int i = 0; i < kSoldiers; ++i) {
      GameObject* s = scene->CreateObject("Soldier");
      const Vec3 at{Random::Range(-60.f, 60.f), 0.f, Random::Range(70.f, 160.f)};
      s->GetTransform()->SetPosition(at);
      auto* walker = s->AddComponent<Walker>();
      walker->From = at;
      walker->To = at + Vec3(Random::Range(-10.f, 10.f), 0.f, Random::Range(-10.f, 10.f));
      Part(*s, "Body", {0, 1.1f, 0}, {0.45f, 0.7f, 0.3f}, Layers::Enemies);
      Part(*s, "Vest", {0, 1.2f, -0.05f}, {0.5f, 0.45f, 0.32f}, Layers::Armor);
      Part(*s, "Head", {0, 1.65f, 0}, {0.22f, 0.25f, 0.22f}, Layers::Enemies);
      Part(*s, "Helmet", {0, 1.8f, 0}, {0.28f, 0.1f, 0.28f}, Layers::Armor);
      _soldiers.push_back(s->GetTransform());
    }
    for (int i = 0; i < 120; ++i) Frame(true);  // bullets in flight on both sides
  }

  void Frame(bool withBullets) {
    if (withBullets) TopUp();
    _engine->Step(1.f / 60.f);
  }
  size_t InFlight() const { return _heroPool->NumActive() + _enemyPool->NumActive(); }

 private:
  static GameObject* Box(Scene& scene, const char* name, const Vec3& at, const Vec3& size, int layer) {
    GameObject* go = scene.CreateObject(name);
    go->GetTransform()->SetPosition(at);
    go->SetLayer(layer);
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
  }
  static void Part(GameObject& soldier, const char* name, const Vec3& local, const Vec3& size, int layer) {
    GameObject* go = soldier.CreateChild(name);
    go->GetTransform()->SetLocalPosition(local);
    go->SetLayer(layer);
    go->AddComponent<BoxCollider>()->SetSize(size);
    go->AddComponent<Zone>();
  }
  // The hero aims at soldiers, the soldiers at the hero (some to hit, some to miss).
  void TopUp() {
    while (_heroPool->NumActive() < kBulletsPerSide) {
      const Transform* target = _soldiers[static_cast<size_t>(Random::Range(0, kSoldiers))];
      const Vec3 aim = target->GetPosition() + Vec3(Random::Range(-0.3f, 0.3f), Random::Range(0.8f, 1.8f), 0.f);
      _heroPool->Spawn(_hero->GetPosition(), aim - _hero->GetPosition(), EBulletType::AntiEnemy, 50);
    }
    while (_enemyPool->NumActive() < kBulletsPerSide) {
      const Transform* shooter = _soldiers[static_cast<size_t>(Random::Range(0, kSoldiers))];
      const Vec3 from = shooter->GetPosition() + Vec3(0.f, 1.4f, 0.f);
      const bool miss = Random::Value() < 0.5f;
      const Vec3 aim = _hero->GetPosition() + (miss ? Random::OnUnitSphere() * 1.2f : Vec3(0.f));
      _enemyPool->Spawn(from, aim - from, miss ? EBulletType::AntiHeroMiss : EBulletType::AntiHeroHit, 5);
    }
  }

  std::unique_ptr<Engine> _engine;
  WeaponsConfig _weapons;
  GameplayConfig _gameplay;
  std::unique_ptr<GameObject> _bulletTemplate;
  Container _scope{"Level"};
  HeroBulletsPool* _heroPool = nullptr;
  EnemyBulletsPool* _enemyPool = nullptr;
  Transform* _hero = nullptr;
  std::vector<Transform*> _soldiers;
};

Firefight& World() {
  static Firefight world;
  return world;
}

void Run(benchmark::State& state, bool withBullets) {
  Firefight& world = World();
  size_t bullets = 0;
  for (auto _ : state) {
    world.Frame(withBullets);
    bullets += world.InFlight();
  }
  state.counters["bullets"] = static_cast<double>(bullets) / static_cast<double>(state.iterations());
}

void BM_FirefightFrame(benchmark::State& state) { Run(state, true); }
// The same frame once every bullet has landed: what the bullets cost is the difference.
void BM_FirefightFrameNoBullets(benchmark::State& state) {
  for (int i = 0; i < 60; ++i) World().Frame(false);
  Run(state, false);
}

BENCHMARK(BM_FirefightFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000)->Repetitions(5);
BENCHMARK(BM_FirefightFrameNoBullets)->Unit(benchmark::kMicrosecond)->Iterations(2000)->Repetitions(5);

// Budgets: CPU time per iteration, in microseconds. The frame without bullets is the baseline.
[[maybe_unused]] const bool kBudgets = bench::SetBudget("BM_FirefightFrame", 1000, "BM_FirefightFrameNoBullets") &&
                                       bench::SetBudget("BM_FirefightFrameNoBullets", 1000);

}  // namespace
