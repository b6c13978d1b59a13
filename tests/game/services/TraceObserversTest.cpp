/*
 * Runs a level scope's trace observer against a real TraceWriter on a temporary file and reads the
 * lines back. The test fires LevelEvents and changes LevelState; a hero shot is written at once,
 * while deaths and the outcome wait for the end of the frame, so a world.Step() stands between
 * firing them and finding their lines. A second test binds the observer with no TraceWriter in the
 * container and expects none to be made.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/di/Container.h"
#include "game/gameplay/LevelEvents.h"
#include "game/gameplay/LevelState.h"
#include "game/services/TraceObservers.h"
#include "game/services/TraceWriter.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

// Reads the whole file from the start each time, so the counts are totals and not what is new.
// Reading runs into the end of the file, where C allows the same stream to be written again
// without a seek.
std::vector<std::string> Lines(std::FILE* f) {
  std::fflush(f);
  std::rewind(f);
  std::vector<std::string> out;
  char buf[512];
  while (std::fgets(buf, sizeof buf, f)) out.emplace_back(buf);
  return out;
}

TEST(TraceObserversTest, TheLevelObserverWritesFromTheLevelsStreamsUntilItsScopeGoes) {
  eng::test::TestWorld world;
  std::FILE* f = std::tmpfile();
  ASSERT_TRUE(f);
  TraceWriter writer(f, true, [&] { return TraceClock{world.GetEngine().Clock().FrameCount, 0.0}; });
  eng::Container project("Project");
  project.BindInstance(writer);
  project.Start();
  auto& level = project.CreateChild("Level");
  level.Bind<LevelEvents>();
  level.Bind<LevelState>();
  BindLevelTraceObserver(level);
  level.Start();
  auto* events = level.Resolve<LevelEvents>();
  auto* state = level.Resolve<LevelState>();
  events->OnHeroShot.Execute(nullptr);
  events->OnEnemyDied.Execute(nullptr);
  EXPECT_EQ(Lines(f).size(), 1u) << "a death waits for the end of its frame";
  world.Step();
  // The game announces the last death after the outcome it decided; the trace puts the
  // frame's deaths first.
  state->State.SetValue(ELevelState::Win);
  events->OnEnemyDied.Execute(nullptr);
  EXPECT_EQ(Lines(f).size(), 2u) << "the outcome waits for the end of its frame too";
  world.Step();
  const auto lines = Lines(f);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_NE(lines[0].find("\"event\":\"hero_shot\""), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("\"event\":\"enemy_died\",\"headshot\":false,\"enemy_type\":\"None\""), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("\"event\":\"enemy_died\""), std::string::npos) << lines[2];
  EXPECT_NE(lines[3].find("\"event\":\"level_outcome\",\"state\":\"Win\""), std::string::npos) << lines[3];
  std::fseek(f, 0, SEEK_END);
  // Destroying the scope ends the observer; the step after it gives any work left for the frame's
  // end its chance to write.
  project.DestroyChild(level);
  world.Step();
  EXPECT_EQ(Lines(f).size(), 4u) << "nothing after the scope went";
  project.Dispose();
}

TEST(TraceObserversTest, NoTraceNoObserver) {
  eng::test::TestWorld world;
  eng::Container level("Level");
  level.Bind<LevelEvents>();
  level.Bind<LevelState>();
  BindLevelTraceObserver(level);
  level.Start();
  EXPECT_EQ(level.TryResolve<TraceLevelObserver>(), nullptr);
  level.Dispose();
}

}  // namespace
}  // namespace game
