// UI layout and draw-list build for 300 widgets (images, fills and labels in nested panels).
#include <benchmark/benchmark.h>

#include "bench/support/Budget.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace {

// Builds the widget tree once, outside the timed loop, so an iteration measures BuildDrawData
// alone on a tree that this function no longer changes.
void BM_UiBuild300Widgets(benchmark::State& state) {
  eng::Log::SetConsole(false);
  eng::Engine engine;
  eng::Screen::SetSize(1280, 720);
  eng::Scene* scene = engine.Scenes().CreateScene("Ui");
  eng::GameObject* root = scene->CreateObject("Canvas");
  root->AddComponent<eng::Canvas>();
  root->AddComponent<eng::RectTransform>()->SetFill();
  int made = 0;
  for (int p = 0; p < 30; ++p) {
    eng::GameObject* panel = root->CreateChild("Panel");
    auto* prt = panel->AddComponent<eng::RectTransform>();
    // Lays the 30 panels out in 6 columns and 5 rows, 150 apart: p = 29 lands in column 5, row 4,
    // at (350, 300).
    prt->AnchoredPosition = {(p % 6) * 150.f - 400.f, (p / 6) * 150.f - 300.f};
    prt->SizeDelta = {140, 140};
    panel->AddComponent<eng::Image>();
    ++made;
    // Panels count as widgets too. Each adds itself and 9 children, so 30 panels make exactly 300
    // and the cap on made cuts nothing off at these sizes.
    for (int k = 0; k < 9 && made < 300; ++k, ++made) {
      eng::GameObject* w = panel->CreateChild("Widget");
      auto* rt = w->AddComponent<eng::RectTransform>();
      rt->AnchoredPosition = {(k % 3) * 40.f - 40.f, (k / 3) * 40.f - 40.f};
      rt->SizeDelta = {36, 36};
      // Of the 9 children, k % 3 gives three labels, three plain images and three radial fills.
      if (k % 3 == 0) {
        w->AddComponent<eng::Text>()->Content = "x" + std::to_string(k);
      } else {
        auto* img = w->AddComponent<eng::Image>();
        if (k % 3 == 2) {
          img->Kind = eng::ImageType::Filled;
          img->FillStyle = eng::FillMethod::Radial360;
          img->FillAmount = 0.7f;
        }
      }
    }
  }
  auto& ui = eng::UiSystem::Get();
  for (auto _ : state) ui.BuildDrawData();
  state.counters["widgets"] = made;
  state.counters["vertices"] = ui.Stats().Vertices;
}
BENCHMARK(BM_UiBuild300Widgets)->Unit(benchmark::kMicrosecond);

}  // namespace

// Budgets: CPU time per iteration, in microseconds.
namespace {
// The string must match the benchmark's function name. With the 1.5 margin, the program fails
// above 750 microseconds.
[[maybe_unused]] const bool kBudgets = bench::SetBudget("BM_UiBuild300Widgets", 500);
}  // namespace
