// The map's mode markers and portrait framing, the unlock panel and the new-gun window.
#include <gtest/gtest.h>

#include <memory>

#include "engine/di/Container.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/config/WeaponsConfig.h"
#include "game/core/GameEvents.h"
#include "game/profile/GameProfile.h"
#include "game/profile/IGameProfileManager.h"
#include "game/ui/IUiRenderActivator.h"
#include "game/ui/NewGunWindow.h"
#include "game/ui/UiMapAvatarsPreserveAspect.h"
#include "game/ui/UiMapMarkerView.h"
#include "game/ui/UiNavigator.h"
#include "game/ui/UiUnlock.h"
#include "tests/game/ui/UiFakes.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

// Remembers which unlock model was asked for and how often the showcase was emptied. Unlock starts
// at -1 because 0 is a real index, the one the unlock test expects.
struct FakeShowcase : IUiRenderActivator {
  int Unlock = -1, Deactivations = 0;
  eng::Vec3 NearPos() const override { return {}; }
  void SetActiveWeapon(EWeapon) override {}
  void SetActiveUnlock(int n) override { Unlock = n; }
  void DeactivateAll() override { ++Deactivations; }
  void SetRotationSpeed(float) override {}
  void ResetRotator() override {}
};

// Records the rifles it is told to equip and reports success without saving anything. Its
// ProfileData is separate from the fixture's profile field, so a level set there does not show up
// here.
struct FakeProfileManager : IGameProfileManager {
  GameProfile ProfileData;
  std::vector<EWeapon> Equipped;
  GameProfile& Profile() override { return ProfileData; }
  const GameProfile& Profile() const override { return ProfileData; }
  bool Save() override { return true; }
  bool EquipWeaponAndSave(EWeapon w) override {
    Equipped.push_back(w);
    return true;
  }
};

// Fixture for the map and arsenal pieces, with the shared services in one scope. Panels are
// injected from it directly; each map marker gets a child scope, because its controller needs its
// own view.
class MapAndPanelsTest : public eng::test::WorldTest {
 protected:
  MapAndPanelsTest() : scope("Main") {
    HeroWeaponConfig cx, offer;
    cx.Name = "CX AUTO";
    offer.Name = "FALCON";
    // Two rifles with different names, so a window that showed the first entry instead of the
    // selected one would be caught.
    weapons.HeroWeapons = {{EWeapon::CxAuto, cx}, {EWeapon::Offer1, offer}};
    scope.BindInstance<IUiNavigator>(nav);
    scope.BindInstance(events);
    scope.BindInstance(profile);
    scope.BindInstance<IGcUnlocks>(unlocks);
    scope.BindInstance<IUiRenderActivator>(showcase);
    scope.BindInstance<IGameProfileManager>(profiles);
    scope.BindInstance(weapons);
    scope.Start();
  }
  // The panels call their fakes as they go: the world goes before the fakes it borrows.
  void TearDown() override { world.GetEngine().Scenes().UnloadAll(); }
  // Creates a button on a new object under the parent, so it is switched on and off with the
  // panel. The world owns it.
  eng::Button* Child(eng::GameObject* parent, const char* name) {
    eng::GameObject* o = world.Create(name);
    o->GetTransform()->SetParent(parent->GetTransform());
    return o->AddComponent<eng::Button>();
  }
  UiNavigator nav;
  GameEvents events;
  GameProfile profile;
  test::FakeUnlocks unlocks;
  FakeShowcase showcase;
  FakeProfileManager profiles;
  WeaponsConfig weapons;
  eng::Container scope;
};

