// The prototype's shipped records and scene list check out; an empty level list, or a
// level without its scene file, is an authoring error the validator names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/prototype/Configs.h"
#include "tests/game/prototype/ProtoFakes.h"

namespace game::proto {
namespace {

namespace fs = std::filesystem;

TEST(PrototypeContentTest, TheShippedContentIsClean) {
  RootConfig root;
  const auto errors = LoadAndValidatePrototypeContent(LONGSHOT_CONTENT_DIR, root);
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_GE(root.Levels.Levels.size(), 2u);
}

TEST(PrototypeContentTest, BrokenLevelListsAreNamed) {
  struct Case {
    const char* what;
    const char* levels;
    const char* expected;
  };
  const Case cases[] = {
      {"empty", "[]", "lists no level"},
      {"a level without a scene file", "[\"ProtoLevel_01\", \"Nowhere\"]", "no scene file for \"Nowhere\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ScratchFolder folder;
    fs::create_directories(folder.Path() + "/prototype");
    fs::copy(std::string(LONGSHOT_CONTENT_DIR) + "/prototype", folder.Path() + "/prototype", fs::copy_options::recursive);
    const std::string file = folder.Path() + "/prototype/config/Root.json";
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    in.close();
    const std::string key = "\"Levels\": [";
    const size_t at = text.find(key);
    ASSERT_NE(at, std::string::npos);
    const size_t end = text.find(']', at);
    text.replace(at + key.size() - 1, end - at - key.size() + 2, c.levels);
    std::ofstream(file) << text;
    RootConfig root;
    const auto errors = LoadAndValidatePrototypeContent(folder.Path(), root);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
  }
}

}  // namespace
}  // namespace game::proto
