#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/CameraImage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"
#include "tests/support/TestWorld.h"

// Counts heap allocations while a test asks it to; this test program's only allocator.
namespace {
bool gCountAllocations = false;
long gAllocations = 0;
}  // namespace

// g++ cannot see that these two are a pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (gCountAllocations) ++gAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// The library's temporary buffers (std::stable_sort) take the non-throwing form: it must
// come from the same pair, or the sanitizer sees its memory freed by the wrong allocator.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (gCountAllocations) ++gAllocations;
  return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace eng {
namespace {

using test::WorldTest;

class UiTest : public WorldTest {
 protected:
  void SetUp() override {
    Screen::SetSize(1280, 720);
    canvasObj = world.Create("Canvas");
    canvas = canvasObj->AddComponent<Canvas>();
    canvas->ReferenceResolution = {1920, 1080};
    canvasObj->AddComponent<RectTransform>();
  }
  RectTransform* Element(GameObject* parent, const std::string& name, Vec2 aMin, Vec2 aMax, Vec2 pos, Vec2 size) {
    GameObject* go = parent->CreateChild(name);
    auto* rt = go->AddComponent<RectTransform>();
    rt->AnchorMin = aMin;
    rt->AnchorMax = aMax;
    rt->AnchoredPosition = pos;
    rt->SizeDelta = size;
    return rt;
  }
  GameObject* canvasObj = nullptr;
  Canvas* canvas = nullptr;
};

TEST_F(UiTest, CanvasScalingAndAnchors) {
  struct Case {
    int w, h;
    float match, scale;
  } cases[] = {{1920, 1080, 0.5f, 1.f}, {1280, 720, 0.f, 1280.f / 1920.f}, {1280, 720, 1.f, 720.f / 1080.f},
               {2400, 1080, 1.f, 1.f}, {2400, 1080, 0.f, 1.25f}};
  for (const auto& c : cases) {
    Screen::SetSize(c.w, c.h);
    canvas->MatchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
  }
  Screen::SetSize(1920, 1080);
  canvas->MatchWidthOrHeight = 0.5f;
  // Bottom-right corner, pivot at its own corner, 20 units in from the edges.
  RectTransform* corner = Element(canvasObj, "Corner", {1, 0}, {1, 0}, {-20, 20}, {200, 100});
  corner->Pivot = {1, 0};
  EXPECT_EQ(corner->CanvasRect(), (Rect{1700, 20, 200, 100}));
  // Stretched child with a margin of 10, inside the corner element.
  RectTransform* inner = Element(corner->GetGameObject(), "Inner", {0, 0}, {1, 1}, {0, 0}, {-20, -20});
  EXPECT_EQ(inner->CanvasRect(), (Rect{1710, 30, 180, 80}));
  Screen::SetSize(960, 540);  // half size: half the pixels
  EXPECT_EQ(inner->ScreenRect(), (Rect{855, 15, 90, 40}));
}

TEST_F(UiTest, ScaledElementsGrowAboutTheirPivotAndCarryTheirChildren) {
  Screen::SetSize(1920, 1080);
  RectTransform* panel = Element(canvasObj, "Panel", {0, 0}, {0, 0}, {400, 300}, {200, 100});
  RectTransform* label = Element(panel->GetGameObject(), "Label", {0, 0}, {1, 1}, {}, {});
  RectTransform* icon = Element(panel->GetGameObject(), "Icon", {0, 0}, {0, 0}, {20, 20}, {20, 20});
  icon->Pivot = {0, 0};
  panel->GetGameObject()->GetTransform()->SetLocalScale(Vec3(1.5f));
  // Centred pivot at (400, 300): 300 x 150 around it; the children go with it.
  EXPECT_EQ(panel->CanvasRect(), (Rect{250, 225, 300, 150}));
  EXPECT_EQ(label->CanvasRect(), (Rect{250, 225, 300, 150}));
  EXPECT_EQ(icon->CanvasRect(), (Rect{280, 255, 30, 30}));
  // What pointers hit is what is drawn: inside the grown edge, not the laid-out one.
  auto* button = panel->GetGameObject()->AddComponent<Button>();
  panel->GetGameObject()->AddComponent<Image>();
  int clicks = 0;
  auto sub = button->OnClick.Subscribe([&](const Unit&) { ++clicks; });
  auto& ui = UiSystem::Get();
  ui.ProcessPointer(1, {530, 360}, true, true, false);
  ui.ProcessPointer(1, {530, 360}, false, false, true);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, CanvasGroupsCombineUnlessIgnoringParents) {
  GameObject* panel = Element(canvasObj, "Panel", {0, 0}, {1, 1}, {}, {})->GetGameObject();
  auto* outer = panel->AddComponent<CanvasGroup>();
  outer->Alpha = 0.5f;
  outer->Interactable = false;
  GameObject* child = Element(panel, "Child", {0, 0}, {1, 1}, {}, {})->GetGameObject();
  auto* inner = child->AddComponent<CanvasGroup>();
  inner->Alpha = 0.5f;
  auto* button = child->AddComponent<Button>();
  EXPECT_FLOAT_EQ(ResolveGroups(*child).Alpha, 0.25f);
  EXPECT_FALSE(button->IsInteractable());
  inner->IgnoreParentGroups = true;
  EXPECT_FLOAT_EQ(ResolveGroups(*child).Alpha, 0.5f);
  EXPECT_TRUE(button->IsInteractable());
}

TEST_F(UiTest, ButtonClickAndSliderDragThroughPointers) {
  Screen::SetSize(1920, 1080);
  RectTransform* b = Element(canvasObj, "Button", {0, 0}, {0, 0}, {200, 200}, {200, 100});
  b->GetGameObject()->AddComponent<Image>();
  auto* button = b->GetGameObject()->AddComponent<Button>();
  RectTransform* b2 = Element(canvasObj, "Other Button", {0, 0}, {0, 0}, {600, 200}, {200, 100});
  b2->GetGameObject()->AddComponent<Image>();
  b2->GetGameObject()->AddComponent<Button>();
  int clicks = 0, anyClicks = 0;
  auto sub = button->OnClick.Subscribe([&](const Unit&) { ++clicks; });
  auto& ui = UiSystem::Get();
  // Every button's click also reaches the one stream all buttons share.
  auto anySub = ui.OnAnyButtonClick().Subscribe([&](const Unit&) { ++anyClicks; });
  ui.ProcessPointer(1, {200, 200}, true, true, false);
  ui.ProcessPointer(1, {200, 200}, false, false, true);
  EXPECT_EQ(clicks, 1);
  ui.ProcessPointer(1, {600, 200}, true, true, false);
  ui.ProcessPointer(1, {600, 200}, false, false, true);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(anyClicks, 2);
  ui.ProcessPointer(1, {200, 200}, true, true, false);
  ui.ProcessPointer(1, {900, 900}, false, false, true);  // released elsewhere: no click
  EXPECT_EQ(clicks, 1);
  button->Interactable = false;
  ui.ProcessPointer(1, {200, 200}, true, true, false);
  ui.ProcessPointer(1, {200, 200}, false, false, true);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(anyClicks, 2) << "neither a release elsewhere nor a disabled button clicks";

  RectTransform* s = Element(canvasObj, "Slider", {0, 0}, {0, 0}, {1000, 500}, {400, 40});
  s->GetGameObject()->AddComponent<Image>();
  auto* slider = s->GetGameObject()->AddComponent<Slider>();
  std::vector<float> values;
  auto sub2 = slider->OnValueChanged.Subscribe([&](float v) { values.push_back(v); });
  ui.ProcessPointer(2, {900, 500}, true, true, false);   // left quarter
  ui.ProcessPointer(2, {1100, 505}, true, false, false);  // dragged to the right quarter
  ui.ProcessPointer(2, {1500, 505}, true, false, false);  // past the end: clamped
  ui.ProcessPointer(2, {1500, 505}, false, false, true);
  ASSERT_EQ(values.size(), 3u);
  EXPECT_NEAR(values[0], 0.25f, 1e-4f);
  EXPECT_NEAR(values[1], 0.75f, 1e-4f);
  EXPECT_NEAR(values[2], 1.f, 1e-4f);
}

// A button that outlives many screens: each screen subscribes and disposes when it ends.
// The button keeps none of the dead subscriptions, and the live one still hears a click.
TEST_F(UiTest, ButtonKeepsNoDisposedSubscribers) {
  Screen::SetSize(1920, 1080);
  RectTransform* b = Element(canvasObj, "Button", {0, 0}, {0, 0}, {200, 200}, {200, 100});
  b->GetGameObject()->AddComponent<Image>();
  auto* button = b->GetGameObject()->AddComponent<Button>();
  auto* slider = b->GetGameObject()->AddComponent<Slider>();
  int clicks = 0;
  auto live = button->OnClick.Subscribe([&](const Unit&) { ++clicks; });
  for (int level = 0; level < 1000; ++level) {
    CompositeDisposable screen;
    screen.Add(button->OnClick.Subscribe([](const Unit&) {}));
    screen.Add(slider->OnValueChanged.Subscribe([](const float&) {}));
  }
  EXPECT_EQ(button->OnClick.ObserverCount(), 1u);
  EXPECT_EQ(slider->OnValueChanged.ObserverCount(), 0u);
  auto& ui = UiSystem::Get();
  ui.ProcessPointer(1, {200, 200}, true, true, false);
  ui.ProcessPointer(1, {200, 200}, false, false, true);
  EXPECT_EQ(clicks, 1);
}

// Pointers are hit-tested every frame: once the buffers have grown to the UI's size, a hit
// test and a pointer moving over the UI allocate nothing.
TEST_F(UiTest, PointerHitTestAllocatesNothingPerFrame) {
  Screen::SetSize(1920, 1080);
  for (int row = 0; row < 6; ++row) {
    RectTransform* panel = Element(canvasObj, "Panel", {0, 0}, {0, 0}, {300.f * row + 150.f, 500}, {280, 800});
    panel->GetGameObject()->AddComponent<Image>();
    for (int i = 0; i < 5; ++i) {
      RectTransform* item = Element(panel->GetGameObject(), "Item", {0.5f, 0}, {0.5f, 0}, {0, 80.f + 150.f * i}, {240, 120});
      item->GetGameObject()->AddComponent<Image>();
    }
  }
  auto& ui = UiSystem::Get();
  ASSERT_NE(ui.Raycast({150, 230}), nullptr);
  ui.ProcessPointer(0, {10, 10}, false, false, false);  // the pointer's state is made once
  gAllocations = 0;
  gCountAllocations = true;
  int hits = 0;
  for (int frame = 0; frame < 200; ++frame) {
    const Vec2 p{static_cast<float>(frame * 9 % 1900), static_cast<float>(frame * 5 % 1000)};
    hits += ui.Raycast(p) != nullptr;
    ui.ProcessPointer(0, p, false, false, false);
  }
  gCountAllocations = false;
  EXPECT_GT(hits, 0) << "the pointer crossed the panels";
  EXPECT_EQ(gAllocations, 0);
}

// The UI font is the content folder's, not the machine's.
TEST_F(UiTest, FontComesFromTheContentFolder) {
  const std::string& font = UiSystem::Get().FontFile();
  EXPECT_EQ(font, Application::ContentPath() + "/fonts/DejaVuSans.ttf");
}

// Records what reaches it, pointer by pointer.
struct Probe : Component, IPointerDownHandler, IPointerUpHandler, IPointerEnterHandler, IPointerExitHandler, IDragHandler {
  std::vector<std::string> log;
  void OnPointerDown(const PointerEventData& e) override { log.push_back("down" + std::to_string(e.PointerId)); }
  void OnPointerUp(const PointerEventData& e) override { log.push_back("up" + std::to_string(e.PointerId)); }
  void OnPointerEnter(const PointerEventData& e) override { log.push_back("enter" + std::to_string(e.PointerId)); }
  void OnPointerExit(const PointerEventData& e) override { log.push_back("exit" + std::to_string(e.PointerId)); }
  void OnDrag(const PointerEventData& e) override {
    log.push_back("drag" + std::to_string(e.PointerId) + ":" + std::to_string(static_cast<int>(e.Delta.y)));
  }
};

TEST_F(UiTest, PointersOwnTheirPressesAndDragWithoutThreshold) {
  Screen::SetSize(1920, 1080);
  RectTransform* a = Element(canvasObj, "A", {0, 0}, {0, 0}, {200, 200}, {200, 200});
  a->GetGameObject()->AddComponent<Image>();
  auto* pa = a->GetGameObject()->AddComponent<Probe>();
  RectTransform* b = Element(canvasObj, "B", {0, 0}, {0, 0}, {800, 200}, {200, 200});
  b->GetGameObject()->AddComponent<Image>();
  auto* pb = b->GetGameObject()->AddComponent<Probe>();
  auto& in = InputSystem::Get();
  in.FeedFinger(1, {200, 200}, true);
  in.FeedFinger(2, {800, 200}, true);
  world.Step();
  in.FeedFingerMove(1, {200, 201});  // a one-pixel move already drags
  in.FeedFingerMove(2, {200, 200});  // finger 2 slides onto A: B's press keeps its drag
  world.Step();
  in.FeedFinger(1, {200, 201}, false);
  world.Step();
  EXPECT_EQ(pa->log, (std::vector<std::string>{"enter1", "down1", "drag1:1", "enter2", "up1", "exit1"}));
  EXPECT_EQ(pb->log, (std::vector<std::string>{"enter2", "down2", "exit2", "drag2:0"}));
}

TEST_F(UiTest, RichTextRuns) {
  const Color white{1, 1, 1, 1};
  auto runs = ParseRichText("Kill <color=green>3</color> of <color=#FF0000>5", white);
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].Content, "Kill ");
  EXPECT_FALSE(runs[0].HasTint);
  EXPECT_EQ(runs[1].Content, "3");
  EXPECT_NEAR(runs[1].Tint.g, 0.5f, 1e-3f);
  EXPECT_EQ(runs[3].Content, "5") << "an unclosed tag runs to the end";
  EXPECT_NEAR(runs[3].Tint.r, 1.f, 1e-3f);
  EXPECT_NEAR(runs[3].Tint.g, 0.f, 1e-3f);
  auto odd = ParseRichText("a <color=nope>b</color> <wave>", white);
  ASSERT_EQ(odd.size(), 1u);
  EXPECT_EQ(odd[0].Content, "a <color=nope>b</color> <wave>") << "unknown and unmatched tags show as written";
}