// Three markers share one event stream, so a click on one has to change the look of all three. The
// second half goes through the levels around the limit.
TEST_F(MapAndPanelsTest, MarkersAnnounceTheirModeShowTheActiveLookAndOpenFromLevelFive) {
  struct Marker {
    UiMapMarkerView* view;
    eng::GameObject *on, *off;
    // Held by pointer so that the controller keeps its address when the vector grows; by then it
    // has been initialised and is following events.
    std::unique_ptr<UiMapMarkerController> controller;
  };
  std::vector<Marker> markers;
  for (EGameMode mode : {EGameMode::Main, EGameMode::Wanted, EGameMode::Assault}) {
    eng::GameObject* go = world.Create("Marker");
    auto* view = go->AddComponent<UiMapMarkerView>();
    view->Mode = mode;
    view->Button = Child(go, "Button");
    eng::GameObject* on = world.Create("On");
    eng::GameObject* off = world.Create("Off");
    view->Active = on;
    view->Inactive = off;
    world.Step();  // the view starts and listens to its button
    // One scope per marker: each controller finds a single view, while the navigator, events and
    // profile are those of the parent.
    eng::Container& own = scope.CreateChild("Marker");
    own.BindInstance<IUiMapMarkerView>(*view);
    own.Start();
    auto c = std::make_unique<UiMapMarkerController>();
    own.Inject(*c);
    c->Initialize();
    markers.push_back({view, on, off, std::move(c)});
  }
  for (const Marker& m : markers) EXPECT_FALSE(m.on->IsActiveSelf()) << "no active look before a click";
  std::vector<EGameMode> raised;
  auto sub = events.OnGameModeChanged.Subscribe([&](const EGameMode& m) { raised.push_back(m); });
  // Only the Wanted button is pressed. The mode is raised once, and the other two markers learn
  // from the event that they are not the active one.
  markers[1].view->Button.Get()->OnClick.OnNext(eng::Unit{});
  EXPECT_EQ(raised, std::vector<EGameMode>{EGameMode::Wanted});
  for (size_t i = 0; i < markers.size(); ++i) {
    EXPECT_EQ(markers[i].on->IsActiveSelf(), i == 1) << i;
    EXPECT_EQ(markers[i].off->IsActiveSelf(), i != 1) << i;
  }
  struct Case {
    int level;
    bool interactable;
  } cases[] = {{1, false}, {4, false}, {5, true}, {12, true}};
  // Level 4 is the last locked one and level 5 the first open one. The Main marker follows the
  // same limit as the two special modes.
  for (const Case& c : cases) {
    profile.LevelNumber.SetValue(c.level);
    // Leaving for another state first makes the next call a real entry into the map, which is when
    // the buttons are refreshed.
    nav.SetState(EUiState::Gameplay);
    nav.SetState(EUiState::Map);  // refreshed on every entry into the map
    for (const Marker& m : markers) EXPECT_EQ(m.view->Button.Get()->Interactable, c.interactable) << "level " << c.level;
  }
  for (Marker& m : markers) m.controller->Dispose();
}

// The framing compares the image's picture name with its presets on a step and writes position and
// size on a match.
TEST_F(MapAndPanelsTest, PortraitTakesThePresetOfItsPictureOrStaysPut) {
  eng::GameObject* go = world.Create("Portrait");
  auto* rect = go->AddComponent<eng::RectTransform>();
  rect->AnchoredPosition = {5.f, 6.f};
  rect->SizeDelta = {128.f, 128.f};
  auto* image = go->AddComponent<eng::Image>();
  // None of the presets below names this picture, so the first step must leave the rectangle at 5,
  // 6 and 128 by 128.
  image->SpriteName = "goal_02";
  auto* framing = go->AddComponent<UiMapAvatarsPreserveAspect>();
  framing->Image = image;
  framing->Rect = rect;
  // "goal_01" is listed twice. The second entry has values far from the first, so a search that
  // took the last match would show at once.
  framing->Presets = {{"goal_01", {10.f, -4.f}, {120.f, 150.f}}, {"goal_01", {99.f, 99.f}, {1.f, 1.f}}, {"goal_03", {0.f, 8.f}, {90.f, 140.f}}};
  world.Step();
  EXPECT_EQ(rect->AnchoredPosition, eng::Vec2(5.f, 6.f)) << "no preset for this picture";
  EXPECT_EQ(rect->SizeDelta, eng::Vec2(128.f, 128.f));
  image->SpriteName = "goal_01";
  world.Step();
  EXPECT_EQ(rect->AnchoredPosition, eng::Vec2(10.f, -4.f)) << "the first preset naming it";
  EXPECT_EQ(rect->SizeDelta, eng::Vec2(120.f, 150.f));
  rect->SizeDelta = {50.f, 50.f};  // the scene moves it; the same picture does not reapply
  world.Step();
  EXPECT_EQ(rect->SizeDelta, eng::Vec2(50.f, 50.f));
}

