// Playback: events, speeds, overrides, blend trees, layers and the frame phase.
#include "AnimTestRig.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"

namespace eng::test {
namespace {

// The smallest controller with a speed control: one state "S" playing clip "s", its rate
// multiplied by "Mul", which defaults to 1. A clip named "s" has to be in the library before Make
// parses this text.
const char* kOneState = R"({"name": "t",
  "parameters": [{"name": "Mul", "type": "float", "default": 1}],
  "layers": [{"name": "Base", "states": [{"name": "S", "clip": "s", "speedParameter": "Mul"}]}]})";

// Covers steps shorter than the gap between events, equal to it, and longer than a whole loop. An
// event must not be lost or repeated however the time is cut up.
TEST_F(AnimatorTest, LoopingEventFiresOncePerPassWhateverTheStep) {
  struct Case {
    float step;
    int steps;
    int expected;
  };
  // A 1 s loop with events at 0 and 0.5: two calls per pass begun.
  const Case cases[] = {{0.25f, 7, 4}, {0.5f, 3, 4}, {2.9f, 1, 6}, {0.01f, 90, 2}, {0.25f, 8, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "step " << c.step);
    AnimationEvent start{0.f, "Start", "", 0, 0}, mid{0.5f, "Mid", "x", 0, 0};
    lib->AddClip(ConstantClip("s", 0, 1, true, {start, mid}));
    // The body is shared by all cases, so the components of the last case go first; an old log
    // would otherwise stay beside the new one and could take the calls.
    if (Animator* old = body->GetComponent<Animator>()) DestroyImmediate(old);
    if (EventLog* old = body->GetComponent<EventLog>()) DestroyImmediate(old);
    auto* log = body->AddComponent<EventLog>();
    Animator* a = Make(kOneState);
    for (int i = 0; i < c.steps; ++i) a->Evaluate(c.step);
    EXPECT_EQ(static_cast<int>(log->Calls.size()), c.expected);
    EXPECT_EQ(log->Calls.front(), "Start");
    // Integer division drops the odd call: of 5 calls, 3 are "Start" and 2 are "Mid".
    EXPECT_EQ(std::count(log->Calls.begin(), log->Calls.end(), "Mid:x"), c.expected / 2) << "exactly 2 s begins a third pass";
  }
}

// The event lies exactly on the clip's end. Sixty steps of 1/30 s run for 2 s, well past the 0.8 s
// length, so the event must be reached once and not fire again while the last pose is held.
TEST_F(AnimatorTest, EventAtTheEndOfAOneShotFiresOnce) {
  lib->AddClip(ConstantClip("s", 0, 0.8f, false, {{0.8f, "OnEvent_ShudderAnimEnd", "", 0, 0}}));
  auto* log = body->AddComponent<EventLog>();
  Animator* a = Make(kOneState);
  for (int i = 0; i < 60; ++i) a->Evaluate(1.f / 30.f);
  EXPECT_EQ(log->Calls, (std::vector<std::string>{"OnEvent_ShudderAnimEnd"}));
}

TEST_F(AnimatorTest, EventWithoutAReceiverIsLogged) {
  lib->AddClip(ConstantClip("s", 0, 1, true, {{0.5f, "Nobody", "", 0, 0}}));
  Animator* a = Make(kOneState);
  LogCapture cap;
  // A step of 0.6 s carries the clip past its event at 0.5 s with nothing on the body to take it.
  a->Evaluate(0.6f);
  EXPECT_TRUE(cap.Contains("event \"Nobody\" of clip \"s\" has no receiver"));
}

TEST_F(AnimatorTest, SpeedParameterMultipliesStateSpeedAndZeroAnimatorSpeedFreezes) {
  lib->AddClip(ConstantClip("s", 0, 2, true, {{1.0f, "Tick", "", 0, 0}}));
  auto* log = body->AddComponent<EventLog>();
  Animator* a = Make(kOneState);
  a->Evaluate(0.5f);
  EXPECT_NEAR(a->GetCurrentStateInfo(0).NormalizedTime, 0.25f, 1e-5f);
  a->SetFloat("Mul", 2.f);
  a->Evaluate(0.25f);
  EXPECT_NEAR(a->GetCurrentStateInfo(0).NormalizedTime, 0.5f, 1e-5f);
  EXPECT_EQ(log->Calls.size(), 1u);

  a->SetSpeed(0.f);
  // The fade is begun while the animator is stopped, to show that the fade's clock halts along
  // with the state's clock. Once the speed is back at 1, a step of 0.2 s is enough to finish it.
  a->CrossFadeInFixedTime("S", 0.2f);
  const float t0 = a->GetCurrentStateInfo(0).NormalizedTime;
  for (int i = 0; i < 10; ++i) a->Evaluate(0.5f);
  // Compared exactly, since a stopped animator must add nothing at all, not merely very little.
  EXPECT_EQ(a->GetCurrentStateInfo(0).NormalizedTime, t0);
  EXPECT_TRUE(a->IsInTransition(0)) << "a frozen fade stays where it is";
  EXPECT_EQ(log->Calls.size(), 1u);
  a->SetSpeed(1.f);
  a->Evaluate(0.2f);
  EXPECT_FALSE(a->IsInTransition(0));
}

