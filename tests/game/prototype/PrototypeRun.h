// The prototype as it ships: its records, its main scene and its first level from the
// content folder, brought up in a test world, with what tests reach for.
#pragma once

#include <gtest/gtest.h>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioComponents.h"
#include "engine/camera/CameraComponents.h"
#include "engine/core/Application.h"
#include "engine/di/DiComponents.h"
#include "engine/di/DiSystem.h"
#include "engine/ik/IkComponents.h"
#include "engine/model/ModelComponents.h"
#include "engine/nav/NavComponents.h"
#include "engine/model/ModelLibrary.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "game/prototype/AimControl.h"
#include "game/prototype/Bullet.h"
#include "game/prototype/CameraController.h"
#include "game/prototype/Configs.h"
#include "game/prototype/GameState.h"
#include "game/prototype/HeroFacade.h"
#include "game/prototype/PrototypeProgram.h"
#include "game/prototype/ScenesManager.h"
#include "tests/game/prototype/ProtoFakes.h"
#include "tests/support/TestWorld.h"

namespace game::proto::test {

// Starts the whole prototype from its content folder and hands tests ready pointers to its
// services. SetUp points saves at a scratch folder, registers the component types, starts the
// program, waits for the first level and ends with Rebind. Rebind finds the main scope and the
// level scope and resolves the hero, cameras, aim and bullet pools from them. A derived test has
// to choose firstScene before SetUp runs, and call Rebind again after a level change.
class PrototypeRun : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.f / 50.f;  // one physics step a frame

  void SetUp() override {
    // The data path is shared by the whole process, so TearDown has to put the old one back for
    // the tests that follow.
    previousData = eng::Application::PersistentDataPath();
    eng::Application::SetPersistentDataPath(folder.Path());
    eng::Application::SetContentPath(LONGSHOT_CONTENT_DIR);
    // The types are registered and both library roots are set before Start, which begins loading
    // content that uses them.
    auto& r = eng::ComponentRegistry::Default();
    eng::RegisterDiComponents(r);
    eng::RegisterPhysicsComponents(r);
    eng::RegisterAnimComponents(r);
    eng::RegisterIkComponents(r);
    eng::RegisterModelComponents(r);
    eng::RegisterNavComponents(r);
    eng::RegisterRenderComponents(r);
    eng::RegisterCameraComponents(r);
    eng::RegisterUiComponents(r);
    eng::RegisterAudioComponents(r);
    RegisterPrototypeComponents(r);
    world.GetEngine().GetSubsystem<eng::AnimationLibrary>().SetRoot(LONGSHOT_CONTENT_DIR);
    world.GetEngine().GetSubsystem<eng::ModelLibrary>().SetRoot(LONGSHOT_CONTENT_DIR);
    program = &world.GetEngine().GetSubsystem<PrototypeProgram>();
    std::vector<std::string> errors;
    // The whole SetUp ends here on failure, with the first error as the message, and the pointers
    // below stay null.
    ASSERT_TRUE(program->Start(LONGSHOT_CONTENT_DIR, errors, firstScene)) << (errors.empty() ? "" : errors[0]);
    eng::Container& project = world.GetEngine().GetSubsystem<eng::DiSystem>().Project().Scope();
    state = project.Resolve<GameState>();
    scenes = project.Resolve<IScenesManager>();
    // The test scene is its own level, so the wait is for the scene itself and not for the scenes
    // manager's level flag. Either wait gives up after 200 steps, which is 4 seconds at 1/50 s.
    if (firstScene == PrototypeProgram::kTestScene) {
      ASSERT_TRUE(world.StepUntil([&] {
        eng::Scene* s = world.GetEngine().Scenes().GetSceneByName(firstScene);
        return s && s->IsLoaded();
      }, 200));
    } else {
      ASSERT_TRUE(world.StepUntil([&] { return scenes->IsLevelLoaded(); }, 200)) << "the first level loads";
    }
    world.Step(2);
    Rebind();
  }
  void TearDown() override { eng::Application::SetPersistentDataPath(previousData); }

  // The scopes and services of the level now in place.
  void Rebind() {
    auto& di = world.GetEngine().GetSubsystem<eng::DiSystem>();
    eng::Scene* main = world.GetEngine().Scenes().GetSceneByName(firstScene);
    ASSERT_NE(main, nullptr);
    mainScope = di.FindSceneScope(*main);
    ASSERT_NE(mainScope, nullptr) << (di.Errors().empty() ? std::string() : di.Errors().front());
    // LevelScene is asked of the concrete class, so the interface pointer is cast down. With
    // another implementation bound, the check below stops here instead of using null.
    auto* sm = dynamic_cast<ScenesManager*>(scenes);
    ASSERT_NE(sm, nullptr);
    levelScope = sm->LevelScene() ? di.FindSceneScope(*sm->LevelScene()) : mainScope;  // the test scene is its own level
    ASSERT_NE(levelScope, nullptr);
    // The hero, cameras and aim come from the level's scope, so these pointers are good only for
    // the level now in place.
    hero = levelScope->Resolve<IHeroFacade>();
    cameras = dynamic_cast<CameraController*>(levelScope->Resolve<ICameraController>());
    aim = dynamic_cast<AimControl*>(levelScope->Resolve<IAimControl>());
    // Both pools come from the main scene's scope, not from the level's.
    defaultPool = mainScope->Resolve<HeroDefaultBulletPool>();
    zoomPool = mainScope->Resolve<HeroZoomBulletPool>();
  }
  eng::InputSystem& In() { return eng::InputSystem::Get(); }
  // The press and the release each get a frame of their own, so a tap moves the world on by two
  // frames.
  void Tap(eng::Key key) {
    In().FeedKey(key, true);
    world.Step();
    In().FeedKey(key, false);
    world.Step();
  }
  void EnterAimMode() {
    Tap(eng::Key::C);
    // A failed ASSERT returns from this helper only: the calling test goes on with its next line.
    ASSERT_TRUE(state->AimMode.Value());
  }
  void HoldRightButton() {
    // Places the cursor with a zero delta first, so the drag does not begin with a jump.
    In().FeedMouseMove({640, 400}, {0, 0});
    In().FeedMouseButton(eng::MouseButton::Right, true);
    // The press is raised a frame after it is fed, and four frames leave room for what follows
    // from it. The button is still down on return.
    world.Step(4);
  }

  std::string firstScene = PrototypeProgram::kMainScene;  // or the test scene
  // Declared above the world, so it is destroyed after it and the folder outlasts everything
  // running in the world.
  ScratchFolder folder;
  std::string previousData;
  eng::test::TestWorld world{kDt};
  // Borrowed pointers: the engine and its containers own the objects, so none may be deleted here
  // or used once the world is gone.
  PrototypeProgram* program = nullptr;
  GameState* state = nullptr;
  IScenesManager* scenes = nullptr;
  eng::Container* mainScope = nullptr;
  eng::Container* levelScope = nullptr;
  IHeroFacade* hero = nullptr;
  CameraController* cameras = nullptr;
  AimControl* aim = nullptr;
  HeroDefaultBulletPool* defaultPool = nullptr;
  HeroZoomBulletPool* zoomPool = nullptr;
};

}  // namespace game::proto::test
