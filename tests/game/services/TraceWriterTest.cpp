/*
 * Writes two events to a temporary file and parses each line back as JSON, then checks that
 * opening a trace reports a path it cannot write. The clock is a callback, so moving frame from 7
 * to 8 between the writes has to show in the lines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/assets/ValueJson.h"
#include "engine/core/Value.h"
#include "game/services/TraceWriter.h"

namespace game {
namespace {

TEST(TraceWriterTest, EveryLineIsOneJsonObjectWithItsTypedFields) {
  std::FILE* f = std::tmpfile();
  ASSERT_TRUE(f);
  int64_t frame = 7;
  {
    TraceWriter w(f, false, [&] { return TraceClock{frame, 0.125}; });
    // The quote, line break, backslash and control character all need escaping; a raw line break
    // would also split the record and spoil the count of two lines.
    w.Write("scene_loaded", {{"scene", "Le\"vel\n\\01\x01"}});
    frame = 8;
    w.Write("purchase", {{"weapon", "M16"}, {"part", nullptr}, {"price", 250}, {"ok", true}, {"ratio", 0.5}, {"bad", std::nan("")}});
  }
  std::rewind(f);
  char buf[1024];
  std::vector<std::string> lines;
  while (std::fgets(buf, sizeof buf, f)) lines.emplace_back(buf);
  std::fclose(f);
  ASSERT_EQ(lines.size(), 2u);
  for (const std::string& line : lines) EXPECT_EQ(line.back(), '\n');
  eng::Value v;
  eng::JsonParseError err;
  ASSERT_TRUE(eng::ParseJson(lines[0], "t", v, err)) << lines[0];
  EXPECT_EQ(v.Find("frame")->AsInt(), 7);
  EXPECT_DOUBLE_EQ(v.Find("time")->AsDouble(), 0.125);
  EXPECT_EQ(v.Find("event")->AsString(), "scene_loaded");
  EXPECT_EQ(v.Find("scene")->AsString(), "Le\"vel\n\\01\x01") << "escaped and read back whole";
  ASSERT_TRUE(eng::ParseJson(lines[1], "t", v, err)) << lines[1];
  EXPECT_EQ(v.Find("frame")->AsInt(), 8);
  EXPECT_EQ(v.Find("weapon")->AsString(), "M16");
  EXPECT_TRUE(v.Find("part")->IsNull());
  EXPECT_EQ(v.Find("price")->AsInt(), 250);
  EXPECT_TRUE(v.Find("ok")->AsBool());
  EXPECT_DOUBLE_EQ(v.Find("ratio")->AsDouble(), 0.5);
  EXPECT_TRUE(v.Find("bad")->IsNull()) << "NaN has no JSON form";
}

TEST(TraceWriterTest, AnUnwritableFileIsReported) {
  std::string error;
  EXPECT_FALSE(TraceWriter::Open("/nonexistent-dir/t.jsonl", {}, error));
  EXPECT_NE(error.find("cannot write the trace '/nonexistent-dir/t.jsonl'"), std::string::npos) << error;
  EXPECT_TRUE(TraceWriter::Open("-", {}, error)) << "'-' is standard output";
}

}  // namespace
}  // namespace game
