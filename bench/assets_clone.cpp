// Copying a template: 50 objects, 150 components with a few fields each, some of them
// references inside the template and one to an object outside it.
#include <benchmark/benchmark.h>

#include "bench/support/Budget.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace {
using namespace eng;

struct Aim : Component {
  float speed = 1.f;
  int count = 2;
  Vec3 offset{1.f, 2.f, 3.f};
  Handle<GameObject> target;
  void Describe(Fields& f) override {
    f.Field("speed", speed);
    f.Field("count", count);
    f.Field("offset", offset);
    f.Field("target", target);
  }
};
struct Tag : Component {
  std::string label = "unit";
  bool flag = true;
  Handle<Aim> buddy;
  void Describe(Fields& f) override {
    f.Field("label", label);
    f.Field("flag", flag);
    f.Field("buddy", buddy);
  }
};
struct Pose : Component {
  float a = 0.5f, b = 0.25f;
  Quat turn{1.f, 0.f, 0.f, 0.f};
  void Describe(Fields& f) override {
    f.Field("a", a);
    f.Field("b", b);
    f.Field("turn", turn);
  }
};

// Root with 7 children of 6 descendants each: 1 + 7 * 7 = 50 objects, 3 components each.
std::unique_ptr<GameObject> MakeTemplate(GameObject& outside) {
  auto root = std::make_unique<GameObject>("Squad");
  std::vector<GameObject*> all{root.get()};
  for (int i = 0; i < 7; ++i) {
    GameObject* c = root->CreateChild("Unit" + std::to_string(i));
    all.push_back(c);
    for (int k = 0; k < 6; ++k) all.push_back(c->CreateChild("Part" + std::to_string(k)));
  }
  for (size_t i = 0; i < all.size(); ++i) {
    auto* aim = all[i]->AddComponent<Aim>();
    aim->target.Reset(i % 10 == 0 ? &outside : all[(i + 7) % all.size()]);
    all[i]->AddComponent<Tag>()->buddy.Reset(aim);
    all[i]->AddComponent<Pose>();
  }
  return root;
}

void BM_CloneDetached(benchmark::State& state) {
  GameObject outside("Outside");
  auto tmpl = MakeTemplate(outside);
  for (auto _ : state) {
    auto copy = CloneDetached(*tmpl);
    benchmark::DoNotOptimize(copy.get());
    state.PauseTiming();
    copy.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CloneDetached)->Unit(benchmark::kMicrosecond);

// Into a live scene: the copy goes live (created and enabled) as part of the work.
void BM_InstantiateLive(benchmark::State& state) {
  Engine engine;
  Scene* scene = engine.Scenes().CreateScene("Bench");
  GameObject outside("Outside");
  auto tmpl = MakeTemplate(outside);
  for (auto _ : state) {
    GameObject* copy = InstantiateInScene(*tmpl, *scene);
    benchmark::DoNotOptimize(copy);
    state.PauseTiming();
    DestroyImmediate(copy);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InstantiateLive)->Unit(benchmark::kMicrosecond);

}  // namespace

// Budgets: CPU time per iteration, in microseconds.
namespace {
[[maybe_unused]] const bool kBudgets = bench::SetBudget("BM_CloneDetached", 100) &&
                                       bench::SetBudget("BM_InstantiateLive", 100);
}  // namespace
