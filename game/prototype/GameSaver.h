// GameSaver: the prototype's profile in prototype.dat of the persistent data folder,
// through the sniper game's file helpers (size-capped reads, atomic replacement) and its
// damaged-file rules: damaged bytes are set aside as prototype.dat.bad, a file that cannot
// be read at all is left alone. The sniper game's save.dat is never opened here.
#pragma once

#include <memory>
#include <string>

namespace game::proto {

struct GameProfile;
class IProfileSerializer;

class IGameSaver {
 public:
  virtual ~IGameSaver() = default;
  virtual bool Load(std::unique_ptr<GameProfile>& out) = 0;
  virtual bool Save(const GameProfile& profile) = 0;
};

class GameSaver final : public IGameSaver {
 public:
  static constexpr const char* kSaveFileName = "prototype";
  static constexpr size_t kMaxFileBytes = 64u << 10;
  static std::string SaveFilePath();

  // filePath empty: SaveFilePath() of the data folder current now.
  explicit GameSaver(const IProfileSerializer& serializer, std::string filePath = {});
  bool Load(std::unique_ptr<GameProfile>& out) override;
  bool Save(const GameProfile& profile) override;
  const std::string& FilePath() const { return _filePath; }

 private:
  const IProfileSerializer& _serializer;
  std::string _filePath;
  bool _keepOffFile = false;   // the file could not be read: never overwrite it this run
  bool _inMemoryOnly = false;  // no usable data folder: nothing is read or written
};

}  // namespace game::proto
