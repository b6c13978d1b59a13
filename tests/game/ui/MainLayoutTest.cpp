// The screens of "Main" on a 16:9 phone and on a 19.5:9 phone with a notch inset on one
// side: every button and slider of a screen lies inside the safe area, and no two of one
// screen overlap. The aim drag area and the scope handle's touch area are neither, by design.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ObjectFileLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameComponents.h"
#include "game/input/MobileButton.h"
#include "game/ui/GameSprites.h"
#include "game/ui/UiArsenalView.h"
#include "game/ui/WeakWeaponPopupView.h"
#include "game/ui/UiElem.h"
#include "game/ui/UiGameplayView.h"
#include "engine/ui/Graphic.h"
#include "game/ui/UiFailView.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

struct Layout {
  const char* name;
  int width, height;
  eng::Rect safe;
};

void ForEach(eng::GameObject* go, const std::function<void(eng::GameObject*)>& fn) {
  fn(go);
  for (size_t i = 0; i < go->ChildCount(); ++i) ForEach(go->GetChild(i), fn);
}
template <class F>
void ForEachObject(eng::Scene& scene, F&& fn) {
  for (size_t i = 0; i < scene.RootCount(); ++i) ForEach(scene.GetRoot(i), fn);
}

// Every button or slider under a panel that is on when the panel shows.
struct Control {
  std::string name;
  eng::Rect rect;
};
std::vector<Control> Controls(eng::GameObject* panel) {
  std::vector<Control> out;
  ForEach(panel, [&](eng::GameObject* go) {
    if (!go->IsActiveInHierarchy()) return;
    const bool control = go->GetComponent<eng::Button>() || go->GetComponent<eng::Slider>() || go->GetComponent<MobileButton>();
    if (!control) return;
    if (auto* rect = go->GetComponent<eng::RectTransform>()) out.push_back({go->GetName(), rect->ScreenRect()});
  });
  return out;
}

bool Inside(const eng::Rect& r, const eng::Rect& safe) {
  const float e = 0.5f;
  return r.X >= safe.X - e && r.Y >= safe.Y - e && r.X + r.Width <= safe.X + safe.Width + e &&
         r.Y + r.Height <= safe.Y + safe.Height + e;
}
bool Overlap(const eng::Rect& a, const eng::Rect& b) {
  const float w = std::min(a.X + a.Width, b.X + b.Width) - std::max(a.X, b.X);
  const float h = std::min(a.Y + a.Height, b.Y + b.Height) - std::max(a.Y, b.Y);
  return w > 0.5f && h > 0.5f;
}

class MainLayoutTest : public ::testing::TestWithParam<Layout> {};

