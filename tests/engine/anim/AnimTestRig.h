// A two-bone character and hand-made clips for animator tests: "arm" turns about X by a
// known angle per clip, so a bone angle tells which clips are blended and how much.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/anim/IStateBehaviour.h"
#include "tests/support/TestWorld.h"

namespace eng::test {

// A clip holding "arm" at a constant pitch, with optional events.
inline ClipPtr ConstantClip(const std::string& name, float degrees, float length, bool loop,
                            std::vector<AnimationEvent> events = {}) {
  auto c = std::make_shared<AnimationClip>();
  c->Name = name;
  c->Length = length;
  c->Loop = loop;
  BoneTrack tr;
  tr.Bone = "arm";
  tr.Rotations = {{0.f, EulerToQuat({degrees, 0, 0})}, {length, EulerToQuat({degrees, 0, 0})}};
  c->Tracks.push_back(tr);
  c->Events = std::move(events);
  c->Finalize();
  return c;
}

// The pitch of a bone's local rotation, in degrees.
inline float Pitch(const Transform* t) { return QuatToEuler(t->GetLocalRotation()).x; }

struct EventLog final : Component, IAnimationEventReceiver {
  std::vector<std::string> Calls;
  bool OnAnimationEvent(const AnimationEvent& e) override {
    Calls.push_back(e.Function + (e.StringParameter.empty() ? "" : ":" + e.StringParameter));
    return true;
  }
};

struct NoteLog final : IStateBehaviour {
  std::vector<std::string>* Out;
  explicit NoteLog(std::vector<std::string>* out) : Out(out) {}
  void OnStateEnter(Animator&, const AnimatorStateInfo& s, int) override { Out->push_back("enter " + std::string(s.Name)); }
  void OnStateExit(Animator&, const AnimatorStateInfo& s, int) override { Out->push_back("exit " + std::string(s.Name)); }
};

class AnimatorTest : public WorldTest {
 protected:
  void SetUp() override {
    lib = &world.GetEngine().GetSubsystem<AnimationLibrary>();
    body = world.Create("Body");
    arm = body->CreateChild("arm")->GetTransform();
    arm->SetLocalPosition({0, 1, 0});
  }
  // Parses controller JSON against the clips added so far and puts it on the body.
  Animator* Make(const std::string& json) {
    ControllerPtr c = lib->ParseController(json, "test");
    EXPECT_TRUE(c) << json;
    Animator* a = body->AddComponent<Animator>();
    a->SetController(c);
    return a;
  }
  void AddClips(std::initializer_list<ClipPtr> clips) {
    for (const auto& c : clips) lib->AddClip(c);
  }
  std::vector<std::string> notes;
  AnimationLibrary* lib = nullptr;
  GameObject* body = nullptr;
  Transform* arm = nullptr;
};

}  // namespace eng::test
