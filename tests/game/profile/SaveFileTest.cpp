#include "tests/game/profile/SaveFileTest.h"

#include <climits>
#include <cstring>
#include <random>

#include "engine/assets/ValueBinary.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/profile/GameProfileManager.h"
#include "game/profile/GameSaver.h"
#include "game/profile/GraphSerializer.h"
#include "game/profile/ProfileTree.h"
#include "game/profile/SavingSystem.h"

namespace game {
namespace {

using test::ProfileWithProgress;
using test::ReadBytes;
using test::WriteBytes;

// A payload behind a header that is valid for it, so the reader behind the header is
// what has to refuse it.
std::vector<uint8_t> WithValidHeader(const eng::Value& root) {
  std::vector<uint8_t> out(GraphSerializer::kHeaderSize);
  eng::EncodeBinary(root, out);
  const uint32_t length = static_cast<uint32_t>(out.size() - GraphSerializer::kHeaderSize);
  const uint32_t crc = Crc32(std::span<const uint8_t>(out).subspan(GraphSerializer::kHeaderSize));
  std::memcpy(out.data(), "LSAV", 4);
  out[4] = GraphSerializer::kEncodingVersion;
  for (int i = 0; i < 4; ++i) out[8 + i] = static_cast<uint8_t>(length >> (8 * i));
  for (int i = 0; i < 4; ++i) out[12 + i] = static_cast<uint8_t>(crc >> (8 * i));
  return out;
}

eng::Value ProfileRoot(const char* type = "GameProfile") {
  eng::Value root = eng::Value::MakeMap();
  root.Set("Type", type);
  root.Set("Fields", ProfileToValue(*ProfileWithProgress()));
  return root;
}

class SaveFileTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Log::SetConsole(false); }
  test::ScratchFolder folder;
  GraphSerializer serializer;
  std::string path = folder.File("save.dat");
};

TEST_F(SaveFileTest, RoundTripKeepsEveryStoredValue) {
  const auto original = ProfileWithProgress();
  GameSaver saver(serializer, path);
  ASSERT_TRUE(saver.Save(*original));
  ASSERT_TRUE(saver.Save(*original));  // twice in a row: still one whole file
  std::unique_ptr<GameProfile> loaded;
  ASSERT_TRUE(saver.Load(loaded));
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(SameStoredValues(*original, *loaded));
  EXPECT_EQ(loaded->Weapons.at(EWeapon::Shadow3).Upgrades.at(EPart::Scope).Value(),
            original->Weapons.at(EWeapon::Shadow3).Upgrades.at(EPart::Scope).Value());
  EXPECT_EQ(loaded->CurrentWeapon.Value(), EWeapon::Shadow3);
  EXPECT_FALSE(SavingSystem::FileExists(path + ".tmp"));
}

TEST_F(SaveFileTest, FileStoresFieldsByNameAndEnumerationsByNumber) {
  const auto bytes = serializer.Serialize(*ProfileWithProgress());
  ASSERT_GT(bytes.size(), GraphSerializer::kHeaderSize);
  EXPECT_EQ(std::memcmp(bytes.data(), "LSAV", 4), 0);
  eng::Value root;
  eng::BinaryDecodeError error;
  ASSERT_TRUE(eng::DecodeBinary(std::span<const uint8_t>(bytes).subspan(GraphSerializer::kHeaderSize), root, error));
  EXPECT_EQ(root.Find("Type")->AsString(), "GameProfile");
  const eng::Value& fields = *root.Find("Fields");
  std::vector<std::string> names;
  for (const auto& [name, v] : fields.AsMap()) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"LevelNumber", "Money", "Upgrades", "Unlocks", "IAP", "Weapons", "CurrentWeapon"}));
  EXPECT_EQ(fields.Find("CurrentWeapon")->AsInt(), 10002);
  EXPECT_NE(fields.Find("Weapons")->Find("30000"), nullptr);
}