TEST_F(AnimatorTest, OverrideClipPlaysForThisAnimatorOnly) {
  AddClips({ConstantClip("rifle_idle", 10, 2, true)});
  const std::string json = R"({"name": "t", "layers": [{"name": "Base", "states": [{"name": "Rifle Idle", "clip": "rifle_idle"}]}]})";
  Animator* a = Make(json);
  GameObject* other = world.Create("Other");
  Transform* otherArm = other->CreateChild("arm")->GetTransform();
  auto* b = other->AddComponent<Animator>();
  // The second animator gets its own controller parsed from the same text, under another name.
  b->SetController(a->GetController() ? lib->ParseController(json, "t2") : nullptr);
  // The override is chosen by state name but brings its own clip, so pitch, state length and the
  // clip name to ask for all change with it, on this animator alone.
  ASSERT_TRUE(a->SetStateClipOverride("Rifle Idle", ConstantClip("case_idle", 70, 3, true)));
  a->Evaluate(0.1f);
  b->Evaluate(0.1f);
  EXPECT_NEAR(Pitch(arm), 70.f, 0.01f);
  EXPECT_NEAR(Pitch(otherArm), 10.f, 0.01f);
  EXPECT_NEAR(a->GetClipLength("case_idle"), 3.f, 1e-6f);
  EXPECT_NEAR(a->GetCurrentStateInfo(0).Length, 3.f, 1e-6f);
  EXPECT_NEAR(b->GetClipLength("rifle_idle"), 2.f, 1e-6f);
  a->ClearClipOverrides();
  // The pose returns to the controller's clip at the next evaluation.
  a->Evaluate(0.1f);
  EXPECT_NEAR(Pitch(arm), 10.f, 0.01f);
}

// The children are listed as run, walk, sprint, out of threshold order, so neighbours must be
// found by threshold and not by position in the file.
TEST_F(AnimatorTest, BlendTreeWeighsItsNeighbouringChildren) {
  AddClips({ConstantClip("walk", 0, 1, true), ConstantClip("run", 80, 0.5f, true), ConstantClip("sprint", 40, 0.5f, true)});
  Animator* a = Make(R"({"name": "t", "parameters": [{"name": "RunWeight", "type": "float"}],
    "layers": [{"name": "Base", "states": [{"name": "Move", "blendTree": {"parameter": "RunWeight",
      "children": [{"clip": "run", "threshold": 1}, {"clip": "walk", "threshold": 0}, {"clip": "sprint", "threshold": 2}]}}]}]})");
  // Poses blend by normalised lerp, so a quarter of 80 degrees lands within a degree of 20.
  const std::pair<float, float> cases[] = {{-1.f, 0.f}, {0.f, 0.f}, {0.25f, 20.f}, {1.f, 80.f}, {1.5f, 60.f}, {5.f, 40.f}};
  for (const auto& [weight, pitch] : cases) {
    a->SetFloat("RunWeight", weight);
    a->Evaluate(0.01f);
    EXPECT_NEAR(Pitch(arm), pitch, 1.f) << "RunWeight " << weight;
  }
  a->SetFloat("RunWeight", 0.5f);
  // At 0.5, walk (1 s) and run (0.5 s) weigh the same, so the state lasts (1 + 0.5) / 2 = 0.75 s.
  EXPECT_NEAR(a->GetCurrentStateInfo(0).Length, 0.75f, 1e-5f) << "children keep step over the mean length";
}