TEST_P(MainLayoutTest, ControlsFitTheSafeAreaAndDoNotOverlap) {
  const Layout layout = GetParam();
  eng::test::TestWorld world;
  eng::Screen::SetSize(layout.width, layout.height);
  eng::Screen::SetSafeArea(layout.safe);
  eng::ComponentRegistry registry;
  RegisterEveryComponent(registry);
  eng::ObjectFileLoader loader(eng::ObjectFileLoader::Kind::Scene, std::string(LONGSHOT_CONTENT_DIR) + "/scenes/Main.json",
                               registry, nullptr);
  loader.SetScene(&world.GetScene());
  loader.RunAll();
  ASSERT_TRUE(loader.Ok()) << loader.Errors().front().Message;

  // Every screen shown at once (each is checked on its own), with the widgets that show only
  // on some levels switched on too: the arsenal button, the thermal button.
  std::vector<UiElem*> panels;
  ForEachObject(world.GetScene(), [&](eng::GameObject* go) {
    if (auto* e = go->GetComponent<UiElem>()) panels.push_back(e);
  });
  ASSERT_GE(panels.size(), 7u) << "map, briefing, HUD, controls, pause, win, fail";
  for (UiElem* p : panels) p->GetGameObject()->SetActive(true);
  ForEachObject(world.GetScene(), [&](eng::GameObject* go) {
    if (go->GetName() == "Map Arsenal" || go->GetName() == "HUD Thermal Button") go->SetActive(true);
  });
  world.Step(2);  // safe areas apply when their panels start

  auto check = [&](const std::string& label) {
    std::map<EUiState, std::vector<Control>> screens;
    for (UiElem* p : panels)
      for (EUiState s : p->States)
        for (const Control& c : Controls(p->GetGameObject())) screens[s].push_back(c);
    ASSERT_FALSE(screens[EUiState::Map].empty());
    ASSERT_FALSE(screens[EUiState::Gameplay].empty());
    for (const auto& [state, controls] : screens) {
      for (size_t i = 0; i < controls.size(); ++i) {
        EXPECT_TRUE(Inside(controls[i].rect, layout.safe))
            << label << " state " << static_cast<int>(state) << ": " << controls[i].name << " at " << controls[i].rect.X << ","
            << controls[i].rect.Y << " size " << controls[i].rect.Width << "x" << controls[i].rect.Height;
        for (size_t j = i + 1; j < controls.size(); ++j)
          EXPECT_FALSE(Overlap(controls[i].rect, controls[j].rect))
              << label << " state " << static_cast<int>(state) << ": " << controls[i].name << " overlaps " << controls[j].name;
      }
    }
  };
  check(std::string(layout.name) + ", fail without hint");
  // The fail screen's other layout, from level 11 on.
  ForEachObject(world.GetScene(), [&](eng::GameObject* go) {
    if (auto* v = go->GetComponent<UiFailView>()) v->SetState(true);
  });
  check(std::string(layout.name) + ", fail with hint");
  // The arsenal one panel at a time, each with the list it shows; the play button stands
  // where the equip button does.
  UiArsenalView* arsenal = nullptr;
  ForEachObject(world.GetScene(), [&](eng::GameObject* go) {
    if (auto* v = go->GetComponent<UiArsenalView>()) arsenal = v;
  });
  ASSERT_NE(arsenal, nullptr);
  struct ArsenalCase {
    EArsenalState state;
    bool weapons, play;
  };
  for (const ArsenalCase& a : {ArsenalCase{EArsenalState::Buy, true, false}, ArsenalCase{EArsenalState::GoUpgrade, true, false},
                               ArsenalCase{EArsenalState::GoUpgrade, true, true}, ArsenalCase{EArsenalState::Upgrade, false, false},
                               ArsenalCase{EArsenalState::Start, false, false}}) {
    arsenal->SetArsenalState(a.state);
    arsenal->SetContent(a.weapons);
    arsenal->SwitchEquipPlayButtons(a.play);
    check(std::string(layout.name) + ", arsenal state " + std::to_string(static_cast<int>(a.state)) + (a.play ? " play" : ""));
  }
  // The weak-weapon popup covers the arsenal; its own buttons fit and keep apart.
  eng::GameObject* popup = nullptr;
  ForEachObject(world.GetScene(), [&](eng::GameObject* go) {
    if (go->GetComponent<WeakWeaponPopupView>()) popup = go;
  });
  ASSERT_NE(popup, nullptr);
  popup->SetActive(true);
  world.Step();
  const std::vector<Control> popupControls = Controls(popup);
  EXPECT_EQ(popupControls.size(), 3u);
  for (size_t i = 0; i < popupControls.size(); ++i) {
    EXPECT_TRUE(Inside(popupControls[i].rect, layout.safe)) << layout.name << ": " << popupControls[i].name;
    for (size_t j = i + 1; j < popupControls.size(); ++j)
      EXPECT_FALSE(Overlap(popupControls[i].rect, popupControls[j].rect)) << popupControls[i].name << " overlaps " << popupControls[j].name;
  }
  eng::Screen::ResetSafeArea();
}

// A misspelt picture name draws a plain rectangle without a word of complaint: every name
// the screens carry must resolve.
TEST(MainPicturesTest, EveryPictureTheScreensNameResolves) {
  eng::test::TestWorld world;
  eng::ComponentRegistry registry;
  RegisterEveryComponent(registry);
  eng::ObjectFileLoader loader(eng::ObjectFileLoader::Kind::Scene, std::string(LONGSHOT_CONTENT_DIR) + "/scenes/Main.json",
                               registry, nullptr);
  loader.SetScene(&world.GetScene());
  loader.RunAll();
  ASSERT_TRUE(loader.Ok()) << loader.Errors().front().Message;
  int named = 0;
  auto need = [&](const eng::GameObject* go, const std::string& name) {
    if (name.empty()) return;
    ++named;
    EXPECT_TRUE(GameSprites::Resolves(name)) << go->GetName() << ": \"" << name << "\"";
  };
  ForEachObject(world.GetScene(), [&](eng::GameObject* go) {
    if (auto* i = go->GetComponent<eng::Image>()) need(go, i->SpriteName);
    if (auto* r = go->GetComponent<eng::RawImage>()) need(go, r->TextureName);
    if (auto* hud = go->GetComponent<UiGameplayView>()) {
      need(go, hud->ThermalOn);
      need(go, hud->ThermalOff);
    }
  });
  EXPECT_GT(named, 50) << "the screens are made of pictures";
}

INSTANTIATE_TEST_SUITE_P(Phones, MainLayoutTest,
                         ::testing::Values(Layout{"1920x1080", 1920, 1080, {0, 0, 1920, 1080}},
                                           Layout{"2340x1080 notch left", 2340, 1080, {100, 0, 2240, 1080}},
                                           Layout{"2340x1080 notch right", 2340, 1080, {0, 0, 2240, 1080}}),
                         [](const auto& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace game
