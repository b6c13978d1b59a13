/*
 * Runs the built program through a shell, collects what it prints, and turns its trace text into
 * parsed values that tests can search by event name. A test usually calls Longshot, reads the
 * trace file with ReadAll, parses it with TraceLines and picks lines with Events or FirstEvent.
 * The two search functions return pointers into the parsed vector, which must outlive them
 * unchanged. CopyContent prepares an edited content tree for a run, and HeadlessRun clears the
 * data folder around each test.
 */
#include "tests/e2e/RunSupport.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/assets/ValueJson.h"

namespace e2e {

RunResult Longshot(const std::string& args) {
  const std::string cmd = std::string(LONGSHOT_BINARY_DIR) + "/app/longshot " + args + " 2>&1";
  // The status stays -1 with empty output when the pipe cannot be opened.
  RunResult r{-1, {}};
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
  const int status = ::pclose(p);
  // Only a normal exit has an exit status to unpack; an end by signal is reported as -1.
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string ReadAll(const std::filesystem::path& p) {
  // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
  // string, not an error.
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<eng::Value> TraceLines(const std::string& text) {
  std::vector<eng::Value> out;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t end = text.find('\n', pos);
    // Each line must end in a newline. For "a\nb" the second search finds none, so the test is
    // marked failed, yet "b" is still parsed and the loop then ends.
    EXPECT_NE(end, std::string::npos) << "the last line is cut";
    const std::string line = text.substr(pos, end - pos);
    pos = end == std::string::npos ? text.size() : end + 1;
    eng::Value v;
    eng::JsonParseError err;
    EXPECT_TRUE(eng::ParseJson(line, "trace", v, err)) << line << ": " << err.ToString();
    // The lookups run left to right and stop at the first null, so a missing field fails the
    // expectation instead of being dereferenced. The value is stored even then, which keeps one
    // result per line.
    EXPECT_TRUE(v.IsMap() && v.Find("frame") && v.Find("frame")->IsInt() && v.Find("time") && v.Find("time")->IsNumber() && v.Find("event") &&
                v.Find("event")->IsString())
        << line;
    out.push_back(std::move(v));
  }
  return out;
}

std::vector<const eng::Value*> Events(const std::vector<eng::Value>& lines, const std::string& event) {
  std::vector<const eng::Value*> out;
  for (const eng::Value& v : lines)
    if (const eng::Value* e = v.Find("event"); e && e->IsString() && e->AsString() == event) out.push_back(&v);
  return out;
}

// Null when no line has that event; otherwise the earliest in trace order.
const eng::Value* FirstEvent(const std::vector<eng::Value>& lines, const std::string& event) {
  const std::vector<const eng::Value*> all = Events(lines, event);
  return all.empty() ? nullptr : all.front();
}

std::filesystem::path CopyContent(const std::filesystem::path& folder, const std::function<void(std::string&)>& editLevelLists) {
  const std::filesystem::path content = folder / "content";
  // The recursive copy creates "content" itself but needs its parent to exist.
  std::filesystem::create_directories(folder);
  std::filesystem::copy(LONGSHOT_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
  for (const char* list : {"Levels_v1_1.json", "Levels_v1_3.json"}) {
    std::string text = ReadAll(content / "config" / list);
    editLevelLists(text);
    // The temporary stream closes at the end of the statement, so the edited list is fully written
    // before the next one is handled.
    std::ofstream(content / "config" / list, std::ios::trunc) << text;
  }
  return content;
}

void HeadlessRun::SetUp() {
  // The folder is left absent, not created empty, so a run starts with no data from an earlier
  // one.
  data = std::filesystem::temp_directory_path() / ("longshot-e2e-" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
}

void HeadlessRun::TearDown() { std::filesystem::remove_all(data); }

}  // namespace e2e