// The "aim" clip turns both arm and hand by 60 degrees, but the mask lets only the hand through.
// Pitch reads local rotation, so the hand's angle is its own and owes nothing to the arm above it.
TEST_F(AnimatorTest, UpperLayerOverridesMaskedBonesByItsWeight) {
  Transform* hand = arm->GetGameObject()->CreateChild("hand")->GetTransform();
  auto both = std::make_shared<AnimationClip>(*ConstantClip("aim", 60, 1, true));
  both->Name = "aim";
  both->Tracks.push_back({"hand", {{0.f, EulerToQuat({60, 0, 0})}}, {}});
  AddClips({ConstantClip("idle", 0, 1, true), both});
  Animator* a = Make(R"({"name": "t", "parameters": [{"name": "Aim", "type": "bool"}],
    "layers": [{"name": "Base", "states": [{"name": "Idle", "clip": "idle"}]},
      {"name": "Aim Layer", "weight": 0.5, "mask": ["hand"], "states": [{"name": "Empty"},
        {"name": "Aim", "clip": "aim"}], "anyState": [{"to": "Aim", "conditions": [{"parameter": "Aim"}], "duration": 1}]}]})");
  a->Evaluate(0.1f);
  EXPECT_NEAR(Pitch(hand), 0.f, 0.01f) << "an empty state adds nothing";
  a->SetBool("Aim", true);
  a->Evaluate(0.01f);  // the fade starts at the end of this step
  a->Evaluate(0.5f);
  // Half the 1 s fade times the layer weight of 0.5 times 60 degrees gives 15. The finished fade
  // gives 30, and raising the weight to 1 gives the full 60.
  EXPECT_NEAR(Pitch(hand), 15.f, 1.f) << "half way into a half-weight layer";
  a->Evaluate(0.5f);
  EXPECT_NEAR(Pitch(hand), 30.f, 0.05f);
  EXPECT_NEAR(Pitch(arm), 0.f, 0.01f) << "the arm is outside the mask";
  a->SetLayerWeight(a->GetLayerIndex("Aim Layer"), 1.f);
  a->Evaluate(0.1f);
  EXPECT_NEAR(Pitch(hand), 60.f, 0.05f);
}

// Records the bone's pitch as seen from each of the two frame callbacks. Bone must be set before
// the first frame, and the -1 start values match neither expected angle, so a callback that never
// ran is noticed.
struct PhaseProbe final : Component {
  Transform* Bone = nullptr;
  float SeenInUpdate = -1, SeenInLate = -1;
  void OnUpdate() override { SeenInUpdate = Pitch(Bone); }
  void OnLateUpdate() override { SeenInLate = Pitch(Bone); }
};

TEST_F(AnimatorTest, FrameEvaluatesAnimatorsBetweenUpdateAndLateUpdateOnScaledTime) {
  AddClips({ConstantClip("s", 50, 1, true)});
  Animator* a = Make(kOneState);
  auto* probe = body->AddComponent<PhaseProbe>();
  probe->Bone = arm;
  world.Step();
  // In the first frame the update still sees the untouched bone, while the late update already
  // sees the clip's 50 degrees; code that adjusts bones after animation therefore belongs in the
  // late update.
  EXPECT_NEAR(probe->SeenInUpdate, 0.f, 0.01f);
  EXPECT_NEAR(probe->SeenInLate, 50.f, 0.01f);
  EXPECT_EQ(world.GetEngine().GetSubsystem<AnimatorSystem>().Count(), 1u);
  const float before = a->GetCurrentStateInfo(0).NormalizedTime;
  // With time scaled to zero, frames still run but animators must not advance. The scale is
  // static, not part of this world, so it is set back to 1 afterwards.
  Time::SetTimeScale(0.f);
  world.Step(5);
  EXPECT_EQ(a->GetCurrentStateInfo(0).NormalizedTime, before);
  Time::SetTimeScale(1.f);
  body->SetActive(false);
  // An inactive object's animator leaves the system's list, so it is no longer counted.
  EXPECT_EQ(world.GetEngine().GetSubsystem<AnimatorSystem>().Count(), 0u);
}

// The copy's animator must drive the copy's own "arm". Had it kept the original's bone, the copied
// arm would stay at 0 degrees.
TEST_F(AnimatorTest, CopyOfATemplatePlaysOnItsOwnBones) {
  AddClips({ConstantClip("s", 50, 1, true)});
  Make(kOneState);
  GameObject* copy = Instantiate(*body);
  world.Step();
  EXPECT_NEAR(Pitch(copy->Find("arm")->GetTransform()), 50.f, 0.01f);
}

// A parameter is matched by type as well as by name: "Mul" exists as a float, so setting it as a
// bool is refused and its value stays at 1.
TEST_F(AnimatorTest, UnknownNamesAreWarnedAndIgnored) {
  AddClips({ConstantClip("s", 0, 1, true)});
  Animator* a = Make(kOneState);
  LogCapture cap;
  a->SetFloat("Nope", 1.f);
  a->SetBool("Mul", true);
  a->CrossFade("Missing", 0.1f);
  EXPECT_TRUE(cap.Contains("no float parameter \"Nope\""));
  EXPECT_TRUE(cap.Contains("no bool parameter \"Mul\""));
  EXPECT_TRUE(cap.Contains("no state \"Missing\""));
  EXPECT_FLOAT_EQ(a->GetFloat("Mul"), 1.f);
}

}  // namespace
}  // namespace eng::test
