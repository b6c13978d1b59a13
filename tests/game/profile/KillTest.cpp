// A saving process killed at random moments never leaves a broken save: after every kill
// the file loads whole, as the last complete save or the one being written.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "game/profile/GameSaver.h"
#include "game/profile/GraphSerializer.h"
#include "game/profile/SavingSystem.h"
#include "tests/game/profile/SaveFileTest.h"

namespace game {
namespace {

// Generation g of the profile: every value derives from g, so a file mixing two
// generations shows.
std::unique_ptr<GameProfile> Generation(int g) {
  auto p = GameProfileBuilder().NewProfile().GetProfile();
  p->LevelNumber.SetValue(g + 1);
  p->Money.SetValue(g * 3);
  for (auto& [w, weapon] : p->Weapons) {
    weapon.IsBought.SetValue(g % 2 == 1);
    for (auto& [part, level] : weapon.Upgrades) level.SetValue(g % 10);
  }
  return p;
}

// The generation a loaded profile holds, or -1 when its values disagree.
int GenerationOf(const GameProfile& p) {
  const int g = p.LevelNumber.Value() - 1;
  if (p.Money.Value() != g * 3) return -1;
  for (const auto& [w, weapon] : p.Weapons) {
    if (weapon.IsBought.Value() != (g % 2 == 1)) return -1;
    for (const auto& [part, level] : weapon.Upgrades)
      if (level.Value() != g % 10) return -1;
  }
  return g;
}

TEST(SaveKillTest, ProfileSurvivesSigkillDuringSaves) {
  test::ScratchFolder folder;
  const std::string path = folder.File("save.dat");
  const GraphSerializer serializer;
  int generation = 0;
  ASSERT_TRUE(GameSaver(serializer, path).Save(*Generation(generation)));

  std::mt19937 rng(20261223);
  int killedMidWrite = 0;
  int tempsBefore = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int round = 0; round < 200; ++round) {
    const int first = generation + 1;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      GameSaver saver(serializer, path);
      for (int g = first;; ++g)
        if (!saver.Save(*Generation(g))) ::_exit(3);
    }
    ::usleep(std::uniform_int_distribution<int>(0, 12000)(rng));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself, status " << status;
    // A kill inside a write leaves that write's own temporary file behind.
    const int temps = test::TempFilesBeside(path);
    if (temps > tempsBefore) ++killedMidWrite;
    tempsBefore = temps;

    std::unique_ptr<GameProfile> loaded;
    ASSERT_TRUE(GameSaver(serializer, path).Load(loaded)) << "round " << round;
    const int g = GenerationOf(*loaded);
    ASSERT_GE(g, generation) << "round " << round << ": a mixed or older profile";
    generation = g;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  RecordProperty("killed_mid_write", killedMidWrite);
  RecordProperty("last_generation", generation);
  // Kills must land inside writes at least sometimes, or the test proves nothing.
  EXPECT_GT(killedMidWrite, 0);
  EXPECT_GT(generation, 0);  // and the new saves did land
  std::printf("200 kills in %.1f s, %d inside a write, %d saves completed\n", seconds, killedMidWrite, generation);
}

}  // namespace
}  // namespace game