TEST_F(UiTest, DrawListsForFillsAndText) {
  Screen::SetSize(1280, 720);
  auto* img = Element(canvasObj, "Fill", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 300})->GetGameObject()->AddComponent<Image>();
  img->Kind = ImageType::Filled;
  img->FillStyle = FillMethod::Radial360;
  img->FillAmount = 0.f;
  world.Step();
  const int empty = UiSystem::Get().Stats().Vertices;
  img->FillAmount = 0.5f;
  world.Step();
  const int half = UiSystem::Get().Stats().Vertices;
  EXPECT_GT(half, empty) << "a half-filled radial image draws a fan";
  auto* text = Element(canvasObj, "Label", {0, 0}, {1, 1}, {}, {})->GetGameObject()->AddComponent<Text>();
  text->Content = "CONTRACT TO KILL";
  world.Step();
  EXPECT_EQ(UiSystem::Get().Stats().Vertices, half + 4 * 14) << "one quad for each of the 14 visible glyphs";
  canvasObj->AddComponent<CanvasGroup>()->Alpha = 0.f;
  world.Step();
  EXPECT_EQ(UiSystem::Get().Stats().Vertices, 0) << "a transparent group draws nothing";
}

TEST_F(UiTest, WorldSpaceCanvasFollowsItsObjectAndShrinksWithDistance) {
  Screen::SetSize(1280, 720);
  GameObject* camObj = world.Create("Cam");
  camObj->SetTag("MainCamera");
  camObj->AddComponent<Camera>();
  GameObject* bar = world.Create("HpBar");
  auto* c = bar->AddComponent<Canvas>();
  c->Mode = CanvasMode::WorldSpace;
  c->WorldUnitsPerCanvasUnit = 0.01f;
  bar->AddComponent<RectTransform>()->SizeDelta = {100, 10};  // 1 m by 0.1 m
  bar->AddComponent<Image>();
  auto rectAt = [&](Vec3 pos) {
    bar->GetTransform()->SetPosition(pos);
    std::vector<UiSystem::Element> els;
    UiSystem::Get().CollectElements(els);
    for (auto& e : els)
      if (e.Target->GetGameObject() == bar) return e.ScreenRect;
    return Rect{};
  };
  const Rect near = rectAt({0, 0, 10});
  const Rect far = rectAt({0, 0, 20});
  EXPECT_NEAR(near.Center().x, 640.f, 0.5f);
  EXPECT_NEAR(near.Center().y, 360.f, 0.5f);
  EXPECT_NEAR(far.Width, near.Width / 2.f, 0.5f) << "twice as far, half as wide";
  EXPECT_EQ(rectAt({0, 0, -10}).Width, 0.f) << "behind the camera: not drawn";
}

