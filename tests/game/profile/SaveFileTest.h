// Shared pieces of the save-file tests: a scratch folder and a profile with progress.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/profile/GameProfile.h"
#include "game/profile/GameProfileBuilder.h"

namespace game::test {

// Gives the save-file tests a temporary folder, raw byte access to files, a count of leftover
// temporary files and a filled-in profile. A ScratchFolder owns its directory: the constructor
// creates it and the destructor deletes it with everything inside, so paths from File are good
// only while the object lives.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "longshot_save_XXXXXX").string();
    // mkdtemp replaces the six X in place, so it needs a writable buffer, and each object gets its
    // own directory.
    _path = ::mkdtemp(pattern.data());
  }
  ~ScratchFolder() {
    std::error_code ec;
    // Errors land in ec, so a failed cleanup does not throw out of the destructor.
    std::filesystem::remove_all(_path, ec);
  }
  std::string File(const std::string& name) const { return (std::filesystem::path(_path) / name).string(); }
  const std::string& Path() const { return _path; }

 private:
  std::string _path;
};

// A file that cannot be opened reads as no bytes, just like an empty one.
inline std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Temporary files a write left beside path (path.tmp.*).
inline int TempFilesBeside(const std::string& path) {
  const std::filesystem::path p(path);
  const std::string prefix = p.filename().string() + ".tmp";
  int n = 0;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(p.parent_path(), ec))
    if (e.path().filename().string().rfind(prefix, 0) == 0) ++n;
  return n;
}

// A profile somewhere in the campaign, every kind of field away from its default.
inline std::unique_ptr<GameProfile> ProfileWithProgress(int seed = 1) {
  auto p = GameProfileBuilder().NewProfile().GetProfile();
  p->LevelNumber.SetValue(10 + seed);
  p->Money.SetValue(12345 * seed);
  p->Upgrades.at(EUpgrade::Range).SetValue(seed % 5);
  p->Unlocks = {EUnlock::Optics, EUnlock::Silencer};
  p->IAP.NoAds.SetValue(true);
  p->IAP.BonusGun.SetValue(true);
  p->IAP.BonusGunOfferBoughtOnLevel = 7;
  p->CurrentWeapon.SetValue(EWeapon::Shadow3);
  int i = 0;
  for (auto& [w, weapon] : p->Weapons) {
    weapon.IsBought.SetValue(i % 2 == 0);
    // Levels wrap to 0..9 and differ by weapon position, part and seed: i = 2, a part of value 1
    // and seed 3 give 6.
    for (auto& [part, level] : weapon.Upgrades) level.SetValue((i + static_cast<int>(part) + seed) % 10);
    ++i;
  }
  return p;
}

}  // namespace game::test
