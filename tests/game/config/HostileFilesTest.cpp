// Something other than a file where the game reads one: every reader refuses it before
// opening (a FIFO would block, a device never ends) or before reading past its cap, and
// says what it found.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ObjectFileLoader.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "game/config/ConfigLoader.h"
#include "game/config/LocalRemoteSettings.h"
#include "game/config/TimeConfig.h"
#include "game/profile/GameProfile.h"
#include "game/profile/GameSaver.h"
#include "game/profile/GraphSerializer.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Joins the captured lines into one text, so that log output can be searched in the same way as a
// joined error list.
std::string Said(const eng::LogCapture& log) {
  std::string all;
  for (const auto& l : log.Lines()) all += l.Line + "\n";
  return all;
}

// Runs every pairing of 4 obstacles and 5 readers. A reader that opened the FIFO would hang the
// test rather than fail it, since nothing ever writes to the other end.
TEST(HostileFilesTest, EveryReaderRefusesSpecialAndOversizedFilesWithAClearLine) {
  std::string pattern = (fs::temp_directory_path() / "longshot_hostile_XXXXXX").string();
  const std::string dir = ::mkdtemp(pattern.data());
  // The captures below still receive their lines while the console is off.
  eng::Log::SetConsole(false);

  // Each reader reads path and returns what it said (errors or log lines).
  struct Reader {
    const char* name;
    std::function<std::string(const std::string&)> read;
  };
  const std::vector<Reader> readers = {
      {"save",
       [](const std::string& path) {
         // The save, settings and remote settings readers report through the log, so each has a
         // capture alive before the read starts. The record and scene readers return error lists
         // instead.
         eng::LogCapture log;
         const GraphSerializer serializer;
         std::unique_ptr<GameProfile> out;
         GameSaver(serializer, path).Load(out);
         return Said(log);
       }},
      {"record",
       [](const std::string& path) {
         TimeConfig record;
         std::vector<eng::ContentError> errors;
         ConfigLoader::LoadRecord(path, record, errors);
         return eng::JoinErrors(errors);
       }},
      {"scene",
       [](const std::string& path) {
         eng::ObjectFileLoader loader(eng::ObjectFileLoader::Kind::Scene, path, eng::ComponentRegistry::Default(), nullptr);
         loader.RunAll();
         return eng::JoinErrors(loader.Errors());
       }},
      {"settings",
       [](const std::string& path) {
         eng::LogCapture log;
         eng::Settings settings(path);
         return Said(log);
       }},
      {"remote settings",
       [](const std::string& path) {
         eng::LogCapture log;
         LocalRemoteSettings service({path, "", 0.0});
         service.Start();
         return Said(log);
       }},
  };
  struct Thing {
    const char* name;
    std::function<void(const std::string&)> make;
    const char* said;
  };
  const std::vector<Thing> things = {
      {"FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is a FIFO"},
      {"folder", [](const std::string& p) { fs::create_directory(p); }, "is a folder"},
      {"device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, "is a device"},
      {"huge file", [](const std::string& p) {
         // The stream is a temporary and closes at once, so the file exists when its size is
         // changed.
         std::ofstream(p).put('{');
         // 64u << 20 is 67,108,864 bytes, which must lie above the cap of every reader in the
         // list.
         fs::resize_file(p, 64u << 20);  // sparse: nothing is written, the size is what counts
       },
       "larger than"},
  };
  for (const auto& thing : things) {
    for (const auto& reader : readers) {
      SCOPED_TRACE(std::string(reader.name) + " as a " + thing.name);
      const std::string path = dir + "/target";
      std::error_code ec;
      // Clears what the previous pairing left at the same path. For the device this removes the
      // link and not /dev/zero, and a missing path on the first round is no error.
      fs::remove_all(path, ec);
      // The obstacle is made again for each reader, so nothing one reader did to the path can
      // affect the next.
      thing.make(path);
      const std::string said = reader.read(path);
      EXPECT_NE(said.find(thing.said), std::string::npos) << said;
      EXPECT_NE(said.find(path), std::string::npos) << "the line names the file: " << said;
    }
  }
  // The overload with an error code does not throw, so a failed clean-up cannot fail the test.
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace game