// An older build's file: no Shadow7 rifle, no Ammo part, no IAP block at all.
TEST_F(SaveFileTest, OlderFileLoadsAndGainsWhatIsNew) {
  eng::Value root = ProfileRoot();
  eng::Value& fields = *root.Find("Fields");
  eng::Value::Map kept;
  for (auto& [name, v] : fields.AsMap())
    if (name != "IAP") kept.emplace_back(name, v);
  fields = eng::Value(kept);
  eng::Value::Map weapons;
  for (auto& [key, w] : fields.Find("Weapons")->AsMap()) {
    if (key == "10006") continue;
    eng::Value::Map parts;
    for (auto& [part, level] : w.Find("Upgrades")->AsMap())
      if (part != "6") parts.emplace_back(part, level);
    eng::Value copy = w;
    copy.Set("Upgrades", eng::Value(parts));
    weapons.emplace_back(key, copy);
  }
  fields.Set("Weapons", eng::Value(weapons));
  WriteBytes(path, WithValidHeader(root));

  GameSaver saver(serializer, path);
  GameProfileBuilder builder;
  GameProfileManager manager(saver, builder);
  manager.OnInstantiated();
  const GameProfile& p = manager.Profile();
  EXPECT_EQ(p.LevelNumber.Value(), 11);
  EXPECT_EQ(p.Money.Value(), 12345);
  ASSERT_TRUE(p.Weapons.count(EWeapon::Shadow7));
  EXPECT_FALSE(p.Weapons.at(EWeapon::Shadow7).IsBought.Value());
  for (const auto& [w, weapon] : p.Weapons) EXPECT_EQ(weapon.Upgrades.at(EPart::Ammo).Value(), 0);
  EXPECT_FALSE(p.IAP.BonusGun.Value());
  EXPECT_EQ(p.Weapons.at(EWeapon::Shadow3).Upgrades.at(EPart::Scope).Value(),
            ProfileWithProgress()->Weapons.at(EWeapon::Shadow3).Upgrades.at(EPart::Scope).Value());
}

TEST_F(SaveFileTest, EveryDamagedFileLoadsAsNothingAndIsSetAside) {
  const std::vector<uint8_t> good = serializer.Serialize(*ProfileWithProgress());
  auto with = [&](auto edit) {
    std::vector<uint8_t> b = good;
    edit(b);
    return b;
  };
  std::mt19937 rng(7);
  std::vector<uint8_t> random(4096);
  for (auto& x : random) x = static_cast<uint8_t>(rng());
  eng::Value wrongKind = ProfileRoot();
  wrongKind.Find("Fields")->Set("Money", "lots");
  eng::Value unknownField = ProfileRoot();
  unknownField.Find("Fields")->Set("Hacks", 1);
  eng::Value tooBig = ProfileRoot();
  tooBig.Find("Fields")->Set("LevelNumber", static_cast<int64_t>(INT_MAX) + 1);
  eng::Value deep = ProfileRoot();
  eng::Value nest = eng::Value::MakeArray();
  for (int i = 0; i < 100; ++i) {
    eng::Value outer = eng::Value::MakeArray();
    outer.Push(std::move(nest));
    nest = std::move(outer);
  }
  deep.Find("Fields")->Set("Unlocks", nest);
  // An array header claiming four billion entries in a few bytes.
  std::vector<uint8_t> hugeCount = WithValidHeader(eng::Value(eng::Value::Map{}));
  hugeCount.resize(GraphSerializer::kHeaderSize);
  for (uint8_t b : {0x9B, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}) hugeCount.push_back(b);
  {
    const uint32_t length = 9, crc = Crc32(std::span<const uint8_t>(hugeCount).subspan(GraphSerializer::kHeaderSize));
    for (int i = 0; i < 4; ++i) hugeCount[8 + i] = static_cast<uint8_t>(length >> (8 * i));
    for (int i = 0; i < 4; ++i) hugeCount[12 + i] = static_cast<uint8_t>(crc >> (8 * i));
  }

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"header only", std::vector<uint8_t>(good.begin(), good.begin() + GraphSerializer::kHeaderSize)},
      {"truncated by half", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)},
      {"last byte missing", std::vector<uint8_t>(good.begin(), good.end() - 1)},
      {"trailing byte", with([](auto& b) { b.push_back(0); })},
      {"random bytes", random},
      {"oversized", std::vector<uint8_t>(GameSaver::kMaxFileBytes + 1, 0)},
      {"wrong magic", with([](auto& b) { b[0] = 'X'; })},
      {"newer encoding version", with([](auto& b) { b[4] = GraphSerializer::kEncodingVersion + 1; })},
      {"encoding version 0", with([](auto& b) { b[4] = 0; })},
      {"bad checksum", with([](auto& b) { b[12] ^= 1; })},
      {"payload byte flipped", with([](auto& b) { b[b.size() - 3] ^= 0x40; })},
      {"length field wrong", with([](auto& b) { b[8] += 1; })},
      {"another type", WithValidHeader(ProfileRoot("WeaponProfile"))},
      {"no root type", WithValidHeader(eng::Value(eng::Value::Map{{"Fields", eng::Value::MakeMap()}}))},
      {"field of the wrong kind", WithValidHeader(wrongKind)},
      {"unknown field", WithValidHeader(unknownField)},
      {"number beyond int", WithValidHeader(tooBig)},
      {"nested too deep", WithValidHeader(deep)},
      {"count beyond the bytes", hugeCount},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(path + ".bad");
    WriteBytes(path, c.bytes);
    GameSaver saver(serializer, path);
    std::unique_ptr<GameProfile> out = ProfileWithProgress();
    EXPECT_FALSE(saver.Load(out));
    EXPECT_EQ(out, nullptr);
    EXPECT_FALSE(SavingSystem::FileExists(path));
    EXPECT_EQ(ReadBytes(path + ".bad"), c.bytes);
  }
}