// Follows the panel through showing, the press on Get, hiding and showing again. It starts
// switched off and is injected and initialised by hand; after that the navigator's state drives
// it.
TEST_F(MapAndPanelsTest, UnlockPanelShowsTheNextUnlockAndItsModelAndBlocksOnGet) {
  eng::GameObject* go = world.Create("Unlock");
  go->SetActive(false);
  auto* group = go->AddComponent<eng::CanvasGroup>();
  auto* panel = go->AddComponent<UiUnlock>();
  panel->States = {EUiState::Unlock};
  panel->Group = group;
  panel->GetButton = Child(go, "Get");
  eng::GameObject* header = world.Create("Header");
  header->GetTransform()->SetParent(go->GetTransform());
  panel->HeaderText = header->AddComponent<eng::Text>();
  panel->Icon = header->AddComponent<eng::Image>();
  scope.Inject(*static_cast<eng::IInjectable*>(panel));
  panel->Initialize();
  // Set after Initialize but before the panel is shown, so the text has to be read at the moment
  // of showing.
  unlocks.Next.UnlockText = "SILENCER UNLOCKED";
  nav.SetState(EUiState::Unlock);
  EXPECT_EQ(panel->HeaderText.Get()->Content, "SILENCER UNLOCKED");
  EXPECT_EQ(panel->Icon.Get()->SpriteName, "unlock_optics");
  EXPECT_EQ(showcase.Unlock, 0) << "the next unlock's model";
  panel->GetButton.Get()->OnClick.OnNext(eng::Unit{});
  EXPECT_FALSE(group->Interactable);
  // Unlock is the panel's only state, so going to the map hides it. The count of exactly 1 also
  // means that showing it had not emptied the showcase.
  nav.SetState(EUiState::Map);
  EXPECT_EQ(showcase.Deactivations, 1) << "hidden: the showcase empties";
  nav.SetState(EUiState::Unlock);
  // The press on Get left the group blocked, so being interactable again can only come from the
  // second showing.
  EXPECT_TRUE(group->Interactable) << "shown again: usable again";
}

// The window belongs to the arsenal but waits for an explicit call. The selected rifle supplies
// both the name it shows and the one it equips.
TEST_F(MapAndPanelsTest, NewGunWindowNamesTheSelectedRifleAndEquipsIt) {
  eng::GameObject* go = world.Create("New Gun");
  go->SetActive(false);
  auto* window = go->AddComponent<NewGunWindow>();
  window->ElemId = EUiElem::NewGunWindow;
  window->States = {EUiState::Arsenal};
  // With this off, entering a state from the list above does not open the window; ShowHide does.
  window->AutoOpen = false;
  window->EquipButton = Child(go, "Equip");
  eng::GameObject* name = world.Create("Name");
  name->GetTransform()->SetParent(go->GetTransform());
  window->Name = name->AddComponent<eng::Text>();
  scope.Inject(*static_cast<eng::IInjectable*>(window));
  window->Initialize();
  // Gives the navigator the window, so that ShowHide can find it by its ElemId.
  nav.SetElems({window});
  nav.SetState(EUiState::Arsenal);
  EXPECT_FALSE(go->IsActiveSelf()) << "shown only when a rifle is bought";
  // Selected before the window opens; Offer1 is the entry named "FALCON".
  events.SelectedWeapon.SetValue(EWeapon::Offer1);
  nav.ShowHide(EUiElem::NewGunWindow, true);
  EXPECT_EQ(window->Name.Get()->Content, "FALCON");
  window->EquipButton.Get()->OnClick.OnNext(eng::Unit{});
  EXPECT_EQ(profiles.Equipped, std::vector<EWeapon>{EWeapon::Offer1});
  EXPECT_FALSE(go->IsActiveSelf()) << "the window closes itself";
}

}  // namespace
}  // namespace game
