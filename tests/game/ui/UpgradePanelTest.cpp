// The upgrade panel's stat rows, the list items, the arsenal view's texts and the weapon
// showcase (spin, drag, the camera that never takes the main view).
#include <gtest/gtest.h>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/config/FeatureFlags.h"
#include "game/config/UiConfig.h"
#include "game/ui/AppearMoveUpTween.h"
#include "game/ui/GreenStrokeTween.h"
#include "game/ui/UiArsenalPartController.h"
#include "game/ui/UiArsenalPartView.h"
#include "game/ui/UiArsenalView.h"
#include "game/ui/UiArsenalWeaponController.h"
#include "game/ui/UiArsenalWeaponView.h"
#include "game/ui/UiRenderActivator.h"
#include "game/ui/UiUpgradeController.h"
#include "game/ui/UiUpgradeView.h"
#include "game/ui/UiWeaponRender.h"
#include "game/ui/UiWeaponRotatorHandler.h"
#include "game/ui/WeakWeaponPopupController.h"
#include "game/ui/WeakWeaponPopupView.h"
#include "tests/game/ui/ArsenalFixture.h"
#include "tests/game/ui/UiFakes.h"
#include "tests/support/TestWorld.h"

namespace game::test {
namespace {

// The no-break space in UTF-8, expected between groups of thousands so that a price is not split
// across lines.
const std::string kNbsp = "\xC2\xA0";

// With the bars on, the text shows the next value, green or red by the improves flag. With them
// off it shows the current value and ignores both next and the flag, so a Zoom going from 4 to 6
// still reads 4/8x.
TEST(StatRowText, FormatsOfEachStat) {
  struct Case {
    EUpgrade stat;
    float cur, next, max;
    bool bars, improves;
    const char* text;
  };
  for (const Case& c : {Case{EUpgrade::Reload, 2.5f, 1.2f, 2.5f, true, true, "<color=green>1.20<color=white>/2.50 s"},
                        Case{EUpgrade::Stability, 87.6f, 87.6f, 100.f, false, false, "87/100%"},
                        Case{EUpgrade::Range, 100.f, 90.f, 200.f, true, false, "<color=red>90<color=white>/200m"},
                        Case{EUpgrade::Reload, 2.5f, 2.5f, 1.25f, false, false, "2.5/1.25 s"},
                        Case{EUpgrade::Zoom, 4.f, 6.f, 8.f, false, true, "4/8x"},
                        Case{EUpgrade::Damage, 110.f, 125.f, 150.5f, true, true, "<color=green>125.00<color=white>/150.50"},
                        Case{EUpgrade::Magazine, 5.f, 5.f, 8.f, false, false, "5/8"}})
    EXPECT_EQ(UiUpgradeController::ValueText(c.stat, c.cur, c.next, c.max, c.bars, c.improves), c.text);
}

// Records the last value given to each setter. The numbers start at -1, which no expected fill,
// order or proposal equals, so an untouched field cannot pass for a set one.
struct FakeRowView : IUiUpgradeView {
  std::string Value;
  float Cur = -1, Inc = -1, DecC = -1, DecN = -1;
  bool Bars = false, Increase = false, Comparisons = false;
  EArsenalUpgradeState State = EArsenalUpgradeState::None;
  int Proposed = -1, Order = -1, Flights = 0;
  void SetCurrentValue(const std::string& t) override { Value = t; }
  void SetCurLevelFill(float f) override { Cur = f; }
  void SetIncreaseFill(float f) override { Inc = f; }
  void SetBarsActive(bool a, bool inc) override { Bars = a, Increase = inc; }
  void SetDecreaseFill(float c, float n) override { DecC = c, DecN = n; }
  void SetUpgradeState(EArsenalUpgradeState s) override { State = s; }
  void SetProposedValue(int v) override { Proposed = v; }
  void SetComparisonActive(bool a) override { Comparisons = a; }
  void PlayUpgradeTween() override { ++Flights; }
  void SetOrder(int o) override { Order = o; }
};

class StatRowTest : public ::testing::Test, public ArsenalFixture {
 protected:
  // A row in its own scope, as the main scene makes it.
  std::unique_ptr<UiUpgradeController> Row(FakeRowView& v, EUpgrade& stat) {
    // Each row gets a child scope, so it finds its own view and stat there while the shared
    // services still come from the parent. Binding both in the parent would leave two rows
    // competing for the same types.
    eng::Container& child = scope.CreateChild("Row");
    child.BindInstance<IUiUpgradeView>(v);
    child.BindInstance(stat);
    child.Start();
    auto c = std::make_unique<UiUpgradeController>();
    child.Inject(*c);
    c->Initialize();
    return c;
  }
};

TEST_F(StatRowTest, BarsMarkerAndFlightFollowTheSelectedPartAndTheMission) {
  // The numbers to follow: damage starts at 100 of a possible 137 and the mission asks for 115.
  // The cartridges bring it to 112, still short, and the barrel then brings it to 122.
  Require({{EUpgrade::Damage, 115}});
  Own(EWeapon::CxAuto);
  Profile().Money.SetValue(1000);
  FakeRowView damage, range;
  // Row takes the stat by non-const reference, so it needs named variables that live as long as
  // the rows do.
  EUpgrade d = EUpgrade::Damage, r = EUpgrade::Range;
  // The rows exist before the arsenal controller is made, so they have to catch up through the
  // events it raises when the arsenal opens.
  auto rowD = Row(damage, d);
  auto rowR = Row(range, r);
  auto& arsenal = MakeController();
  (void)arsenal;
  OpenFromMap(true);
  EXPECT_FALSE(damage.Bars) << "no bars on the weapon list";
  EXPECT_EQ(damage.Value, "100/137");
  EXPECT_EQ(damage.State, EArsenalUpgradeState::Warning);
  EXPECT_EQ(damage.Proposed, 115);
  EXPECT_TRUE(damage.Comparisons);
  EXPECT_EQ(range.State, EArsenalUpgradeState::Normal) << "the mission asks nothing of range";

  view.GoUpgrade.Execute();  // the proposed part: cartridges, +12 damage, +5 range
  ASSERT_EQ(events.SelectedPart.Value(), EPart::Cartridges);
  EXPECT_TRUE(damage.Bars);
  EXPECT_TRUE(damage.Increase);
  EXPECT_EQ(damage.Value, "<color=green>112.00<color=white>/137.00");
  // The two fills share one scale, the stat's maximum: 100 of 137 is about 0.73 for what is owned
  // and 112 of 137 about 0.82 for what the part would give.
  EXPECT_FLOAT_EQ(damage.Cur, 100.f / 137.f);
  EXPECT_FLOAT_EQ(damage.Inc, 112.f / 137.f);
  // The order is the stat's place in the selected part's own list, which puts the stats that the
  // part changes at the top of the panel.
  EXPECT_EQ(damage.Order, 0);
  EXPECT_EQ(range.Order, 1) << "second in the cartridges' list";

  view.Upgrade.Execute();
  // A flight plays on the rows that the bought part changes. The cartridges raise both damage and
  // range, so both rows count one.
  EXPECT_EQ(damage.Flights, 1);
  EXPECT_EQ(range.Flights, 1);
  EXPECT_EQ(damage.State, EArsenalUpgradeState::Warning) << "112 of 115";
  // The forced notification makes the rows read the part again even if the selection already
  // stands on the barrel.
  events.SelectedPart.SetValueAndForceNotify(EPart::Barrel);
  view.Upgrade.Execute();
  EXPECT_EQ(damage.State, EArsenalUpgradeState::Complete) << "122 of 115";
  EXPECT_EQ(damage.Flights, 2);
  EXPECT_EQ(range.Flights, 1) << "the barrel does not change range";
  EXPECT_FALSE(range.Bars);

  nav.SetState(EUiState::Map);
  // Opened with false, the arsenal is being browsed without a mission, so the requirement met a
  // moment ago must leave no trace on the row.
  OpenFromMap(false);
  EXPECT_EQ(damage.State, EArsenalUpgradeState::Normal) << "browsing shows no requirement";
  EXPECT_FALSE(damage.Comparisons);
}

// The views on a canvas drawn at half scale: the markers are placed by the bar ends' local
// x, so they land on the bar whatever the canvas scale.
class ArsenalViewsTest : public eng::test::WorldTest {
 protected:
  void SetUp() override {
    // Half the reference size on both axes, 960 of 1920 and 540 of 1080, so the scale is 0.5
    // whichever side the canvas fits to.
    eng::Screen::SetSize(960, 540);
    canvas = world.Create("Canvas");
    canvas->AddComponent<eng::Canvas>()->ReferenceResolution = {1920, 1080};
    canvas->AddComponent<eng::RectTransform>();
  }
  eng::RectTransform* Rect(const char* name, float x, eng::GameObject* parent = nullptr) {
    eng::GameObject* go = (parent ? parent : canvas)->CreateChild(name);
    auto* r = go->AddComponent<eng::RectTransform>();
    // Both anchors sit on one point at the middle of the parent's left edge, so the anchored x is
    // simply the distance from that edge.
    r->AnchorMin = r->AnchorMax = {0.f, 0.5f};
    r->AnchoredPosition = {x, 7.f};
    return r;
  }
  eng::GameObject* canvas = nullptr;
};

// A fill becomes a position between the bar ends, From.x + fill * (To.x - From.x). The ends are at
// 10 and 410, so 0.5 gives 10 + 0.5 * 400 = 210. Measured in screen units at half scale the
// markers would land elsewhere.
TEST_F(ArsenalViewsTest, StatRowMarkersMeasureInLocalX) {
  eng::GameObject* go = canvas->CreateChild("Row");
  go->AddComponent<eng::RectTransform>();
  auto* row = go->AddComponent<UiUpgradeView>();
  row->From = Rect("From", 10.f, go);
  row->To = Rect("To", 410.f, go);
  row->Green = Rect("Green", 0.f, go);
  row->Red = Rect("Red", 0.f, go);
  row->RedMain = Rect("RedMain", 0.f, go);
  eng::RectTransform* dec = Rect("Dec", 0.f, go);
  auto* decFill = dec->GetGameObject()->AddComponent<eng::Image>();
  row->DecrementFill = decFill;
  world.Step();
  row->SetIncreaseFill(0.5f);
  EXPECT_FLOAT_EQ(row->Green.Get()->AnchoredPosition.x, 210.f);
  EXPECT_FLOAT_EQ(row->Green.Get()->AnchoredPosition.y, 7.f) << "vertical kept";
  // The current value 0.75 lands at 310 and the next value 0.25 at 110. The lost stretch between
  // them fills 0.75 - 0.25 = 0.5 of the bar, so its image has to begin at 110.
  row->SetDecreaseFill(0.75f, 0.25f);
  EXPECT_FLOAT_EQ(row->RedMain.Get()->AnchoredPosition.x, 310.f);
  EXPECT_FLOAT_EQ(row->Red.Get()->AnchoredPosition.x, 110.f);
  EXPECT_FLOAT_EQ(decFill->FillAmount, 0.5f);
  EXPECT_FLOAT_EQ(dec->AnchoredPosition.x, 110.f) << "the lost stretch starts at the next value";
}

// The row has two flight slots. A second upgrade takes the free one, and a third, finding both
// busy, starts the first slot over instead of waiting.
TEST_F(ArsenalViewsTest, ThreeUpgradesInARowFlyTwoAtOnceAndRestartTheFirst) {
  eng::GameObject* go = canvas->CreateChild("Row");
  go->AddComponent<eng::RectTransform>();
  auto* row = go->AddComponent<UiUpgradeView>();
  row->From = Rect("From", 0.f, go);
  row->To = Rect("To", 400.f, go);
  row->ParticleTrail1 = Rect("Trail1", 0.f, go);
  row->ParticleTrail2 = Rect("Trail2", 0.f, go);
  row->UpgradeTweenDur = 0.5f;
  row->ShakeTweenDur = 0.2f;
  row->TweenDelayMpl = 0.f;
  world.Step();
  eng::Time::SetTimeScale(0.f);  // the flights run on the real clock
  row->PlayUpgradeTween();
  // Six frames of head start, so that the two trails can be told apart by how far they have
  // travelled.
  world.Step(6);
  row->PlayUpgradeTween();
  world.Step();
  EXPECT_TRUE(row->IsFlying(0));
  EXPECT_TRUE(row->IsFlying(1));
  // Kept for the check after the third call: a trail that simply flew on would be further right
  // than this, a restarted one is back near the start.
  const float first = row->ParticleTrail1.Get()->AnchoredPosition.x;
  EXPECT_GT(first, row->ParticleTrail2.Get()->AnchoredPosition.x) << "the first is further along";
  row->PlayUpgradeTween();
  world.Step();
  EXPECT_LT(row->ParticleTrail1.Get()->AnchoredPosition.x, first) << "the first slot starts again";
  // About a second, well past the half-second flights, so both slots must be free again.
  world.Step(60);
  EXPECT_FALSE(row->IsFlying(0));
  EXPECT_FALSE(row->IsFlying(1));
  EXPECT_FALSE(row->ParticleTrail1.Get()->GetGameObject()->IsActiveSelf()) << "the trail goes out at the end of its flight";
  eng::Time::SetTimeScale(1.f);
}

// The hints rise and fade in, stay, fade out and switch themselves off; the next-level
// stroke breathes between full and half alpha; all on the real clock, so a frozen map
// behind the arsenal does not stop them.
TEST_F(ArsenalViewsTest, HintsAndStrokesPlayOnTheRealClock) {
  eng::Time::SetTimeScale(0.f);
  eng::RectTransform* rect = Rect("Hint", 0.f);
  // 300 is the resting height. With an offset of 40 the hint starts at 300 - 40 = 260 and climbs,
  // which gives the bounds checked after the first frame.
  rect->AnchoredPosition = {5.f, 300.f};
  auto* image = rect->GetGameObject()->AddComponent<eng::Image>();
  // Switched off while its fields are filled in, because the tween starts when the object becomes
  // active and would otherwise run with unset values.
  rect->GetGameObject()->SetActive(false);
  auto* hint = rect->GetGameObject()->AddComponent<AppearMoveUpTween>();
  hint->Images = {image};
  hint->FadeDuration = 0.25f;
  hint->UpDuration = 0.5f;
  hint->UpOffset = 40.f;
  hint->ActiveDuration = 1.f;
  rect->GetGameObject()->SetActive(true);
  world.Step();
  EXPECT_LT(rect->AnchoredPosition.y, 300.f);
  EXPECT_GE(rect->AnchoredPosition.y, 260.f);
  // Long enough for the half-second rise and the quarter-second fade, but short of the one second
  // that the hint stays up.
  world.Step(40);
  EXPECT_FLOAT_EQ(image->Tint.a, 1.f);
  EXPECT_FLOAT_EQ(rect->AnchoredPosition.y, 300.f) << "risen to where it rests";
  EXPECT_FLOAT_EQ(rect->AnchoredPosition.x, 5.f);
  // The hint is still fully visible here, so the low alpha on the next frame shows that the
  // restart begins the fade from the start and does not carry on.
  hint->Restart();
  world.Step();
  EXPECT_LT(image->Tint.a, 0.5f) << "a restart fades in again";
  // About a second and a half, enough for the stay and the fade-out to finish.
  world.Step(90);
  EXPECT_FALSE(rect->GetGameObject()->IsActiveSelf()) << "gone after its time";

  eng::GameObject* strokeGo = canvas->CreateChild("Green");
  strokeGo->SetActive(false);
  auto* strokeImage = strokeGo->AddComponent<eng::Image>();
  auto* stroke = strokeGo->AddComponent<GreenStrokeTween>();
  stroke->Image = strokeImage;
  stroke->Duration = 0.5f;
  strokeGo->SetActive(true);
  // The low point comes halfway through the run, so the smallest alpha is tracked frame by frame.
  // Half a second down and half a second up bring it back near full at the end.
  float lowest = 1.f;
  for (int i = 0; i < 60; ++i) {
    world.Step();
    lowest = std::min(lowest, strokeImage->Tint.a);
  }
  // The tolerance is there because a frame need not fall exactly on the turning point.
  EXPECT_NEAR(lowest, 0.5f, 0.02f);
  EXPECT_GT(strokeImage->Tint.a, 0.9f) << "back up after a second";
  EXPECT_TRUE(stroke->IsPlaying());
  strokeGo->SetActive(false);
  EXPECT_FALSE(stroke->IsPlaying());
  eng::Time::SetTimeScale(1.f);
}

// The two price fields point at one text, so each setter is checked by what it writes over the
// last. Numbers are grouped in thousands, while a string such as MAX is written as it stands.
TEST_F(ArsenalViewsTest, PricesInN0AndTheEquipButtonsLook) {
  auto* view = canvas->AddComponent<UiArsenalView>();
  auto* price = canvas->CreateChild("Price")->AddComponent<eng::Text>();
  view->UpgradePrice = price;
  view->BuyPrice = price;
  view->SetUpgradePrice(12345);
  EXPECT_EQ(price->Content, "12" + kNbsp + "345");
  view->SetBuyPrice(1500000);
  EXPECT_EQ(price->Content, "1" + kNbsp + "500" + kNbsp + "000");
  view->SetUpgradePrice(std::string("MAX"));
  EXPECT_EQ(price->Content, "MAX");
  view->SetNotEnoughMoney(true);
  EXPECT_EQ(price->Tint, view->NoMoneyTextColor);
  view->SetNotEnoughMoney(false);
  EXPECT_EQ(price->Tint, view->DefaultUpgradeTextColor);

  eng::GameObject* equipGo = canvas->CreateChild("Equip");
  auto* equip = equipGo->AddComponent<eng::Button>();
  auto* playButton = canvas->CreateChild("Play")->AddComponent<eng::Button>();
  auto* label = equipGo->CreateChild("Label")->AddComponent<eng::Text>();
  view->EquipButton = equip;
  view->PlayButton = playButton;
  view->EquipButtonText = label;
  // Not being able to equip means the weapon is already in hand, so the label takes the equipped
  // colour as well as the button going dead.
  view->SetEquipInteract(false);
  EXPECT_FALSE(equip->Interactable);
  EXPECT_EQ(label->Tint, view->EquippedColor);
  // The two buttons take turns: true hides Equip and shows Play in its place.
  view->SwitchEquipPlayButtons(true);
  EXPECT_FALSE(equipGo->IsActiveSelf());
  EXPECT_TRUE(playButton->GetGameObject()->IsActiveSelf());
}

// The list items in their own scopes over the real economy.
class ItemsTest : public ::testing::Test, public ArsenalFixture {
 protected:
  // Stands in for a weapon's list entry. The test presses it by executing Click and reads back
  // what the controller last set.
  struct WeaponItem : IUiArsenalWeaponView {
    eng::ReactiveCommand<> Click;
    std::string Name;
    bool Bought = false;
    EArsenalSelectionState Look = EArsenalSelectionState::None;
    const eng::IObservable<eng::Unit>& OnClick() const override { return Click; }
    void SetName(const std::string& n) override { Name = n; }
    void SetBought(bool b) override { Bought = b; }
    void SetSelection(EArsenalSelectionState s) override { Look = s; }
  };
  struct PartItem : IUiArsenalPartView {
    eng::ReactiveCommand<> Click;
    EArsenalSelectionState Look = EArsenalSelectionState::None;
    // Next starts at -2 because -1 is a real answer here, meaning no green stroke, and a strip
    // that was never drawn must not look like one.
    int Owned = -1, Next = -2, Levels = -1, Bounces = 0;
    const eng::IObservable<eng::Unit>& OnClick() const override { return Click; }
    void SetSelection(EArsenalSelectionState s) override { Look = s; }
    void SetStrokes(int o, int n, int l) override { Owned = o, Next = n, Levels = l; }
    void PlayUpgradedTween() override { ++Bounces; }
  };
  template <class C, class V, class I, class T>
  std::unique_ptr<C> Item(V& view, T& type) {
    // A scope of its own lets several items bind the same interface with different views and still
    // share the parent's economy and events.
    eng::Container& child = scope.CreateChild("Item");
    child.BindInstance<I>(view);
    child.BindInstance(type);
    child.Start();
    auto c = std::make_unique<C>();
    child.Inject(*c);
    c->Initialize();
    return c;
  }
};

TEST_F(ItemsTest, WeaponItemsShowOwnershipAndHighlights) {
  WeaponItem cx, skyler;
  EWeapon wc = EWeapon::CxAuto, ws = EWeapon::SkylerS2;
  auto a = Item<UiArsenalWeaponController, WeaponItem, IUiArsenalWeaponView>(cx, wc);
  auto b = Item<UiArsenalWeaponController, WeaponItem, IUiArsenalWeaponView>(skyler, ws);
  MakeController();
  OpenFromMap(false);
  EXPECT_EQ(cx.Name, "CX Auto");
  EXPECT_TRUE(cx.Bought) << "the CX Auto always shows as bought";
  EXPECT_FALSE(skyler.Bought);
  // Both means applied and selected at once: for a weapon, the one in hand that is also the one
  // being looked at.
  EXPECT_EQ(cx.Look, EArsenalSelectionState::Both);
  EXPECT_EQ(skyler.Look, EArsenalSelectionState::None);
  skyler.Click.Execute();
  EXPECT_EQ(events.SelectedWeapon.Value(), EWeapon::SkylerS2);
  // Looking at another weapon does not change the one in hand, so the mark splits: the old weapon
  // keeps Applied and the clicked one gets Selected.
  EXPECT_EQ(cx.Look, EArsenalSelectionState::Applied);
  EXPECT_EQ(skyler.Look, EArsenalSelectionState::Selected);
  EXPECT_EQ(view.Panel, EArsenalState::Buy);
  // The money arrives after the buy panel is up, so the purchase must go by the balance at the
  // moment of the click.
  Profile().Money.SetValue(1500);
  view.Buy.Execute();
  EXPECT_TRUE(skyler.Bought);
}

TEST_F(ItemsTest, PartItemsShowTheProposalAndTheLevelStrip) {
  // Damage 130 is out of reach with one part, so the mission still wants more while the cartridges
  // are selected.
  Require({{EUpgrade::Damage, 130}});
  Own(EWeapon::CxAuto);
  Profile().Money.SetValue(1000);
  PartItem barrel, cartridges;
  EPart pb = EPart::Barrel, pc = EPart::Cartridges;
  auto a = Item<UiArsenalPartController, PartItem, IUiArsenalPartView>(barrel, pb);
  auto b = Item<UiArsenalPartController, PartItem, IUiArsenalPartView>(cartridges, pc);
  MakeController();
  OpenFromMap(true);
  view.GoUpgrade.Execute();
  ASSERT_EQ(events.SelectedPart.Value(), EPart::Cartridges);
  // For parts, Applied marks the one proposed for the mission, not one in use. Here the proposal
  // is also the selection, hence Both.
  EXPECT_EQ(cartridges.Look, EArsenalSelectionState::Both) << "selected and proposed";
  EXPECT_EQ(barrel.Look, EArsenalSelectionState::None);
  // Owned counts the levels bought and Next is the zero-based index of the level to buy, so on a
  // selected part with levels left the two are equal: 0 and 0 here, 1 and 1 for the barrel after
  // its purchase.
  EXPECT_EQ(cartridges.Owned, 0);
  EXPECT_EQ(cartridges.Next, 0) << "the green stroke on the first level";
  EXPECT_EQ(barrel.Next, -1) << "no green stroke on a part not selected";
  EXPECT_EQ(barrel.Levels, 2);
  barrel.Click.Execute();
  EXPECT_EQ(barrel.Look, EArsenalSelectionState::Selected);
  EXPECT_EQ(cartridges.Look, EArsenalSelectionState::Applied) << "still proposed";
  view.Upgrade.Execute();
  // The bounce belongs to the part just bought. The cartridges hear of the same purchase and must
  // stay still.
  EXPECT_EQ(barrel.Bounces, 1);
  EXPECT_EQ(cartridges.Bounces, 0);
  EXPECT_EQ(barrel.Owned, 1);
  EXPECT_EQ(barrel.Next, 1);
}

// The showcase on the real clock: a rifle model, the activator and its camera rig on a
// brain of their own channel, and the main camera with the gameplay camera.
class ShowcaseTest : public eng::test::WorldTest {
 protected:
  // Builds two separate camera setups. The gameplay camera drives the main view, and the showcase
  // rig draws the stand into a texture through its own brain. The rig is given a much higher
  // priority on purpose, so that the channel is what keeps it off the main view.
  void SetUp() override {
    // Speeds are in degrees per frame and the deceleration is taken off each frame, so a spin that
    // starts at 10 turns 9.5 on its first step.
    ui.AppearRotationSpeed = 10.f;
    ui.RotationSpeedMpl = 1.f;
    ui.Deceleration = 0.5f;
    ui.MaxRotationSpeed = 20.f;
    flags.ArsenalPartsZoom = true;
    scope.BindInstance(ui);
    scope.BindInstance(flags);
    scope.BindInstance(events);
    scope.BindInstance<IUiNavigator>(nav);
    scope.BindInstance<IZoomController>(zoom);

    mainCamera = world.Create("Main Camera");
    mainCamera->SetTag("MainCamera");
    mainCamera->AddComponent<eng::Camera>();
    // With no blending the brain cuts at once, so the active camera can be checked on any frame
    // without waiting for a transition.
    mainCamera->AddComponent<eng::CameraBrain>()->BlendTime = 0.f;
    gameplay = world.Create("Gameplay VCam")->AddComponent<eng::VirtualCamera>();
    gameplay->SetPriority(100);

    stand = world.Create("Weapon Showcase");
    stand->GetTransform()->SetPosition({0, -1000, 0});
    eng::GameObject* model = stand->CreateChild("Showcase CxAuto");
    render = model->AddComponent<UiWeaponRender>();
    render->WeaponType = EWeapon::CxAuto;
    eng::GameObject* point = model->CreateChild("Barrel Point");
    point->GetTransform()->SetLocalPosition({0, 0, 0.6f});
    // The barrel's entry: the point the camera follows, its distance of 0.7, and the turn of -60
    // degrees that shows the part. The upgrade panel test reads all three back.
    render->Parts.push_back({EPart::Barrel, point->GetTransform(), 0.7f, {0, -60, 0}});
    rig = stand->CreateChild("Showcase Camera");
    auto* camera = rig->AddComponent<eng::Camera>();
    camera->SetTargetTexture(std::make_shared<eng::RenderTexture>(64, 32));
    camera->SetDepth(-10.f);
    auto* brain = rig->AddComponent<eng::CameraBrain>();
    // The same channel is set on the rig's virtual camera below. If either kept the default, this
    // brain would not pick that camera up.
    brain->Channel = 1;
    brain->BlendTime = 0.f;
    vcam = rig->AddComponent<eng::VirtualCamera>();
    vcam->Channel = 1;
    vcam->SetPriority(1000);
    vcam->SetBody(eng::CameraBody::Framing);
    vcam->CameraDistance = 1.7f;
    activator = stand->AddComponent<UiRenderActivator>();
    activator->Camera = vcam;
    handler = world.Create("Rotator")->AddComponent<UiWeaponRotatorHandler>();
    // The bindings are made before Start and the components injected after it, so each one can
    // find the others whatever the order of the calls.
    scope.BindInstance(*activator).As<IUiRenderActivator>();
    scope.BindInstance(*render).As<IUiWeaponRender>();
    scope.Start();
    scope.Inject(*static_cast<eng::IInjectable*>(render));
    scope.Inject(*static_cast<eng::IInjectable*>(activator));
    scope.Inject(*static_cast<eng::IInjectable*>(handler));
    world.Step();
  }
  // The model's own turn about the vertical axis in degrees, local to the stand.
  float Yaw() const { return eng::QuatToEuler(render->GetTransform()->GetLocalRotation()).y; }

