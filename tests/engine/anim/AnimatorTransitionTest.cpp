// State machine: conditions, exit times, fades and the notifications they send.
#include <algorithm>
#include <cmath>
#include <functional>

#include "AnimTestRig.h"
#include "engine/anim/StateBehaviourRegistry.h"

namespace eng::test {
namespace {

const char* kTwoStates = R"({
  "name": "t",
  "parameters": [{"name": "Speed", "type": "float"}, {"name": "Count", "type": "int"},
                 {"name": "Armed", "type": "bool"}, {"name": "Go", "type": "trigger"}],
  "layers": [{"name": "Base", "states": [
    {"name": "A", "clip": "a", "transitions": [{"to": "B", "conditions": [%COND%], "duration": 0}]},
    {"name": "B", "clip": "b"}]}]})";

std::string WithCondition(const std::string& cond) {
  std::string s = kTwoStates;
  s.replace(s.find("%COND%"), 6, cond);
  return s;
}

struct ConditionCase {
  const char* condition;
  std::function<void(Animator&)> falseSet, trueSet;
};

TEST_F(AnimatorTest, TransitionFiresOnlyWhenItsConditionHolds) {
  AddClips({ConstantClip("a", 0, 1, true), ConstantClip("b", 90, 1, true)});
  const ConditionCase cases[] = {
      {R"({"parameter": "Speed", "mode": "greater", "threshold": 0.5})", [](Animator& a) { a.SetFloat("Speed", 0.5f); },
       [](Animator& a) { a.SetFloat("Speed", 0.6f); }},
      {R"({"parameter": "Speed", "mode": "less", "threshold": -1})", [](Animator& a) { a.SetFloat("Speed", -1.f); },
       [](Animator& a) { a.SetFloat("Speed", -2.f); }},
      {R"({"parameter": "Count", "mode": "equals", "threshold": 3})", [](Animator& a) { a.SetInt("Count", 2); },
       [](Animator& a) { a.SetInt("Count", 3); }},
      {R"({"parameter": "Armed", "mode": "if"})", [](Animator& a) { a.SetBool("Armed", false); },
       [](Animator& a) { a.SetBool("Armed", true); }},
      {R"({"parameter": "Armed", "mode": "ifnot"})", [](Animator& a) { a.SetBool("Armed", true); },
       [](Animator& a) { a.SetBool("Armed", false); }},
      {R"({"parameter": "Go", "mode": "trigger"})", [](Animator& a) { a.ResetTrigger("Go"); }, [](Animator& a) { a.SetTrigger("Go"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.condition);
    if (Animator* old = body->GetComponent<Animator>()) DestroyImmediate(old);
    Animator* a = Make(WithCondition(c.condition));
    if (c.condition == std::string(cases[4].condition)) a->SetBool("Armed", true);
    c.falseSet(*a);
    a->Evaluate(0.1f);
    a->Evaluate(0.1f);
    EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("A"));
    c.trueSet(*a);
    a->Evaluate(0.1f);
    EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("B"));
    EXPECT_NEAR(Pitch(arm), 90.f, 0.01f);
  }
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatUsesIt) {
  AddClips({ConstantClip("a", 0, 1, true), ConstantClip("b", 90, 1, true)});
  Animator* a = Make(R"({"name": "t", "parameters": [{"name": "Go", "type": "trigger"}],
    "layers": [{"name": "Base", "states": [
      {"name": "A", "clip": "a", "transitions": [{"to": "B", "conditions": [{"parameter": "Go"}], "duration": 0}]},
      {"name": "B", "clip": "b", "transitions": [{"to": "A", "conditions": [{"parameter": "Go"}], "duration": 0}]}]}]})");
  a->SetTrigger("Go");
  a->Evaluate(0.1f);
  a->Evaluate(0.1f);
  a->Evaluate(0.1f);
  EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("B")) << "one trigger, one transition";
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheSourceToPlayOut) {
  AddClips({ConstantClip("shot", 0, 0.5f, false), ConstantClip("loop", 90, 1, true)});
  Animator* a = Make(R"({"name": "t", "layers": [{"name": "Base", "states": [
      {"name": "Shot", "clip": "shot", "transitions": [{"to": "Loop", "exitTime": 1.0, "duration": 0}]},
      {"name": "Loop", "clip": "loop", "transitions": [{"to": "Shot", "exitTime": 0.5, "duration": 0}]}]}]})");
  a->Evaluate(0.2f);
  a->Evaluate(0.2f);
  EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("Shot"));
  EXPECT_NEAR(a->GetCurrentStateInfo(0).NormalizedTime, 0.8f, 1e-4f);
  a->Evaluate(0.2f);
  EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("Loop"));
  // A looping source offers a fractional exit time when the pass crosses it.
  a->Evaluate(0.4f);
  EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("Loop"));
  a->Evaluate(0.2f);
  EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("Shot"));
}

