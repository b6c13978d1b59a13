// The authored rig, clips and controllers load, carry the names the game uses, and play.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "AnimTestRig.h"
#include "engine/anim/Rig.h"
#include "engine/anim/RigBones.h"
#include "engine/core/Log.h"

namespace eng::test {
namespace {

// Fixture for tests on the shipped content: the library belongs to the world's engine and is only
// borrowed here. SetUp points it at the content folder before a test asks for a rig or controller
// by name.
class AnimContentTest : public WorldTest {
 protected:
  void SetUp() override {
    lib = &world.GetEngine().GetSubsystem<AnimationLibrary>();
    lib->SetRoot(LONGSHOT_CONTENT_DIR);
  }
  AnimationLibrary* lib = nullptr;
};

// Instantiates the rig under a plain object and checks the result through the RigBones component
// that this leaves on the soldier. The bones are looked up by name, as a renamed bone would still
// load without complaint.
TEST_F(AnimContentTest, HumanoidRigBuildsNamedBonesWithShapes) {
  RigPtr rig = lib->GetRig("humanoid");
  ASSERT_TRUE(rig);
  GameObject* soldier = world.Create("Soldier");
  GameObject* root = InstantiateRig(*rig, *soldier);
  ASSERT_TRUE(root);
  EXPECT_EQ(root->GetName(), "pelvis");
  auto* bones = soldier->GetComponent<RigBones>();
  ASSERT_TRUE(bones);
  // Equal counts show that no bone of the rig definition was dropped or added; the name list below
  // covers only the bones named there.
  EXPECT_EQ(bones->BoneCount(), rig->Bones.size());
  for (const char* name : {"pelvis", "spine_01", "spine_02", "neck", "head", "upperarm_l", "lowerarm_l", "hand_l", "upperarm_r",
                           "lowerarm_r", "hand_r", "thigh_l", "calf_l", "foot_l", "thigh_r", "calf_r", "foot_r"}) {
    Transform* b = bones->FindBone(name);
    ASSERT_TRUE(b) << name;
    EXPECT_TRUE(b->GetGameObject()->GetComponent<BoneShape>()) << name;
  }
  EXPECT_EQ(bones->FindBone("head")->GetParent(), bones->FindBone("neck"));
  // Standing at rest, the soles are on the ground under the root.
  const float sole = bones->FindBone("foot_l")->GetPosition().y - 0.08f;
  // The foot bone has to sit 0.08 above the ground at rest, the distance taken off above to reach
  // the sole. A changed leg length or pelvis height shows up here.
  EXPECT_NEAR(sole, 0.f, 1e-4f);
}

// States and parameters are found by string, so a renamed one would surface only when it is asked
// for at run time. A negative index means the name was not found. States are looked for in layer
// 0, while parameters belong to the whole controller.
TEST_F(AnimContentTest, ControllersHaveTheStatesAndParametersTheGameNames) {
  struct Case {
    const char* controller;
    std::vector<const char*> states;
    std::vector<const char*> parameters;
  };
  const Case cases[] = {
      {"soldier",
       {"Die", "Die 1", "Die 2", "Crouch Death", "Shudder", "Walk", "Rifle Walk", "Firing Rifle", "Firing Rifle 0",
        "Crouch Rifle Fire", "Crouch Rifle Fire 0", "Prone Rifle Fire", "Prone Rifle Fire 0", "Case Idle", "Rifle Idle",
        "Operator Idle", "Operator Idle 2", "Driving", "Get In Car", "Sit", "Lie", "Crouch", "Reload"},
       {"WalkAnimSpeed", "RunWeight", "Reload Speed"}},
      {"hero_rifle", {"Get_Weapon", "Get_Weapon Tutor", "Idle", "Reload"}, {"Reload Speed"}},
      {"stickman", {"Locomotion", "Crouching", "Aim Sit", "Aim Crouch", "Die"},
       {"MoveSpeed", "MoveSpeedBlend", "ForwardSpeed", "SideSpeed", "SideRunDirection", "CrouchWalkWeight", "ReloadSpeed",
        "CrouchingHold", "Idle", "Aim", "AimSit", "AimStand", "AimCrouch", "Crouching", "ReloadTrigger", "FireTrigger", "HitTrigger",
        "DeathID"}},
  };
  // Capturing starts before the first controller is requested, so that errors logged while loading
  // are counted at the end.
  LogCapture cap;
  for (const auto& c : cases) {
    ControllerPtr ctl = lib->GetController(c.controller);
    ASSERT_TRUE(ctl) << c.controller;
    for (const char* s : c.states) EXPECT_GE(ctl->FindState(0, s), 0) << c.controller << " / " << s;
    for (const char* p : c.parameters) EXPECT_GE(ctl->FindParameter(p), 0) << c.controller << " / " << p;
  }
  EXPECT_GE(lib->GetController("stickman")->FindLayer("Aim Layer"), 0);
  // Layers are numbered from 0, so an index of 2 needs at least three of them.
  EXPECT_GE(lib->GetController("soldier")->Layers.size(), 3u) << "the operator tweens layer 2";
  EXPECT_EQ(cap.Count(LogLevel::Error), 0u);
}

// Goes through the base layer's states in turn on one soldier, so each fade starts from the pose
// the previous state left. That exercises the blends between states as well as the clips
// themselves.
TEST_F(AnimContentTest, EverySoldierStatePlaysToFinitePosesAndClipEventsReachTheSoldier) {
  GameObject* soldier = world.Create("Soldier");
  InstantiateRig(*lib->GetRig("humanoid"), *soldier);
  // The log sits on the same object as the animator and records each clip event it receives, in
  // order, for the counts further down.
  auto* log = soldier->AddComponent<EventLog>();
  auto* a = soldier->AddComponent<Animator>();
  a->SetController(lib->GetController("soldier"));
  LogCapture cap;
  const auto* ctl = a->GetController();
  auto* bones = soldier->GetComponent<RigBones>();
  for (const auto& st : ctl->Layers[0].States) {
    a->CrossFadeInFixedTime(st.Name, 0.2f);
    // Ninety frames give the 0.2 s fade time to finish and the state time to play before the bones
    // are read.
    world.Step(90);
    for (size_t i = 0; i < bones->BoneCount(); ++i) {
      const Vec3 p = bones->GetBone(i)->GetPosition();
      // A NaN or infinity in one coordinate makes the sum non-finite too, so a single test covers
      // all three.
      ASSERT_TRUE(std::isfinite(p.x + p.y + p.z)) << st.Name;
    }
  }
  a->SetTrigger("Hit");
  world.Step(30);
  // The counts span the whole run, the tour of states and the Hit trigger together, so an event
  // delivered twice fails as surely as one that never arrives.
  EXPECT_EQ(std::count(log->Calls.begin(), log->Calls.end(), "OnEvent_ShudderAnimEnd"), 1);
  EXPECT_EQ(std::count(log->Calls.begin(), log->Calls.end(), "OnEvent_GetInCarAnimEnd"), 1);
  EXPECT_EQ(cap.Count(LogLevel::Warning) + cap.Count(LogLevel::Error), 0u);
  // The hero's reload is found by its clip name.
  auto* hero = world.Create("Hero")->AddComponent<Animator>();
  // This object has no rig; the clip length is answered from the controller alone.
  hero->SetController(lib->GetController("hero_rifle"));
  EXPECT_NEAR(hero->GetClipLength("Reload"), 2.f, 1e-5f);
}

// Each case holds one authoring mistake, and the first reported error must contain its message.
// The location is part of the text, as in layers[0].states[0].clip, so the indices count from 0 in
// file order.
TEST_F(AnimContentTest, AuthoringErrorsNameTheFileAndPath) {
  struct Case {
    const char* json;
    const char* message;
  };
  const Case cases[] = {
      {R"({"name": "c", "layers": [{"name": "L", "states": [{"name": "A", "clip": "nope"}]}]})", "layers[0].states[0].clip: no clip named \"nope\""},
      {R"({"name": "c", "layers": [{"name": "L", "states": [{"name": "A", "transitions": [{"to": "B", "exitTime": 1}]}]}]})",
       "layers[0].states[0].transitions[0].to: no state named \"B\""},
      {R"({"name": "c", "parameters": [{"name": "F", "type": "float"}], "layers": [{"name": "L", "states": [{"name": "A",
          "transitions": [{"to": "A", "conditions": [{"parameter": "F", "mode": "if"}]}]}]}]})", "does not apply to this parameter's type"},
      {R"({"name": "c", "layers": []})", "a controller needs at least one layer"},
      {R"({"name": "c", "layers": [{"name": "L", "states": [{"name": "A", "transitions": [{"to": "A"}]}]}]})",
       "a transition needs conditions or an exit time"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> errors;
    // This clip lookup finds nothing, so a state that names a clip is itself an error. Only the
    // first case does so; the others leave clips out to keep their own mistake the first one
    // reported.
    EXPECT_FALSE(ParseAnimatorController(c.json, "bad.json", [](std::string_view) { return nullptr; }, errors));
    // Stops here on an empty list, since front() below needs an element.
    ASSERT_FALSE(errors.empty()) << c.message;
    EXPECT_NE(errors.front().find(c.message), std::string::npos) << errors.front();
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(errors.front().rfind("bad.json: ", 0), 0u);
  }
  std::vector<std::string> errors;
  // The key has three numbers where a rotation key needs four; the message points at the key, not
  // just the track.
  EXPECT_FALSE(ParseAnimationClip(R"({"name": "x", "tracks": [{"bone": "a", "rotation": [[0, 1, 2]]}]})", "x.json", errors));
  EXPECT_NE(errors.at(0).find("tracks[0].rotation[0]: expected an array of 4 numbers"), std::string::npos) << errors.at(0);
}