// A bar nine-sliced and filled at once: nine quads over the filled part at any fill, none
// when empty; a sprite without borders falls back to one stretched quad.
TEST_F(UiTest, SlicedFilledBarDrawsNineSlicesOverItsFill) {
  auto sprite = std::make_shared<Sprite>();
  sprite->Width = sprite->Height = 32;
  sprite->Rgba.assign(32 * 32 * 4, 255);
  sprite->Border = Vec4(12.f);
  auto* bar = Element(canvasObj, "Bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {600, 40})->GetGameObject()->AddComponent<Image>();
  bar->SourceSprite = sprite;
  bar->Kind = ImageType::SlicedFilled;
  struct Case {
    float fill;
    int vertices;
  };
  // At 0.02 the bar is 8 pixels long: the ends take it all, the stretched middle goes.
  for (const Case& c : {Case{0.f, 0}, Case{0.02f, 4 * 6}, Case{0.5f, 4 * 9}, Case{1.f, 4 * 9}}) {
    bar->FillAmount = c.fill;
    world.Step();
    EXPECT_EQ(UiSystem::Get().Stats().Vertices, c.vertices) << "fill " << c.fill;
  }
  sprite->Border = Vec4(0.f);
  world.Step();
  EXPECT_EQ(UiSystem::Get().Stats().Vertices, 4);
}

// A camera's picture in the UI: the image gives a camera without a texture one the size
// of its rectangle in pixels, makes a new one when the screen changes, leaves a texture it
// did not make alone, and draws the texture under the GPU name the renderer gives it.
TEST_F(UiTest, CameraImageShowsTheCamerasTextureAtItsPixelSize) {
  auto* camera = world.Create("Showcase Camera")->AddComponent<Camera>();
  Element(canvasObj, "Backdrop", {0, 0}, {1, 1}, {}, {})->GetGameObject()->AddComponent<Image>();
  auto* image = Element(canvasObj, "Picture", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {960, 540})->GetGameObject()->AddComponent<CameraImage>();
  image->Source = camera;
  const Texture* asked = nullptr;
  UiSystem::Get().SetTextureResolver([&](const Texture& t) -> uint32_t {
    asked = &t;
    return 7u;
  });
  world.Step();
  ASSERT_NE(camera->GetTargetTexture(), nullptr);
  EXPECT_EQ(camera->GetTargetTexture()->Width(), 640) << "960 canvas units at 1280/1920";
  EXPECT_EQ(camera->GetTargetTexture()->Height(), 360);
  EXPECT_EQ(asked, camera->GetTargetTexture().get());
  EXPECT_EQ(UiSystem::Get().Stats().Vertices, 8);
  const int commands = UiSystem::Get().Stats().Commands;
  UiSystem::Get().SetTextureResolver([](const Texture&) { return 0u; });
  world.Step();
  EXPECT_LT(UiSystem::Get().Stats().Commands, commands) << "without a GPU name it is a plain rectangle, no texture switch";

  Screen::SetSize(1920, 1080);
  world.Step();
  EXPECT_EQ(camera->GetTargetTexture()->Width(), 960);
  auto own = std::make_shared<RenderTexture>(100, 50);
  camera->SetTargetTexture(own);
  world.Step();
  EXPECT_EQ(camera->GetTargetTexture(), own) << "a texture set by someone else stays";
}

}  // namespace
}  // namespace eng