TEST_F(AnimatorTest, CrossFadeWeightsAtStartHalfAndEnd) {
  AddClips({ConstantClip("a", 0, 2, true), ConstantClip("b", 90, 2, true)});
  Animator* a = Make(R"({"name": "t", "layers": [{"name": "Base", "states": [
      {"name": "A", "clip": "a"}, {"name": "B", "clip": "b"}]}]})");
  a->Evaluate(0.1f);
  a->CrossFadeInFixedTime("B", 0.5f);
  EXPECT_TRUE(a->IsInTransition(0));
  a->Evaluate(0.f);
  EXPECT_NEAR(Pitch(arm), 0.f, 0.01f);
  a->Evaluate(0.25f);
  EXPECT_NEAR(a->GetTransitionInfo(0).NormalizedTime, 0.5f, 1e-4f);
  EXPECT_NEAR(Pitch(arm), 45.f, 0.01f);
  EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("A"));
  EXPECT_TRUE(a->GetNextStateInfo(0).IsName("B"));
  a->Evaluate(0.25f);
  EXPECT_FALSE(a->IsInTransition(0));
  EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("B"));
  EXPECT_NEAR(Pitch(arm), 90.f, 0.01f);

  // Normalised: a quarter of the current state's 2 s is 0.5 s.
  a->CrossFade("A", 0.25f);
  a->Evaluate(0.25f);
  EXPECT_NEAR(Pitch(arm), 45.f, 0.01f);
  a->Evaluate(0.25f);
  EXPECT_NEAR(Pitch(arm), 0.f, 0.01f);
}

TEST_F(AnimatorTest, NotificationsComeInPlaybackOrder) {
  AddClips({ConstantClip("a", 0, 1, true), ConstantClip("b", 90, 1, true), ConstantClip("c", 45, 1, true)});
  Animator* a = Make(R"({"name": "t", "layers": [{"name": "Base", "states": [
      {"name": "A", "clip": "a"}, {"name": "B", "clip": "b"}, {"name": "C", "clip": "c"}]}]})");
  auto log = std::make_shared<NoteLog>(&notes);
  for (const char* s : {"A", "B", "C"}) a->AddStateBehaviour(s, log);
  a->Evaluate(0.1f);
  EXPECT_EQ(notes, (std::vector<std::string>{"enter A"}));

  a->CrossFadeInFixedTime("B", 0.2f);
  EXPECT_EQ(notes.back(), "enter B");
  a->Evaluate(0.1f);
  EXPECT_EQ(notes.size(), 2u) << "A leaves only when the fade ends";
  a->Evaluate(0.1f);
  EXPECT_EQ(notes.back(), "exit A");

  // Cutting into a running fade drops its source at once.
  notes.clear();
  a->CrossFadeInFixedTime("A", 0.2f);
  a->Evaluate(0.1f);
  a->CrossFadeInFixedTime("C", 0.2f);
  EXPECT_EQ(notes, (std::vector<std::string>{"enter A", "exit B", "enter C"}));
  a->Evaluate(0.2f);
  EXPECT_EQ(notes.back(), "exit A");

  notes.clear();
  a->Play("B");
  EXPECT_EQ(notes, (std::vector<std::string>{"exit C", "enter B"}));
  notes.clear();
  a->CrossFadeInFixedTime("B", 0.f);
  EXPECT_EQ(notes, (std::vector<std::string>{"exit B", "enter B"})) << "fading into the playing state restarts it";
}

TEST_F(AnimatorTest, BehaviourNamedByTheControllerIsMadeFromTheRegistry) {
  static std::vector<std::string>* sink = nullptr;
  sink = &notes;
  StateBehaviourRegistry::Register("TestNotes", [] { return std::make_shared<NoteLog>(sink); });
  AddClips({ConstantClip("a", 0, 1, true)});
  Animator* a = Make(R"({"name": "t", "layers": [{"name": "Base", "states": [
      {"name": "Rifle Fire", "clip": "a", "behaviours": ["TestNotes"]}]}]})");
  a->Evaluate(0.1f);
  StateBehaviourRegistry::Unregister("TestNotes");
  EXPECT_EQ(notes, (std::vector<std::string>{"enter Rifle Fire"}));
}

TEST_F(AnimatorTest, AnyStateTransitionSkipsItsOwnTargetUnlessAllowed) {
  AddClips({ConstantClip("a", 0, 1, true), ConstantClip("hit", 90, 1, false)});
  for (const bool self : {false, true}) {
    notes.clear();
    if (Animator* old = body->GetComponent<Animator>()) DestroyImmediate(old);
    Animator* a = Make(std::string(R"({"name": "t", "parameters": [{"name": "Hurt", "type": "bool"}],
      "layers": [{"name": "Base", "states": [{"name": "A", "clip": "a"}, {"name": "Hit", "clip": "hit"}],
        "anyState": [{"to": "Hit", "conditions": [{"parameter": "Hurt"}], "duration": 0, "canTransitionToSelf": )") +
                       (self ? "true" : "false") + "}]}]}");
    a->AddStateBehaviour("Hit", std::make_shared<NoteLog>(&notes));
    a->SetBool("Hurt", true);
    for (int i = 0; i < 3; ++i) a->Evaluate(0.1f);
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "enter Hit"), self ? 3 : 1) << "self " << self;
  }
}

}  // namespace
}  // namespace eng::test