// One read reports every fault of a file, each as "file: path: message".
TEST(AnimParseTest, EveryErrorOfAFileIsReportedWithItsPath) {
  // Both lists are sorted before comparing, so the order in which a parser finds faults is free. A
  // missing, extra or repeated message still fails.
  const auto sorted = [](std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  std::vector<std::string> errors;
  // Seven faults in one clip, spread over the top level, three tracks and an event. A field that
  // is not known, such as "speed", counts as a fault, while the well-formed position key in the
  // same track draws no message. Parsing must go on past each fault to reach the event at the end.
  EXPECT_FALSE(ParseAnimationClip(R"({"length": "long", "tracks": [
      {"bone": "hips", "rotation": [[0, 1, 2]]},
      {"position": [[0, 0, 0, 0]], "speed": 2},
      {"bone": "arm", "quaternion": [[0, 1, 0, 0]]}],
    "events": [{"function": "Step"}]})",
                                 "walk.json", errors));
  EXPECT_EQ(sorted(errors), sorted({
                                "walk.json: name: missing",
                                "walk.json: length: expected a number, found string",
                                "walk.json: tracks[0].rotation[0]: expected an array of 4 numbers, found array of 3",
                                "walk.json: tracks[1].bone: missing",
                                "walk.json: tracks[1].speed: unknown field",
                                "walk.json: tracks[2].quaternion[0]: expected an array of 5 numbers: [time, w, x, y, z]",
                                "walk.json: events[0].time: missing",
                            }));

  // Emptied between files, so that messages about the previous one cannot mix with the next
  // comparison.
  errors.clear();
  // Knows the single clip "Idle" and answers null for other names, which is how "Walk" becomes an
  // unknown clip below.
  const auto clips = [](std::string_view name) -> ClipPtr {
    if (name != "Idle") return nullptr;
    auto c = std::make_shared<AnimationClip>();
    c->Name = "Idle";
    return c;
  };
  // Nine faults, several of them in references between parts of the file: a transition target, a
  // blend parameter, clips and the default state. The trigger "Fire" is valid, so comparing it
  // with "greater" is a fault of mode, not of name. The repeated "Idle" is still examined, which
  // is why its transition without conditions is reported as well.
  EXPECT_FALSE(ParseAnimatorController(R"({"name": "hero", "parameters": [{"name": "Speed", "type": "double"}, {"name": "Fire", "type": "trigger"}],
    "layers": [{"name": "Base", "defaultState": "Run", "states": [
      {"name": "Idle", "clip": "Idle", "transitions": [{"to": "Walk", "conditions": [{"parameter": "Fire", "mode": "greater"}]}]},
      {"name": "Move", "blendTree": {"parameter": "Pace", "children": [{"clip": "Walk", "threshold": 0}, {"threshold": 1}]}},
      {"name": "Idle", "clip": "Idle", "transitions": [{"to": "Move"}]}]}]})",
                                       "hero.json", clips, errors));
  EXPECT_EQ(sorted(errors), sorted({
                                "hero.json: parameters[0].type: expected float, int, bool or trigger",
                                "hero.json: layers[0].states[0].transitions[0].to: no state named \"Walk\" in layer \"Base\"",
                                "hero.json: layers[0].states[0].transitions[0].conditions[0].mode: \"greater\" does not apply to this parameter's type",
                                "hero.json: layers[0].states[1].blendTree.parameter: no parameter named \"Pace\"",
                                "hero.json: layers[0].states[1].blendTree.children[0].clip: no clip named \"Walk\"",
                                "hero.json: layers[0].states[1].blendTree.children[1].clip: missing",
                                "hero.json: layers[0].states[2]: a second state named \"Idle\"",
                                "hero.json: layers[0].states[2].transitions[0]: a transition needs conditions or an exit time",
                                "hero.json: layers[0].defaultState: no state named \"Run\"",
                            }));

  errors.clear();
  // A parent must appear earlier in the list than its child, so "hips", which no bone bears, is
  // refused. The shape on "head" has both a wrong kind and a short size, and both are reported.
  // The second "root" is refused by name although its parent is valid.
  EXPECT_FALSE(ParseRig(R"({"name": "dummy", "bones": [{"name": "root"}, {"name": "spine", "parent": "hips"}, {"name": "head", "parent": "root",
    "shape": {"kind": "cone", "size": [1, 2]}}, {"name": "root", "parent": "root"}]})",
                        "dummy.json", errors));
  EXPECT_EQ(sorted(errors), sorted({
                                "dummy.json: bones[1].parent: no earlier bone named \"hips\"",
                                "dummy.json: bones[2].shape.size: expected an array of 3 numbers, found array of 2",
                                "dummy.json: bones[2].shape.kind: expected box, capsule or sphere",
                                "dummy.json: bones[3]: a second bone named \"root\"",
                            }));

  errors.clear();
  // Text that ends in the middle of the JSON yields one syntax error, located by line because
  // there is no parsed structure to give a path.
  EXPECT_FALSE(ParseRig("{\"name\": ", "broken.json", errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("broken.json: line 1", 0), 0u) << errors[0];
}

