/*
 * Checks the save file from bytes on disk to a profile in the manager, mostly with real files in a
 * scratch folder. GraphSerializer turns a profile into a header and an encoded payload, GameSaver
 * reads and writes the file, and GameProfileManager repairs what was loaded or starts a new
 * player. The tests separate three kinds of failed load: a missing file, which is silent; a
 * damaged one, which is renamed with a .bad ending; and one that could not be read, which stays
 * where it is and blocks saving. Damaged inputs are built by editing good bytes or by encoding
 * altered value trees.
 */
#include "tests/game/profile/SaveFileTest.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <functional>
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
  // The header's room is reserved first and the payload appended behind it, so that length and
  // checksum can be taken from the finished bytes. The vector starts zeroed, so header bytes not
  // written below stay 0.
  std::vector<uint8_t> out(GraphSerializer::kHeaderSize);
  eng::EncodeBinary(root, out);
  const uint32_t length = static_cast<uint32_t>(out.size() - GraphSerializer::kHeaderSize);
  const uint32_t crc = Crc32(std::span<const uint8_t>(out).subspan(GraphSerializer::kHeaderSize));
  std::memcpy(out.data(), "LSAV", 4);
  out[4] = GraphSerializer::kEncodingVersion;
  // Both numbers are stored lowest byte first, whatever the machine's own order. A length of 300
  // (0x12C) becomes 0x2C, 0x01, 0, 0 at offsets 8 to 11; the checksum follows at 12 to 15.
  for (int i = 0; i < 4; ++i) out[8 + i] = static_cast<uint8_t>(length >> (8 * i));
  for (int i = 0; i < 4; ++i) out[12 + i] = static_cast<uint8_t>(crc >> (8 * i));
  return out;
}

eng::Value ProfileRoot(const char* type = "GameProfile") {
  // The same outer shape that the serializer writes: a type name beside the fields. The type is a
  // parameter so that a test can store valid fields under the wrong name.
  eng::Value root = eng::Value::MakeMap();
  root.Set("Type", type);
  root.Set("Fields", ProfileToValue(*ProfileWithProgress()));
  return root;
}

class SaveFileTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Log::SetConsole(false); }
  // Must stay declared above path, whose initializer calls it; members are initialized in order of
  // declaration.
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
  // The saver's temporary file must be gone after a successful save.
  EXPECT_EQ(test::TempFilesBeside(path), 0);
}

TEST_F(SaveFileTest, FileStoresFieldsByNameAndEnumerationsByNumber) {
  const auto bytes = serializer.Serialize(*ProfileWithProgress());
  ASSERT_GT(bytes.size(), GraphSerializer::kHeaderSize);
  EXPECT_EQ(std::memcmp(bytes.data(), "LSAV", 4), 0);
  eng::Value root;
  eng::BinaryDecodeError error;
  // The header is skipped and the payload decoded directly, so the checks see the stored form
  // without the profile reader in between.
  ASSERT_TRUE(eng::DecodeBinary(std::span<const uint8_t>(bytes).subspan(GraphSerializer::kHeaderSize), root, error));
  EXPECT_EQ(root.Find("Type")->AsString(), "GameProfile");
  const eng::Value& fields = *root.Find("Fields");
  std::vector<std::string> names;
  for (const auto& [name, v] : fields.AsMap()) names.push_back(name);
  // Compares names and their order, so adding, renaming or moving a stored field fails here. A
  // rename matters most, since files written before it would still hold the old name.
  EXPECT_EQ(names, (std::vector<std::string>{"LevelNumber", "Money", "Upgrades", "Unlocks", "IAP", "Weapons", "CurrentWeapon"}));
  // 10002 is the number of Shadow3, the rifle that ProfileWithProgress has in hand. Renumbering
  // the enumeration would change the meaning of existing saves.
  EXPECT_EQ(fields.Find("CurrentWeapon")->AsInt(), 10002);
  EXPECT_NE(fields.Find("Weapons")->Find("30000"), nullptr);
}