  UiConfig ui;
  FeatureFlags flags;
  GameEvents events;
  UiNavigator nav;
  FakeZoom zoom;
  // Declared after the config, flags, events, navigator and zoom bound into it, so it is destroyed
  // before them.
  eng::Container scope{"main"};
  eng::GameObject *mainCamera = nullptr, *stand = nullptr, *rig = nullptr;
  eng::VirtualCamera *gameplay = nullptr, *vcam = nullptr;
  UiWeaponRender* render = nullptr;
  UiRenderActivator* activator = nullptr;
  UiWeaponRotatorHandler* handler = nullptr;
};

TEST_F(ShowcaseTest, TheRigRunsOnlyForTheArsenalAndNeverTakesTheMainView) {
  EXPECT_FALSE(rig->IsActiveSelf()) << "the map is up";
  nav.SetState(EUiState::Arsenal);
  activator->SetActiveWeapon(EWeapon::CxAuto);
  EXPECT_TRUE(rig->IsActiveSelf());
  // Checked on each of the thirty frames, not just the last, so even a single frame lost to the
  // rig's priority of 1000 against 100 would fail.
  for (int i = 0; i < 30; ++i) {
    world.Step();
    ASSERT_EQ(mainCamera->GetComponent<eng::CameraBrain>()->ActiveCamera(), gameplay);
    ASSERT_EQ(eng::Camera::Main(), mainCamera->GetComponent<eng::Camera>());
  }
  EXPECT_EQ(rig->GetComponent<eng::CameraBrain>()->ActiveCamera(), vcam);
  EXPECT_NEAR(rig->GetTransform()->GetPosition().y, -1000.f, 1e-3f) << "looking at the stand";
  // The state is still Arsenal here, so the zoom alone must be enough to stop the rig.
  zoom.SetIsZoom(true);
  EXPECT_FALSE(rig->IsActiveSelf()) << "the scope is raised";
  zoom.SetIsZoom(false);
  nav.SetState(EUiState::Gameplay);
  EXPECT_FALSE(rig->IsActiveSelf());
  EXPECT_FALSE(render->IsActive()) << "play hides every model";
}

TEST_F(ShowcaseTest, SpinsInAndSlowsOnTheRealClockAndADragSpinsItAgain) {
  eng::Time::SetTimeScale(0.f);
  nav.SetState(EUiState::Arsenal);
  activator->SetActiveWeapon(EWeapon::CxAuto);
  EXPECT_NEAR(Yaw(), -90.f, 1e-3f) << "it appears in the side view";
  EXPECT_FLOAT_EQ(render->Speed(), 10.f);
  // The speed drops by 0.5 before each turn, so the four steps add up to 35 degrees and leave the
  // speed at 8.
  world.Step(4);  // 9.5 + 9 + 8.5 + 8 degrees
  EXPECT_NEAR(Yaw(), -90.f + 35.f, 1e-2f);
  EXPECT_FLOAT_EQ(render->Speed(), 8.f);
  // From 8 at half a degree less per frame the spin ends after 16 steps. The rest show that the
  // speed stays at zero and does not swing to the other side.
  world.Step(30);
  EXPECT_FLOAT_EQ(render->Speed(), 0.f) << "stopped";
  const float still = Yaw();
  world.Step(5);
  EXPECT_FLOAT_EQ(Yaw(), still);

  eng::PointerEventData drag;
  drag.Delta = {30.f, 0.f};
  // The drag sets the speed to minus the horizontal movement times the multiplier, -30 * 1. The
  // limit of 20 is applied on the next step, not here.
  handler->OnDrag(drag);
  EXPECT_FLOAT_EQ(render->Speed(), -30.f) << "dragging right spins it the other way";
  world.Step();
  EXPECT_FLOAT_EQ(render->Speed(), -20.f) << "capped at the top speed";
  // The step that caps the speed turns the model by the full 20 degrees and takes nothing off;
  // slowing down begins on the step after, at -19.5.
  EXPECT_NEAR(Yaw(), still - 20.f, 1e-2f);
  world.Step();
  EXPECT_FLOAT_EQ(render->Speed(), -19.5f);
  eng::Time::SetTimeScale(1.f);
}

TEST_F(ShowcaseTest, TheUpgradePanelHoldsItStillAndTurnsToThePart) {
  nav.SetState(EUiState::Arsenal);
  activator->SetActiveWeapon(EWeapon::CxAuto);
  // The part is chosen before the panel opens, so opening it has to pick up the current selection
  // and not wait for the next change.
  events.SelectedPart.SetValue(EPart::Barrel);
  events.CurArsenalState.SetValue(EArsenalState::Upgrade);
  // The spin left from appearing is cut to zero at once, since it would work against the turn
  // towards the part.
  EXPECT_FLOAT_EQ(render->Speed(), 0.f);
  EXPECT_EQ(vcam->GetFollow(), render->Parts[0].Point.Get());
  EXPECT_FLOAT_EQ(vcam->CameraDistance, 0.7f);
  world.Step(40);  // half a second
  EXPECT_NEAR(Yaw(), -60.f, 0.5f) << "turned to show the barrel";
  eng::PointerEventData drag;
  drag.Delta = {-30.f, 0.f};
  // The drag is dropped, not saved up: the speed stays zero, so the part remains in view while the
  // camera is close to it.
  handler->OnDrag(drag);
  EXPECT_FLOAT_EQ(render->Speed(), 0.f) << "no spin while the camera is on a part";
  // A part without an entry on this model clears the follow target and sets the distance to zero,
  // so nothing of the barrel's framing is kept.
  events.SelectedPart.SetValue(EPart::Ammo);
  EXPECT_EQ(vcam->GetFollow(), nullptr) << "a part without an entry: no follow target";
  EXPECT_FLOAT_EQ(vcam->CameraDistance, 0.f);
  // Leaving the upgrade panel restores the stand and the distance of 1.7 that the camera had at
  // the start, although the barrel and the missing entry both changed it.
  events.CurArsenalState.SetValue(EArsenalState::GoUpgrade);
  EXPECT_EQ(vcam->GetFollow(), stand->GetTransform()) << "back on the stand";
  EXPECT_FLOAT_EQ(vcam->CameraDistance, 1.7f);
}

struct FakePopupView : IWeakWeaponPopupView {
  eng::ReactiveCommand<> Exit, Play, Improve;
  std::vector<std::string> Rows;
  bool Shown = false;
  const eng::IObservable<eng::Unit>& OnExit() const override { return Exit; }
  const eng::IObservable<eng::Unit>& OnPlay() const override { return Play; }
  const eng::IObservable<eng::Unit>& OnImprove() const override { return Improve; }
  // The number is the row's index, and the list grows to fit it: number 2 on an empty list gives
  // three rows. Taking the larger size keeps the rows already written when a lower index comes
  // later.
  void SetProposed(const std::string& name, int value, int number) override {
    Rows.resize(std::max(Rows.size(), static_cast<size_t>(number) + 1));
    Rows[static_cast<size_t>(number)] = name + " " + std::to_string(value);
  }
  void Clear() override { Rows.clear(); }
  void ShowHide(bool s) override { Shown = s; }
};

class PopupTest : public ::testing::Test, public ArsenalFixture {};

TEST_F(PopupTest, ListsTheFirstThreeWishesAndItsButtonsClose) {
  // Four wishes, none of them met, so the fourth, Magazine, is left out because the popup has
  // three rows and not because it is satisfied.
  Require({{EUpgrade::Damage, 200}, {EUpgrade::Range, 50}, {EUpgrade::Zoom, 9}, {EUpgrade::Magazine, 30}});
  Own(EWeapon::CxAuto);
  FakePopupView popupView;
  eng::Container& level = scope.CreateChild("Level");
  level.BindInstance<IWeakWeaponPopupView>(popupView);
  level.BindInstance<IGameController>(game);
  level.Start();
  WeakWeaponPopupController c;
  level.Inject(c);
  c.Initialize();
  // The rows are there after Initialize, before the popup is first opened.
  EXPECT_EQ(popupView.Rows, (std::vector<std::string>{"Damage 200", "Range 50", "Zoom 9"}));
  struct Case {
    eng::ReactiveCommand<>* button;
    int exits;
  };
  // Exits adds up over the loop, so Play comes last: the first two buttons must leave it at 0 and
  // Play brings it to 1. Each round opens the popup again, which also shows that closing it does
  // not stop it from reopening.
  for (const Case& k : {Case{&popupView.Exit, 0}, Case{&popupView.Improve, 0}, Case{&popupView.Play, 1}}) {
    c.Open();
    EXPECT_TRUE(c.IsOpened().Value());
    EXPECT_TRUE(popupView.Shown);
    k.button->Execute();
    EXPECT_FALSE(c.IsOpened().Value());
    EXPECT_FALSE(popupView.Shown);
    EXPECT_EQ(game.Exits, k.exits);
  }
  // Just enough of an upgrade to change the weapon without meeting the wish: the scope gives zoom
  // 6 where 9 is asked, so the zoom row must stay and the count remains three.
  Profile().Money.SetValue(100);
  ASSERT_TRUE(upgrades->Buy(EWeapon::CxAuto, EPart::Scope));  // zoom 6 of 9: still short
  EXPECT_EQ(popupView.Rows.size(), 3u);
}

}  // namespace
}  // namespace game::test