// Builds a clip by hand that turns to 90 degrees of yaw and back in 2 s while rising 2 units, then
// samples it between keys, beyond its end and before its start.
TEST(AnimationClipTest, SamplesBetweenKeysAndWrapsOrClamps) {
  AnimationClip c;
  c.Name = "c";
  c.Loop = true;
  c.Tracks.push_back({"b", {{0.f, EulerToQuat({0, 0, 0})}, {1.f, EulerToQuat({0, 90, 0})}, {2.f, EulerToQuat({0, 0, 0})}},
                      {{0.f, Vec3(0.f)}, {2.f, Vec3(0, 2, 0)}}});
  // The length was not set by hand; after this call it equals the time of the last key, 2 s, which
  // the wrapping below depends on.
  c.Finalize();
  EXPECT_FLOAT_EQ(c.Length, 2.f);
  // Times outside 0 to 2 wrap into the loop: 2.5 becomes 0.5 and -0.5 becomes 1.5, each half way
  // between 0 and 90 degrees, hence 45.
  const std::pair<float, float> yaws[] = {{0.5f, 45.f}, {1.f, 90.f}, {1.5f, 45.f}, {2.5f, 45.f}, {-0.5f, 45.f}};
  for (const auto& [t, yaw] : yaws) {
    BonePose p;
    c.SampleTrack(0, c.LocalTime(t), p);
    EXPECT_NEAR(QuatToEuler(p.Rotation).y, yaw, 1e-3f) << t;
  }
  BonePose p;
  // In the loop, 3 s wraps to 1 s, half way up to 2, so the height is 1. With looping off below,
  // the same 3 s is held at 2 s and gives 2.
  c.SampleTrack(0, c.LocalTime(3.f), p);
  EXPECT_NEAR(p.Position.y, 1.f, 1e-5f);
  c.Loop = false;
  c.SampleTrack(0, c.LocalTime(3.f), p);
  EXPECT_NEAR(p.Position.y, 2.f, 1e-5f) << "a one-shot holds its last key";
}

}  // namespace
}  // namespace eng::test
