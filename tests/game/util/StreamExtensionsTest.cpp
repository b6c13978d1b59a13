/*
 * Checks the adapters that turn input actions, dictionary changes and button clicks into streams.
 * Each test feeds the source by hand and compares what subscribers received, including after a
 * subscription or its owner has ended.
 */
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "game/util/StreamExtensions.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using eng::test::WorldTest;

TEST_F(WorldTest, InputActionStreams) {
  std::vector<eng::ContentError> errors;
  auto asset = eng::InputActionAsset::FromJson(
      R"({"maps": [{"name": "Keyboard", "actions": [{"name": "Fire", "bindings": [{"path": "<Keyboard>/z"}]}]}]})", "controls.json",
      errors);
  ASSERT_TRUE(asset) << eng::JoinErrors(errors);
  asset->UpdateEachFrame(world.GetEngine(), eng::InputSystem::Get());
  asset->FindMap("Keyboard")->Enable();
  auto* fire = asset->FindMap("Keyboard")->FindAction("Fire");
  std::vector<bool> states;
  int performed = 0;
  auto s1 = StreamExtensions::AsObservable(*fire).Subscribe([&](bool b) { states.push_back(b); });
  auto s2 = StreamExtensions::PerformedAsObservable(*fire).Subscribe([&](const auto&) { ++performed; });
  auto& in = eng::InputSystem::Get();
  in.FeedKey(eng::Key::Z, true);
  world.Step();
  in.FeedKey(eng::Key::Z, false);
  world.Step();
  // The state stream reports both press and release, the performed stream only the press.
  EXPECT_EQ(states, (std::vector<bool>{true, false}));
  EXPECT_EQ(performed, 1);
  // Only the state stream is dropped, so the next press still raises the performed count to 2.
  s1->Dispose();
  in.FeedKey(eng::Key::Z, true);
  world.Step();
  EXPECT_EQ(states.size(), 2u) << "unsubscribed streams stop listening";
  EXPECT_EQ(performed, 2);
}

TEST(StreamExtensionsTest, DictionaryKeyAndAll) {
  eng::ReactiveDictionary<int, int> dict;
  dict.Set(1, 10);
  std::vector<std::optional<int>> key;
  int all = 0;
  auto a = StreamExtensions::ObserveKey(dict, 1).Subscribe([&](const std::optional<int>& v) { key.push_back(v); });
  auto b = StreamExtensions::ObserveAll(dict).Subscribe([&](const eng::Unit&) { ++all; });
  dict.Set(1, 11);
  dict.Set(2, 20);
  dict.Remove(1);
  dict.Clear();
  // 10 comes at subscription and 11 from the replace; key 2 adds nothing. Remove and Clear each
  // send an empty value, though the key was already gone by the second.
  EXPECT_EQ(key, (std::vector<std::optional<int>>{10, 11, std::nullopt, std::nullopt}));
  EXPECT_EQ(all, 5) << "one at subscription, then the replace, the add, the remove and the reset";
  EXPECT_EQ(StreamExtensions::GetOrDefault(dict, 5), std::nullopt);
}

TEST(StreamExtensionsTest, ClickExecutesUntilTheOwnerEnds) {
  eng::Button button;
  eng::ReactiveCommand<eng::Unit> command;
  int runs = 0;
  auto sub = command.Subscribe([&](const eng::Unit&) { ++runs; });
  {
    // The inner block ends the owner, and with it the link between button and command, so the
    // click after it runs nothing.
    eng::CompositeDisposable owner;
    StreamExtensions::ExecuteOnClick(button, command, owner);
    button.OnClick.OnNext(eng::Unit{});
  }
  button.OnClick.OnNext(eng::Unit{});
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace game