// An older build's file: no Shadow7 rifle, no Ammo part, no IAP block at all.
TEST_F(SaveFileTest, OlderFileLoadsAndGainsWhatIsNew) {
  eng::Value root = ProfileRoot();
  eng::Value& fields = *root.Find("Fields");
  eng::Value::Map kept;
  // Entries are dropped by copying the wanted ones into a new map. Since fields is a reference
  // into root, assigning to it changes the tree that gets written.
  for (auto& [name, v] : fields.AsMap())
    if (name != "IAP") kept.emplace_back(name, v);
  fields = eng::Value(kept);
  eng::Value::Map weapons;
  for (auto& [key, w] : fields.Find("Weapons")->AsMap()) {
    // Keys are enumeration numbers as text: leaving out "10006" and, further down, part "6"
    // removes the Shadow7 rifle and the Ammo part that the checks expect to be added.
    if (key == "10006") continue;
    eng::Value::Map parts;
    for (auto& [part, level] : w.Find("Upgrades")->AsMap())
      if (part != "6") parts.emplace_back(part, level);
    // Copies the whole rifle and replaces only its parts, so IsBought and the remaining levels
    // survive.
    eng::Value copy = w;
    copy.Set("Upgrades", eng::Value(parts));
    weapons.emplace_back(key, copy);
  }
  fields.Set("Weapons", eng::Value(weapons));
  WriteBytes(path, WithValidHeader(root));

  GameSaver saver(serializer, path);
  GameProfileBuilder builder;
  GameProfileManager manager(saver, builder);
  // Loads through the manager and not the saver alone, because filling in missing keys happens
  // there.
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
  // Gives a fresh copy of the good file with one edit applied, so the cases do not build on one
  // another.
  auto with = [&](auto edit) {
    std::vector<uint8_t> b = good;
    edit(b);
    return b;
  };
  // A fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 rng(7);
  std::vector<uint8_t> random(4096);
  for (auto& x : random) x = static_cast<uint8_t>(rng());
  eng::Value wrongKind = ProfileRoot();
  wrongKind.Find("Fields")->Set("Money", "lots");
  eng::Value keyBeyondInt = ProfileRoot();
  // 4294967297 is 2^32 + 1. Cut down to 32 bits it would become 1, a believable key, so the reader
  // has to check the range before narrowing.
  keyBeyondInt.Find("Fields")->Find("Weapons")->Set("4294967297", eng::Value::MakeMap());
  eng::Value keyOf19Digits = ProfileRoot();
  // Nineteen digits, yet above the largest signed 64-bit number, 9223372036854775807. Counting
  // digits alone would not catch it.
  keyOf19Digits.Find("Fields")->Find("Upgrades")->Set("9999999999999999999", 1);
  eng::Value knownFieldBadLength = ProfileRoot();
  // An array stands where a bool belongs, inside the first stored rifle, so the refusal has to
  // come up from a nested level.
  knownFieldBadLength.Find("Fields")->Find("Weapons")->AsMap()[0].second.Set("IsBought", eng::Value::MakeArray());
  eng::Value tooBig = ProfileRoot();
  // Widened to 64 bits before adding, since INT_MAX + 1 would overflow as an int. The stored
  // 2147483648 is the first value that does not fit.
  tooBig.Find("Fields")->Set("LevelNumber", static_cast<int64_t>(INT_MAX) + 1);
  eng::Value deep = ProfileRoot();
  eng::Value nest = eng::Value::MakeArray();
  // Wraps an empty array a hundred times. Moving the inner value outward avoids copying the
  // growing nest on each pass.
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
    // The header still describes the old payload, so length and checksum are worked out again for
    // the nine new bytes. Otherwise the header check would refuse the file before the count was
    // ever read.
    const uint32_t length = 9, crc = Crc32(std::span<const uint8_t>(hugeCount).subspan(GraphSerializer::kHeaderSize));
    for (int i = 0; i < 4; ++i) hugeCount[8 + i] = static_cast<uint8_t>(length >> (8 * i));
    for (int i = 0; i < 4; ++i) hugeCount[12 + i] = static_cast<uint8_t>(crc >> (8 * i));
  }

  // The edits aim at single header fields: byte 0 is in the magic, byte 4 is the encoding version,
  // 8 starts the length and 12 the checksum. The cases built with WithValidHeader pass those
  // checks and must fail later, on the contents.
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
      {"map key beyond 32 bits", WithValidHeader(keyBeyondInt)},
      {"map key of 19 digits", WithValidHeader(keyOf19Digits)},
      {"known field of the wrong shape", WithValidHeader(knownFieldBadLength)},
      {"number beyond int", WithValidHeader(tooBig)},
      {"nested too deep", WithValidHeader(deep)},
      {"count beyond the bytes", hugeCount},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A taken name sends the next damaged file to .bad.1, so a leftover from the case before would
    // make the byte comparison below read the wrong file.
    std::filesystem::remove(path + ".bad");
    WriteBytes(path, c.bytes);
    GameSaver saver(serializer, path);
    // Starts as a real profile to prove that a failed Load clears it; a caller must not go on with
    // old contents.
    std::unique_ptr<GameProfile> out = ProfileWithProgress();
    eng::LogCapture log;
    EXPECT_FALSE(saver.Load(out));
    EXPECT_EQ(out, nullptr);
    EXPECT_FALSE(SavingSystem::FileExists(path));
    // The damaged bytes are kept unchanged, so progress might still be recovered from them.
    EXPECT_EQ(ReadBytes(path + ".bad"), c.bytes);
    // The line names the reader's reason, not only that it failed.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].Line.find("is unreadable ("), std::string::npos) << log.Lines()[0].Line;
  }
}

