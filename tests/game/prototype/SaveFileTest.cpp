// The prototype's own save file: prototype.dat with its own type tag. Neither game reads
// the other's file: the sniper game's save.dat is never read or written by the prototype.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Application.h"
#include "game/profile/GameProfile.h"
#include "game/profile/GameSaver.h"
#include "game/profile/GraphSerializer.h"
#include "game/profile/SavingSystem.h"
#include "game/prototype/Configs.h"
#include "game/prototype/GameProfileBuilder.h"
#include "game/prototype/GameProfileManager.h"
#include "game/prototype/GameSaver.h"
#include "game/prototype/GameState.h"
#include "game/prototype/GcLevel.h"
#include "game/prototype/ProfileSerializer.h"
#include "tests/game/prototype/ProtoFakes.h"

namespace game::proto {
namespace {

// Checks the save file on a real disk folder, from single bytes up to a full level change. ReadAll
// takes raw bytes for comparing files, and the fixture points the shared data path at a scratch
// folder, so both games' savers write there side by side. The tests cover the file's name, the two
// formats refusing each other, damaged files being put aside, and stored numbers below one. Inside
// this namespace the plain names are the prototype's classes, and those with game:: in front are
// the sniper game's.
std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Reads through the stream buffer, which skips no whitespace. A file that cannot be opened gives
  // an empty vector.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

class PrototypeSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = eng::Application::PersistentDataPath();
    // The path is shared by the process: both savers take their file names from it, and TearDown
    // restores it.
    eng::Application::SetPersistentDataPath(folder.Path());
  }
  void TearDown() override { eng::Application::SetPersistentDataPath(previous); }

  test::ScratchFolder folder;
  std::string previous;
  ProfileSerializer serializer;
};

TEST_F(PrototypeSaveTest, TheFileIsPrototypeDatInTheDataFolder) {
  EXPECT_EQ(GameSaver::SaveFilePath(), folder.File("prototype.dat"));
  EXPECT_NE(GameSaver::SaveFilePath(), game::GameSaver::SaveFilePath());
}

TEST_F(PrototypeSaveTest, TheSniperGamesSaveIsNeverReadOrOverwritten) {
  // The sniper game's player at level 9 with money.
  game::GraphSerializer sniperSerializer;
  game::GameSaver sniperSaver(sniperSerializer);
  game::GameProfile sniper;
  sniper.LevelNumber.SetValue(9);
  sniper.Money.SetValue(1234);
  ASSERT_TRUE(sniperSaver.Save(sniper));
  // Taken before any prototype code runs, as the reference for the comparison after the level
  // change.
  const std::vector<uint8_t> sniperBytes = ReadAll(folder.File("save.dat"));

  GameSaver saver(serializer);
  GameProfileBuilder builder;
  GameProfileManager manager(saver, builder);
  // The only save in the folder holds level 9, so a 1 here means a new profile was made.
  EXPECT_EQ(manager.Profile().LevelNumber.Value(), 1) << "the sniper game's level is not the prototype's";
  LevelsConfig levels;
  levels.Levels = {"A", "B", "C"};
  test::RecordingScenes scenes;
  GameState state;
  GcLevel level(manager, scenes, levels, state);
  // Steps from 1 to 2 of three levels, and saving that change is what creates prototype.dat.
  level.TryGoToLevelDelta(+1, true);

  EXPECT_EQ(ReadAll(folder.File("save.dat")), sniperBytes) << "save.dat untouched by a level change";
  // A file refused on loading is renamed to .bad, so such a file here would mean the prototype had
  // tried to read the other game's save.
  EXPECT_FALSE(SavingSystem::FileExists(folder.File("save.dat.bad")));
  ASSERT_TRUE(SavingSystem::FileExists(folder.File("prototype.dat")));
  std::unique_ptr<game::GameProfile> back;
  ASSERT_TRUE(sniperSaver.Load(back));
  EXPECT_EQ(back->LevelNumber.Value(), 9);
  EXPECT_EQ(back->Money.Value(), 1234);

  // A second saver reads the file back from disk, so the 2 cannot come from a profile still in
  // memory.
  GameSaver again(serializer);
  std::unique_ptr<GameProfile> mine;
  ASSERT_TRUE(again.Load(mine));
  EXPECT_EQ(mine->LevelNumber.Value(), 2);
}

TEST_F(PrototypeSaveTest, EachSerializerRefusesTheOthersBytes) {
  GameProfile proto;
  proto.LevelNumber.SetValue(3);
  const auto protoBytes = serializer.Serialize(proto);
  game::GraphSerializer sniperSerializer;
  game::GameProfile sniper;
  sniper.LevelNumber.SetValue(3);
  const auto sniperBytes = sniperSerializer.Serialize(sniper);
  EXPECT_EQ(sniperSerializer.Deserialize(protoBytes), nullptr) << "a prototype.dat copied over save.dat is not a sniper profile";
  std::string why;
  EXPECT_EQ(serializer.Deserialize(sniperBytes, why), nullptr);
  EXPECT_FALSE(why.empty());
  // The same bytes load in their own serializer, so the refusal above was about the format and not
  // about broken data.
  auto round = serializer.Deserialize(protoBytes);
  ASSERT_NE(round, nullptr);
  EXPECT_EQ(round->LevelNumber.Value(), 3);
}

TEST_F(PrototypeSaveTest, DamagedFilesStartANewProfileAndAreSetAside) {
  GameProfile proto;
  proto.LevelNumber.SetValue(4);
  auto good = serializer.Serialize(proto);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // Guards the edits below: the byte at header size + 1 must exist, and taking 3 off the size must
  // not wrap below zero.
  ASSERT_GT(good.size(), ProfileSerializer::kHeaderSize + 2);
  auto flipped = good;
  // The flipped bit lies past the header, so the header still reads correctly and the damage has
  // to be noticed in the data behind it.
  flipped[ProfileSerializer::kHeaderSize + 1] ^= 0x40;
  auto truncated = good;
  truncated.resize(good.size() - 3);
  const Case cases[] = {{"empty", {}}, {"one bit flipped", flipped}, {"cut short", truncated}, {"text", {'h', 'i', '\n'}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    // Written straight to disk, past the serializer, so the damaged bytes arrive as they are.
    ASSERT_TRUE(SavingSystem::SaveFile(GameSaver::SaveFilePath(), c.bytes, error)) << error;
    GameSaver saver(serializer);
    GameProfileBuilder builder;
    GameProfileManager manager(saver, builder);
    EXPECT_EQ(manager.Profile().LevelNumber.Value(), 1);
    // The damaged file is moved, not copied: the .bad file is there and the original name is free
    // again.
    EXPECT_TRUE(SavingSystem::FileExists(folder.File("prototype.dat.bad")));
    EXPECT_FALSE(SavingSystem::FileExists(folder.File("prototype.dat")));
    // Without this the next case would find the .bad file of this one and pass without having made
    // its own.
    std::filesystem::remove(folder.File("prototype.dat.bad"));
  }
}

TEST_F(PrototypeSaveTest, AStoredLevelBelowOneReadsAsOne) {
  for (const int stored : {0, -3}) {
    GameProfile proto;
    proto.LevelNumber.SetValue(stored);
    // No manager takes part here, so the repair to 1 happens within the serializer's own round
    // trip.
    auto back = serializer.Deserialize(serializer.Serialize(proto));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->LevelNumber.Value(), 1) << stored;
  }
}

}  // namespace
}  // namespace game::proto
