// A headless world with a camera, for renderer tests: objects are added in code and one
// frame is stepped to build the draw list (null backend).
#pragma once

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/TestWorld.h"

namespace eng::test {

// Tests derive from this to get a fresh world each. The helpers return plain pointers to
// components whose objects live in that world, so they must not be deleted or kept beyond the
// test.
class RenderTest : public ::testing::Test {
 protected:
  RenderTest() {
    Application::SetHeadless(true);
    Screen::SetSize(1280, 720);
  }
  // Screen size is set through a static call and outlives the fixture, so a test that resized it
  // is undone here.
  ~RenderTest() override { Screen::SetSize(1280, 720); }

  RenderSystem& Renderer() { return world.GetEngine().GetSubsystem<RenderSystem>(); }

  Camera* AddCamera(const Vec3& pos, const Vec3& euler = Vec3(0.f), float fov = 60.f) {
    GameObject* go = world.Create("Camera");
    go->GetTransform()->SetLocalPose(pos, EulerToQuat(euler));
    auto* c = go->AddComponent<Camera>();
    c->SetFieldOfView(fov);
    return c;
  }

  Light* AddSun(const Vec3& euler = {50.f, 30.f, 0.f}) {
    GameObject* go = world.Create("Sun");
    go->GetTransform()->SetLocalEulerAngles(euler);
    return go->AddComponent<Light>();
  }

  MeshRenderer* AddShape(const Vec3& pos, PrimitiveType type = PrimitiveType::Box, std::shared_ptr<Material> m = nullptr, int layer = 0) {
    GameObject* go = world.Create("Shape");
    go->SetLayer(layer);
    go->GetTransform()->SetLocalPosition(pos);
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetPrimitive(type);
    // Without a material the renderer is left with its default one.
    if (m) r->SetMaterial(std::move(m));
    return r;
  }

  // As a member it is built before the constructor's body runs and destroyed after the
  // destructor's.
  TestWorld world;
};

}  // namespace eng::test