TEST_F(SaveFileTest, ReasonsTheReaderGivesAreInTheLogLine) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"checksum", [&] { auto b = serializer.Serialize(*ProfileWithProgress()); b[12] ^= 1; return b; }(), "checksum mismatch"},
      {"field of the wrong kind", [&] { auto r = ProfileRoot(); r.Find("Fields")->Set("Money", "lots"); return WithValidHeader(r); }(),
       "Money: expected an integer"},
      {"map key beyond 32 bits",
       [&] { auto r = ProfileRoot(); r.Find("Fields")->Find("Weapons")->Set("4294967297", eng::Value::MakeMap()); return WithValidHeader(r); }(),
       "Weapons.4294967297: expected a whole-number key from"},
  };
  // Beyond the reason, the expected texts include the path to the field, such as
  // Weapons.4294967297, so a log line points at the exact entry.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(path + ".bad");
    WriteBytes(path, c.bytes);
    eng::LogCapture log;
    std::unique_ptr<GameProfile> out;
    EXPECT_FALSE(GameSaver(serializer, path).Load(out));
    EXPECT_TRUE(log.Contains(c.reason)) << (log.Lines().empty() ? "" : log.Lines()[0].Line);
  }
}

// Not damage: the bytes were never seen. Nothing is set aside and nothing written over.
TEST_F(SaveFileTest, ASaveThatCannotBeReadIsNeitherSetAsideNorOverwritten) {
  struct Case {
    const char* name;
    std::function<void()> make;
    const char* reason;
  };
  std::vector<Case> cases = {
      {"a folder", [&] { std::filesystem::create_directory(path); }, "is a folder"},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "is a FIFO"},
      {"a loop of links", [&] { std::filesystem::create_symlink(path, path); }, "symbolic links"},
  };
  if (::geteuid() != 0)  // the superuser reads whatever the mode says
    cases.push_back({"no permission", [&] {
                       WriteBytes(path, serializer.Serialize(*ProfileWithProgress()));
                       std::filesystem::permissions(path, std::filesystem::perms::none);
                     },
                     "Permission denied"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ec;
    // The case before leaves a folder, a FIFO or a link under the same path. The error code form
    // keeps a failed removal from throwing.
    std::filesystem::remove_all(path, ec);
    c.make();
    eng::LogCapture log;
    GameSaver saver(serializer, path);
    GameProfileBuilder builder;
    GameProfileManager manager(saver, builder);
    manager.OnInstantiated();
    // The player can still play: an unread save gives the values of a new player in memory.
    EXPECT_TRUE(SameStoredValues(manager.Profile(), *GameProfileBuilder().NewProfile().GetProfile()));
    EXPECT_TRUE(log.Contains(c.reason)) << (log.Lines().empty() ? "" : log.Lines()[0].Line);
    // Logged as an error, while a damaged file that was set aside gives only a warning.
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1u);
    EXPECT_FALSE(SavingSystem::FileExists(path + ".bad"));
    // symlink_status looks at the link itself. Following the looped link would fail and hide
    // whether it is still there.
    const auto kind = std::filesystem::symlink_status(path).type();
    manager.Profile().LevelNumber.SetValue(5);
    // Saving has to fail here, since the new player's values would otherwise replace progress that
    // may still be intact behind the obstacle.
    EXPECT_FALSE(manager.Save());
    EXPECT_EQ(std::filesystem::symlink_status(path).type(), kind) << "left as it was";
    // Gives the owner access again after the no-permission case. For the link loop this fails, and
    // ec takes the error.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, ec);
  }
}

