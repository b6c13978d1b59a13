// The file operations under every reader and writer: special files refused unopened,
// reads capped, atomic writes safe against planted links and a second writer.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/FileSystem.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Gives each test a new folder of its own and removes it with its contents afterwards.
class FileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the trailing X characters in place, so the pattern has to be a writable
    // string and not a literal.
    std::string pattern = (fs::temp_directory_path() / "longshot_fs_XXXXXX").string();
    dir = ::mkdtemp(pattern.data());
  }
  void TearDown() override {
    // The error_code overload keeps a failed removal from throwing out of the teardown.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string File(const std::string& name) const { return (fs::path(dir) / name).string(); }
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before a test goes on to use it.
  void Write(const std::string& name, const std::string& text) const { std::ofstream(File(name), std::ios::binary) << text; }
  std::string Read(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::string dir;
};

TEST_F(FileSystemTest, ReadsRefuseWhatIsNotARegularFileWithinTheCap) {
  Write("ok.txt", "hello");
  // One byte over the cap of 100 that the loop below passes to ReadWhole.
  Write("big.txt", std::string(101, 'x'));
  fs::create_directory(File("folder"));
  ASSERT_EQ(::mkfifo(File("fifo").c_str(), 0600), 0);  // opening it for reading would block
  // A link pointing at itself can't be resolved, so the lookup fails with the system's
  // symbolic-link error and reaches no file.
  fs::create_symlink(File("loop"), File("loop"));
  fs::create_symlink("/dev/zero", File("device"));  // endless bytes if read
  Write("not_a_folder", "x");
  const std::string tooLong = File(std::string(300, 'n'));
  struct Case {
    std::string path;
    FileStatus status;
    const char* fragment;
  } cases[] = {
      {File("ok.txt"), FileStatus::Ok, ""},
      {File("absent"), FileStatus::Missing, "not exist"},
      {File("big.txt"), FileStatus::TooLarge, "larger than 100 bytes"},
      {File("folder"), FileStatus::NotRegular, "is a folder"},
      {File("fifo"), FileStatus::NotRegular, "is a FIFO"},
      {File("device"), FileStatus::NotRegular, "is a device"},
      {File("loop"), FileStatus::Unreadable, "symbolic links"},
      {File("not_a_folder") + "/x", FileStatus::Unreadable, "Not a directory"},
      {tooLong, FileStatus::Unreadable, "too long"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // The old content shows that a failed read empties the output instead of leaving what the
    // caller had in it.
    std::string text = "stale", error;
    EXPECT_EQ(FileSystem::ReadWhole(c.path, 100, text, error), c.status) << error;
    if (c.status == FileStatus::Ok) {
      EXPECT_EQ(text, "hello");
    } else {
      EXPECT_TRUE(text.empty());
      EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
  }
}

TEST_F(FileSystemTest, AtomicWriteNeverWritesThroughALinkAtTheTemporaryName) {
  Write("victim", "precious");
  // A link planted at the name a fixed-temporary-name writer would use.
  fs::create_symlink(File("victim"), File("save.dat.tmp"));
  std::string error;
  ASSERT_TRUE(FileSystem::WriteAtomic(File("save.dat"), "new", 3, error)) << error;
  EXPECT_EQ(Read("victim"), "precious");
  EXPECT_EQ(Read("save.dat"), "new");
  // Only the planted link is left beside the file: the temporary one was renamed over.
  int others = 0;
  // rfind from position 0 matches only at the start of the name, so this counts every entry
  // beginning with save.dat.tmp except the planted link.
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().rfind("save.dat.tmp", 0) == 0 && e.path().filename() != "save.dat.tmp") ++others;
  EXPECT_EQ(others, 0);
}

TEST_F(FileSystemTest, TwoProcessesWritingOneFileNeverLeaveAMix) {
  // Each writer's content is one repeated letter of its own length: a reader can tell a
  // whole file from a mix or a cut.
  const std::string path = File("save.dat");
  std::string error;
  ASSERT_TRUE(FileSystem::WriteAtomic(path, "a", 1, error));
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = ::fork();
    ASSERT_GE(writers[w], 0);
    // A child must leave through _exit: falling out of this block would make it carry on with the
    // rest of the test, and a normal exit would run cleanup that belongs to the parent.
    if (writers[w] == 0) {
      for (int i = 0; i < 300; ++i) {
        // As i % 7 goes from 0 to 6 the length goes from 1000 to 19000 in steps of 3000, plus 1
        // for the second writer, so the size modulo 3000 is 1000 for x and 1001 for y.
        const std::string text(static_cast<size_t>(1000 + (i % 7) * 3000 + w), w == 0 ? 'x' : 'y');
        std::string err;
        // Exit code 3 marks a failed write and reaches the parent through the status checks below.
        if (!FileSystem::WriteAtomic(path, text.data(), text.size(), err)) ::_exit(3);
      }
      ::_exit(0);
    }
  }
  int mixed = 0, reads = 0, status = 0;
  // With WNOHANG, waitpid gives 0 while the first writer is still running; once it has exited, the
  // call stores its status and the reading stops.
  while (::waitpid(writers[0], &status, WNOHANG) == 0) {
    std::string text;
    if (FileSystem::ReadWhole(path, 1 << 20, text, error) != FileStatus::Ok) continue;
    ++reads;
    // The single "a" written before the fork counts as whole too, since a read can come before
    // either writer has replaced it.
    const bool whole = text == "a" || (!text.empty() && text.find_first_not_of(text[0]) == std::string::npos &&
                                       text.size() % 3000 == (text[0] == 'x' ? 1000u : 1001u));
    if (!whole) ++mixed;
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ::waitpid(writers[1], &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(mixed, 0) << "of " << reads << " reads";
  EXPECT_GT(reads, 0);
}

TEST_F(FileSystemTest, SettingAsideNumbersTheCopiesAndNeverReplacesOne) {
  std::string error;
  // The original name is free again after each round, so the same file can be written and set
  // aside three times; the texts tell afterwards which copy got which number.
  for (const char* text : {"first", "second", "third"}) {
    Write("save.dat", text);
    EXPECT_FALSE(FileSystem::SetAside(File("save.dat"), error).empty()) << error;
    EXPECT_FALSE(FileSystem::Exists(File("save.dat")));
  }
  EXPECT_EQ(Read("save.dat.bad"), "first");
  EXPECT_EQ(Read("save.dat.bad.1"), "second");
  EXPECT_EQ(Read("save.dat.bad.2"), "third");
  // Nothing there: nothing renamed, and it says so.
  EXPECT_TRUE(FileSystem::SetAside(File("save.dat"), error).empty());
  EXPECT_NE(error.find("save.dat"), std::string::npos);
}

TEST_F(FileSystemTest, AFolderThatCannotBeUsedSaysWhyWithoutThrowing) {
  fs::create_symlink(File("loop"), File("loop"));
  Write("file", "x");
  std::string error;
  EXPECT_TRUE(FileSystem::MakeFolder(File("a/b/c"), error)) << error;
  // The four paths fail for different reasons: below a looping link, at a plain file, below a
  // plain file, and with a name of 5000 characters.
  for (const std::string& bad : {File("loop") + "/data", File("file"), File("file") + "/data", File(std::string(5000, 'n'))}) {
    SCOPED_TRACE(bad.substr(0, 80));
    // Cleared so that the message from an earlier path can't satisfy the check below.
    error.clear();
    EXPECT_FALSE(FileSystem::MakeFolder(bad, error));
    EXPECT_NE(error.find("cannot use folder"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace eng
