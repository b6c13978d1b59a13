// The seed corpus of the value-decoder fuzzer (tools/fuzz/corpus_value) is made of real
// encodings: profiles as the save writes them, the shipped records and a scene as content,
// and the edge values of every tag. This test keeps the committed files equal to what the
// encoder writes today; LONGSHOT_WRITE_CORPUS=1 rewrites them.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/assets/ValueBinary.h"
#include "engine/assets/ValueJson.h"
#include "game/profile/ProfileTree.h"
#include "tests/game/profile/SaveFileTest.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Builds a list of named values and holds each against its committed corpus file. Seeds makes the
// values in memory; the test encodes each one, optionally writes the file, compares the file with
// the fresh bytes, then decodes the bytes and encodes the result again. The name of a seed is also
// its file name, so renaming one calls for a new corpus file.
std::vector<std::pair<std::string, eng::Value>> Seeds() {
  std::vector<std::pair<std::string, eng::Value>> seeds;
  // Wraps the profile's fields in a map with a Type beside them, so the seed has a whole
  // document's shape and not just the bare fields.
  auto profileRoot = [](const GameProfile& p) {
    eng::Value root = eng::Value::MakeMap();
    root.Set("Type", "GameProfile");
    root.Set("Fields", ProfileToValue(p));
    return root;
  };
  seeds.emplace_back("profile_new", profileRoot(*GameProfileBuilder().NewProfile().GetProfile()));
  seeds.emplace_back("profile_progress", profileRoot(*test::ProfileWithProgress(3)));
  const std::string content = LONGSHOT_CONTENT_DIR;
  for (const char* file : {"config/Root.json", "config/Time.json", "config/Camera.json", "scenes/Loading.json"}) {
    eng::Value doc;
    eng::JsonParseError error;
    // The stem drops folder and extension, so config/Root.json becomes the seed Root_content. Only
    // a document that was read is added.
    if (eng::ReadJsonFile(content + "/" + file, doc, error)) seeds.emplace_back(fs::path(file).stem().string() + "_content", std::move(doc));
  }
  eng::Value scalars = eng::Value::MakeArray();
  // The integers sit on both sides of size limits: 127 is the last signed 8-bit value and 128 the
  // first beyond it, and 65536 needs more than 16 bits. INT_MAX is widened before the 1 is added,
  // since the sum would overflow an int. The 300-character string has a length that does not fit
  // in one byte.
  for (const eng::Value& v : {eng::Value(), eng::Value(true), eng::Value(false), eng::Value(0), eng::Value(1), eng::Value(-1),
                              eng::Value(127), eng::Value(128), eng::Value(-129), eng::Value(65536), eng::Value(static_cast<int64_t>(INT_MAX) + 1),
                              eng::Value(std::numeric_limits<int64_t>::min()), eng::Value(std::numeric_limits<int64_t>::max()),
                              eng::Value(0.5), eng::Value(-0.0), eng::Value(1e308), eng::Value(std::numeric_limits<double>::infinity()),
                              eng::Value(""), eng::Value("snajper \xe2\x9c\x93"), eng::Value(std::string(300, 'x')),
                              eng::Value(eng::Value::Bytes{}), eng::Value(eng::Value::Bytes{0, 255, 7})})
    scalars.Push(v);
  seeds.emplace_back("scalars", scalars);
  eng::Value nested = eng::Value::MakeArray();
  // Each round moves the array so far into a new one, so 20 rounds around the empty start give 21
  // levels.
  for (int i = 0; i < 20; ++i) {
    eng::Value outer = eng::Value::MakeArray();
    outer.Push(std::move(nested));
    nested = std::move(outer);
  }
  seeds.emplace_back("nested_arrays", nested);
  // Covers an empty key, an empty map as a value, and a map holding an array of mixed types.
  eng::Value maps = eng::Value::MakeMap();
  maps.Set("", eng::Value::MakeMap());
  maps.Set("a", eng::Value(eng::Value::Map{{"b", eng::Value(eng::Value::Array{true, nullptr, 2.5})}}));
  seeds.emplace_back("maps", maps);
  return seeds;
}

// A missing file reads as no bytes, so it shows up in the comparison with its hint and not as a
// read error.
std::vector<uint8_t> ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ValueCorpusTest, SeedsAreTheEncoderOutputAndDecodeBack) {
  // The corpus is found beside the content folder. That path must come without a trailing slash,
  // because parent_path would then strip only the slash.
  const fs::path corpus = fs::path(LONGSHOT_CONTENT_DIR).parent_path() / "tools/fuzz/corpus_value";
  const char* write = std::getenv("LONGSHOT_WRITE_CORPUS");
  if (write && std::string(write) == "1") fs::create_directories(corpus);
  for (const auto& [name, value] : Seeds()) {
    SCOPED_TRACE(name);
    const std::vector<uint8_t> bytes = eng::EncodeBinary(value);
    const fs::path file = corpus / (name + ".bin");
    // The stream is a temporary, closed at the end of this statement, so ReadAll below sees the
    // complete file.
    if (write && std::string(write) == "1") std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    EXPECT_EQ(ReadAll(file), bytes) << file << " is out of date: run this test with LONGSHOT_WRITE_CORPUS=1";
    EXPECT_LT(bytes.size(), 16u << 10) << "seeds stay small";
    eng::Value back;
    eng::BinaryDecodeError error;
    ASSERT_TRUE(eng::DecodeBinary(bytes, back, error)) << error.ToString();
    // Comparing the re-encoded bytes checks the round trip without comparing Value objects.
    EXPECT_EQ(eng::EncodeBinary(back), bytes);
  }
}

}  // namespace
}  // namespace game