TEST_F(SaveFileTest, SettingAsideKeepsEveryEarlierCopyAndAFailedOneKeepsTheOriginal) {
  GameSaver saver(serializer, path);
  std::unique_ptr<GameProfile> out;
  WriteBytes(path, {1});
  EXPECT_FALSE(saver.Load(out));
  WriteBytes(path, {2});
  EXPECT_FALSE(saver.Load(out));
  // The second damaged file took the next free name, so the first copy still holds its own byte.
  EXPECT_EQ(ReadBytes(path + ".bad"), (std::vector<uint8_t>{1}));
  EXPECT_EQ(ReadBytes(path + ".bad.1"), (std::vector<uint8_t>{2}));

  // Every set-aside name taken: the rename cannot happen, the log says so, and the damaged
  // file is not written over in this run.
  for (int i = 2; i < 1000; ++i) WriteBytes(path + ".bad." + std::to_string(i), {0});
  WriteBytes(path, {3});
  eng::LogCapture log;
  GameSaver another(serializer, path);
  EXPECT_FALSE(another.Load(out));
  EXPECT_TRUE(log.Contains("could not be set aside")) << (log.Lines().empty() ? "" : log.Lines()[0].Line);
  // Save is asked of the same saver whose Load failed, because the refusal follows from that load.
  // The damaged file is then the only copy of its contents.
  EXPECT_FALSE(another.Save(*ProfileWithProgress()));
  EXPECT_EQ(ReadBytes(path), (std::vector<uint8_t>{3}));
}

// A newer build's save: its extra fields are skipped, the player's progress stays.
TEST_F(SaveFileTest, UnknownFieldsAreSkippedWithOneLine) {
  eng::Value root = ProfileRoot();
  root.Find("Fields")->Set("Hacks", 1);
  // A second unknown field, one level down, shows that nested ones are skipped as well and are
  // reported with their path.
  root.Find("Fields")->Find("IAP")->Set("Subscription", true);
  WriteBytes(path, WithValidHeader(root));
  eng::LogCapture log;
  std::unique_ptr<GameProfile> out;
  ASSERT_TRUE(GameSaver(serializer, path).Load(out));
  EXPECT_TRUE(SameStoredValues(*out, *ProfileWithProgress()));
  // Both names must share a single line, so a save with many new fields does not flood the log.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].Line.find("Hacks"), std::string::npos) << log.Lines()[0].Line;
  EXPECT_NE(log.Lines()[0].Line.find("IAP.Subscription"), std::string::npos) << log.Lines()[0].Line;
  EXPECT_FALSE(SavingSystem::FileExists(path + ".bad"));
}

