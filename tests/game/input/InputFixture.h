// A main-scene-like world for the touch layer: a 1920x1080 screen with one canvas, the
// Input service over the sensors made here, and pointers fed through the engine's input
// system so events take the same road as the mouse and real fingers.
#pragma once

#include <memory>
#include <vector>

#include "engine/di/Container.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/config/CameraConfig.h"
#include "game/input/DragHandler.h"
#include "game/input/Input.h"
#include "game/input/MobileButton.h"
#include "tests/game/core/LoadingFakes.h"
#include "tests/support/TestWorld.h"

namespace game::test {

class InputFixture : public eng::test::WorldTest {
 protected:
  void SetUp() override {
    eng::Screen::SetSize(1920, 1080);
    canvasObj = world.Create("Canvas");
    canvas = canvasObj->AddComponent<eng::Canvas>();
    canvas->ReferenceResolution = {1920, 1080};
    canvasObj->AddComponent<eng::RectTransform>()->SetFill();
  }
  // The touch areas go before the service they call into, as a scene's objects would.
  void TearDown() override {
    eng::DestroyImmediate(canvasObj);
    if (input) input->Dispose();
  }

  // A hit-testable element at a screen rectangle (the canvas is 1:1 with the screen).
  eng::GameObject* Element(const std::string& name, eng::Rect r) {
    eng::GameObject* go = canvasObj->CreateChild(name);
    auto* rt = go->AddComponent<eng::RectTransform>();
    rt->AnchorMin = rt->AnchorMax = {0, 0};
    rt->Pivot = {0, 0};
    rt->AnchoredPosition = {r.X, r.Y};
    rt->SizeDelta = {r.Width, r.Height};
    go->AddComponent<eng::Image>();
    return go;
  }
  DragHandler* AimArea(const std::string& name, eng::Rect r, ETouchType type = ETouchType::Normal) {
    auto* area = Element(name, r)->AddComponent<DragHandler>();
    area->TouchType = type;
    pending.push_back([this, area] { scope.Inject(*area); });
    return area;
  }
  MobileButton* Button(const std::string& name, eng::Rect r, EKey key) {
    auto* button = Element(name, r)->AddComponent<MobileButton>();
    button->Key = key;
    sensors.push_back(button);
    return button;
  }
  // Builds the Input service over the sensors made so far and injects the areas.
  void StartInput() {
    input = std::make_unique<Input>(sensors);
    scope.BindInstance<IInput>(*input);
    scope.BindInstance(cameraConfig);
    scope.Start();
    for (auto& inject : pending) inject();
    input->Initialize();
    world.Step();
  }
  bool Key(EKey k) const { return input->Key(k).Value(); }

  // Pointer helpers: each call is one frame.
  eng::InputSystem& In() { return eng::InputSystem::Get(); }
  void FingerDown(int id, eng::Vec2 p) {
    In().FeedFinger(id, p, true);
    world.Step();
  }
  void FingerMove(int id, eng::Vec2 p) {
    In().FeedFingerMove(id, p);
    world.Step();
  }
  void FingerUp(int id, eng::Vec2 p) {
    In().FeedFinger(id, p, false);
    world.Step();
  }
  void MouseMove(eng::Vec2 p) {
    In().FeedMouseMove(p, {0, 0});
    world.Step();
  }
  void MouseButton(bool down) {
    In().FeedMouseButton(eng::MouseButton::Left, down);
    world.Step();
  }

  eng::GameObject* canvasObj = nullptr;
  eng::Canvas* canvas = nullptr;
  CameraConfig cameraConfig;
  eng::Container scope{"Input test"};
  std::vector<Sensor*> sensors;
  std::vector<std::function<void()>> pending;
  std::unique_ptr<Input> input;
};

}  // namespace game::test
