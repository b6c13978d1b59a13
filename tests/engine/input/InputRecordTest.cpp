/*
 * Feeds a scripted run of input to one world while a recorder writes it to a temporary file, then
 * replays that file into a second world and compares the two runs frame by frame. Both runs take
 * their snapshots in a Tick hook, while the flags of the frame are still set. The parse tests give
 * text straight to the parser and look for a fragment of the error, and the last test uses a real
 * file to check the size limit and a missing path.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/input/InputRecord.h"
#include "engine/input/InputSystem.h"
#include "tests/support/TestWorld.h"

namespace eng {
namespace {

// What the input system shows in a frame, to compare two runs frame by frame.
std::string Snapshot(const InputSystem& in) {
  // std::to_string prints floats with six decimals, so two runs count as equal when they agree to
  // that precision.
  std::string s = std::to_string(in.MousePosition().x) + "," + std::to_string(in.MousePosition().y) + " " +
                  std::to_string(in.GetMouseButton(MouseButton::Left)) + std::to_string(in.GetKey(Key::Space)) + " " +
                  std::to_string(in.ScrollDelta().y);
  for (const Pointer& p : in.Pointers())
    s += " p" + std::to_string(p.Id) + ":" + std::to_string(p.Position.x) + "," + std::to_string(p.Position.y) + std::to_string(p.Down) +
         std::to_string(p.Pressed) + std::to_string(p.Released);
  return s;
}

TEST(InputRecordTest, RecordedInputReplaysToTheSameFrames) {
  // The process id keeps test processes that run at the same time from sharing one file.
  const auto path = std::filesystem::temp_directory_path() / ("longshot-rec-" + std::to_string(::getpid()) + ".txt");
  // Scripted input: a mouse drag, a finger tap, a key, a focus loss, a wheel turn.
  auto script = [](InputSystem& in, int frame) {
    if (frame == 2) in.FeedMouseMove({100.25f, 200.f}, {1.f, -2.f});
    if (frame == 3) in.FeedMouseButton(MouseButton::Left, true);
    // Four moves, in frames 4 to 7, take x from 152.25 to 191.25 while the left button is held.
    if (frame >= 4 && frame < 8) in.FeedMouseMove({100.25f + frame * 13.f, 200.f}, {13.f, 0.f});
    if (frame == 8) in.FeedMouseButton(MouseButton::Left, false);
    if (frame == 9) in.FeedFinger(1, {50.f, 60.f}, true);
    if (frame == 10) in.FeedFingerMove(1, {55.f, 61.5f});
    if (frame == 11) in.FeedKey(Key::Space, true);
    // Space and finger 1 are still down here, so the call has something to release. The left
    // button already came up in frame 8.
    if (frame == 12) in.ReleaseAll();
    if (frame == 13) in.FeedScroll({0.f, 1.f});
  };
  std::vector<std::string> live, replayed;
  {
    // The recorder is declared after the world and so is destroyed before it. Both are gone when
    // the file is read back.
    test::TestWorld world;
    InputSystem& in = world.GetEngine().GetSubsystem<InputSystem>();
    std::string error;
    auto recorder = InputRecorder::Open(path.string(), in, 42, 0.02f, error);
    ASSERT_TRUE(recorder) << error;
    world.GetEngine().AddHook(FramePhase::Tick, [&] { live.push_back(Snapshot(in)); });
    for (int f = 0; f < 16; ++f) {
      script(in, f);
      world.Step();
    }
  }
  InputRecord record;
  std::string error;
  ASSERT_TRUE(ReadInputRecord(path.string(), record, error)) << error;
  std::filesystem::remove(path);
  EXPECT_EQ(record.Seed, 42u);
  EXPECT_FLOAT_EQ(record.Dt, 0.02f);
  // One event each in frames 2, 3 and 8 to 13, plus the four moves in frames 4 to 7, make 12.
  EXPECT_EQ(record.Events.size(), 12u) << "ReleaseAll is one event, not the calls it makes";

  // The same frames again in a fresh world, fed by the replay alone.
  test::TestWorld world;
  InputSystem& in = world.GetEngine().GetSubsystem<InputSystem>();
  InputReplayer replayer(world.GetEngine(), in, record);
  world.GetEngine().AddHook(FramePhase::Tick, [&] { replayed.push_back(Snapshot(in)); });
  for (int f = 0; f < 16; ++f) world.Step();
  EXPECT_TRUE(replayer.Done());
  EXPECT_EQ(live, replayed);
  // Two runs in which nothing happened would also be equal. By frame 5 the mouse has been fed x =
  // 100.25 + 5 * 13 = 165.25.
  EXPECT_NE(live[5], live[0]) << "the script moved something";
}

TEST(InputRecordParse, DamagedRecordsAreRefusedWithTheirLine) {
  struct Case {
    const char* text;
    const char* fragment;
  } cases[] = {
      {"", "empty"},
      {"hello 1\nseed 1\n", "r:1: not an input record"},
      {"longshot-input 2\nseed 1\n", "r:1: record version '2', this build reads version 1"},
      {"longshot-input 1\n", "no seed"},
      {"longshot-input 1\nseed x\n", "r:2: seed expects"},
      {"longshot-input 1\nseed 1\ndt 0\n", "r:3: dt expects"},
      {"longshot-input 1\nseed 1\n5 key 999 1\n", "r:3: no key numbered '999'"},
      {"longshot-input 1\nseed 1\n5 key 3 2\n", "r:3: a key is down 1 or up 0"},
      {"longshot-input 1\nseed 1\n5 mouse-move 1 2 nan 4\n", "r:3: mouse-move expects four finite numbers"},
      {"longshot-input 1\nseed 1\n5 mouse-move 1 2 3\n", "r:3: wrong number of values"},
      {"longshot-input 1\nseed 1\n5 mouse-button 7 1\n", "no mouse button"},
      {"longshot-input 1\nseed 1\n5 finger 0 1 2 1\n", "finger id"},
      {"longshot-input 1\nseed 1\n5 teleport\n", "r:3: unknown event 'teleport'"},
      {"longshot-input 1\nseed 1\n-1 scroll 0 1\n", "r:3: the frame '-1'"},
      {"longshot-input 1\nseed 1\n9 scroll 0 1\n# comment\n\n4 scroll 0 1\n", "r:6: frame 4 comes after frame 9"},
      {"longshot-input 1\nseed 1\n5 scr\0oll\n", "NUL"},
  };
  for (const auto& c : cases) {
    InputRecord r;
    std::string error;
    // The length stops at the first zero byte. In the NUL case five more bytes belong to the text:
    // the zero itself, "oll" and the newline.
    const std::string_view text(c.text, std::char_traits<char>::length(c.text) + (std::string_view(c.fragment) == "NUL" ? 5 : 0));
    EXPECT_FALSE(ParseInputRecord(text, "r", r, error)) << c.text;
    EXPECT_NE(error.find(c.fragment), std::string::npos) << "got: " << error;
  }
  InputRecord ok;
  std::string error;
  // Carriage returns, a missing dt and two events in the same frame are all accepted.
  EXPECT_TRUE(ParseInputRecord("longshot-input 1\r\nseed 7\r\n3 finger 2 1.5 2 1\r\n3 release-all\r\n", "r", ok, error)) << error;
  EXPECT_EQ(ok.Events.size(), 2u);
}

TEST(InputRecordParse, OversizedAndMissingFilesAreNotRead) {
  const auto big = std::filesystem::temp_directory_path() / ("longshot-big-" + std::to_string(::getpid()));
  {
    std::ofstream f(big, std::ios::binary);
    f << "longshot-input 1\nseed 1\n";
  }
  // The text at the start is a valid header and seed, so the size is what gets the file refused.
  std::filesystem::resize_file(big, InputRecord::kMaxBytes + 1);
  InputRecord r;
  std::string error;
  EXPECT_FALSE(ReadInputRecord(big.string(), r, error));
  EXPECT_NE(error.find("larger than 64 MiB"), std::string::npos) << error;
  std::filesystem::remove(big);
  EXPECT_FALSE(ReadInputRecord(big.string(), r, error));
  EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

}  // namespace
}  // namespace eng