TEST_F(SaveFileTest, UnreadableFileGivesANewPlayerAndIsKeptUntilReplaced) {
  WriteBytes(path, {1, 2, 3});
  GameSaver saver(serializer, path);
  GameProfileBuilder builder;
  eng::LogCapture log;
  GameProfileManager manager(saver, builder);
  manager.OnInstantiated();
  EXPECT_TRUE(SameStoredValues(manager.Profile(), *GameProfileBuilder().NewProfile().GetProfile()));
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1u);
  manager.Profile().LevelNumber.SetValue(2);
  ASSERT_TRUE(manager.Save());
  EXPECT_EQ(ReadBytes(path + ".bad"), (std::vector<uint8_t>{1, 2, 3}));
  std::unique_ptr<GameProfile> again;
  ASSERT_TRUE(saver.Load(again));
  EXPECT_EQ(again->LevelNumber.Value(), 2);
}

TEST_F(SaveFileTest, FirstStartWritesNothingUntilTheFirstSave) {
  eng::LogCapture log;
  GameSaver saver(serializer, path);
  GameProfileBuilder builder;
  GameProfileManager manager(saver, builder);
  manager.OnInstantiated();
  EXPECT_FALSE(SavingSystem::FileExists(path));
  EXPECT_FALSE(SavingSystem::FileExists(path + ".bad"));
  EXPECT_TRUE(log.Lines().empty());  // a missing file is not worth a word
  ASSERT_TRUE(manager.Save());
  EXPECT_TRUE(SavingSystem::FileExists(path));
}

TEST_F(SaveFileTest, AFailedWriteIsLoggedNotThrown) {
  WriteBytes(folder.File("not_a_folder"), {0});
  GameSaver saver(serializer, folder.File("not_a_folder") + "/save.dat");
  eng::LogCapture log;
  bool saved = true;
  EXPECT_NO_THROW(saved = saver.Save(*ProfileWithProgress()));
  EXPECT_FALSE(saved);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("Save: the profile was not saved"));
}

TEST_F(SaveFileTest, SaveFilePathIsInThePersistentDataFolder) {
  const std::string previous = eng::Application::PersistentDataPath();
  eng::Application::SetPersistentDataPath(folder.Path());
  EXPECT_EQ(GameSaver::SaveFilePath(), folder.File("save.dat"));
  EXPECT_EQ(SavingSystem::MakePersistentFilePath("other"), folder.File("other.dat"));
  eng::Application::SetPersistentDataPath(previous);
  std::string error;
  std::vector<uint8_t> none;
  EXPECT_FALSE(SavingSystem::LoadFile(folder.File("absent.dat"), none, error, 100));
  EXPECT_EQ(error, "File " + folder.File("absent.dat") + " not exist");
  EXPECT_FALSE(SavingSystem::SaveFile("save.dat", none, error));
  EXPECT_EQ(error, "Can't get directory from save.dat");
}

}  // namespace
}  // namespace game