// Stored numbers that later code adds to are brought far from the int limit.
TEST_F(SaveFileTest, RestoredNumbersAreRepairedWhereArithmeticFollows) {
  struct Case {
    const char* name;
    std::function<void(GameProfile&)> store;
    std::function<int(const GameProfile&)> read;
    int expected;
  } cases[] = {
      {"level at the int limit", [](GameProfile& p) { p.LevelNumber.SetValue(INT_MAX); }, [](const GameProfile& p) { return p.LevelNumber.Value(); },
       kMaxStoredLevel},
      {"level below 1", [](GameProfile& p) { p.LevelNumber.SetValue(INT_MIN); }, [](const GameProfile& p) { return p.LevelNumber.Value(); }, 1},
      {"money at the int limit", [](GameProfile& p) { p.Money.SetValue(INT_MAX); }, [](const GameProfile& p) { return p.Money.Value(); },
       kMaxStoredMoney},
      {"negative money", [](GameProfile& p) { p.Money.SetValue(-5); }, [](const GameProfile& p) { return p.Money.Value(); }, 0},
      {"part level at the int limit", [](GameProfile& p) { p.Weapons.at(EWeapon::CxAuto).Upgrades.at(EPart::Scope).SetValue(INT_MAX); },
       [](const GameProfile& p) { return p.Weapons.at(EWeapon::CxAuto).Upgrades.at(EPart::Scope).Value(); }, kMaxStoredUpgradeLevel},
      {"stat level below 0", [](GameProfile& p) { p.Upgrades.at(EUpgrade::Range).SetValue(-1); },
       [](const GameProfile& p) { return p.Upgrades.at(EUpgrade::Range).Value(); }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto stored = ProfileWithProgress();
    c.store(*stored);
    // The extreme value goes through a real file and comes back through the manager, so the whole
    // load path is covered. Each case overwrites the save of the one before.
    ASSERT_TRUE(GameSaver(serializer, path).Save(*stored));
    GameSaver saver(serializer, path);
    GameProfileBuilder builder;
    GameProfileManager manager(saver, builder);
    manager.OnInstantiated();
    EXPECT_EQ(c.read(manager.Profile()), c.expected);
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
  // Succeeds because the damaged file was moved out of the way on load, which left the path free.
  // Compare the tests above where the file stays in place and saving is refused.
  ASSERT_TRUE(manager.Save());
  EXPECT_EQ(ReadBytes(path + ".bad"), (std::vector<uint8_t>{1, 2, 3}));
  std::unique_ptr<GameProfile> again;
  // Reading again proves that the new save is whole and that the kept copy does not get in its
  // way.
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
  // A plain file stands where the path needs a folder, so the write fails for any user, the
  // superuser included; removed permissions would not stop that one.
  WriteBytes(folder.File("not_a_folder"), {0});
  GameSaver saver(serializer, folder.File("not_a_folder") + "/save.dat");
  eng::LogCapture log;
  // Starts as true so that the check below passes only if Save really returned false.
  bool saved = true;
  EXPECT_NO_THROW(saved = saver.Save(*ProfileWithProgress()));
  EXPECT_FALSE(saved);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("Save: the profile was not saved"));
}

TEST_F(SaveFileTest, SaveFilePathIsInThePersistentDataFolder) {
  // The data path is shared by the whole process, so it is remembered and put back for the tests
  // that run later.
  const std::string previous = eng::Application::PersistentDataPath();
  eng::Application::SetPersistentDataPath(folder.Path());
  EXPECT_EQ(GameSaver::SaveFilePath(), folder.File("save.dat"));
  EXPECT_EQ(SavingSystem::MakePersistentFilePath("other"), folder.File("other.dat"));
  eng::Application::SetPersistentDataPath(previous);
  std::string error;
  std::vector<uint8_t> none;
  // A missing file has a status of its own, which lets the caller tell a first start from a failed
  // read. The error text is filled in all the same.
  EXPECT_EQ(SavingSystem::LoadFile(folder.File("absent.dat"), none, error, 100), eng::FileStatus::Missing);
  EXPECT_EQ(error, "File " + folder.File("absent.dat") + " not exist");
  // A bare file name has no folder part, so the save is refused instead of landing in whatever the
  // current folder is.
  EXPECT_FALSE(SavingSystem::SaveFile("save.dat", none, error));
  EXPECT_EQ(error, "Can't get directory from save.dat");
}

}  // namespace
}  // namespace game
