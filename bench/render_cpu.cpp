// Renderer CPU time for a level's worth of objects with shadows, on the null backend: the
// culling, sorting, batching and draw-list building a frame costs before any GL call.
// Baseline: a bare loop that tests the same boxes against the same frustum.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/Budget.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/model/ModelInstance.h"
#include "engine/model/ModelLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"

namespace {

using namespace eng;

// Times Render on a headless engine for 300 primitives, still or moving, and for 60 skinned
// soldiers, next to a bare loop of frustum tests. Level builds the primitive scene with its
// camera, light and smoke; the soldier benchmark sets up its own engine. The raw loop makes
// another Level(300) and takes its boxes and frustum from it, so both sides work on the same
// layout. Level holds its camera and renderers as plain pointers into the engine's scene, so they
// are good only while engine lives.
struct Level {
  std::unique_ptr<Engine> engine;
  Camera* camera = nullptr;
  std::vector<MeshRenderer*> renderers;

  explicit Level(int objects) {
    Log::SetConsole(false);
    // Set before the Engine is constructed, so the mode is already in place when anything in the
    // engine first reads it.
    Application::SetHeadless(true);
    engine = std::make_unique<Engine>();
    Scene* scene = engine->Scenes().CreateScene("Bench");
    GameObject* cam = scene->CreateObject("Camera");
    cam->GetTransform()->SetLocalPose({0, 12, -70}, EulerToQuat({12, 0, 0}));
    camera = cam->AddComponent<Camera>();
    scene->CreateObject("Sun")->AddComponent<Light>()->GetTransform()->SetLocalEulerAngles({50, 30, 0});
    std::shared_ptr<Material> materials[8];
    for (int i = 0; i < 8; ++i) {
      // One material in eight is transparent: with 300 objects, indices 7, 15, ... 295 use it, 37
      // in all.
      materials[i] = std::make_shared<Material>(i == 7 ? "Transparent" : "Lit");
      materials[i]->SetMainColor({0.1f * i, 0.6f, 0.4f, 1.f});
    }
    const PrimitiveType shapes[] = {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder,
                                    PrimitiveType::Cone};
    for (int i = 0; i < objects; ++i) {
      GameObject* go = scene->CreateObject("Prop");
      // A grid of 20 per row, 6 apart in x and 8 apart in z. Object 45 sits in column 5 of row 2,
      // at x = -30, z = -44. The integer division i / 20 picks the row, so it must happen before
      // the cast.
      go->GetTransform()->SetLocalPose({static_cast<float>(i % 20) * 6.f - 60.f, 0.5f, static_cast<float>(i / 20) * 8.f - 60.f},
                                       EulerToQuat({0, static_cast<float>(i * 13), 0}));
      auto* r = go->AddComponent<MeshRenderer>();
      // Five shapes against eight materials repeat only after 40 objects, so 300 objects cover all
      // 40 pairs with 7 or 8 objects each.
      r->SetPrimitive(shapes[i % 5]);
      r->SetMaterial(materials[i % 8]);
      renderers.push_back(r);
    }
    for (int i = 0; i < 3; ++i) {
      auto* ps = scene->CreateObject("Smoke")->AddComponent<ParticleSystem>();
      ps->EmissionRate = 40.f;
      ps->GetTransform()->SetLocalPosition({i * 10.f, 1, 0});
      // Runs the emitter one second ahead at 40 particles a second, so there is smoke to draw from
      // the first render.
      ps->Simulate(1.f);
    }
  }
};

// Argument 0 leaves the objects still; argument 1 moves each one before the render, and those 300
// Translate calls are part of the measured time.
void BM_RenderCpu300WithShadows(benchmark::State& state) {
  const bool moving = state.range(0) != 0;
  Level level(300);
  RenderSystem& rs = level.engine->GetSubsystem<RenderSystem>();
  rs.Render();  // warm caches and scratch buffers
  int frame = 0;
  for (auto _ : state) {
    // The step alternates between -0.01 and +0.01, so objects return to their place every second
    // frame and do not drift, however many iterations run.
    if (moving)  // every object moves every frame: no cached bounds survive
      for (MeshRenderer* r : level.renderers) r->GetTransform()->Translate({0.f, (frame & 1) ? 0.01f : -0.01f, 0.f});
    rs.Render();
    benchmark::DoNotOptimize(rs.Stats().DrawCalls);
    ++frame;
  }
  // These counters describe the last frame rendered, not an average over the run.
  state.counters["draw_calls"] = rs.Stats().DrawCalls;
  state.counters["shadow_draws"] = rs.Stats().ShadowDrawCalls;
  state.counters["visible"] = rs.Stats().VisibleRenderers;
  state.counters["casters"] = rs.Stats().ShadowCasters;
}
BENCHMARK(BM_RenderCpu300WithShadows)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// 60 skinned soldiers whose spines turn every frame, with shadows: their palettes built
// once a frame, culled and batched (one instanced draw per soldier part).
void BM_RenderCpu60SkinnedSoldiers(benchmark::State& state) {
  Log::SetConsole(false);
  Application::SetHeadless(true);
  Engine engine;
  engine.GetSubsystem<ModelLibrary>().SetRoot(LONGSHOT_CONTENT_DIR);
  Scene* scene = engine.Scenes().CreateScene("Bench");
  GameObject* cam = scene->CreateObject("Camera");
  cam->GetTransform()->SetLocalPose({0, 8, -40}, EulerToQuat({10, 0, 0}));
  cam->AddComponent<Camera>();
  scene->CreateObject("Sun")->AddComponent<Light>()->GetTransform()->SetLocalEulerAngles({50, 30, 0});
  std::vector<Transform*> spines;
  for (int i = 0; i < 60; ++i) {
    GameObject* go = scene->CreateObject("Soldier");
    go->GetTransform()->SetLocalPosition({static_cast<float>(i % 10) * 3.f - 15.f, 0.f, static_cast<float>(i / 10) * 4.f});
    auto* model = go->AddComponent<ModelInstance>();
    model->SetModel("characters/soldier");
    // The model must contain a node named spine_02, because the timed loop turns its transform.
    spines.push_back(model->FindNode("spine_02")->GetTransform());
  }
  RenderSystem& rs = engine.GetSubsystem<RenderSystem>();
  rs.Render();
  int frame = 0;
  for (auto _ : state) {
    // Sets an absolute yaw of -3 or 3 degrees in turn, so each frame's pose differs from the one
    // before.
    for (Transform* t : spines) t->SetLocalRotation(EulerToQuat({0.f, (frame & 1) ? 3.f : -3.f, 0.f}));
    rs.Render();
    benchmark::DoNotOptimize(rs.Stats().DrawCalls);
    ++frame;
  }
  state.counters["draw_calls"] = rs.Stats().DrawCalls;
  state.counters["skinned"] = rs.Stats().SkinnedRenderers;
  state.counters["bones"] = rs.Stats().Bones;
}
BENCHMARK(BM_RenderCpu60SkinnedSoldiers)->Unit(benchmark::kMicrosecond);

// Raw baseline: the frustum test over 300 precomputed boxes, nothing else.
void BM_RawFrustumLoop300(benchmark::State& state) {
  Level level(300);
  RenderSystem& rs = level.engine->GetSubsystem<RenderSystem>();
  rs.Render();
  std::vector<Bounds> boxes;
  // Copies the bounds out once, so the timed loop reads a flat array and touches no renderer or
  // transform.
  for (MeshRenderer* r : level.renderers) boxes.push_back(r->WorldBounds());
  const Frustum f(level.camera->ViewProjectionMatrix());
  for (auto _ : state) {
    int n = 0;
    for (const Bounds& b : boxes) n += f.Intersects(b) ? 1 : 0;
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_RawFrustumLoop300)->Unit(benchmark::kMicrosecond);

}  // namespace

// Budgets: CPU time per iteration, in microseconds.
namespace {
// The name carries no argument, so the lookup by function name applies this 2 ms budget to both
// the still and the moving run.
[[maybe_unused]] const bool kBudgets = bench::SetBudget("BM_RenderCpu300WithShadows", 2000, "BM_RawFrustumLoop300");
}  // namespace
