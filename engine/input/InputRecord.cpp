/*
 * Turns input events into lines of text and back, and ties both directions to the running engine.
 * On the way out, Open writes the header, seed and dt, then the tap set by the InputRecorder
 * constructor formats events as they are fed. On the way in, ReadInputRecord loads the text,
 * ParseInputRecord walks its lines and ParseEvent fills one InputEvent from the words of a line;
 * the hook of InputReplayer then hands the events to InputSystem::Feed. FormatInputEvent and
 * ParseEvent must agree on the type words and the order of the values, so a change to one needs
 * the same change in the other.
 */
#include "engine/input/InputRecord.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/input/InputSystem.h"

namespace eng {
namespace {

constexpr const char* kMagic = "longshot-input";

// These words are part of the file format: ParseEvent compares against the same literals. A value
// outside the enum gives "?", which ParseEvent rejects as an unknown event.
const char* TypeWord(InputEventType t) {
  switch (t) {
    case InputEventType::Key: return "key";
    case InputEventType::MouseMove: return "mouse-move";
    case InputEventType::MouseButton: return "mouse-button";
    case InputEventType::Scroll: return "scroll";
    case InputEventType::Finger: return "finger";
    case InputEventType::FingerMove: return "finger-move";
    case InputEventType::ReleaseAll: return "release-all";
  }
  return "?";
}

// Nine significant digits are enough to get the same float back: 0.1f is written as 0.100000001.
// With fewer digits a replay could feed slightly different positions than the run had.
std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));  // round-trips a float
  return buf;
}

// Splits at runs of spaces and tabs, so indentation and trailing blanks yield no empty words. The
// views point into the text behind line and are good only while that text lives.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const size_t b = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > b) out.push_back(line.substr(b, i - b));
  }
  return out;
}

template <class T>
bool Int(std::string_view s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole word has to be used up: "12x" stops at the x and fails, although out may already
  // hold 12. For an unsigned T, such as the seed, a leading minus fails as well.
  return ec == std::errc() && p == s.data() + s.size();
}

bool Float(std::string_view s, float& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // from_chars also accepts "inf" and "nan", hence the extra test for a finite value.
  return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

bool Flag(std::string_view s, bool& out) {
  if (s != "0" && s != "1") return false;
  out = s == "1";
  return true;
}

// One event line; empty on success, else what is wrong with it.
std::string ParseEvent(const std::vector<std::string_view>& w, InputEvent& e) {
  // Needs at least one word in w, which the caller ensures by skipping blank lines. Fields that
  // the event type does not use keep the defaults of InputEvent.
  if (!Int(w[0], e.Frame) || e.Frame < 0) return "the frame '" + std::string(w[0]) + "' is no whole number from 0";
  if (w.size() < 2) return "no event after the frame";
  const std::string_view type = w[1];
  // n counts the values after the frame and the type word, hence the 2. Each branch asks this
  // before it reads w[2] and beyond, so a short line ends in an error and not in an access past
  // the end.
  auto want = [&](size_t n) { return w.size() == n + 2; };
  const std::string arity = std::string("wrong number of values for '") + std::string(type) + "'";
  if (type == "key") {
    e.Type = InputEventType::Key;
    int k;
    if (!want(2)) return arity;
    // Keys are stored by their enum number: "12 key 37 1" is Key::Space going down on frame 12.
    // Inserting or reordering entries in Key therefore changes what existing records mean. 0 is
    // Key::None, which FeedKey drops before the tap and so never records.
    if (!Int(w[2], k) || k <= 0 || k >= static_cast<int>(Key::Count)) return "no key numbered '" + std::string(w[2]) + "'";
    e.KeyCode = static_cast<Key>(k);
    if (!Flag(w[3], e.Down)) return "a key is down 1 or up 0";
  } else if (type == "mouse-move") {
    e.Type = InputEventType::MouseMove;
    if (!want(4)) return arity;
    if (!Float(w[2], e.Position.x) || !Float(w[3], e.Position.y) || !Float(w[4], e.Delta.x) || !Float(w[5], e.Delta.y))
      return "mouse-move expects four finite numbers";
  } else if (type == "mouse-button") {
    e.Type = InputEventType::MouseButton;
    int b;
    if (!want(2)) return arity;
    if (!Int(w[2], b) || b < 0 || b >= static_cast<int>(MouseButton::Count)) return "no mouse button numbered '" + std::string(w[2]) + "'";
    e.Button = static_cast<MouseButton>(b);
    if (!Flag(w[3], e.Down)) return "a button is down 1 or up 0";
  } else if (type == "scroll") {
    e.Type = InputEventType::Scroll;
    if (!want(2)) return arity;
    if (!Float(w[2], e.Delta.x) || !Float(w[3], e.Delta.y)) return "scroll expects two finite numbers";
  } else if (type == "finger" || type == "finger-move") {
    const bool move = type == "finger-move";
    e.Type = move ? InputEventType::FingerMove : InputEventType::Finger;
    // A move has three values (id, x, y); a touch or lift adds the down flag as a fourth.
    if (!want(move ? 3 : 4)) return arity;
    // Ids start at 1 because pointer 0 is the mouse.
    if (!Int(w[2], e.FingerId) || e.FingerId < 1) return "a finger id is a whole number from 1";
    if (!Float(w[3], e.Position.x) || !Float(w[4], e.Position.y)) return "a finger position is two finite numbers";
    if (!move && !Flag(w[5], e.Down)) return "a finger is down 1 or up 0";
  } else if (type == "release-all") {
    e.Type = InputEventType::ReleaseAll;
    if (!want(0)) return arity;
  } else {
    return "unknown event '" + std::string(type) + "'";
  }
  return {};
}

}  // namespace

// The values follow the type in the order ParseEvent reads them, for example "12 scroll 0 -1". A
// release-all has none.
std::string FormatInputEvent(const InputEvent& e) {
  std::string s = std::to_string(e.Frame) + " " + TypeWord(e.Type);
  switch (e.Type) {
    case InputEventType::Key: s += " " + std::to_string(static_cast<int>(e.KeyCode)) + (e.Down ? " 1" : " 0"); break;
    case InputEventType::MouseMove: s += " " + Num(e.Position.x) + " " + Num(e.Position.y) + " " + Num(e.Delta.x) + " " + Num(e.Delta.y); break;
    case InputEventType::MouseButton: s += " " + std::to_string(static_cast<int>(e.Button)) + (e.Down ? " 1" : " 0"); break;
    case InputEventType::Scroll: s += " " + Num(e.Delta.x) + " " + Num(e.Delta.y); break;
    case InputEventType::Finger: s += " " + std::to_string(e.FingerId) + " " + Num(e.Position.x) + " " + Num(e.Position.y) + (e.Down ? " 1" : " 0"); break;
    case InputEventType::FingerMove: s += " " + std::to_string(e.FingerId) + " " + Num(e.Position.x) + " " + Num(e.Position.y); break;
    case InputEventType::ReleaseAll: break;
  }
  return s;
}

// Clears out first and fills it line by line, so after a failure it holds whatever was read before
// the bad line. Use it only when the result is true.
bool ParseInputRecord(std::string_view text, const std::string& source, InputRecord& out, std::string& error) {
  out = InputRecord{};
  int lineNo = 0;
  bool haveHeader = false, haveSeed = false;
  int64_t lastFrame = 0;
  size_t pos = 0;
  auto fail = [&](const std::string& why) {
    error = source + ":" + std::to_string(lineNo) + ": " + why;
    return false;
  };
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    // The last line may lack its newline. If it has one, pos ends up at text.size() and no extra
    // empty line is counted.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    // Lets files with Windows line ends parse like the others.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find('\0') != std::string_view::npos) return fail("a NUL byte: this is no input record");
    const auto w = Words(line);
    // Blank lines and # comments may stand anywhere, even before the header, and still count for
    // the line number in errors.
    if (w.empty() || w[0].front() == '#') continue;
    // The first line with content must be the header, so a foreign file or another version is
    // refused before any of it is read as events.
    if (!haveHeader) {
      int version = 0;
      if (w[0] != kMagic || w.size() != 2) return fail("not an input record (it starts with '" + std::string(kMagic) + " <version>')");
      if (!Int(w[1], version) || version != InputRecord::kVersion)
        return fail("record version '" + std::string(w[1]) + "', this build reads version " + std::to_string(InputRecord::kVersion));
      haveHeader = true;
      continue;
    }
    if (w[0] == "seed") {
      if (w.size() != 2 || !Int(w[1], out.Seed)) return fail("seed expects one whole number from 0");
      haveSeed = true;
      continue;
    }
    // The line is optional: without it Dt keeps its default of 1/60. If it is repeated, the last
    // one wins.
    if (w[0] == "dt") {
      if (w.size() != 2 || !Float(w[1], out.Dt) || !(out.Dt >= 1e-4f) || out.Dt > 1.f) return fail("dt expects seconds from 0.0001 to 1");
      continue;
    }
    InputEvent e;
    if (std::string why = ParseEvent(w, e); !why.empty()) return fail(why);
    // The replayer stops at the first event that is not yet due, so an event for frame 4 stored
    // behind one for frame 5 would be fed late. Equal frames are fine and keep their order in the
    // file.
    if (e.Frame < lastFrame) return fail("frame " + std::to_string(e.Frame) + " comes after frame " + std::to_string(lastFrame));
    lastFrame = e.Frame;
    out.Events.push_back(e);
  }
  if (!haveHeader) return fail("empty: not an input record");
  if (!haveSeed) return fail("no seed line");
  return true;
}

bool ReadInputRecord(const std::string& path, InputRecord& out, std::string& error) {
  // Opening at the end makes tellg give the size. Binary mode keeps that size equal to the bytes
  // read, with no newline translation.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    error = "cannot read the input record '" + path + "'";
    return false;
  }
  const std::streamoff size = in.tellg();
  // Tested before the buffer is allocated. The negative case, a failed tellg, has to come first,
  // since the cast would turn it into a huge number.
  if (size < 0 || static_cast<uint64_t>(size) > InputRecord::kMaxBytes) {
    error = path + ": larger than " + std::to_string(InputRecord::kMaxBytes >> 20) + " MiB: not read";
    return false;
  }
  std::string text(static_cast<size_t>(size), '\0');
  in.seekg(0);
  in.read(text.data(), size);
  // A file that comes up short sets the fail bit, so a partial read is not parsed.
  if (!in) {
    error = "cannot read the input record '" + path + "'";
    return false;
  }
  return ParseInputRecord(text, path, out, error);
}

// "wb" empties an existing file. The header goes out before the recorder exists, so it precedes
// every event line.
std::unique_ptr<InputRecorder> InputRecorder::Open(const std::string& path, InputSystem& input, uint64_t seed, float dt, std::string& error) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    error = "cannot write the input record '" + path + "': " + std::strerror(errno);
    return nullptr;
  }
  std::fprintf(f, "%s %d\nseed %llu\ndt %s\n", kMagic, InputRecord::kVersion, static_cast<unsigned long long>(seed), Num(dt).c_str());
  std::fflush(f);
  // make_unique cannot reach the private constructor, hence the plain new.
  return std::unique_ptr<InputRecorder>(new InputRecorder(f, input));
}

// Takes over the file, which the destructor closes. The tap holds this, so the input system must
// outlive the recorder.
InputRecorder::InputRecorder(std::FILE* file, InputSystem& input) : _file(file), _input(input) {
  _input.SetTap([this](const InputEvent& e) {
    const std::string line = FormatInputEvent(e) + "\n";
    std::fwrite(line.data(), 1, line.size(), _file);
    std::fflush(_file);  // a run that dies still leaves its input up to there
  });
}

InputRecorder::~InputRecorder() {
  // The tap goes first: an event fed after fclose would otherwise be written to a closed file.
  _input.SetTap({});
  std::fclose(_file);
}

InputReplayer::InputReplayer(Engine& engine, InputSystem& input, InputRecord record)
    : _engine(engine), _input(input), _record(std::move(record)) {
  _input.SetWindowInputBlocked(true);
  // Where the window's events are fed (-950), before the pointers are rebuilt (-900).
  _hook = _engine.AddHook(FramePhase::Input, [this] {
    const int64_t frame = _engine.Clock().FrameCount;
    while (_next < _record.Events.size() && _record.Events[_next].Frame <= frame) _input.Feed(_record.Events[_next++]);
  }, -950);
}

InputReplayer::~InputReplayer() {
  // The hook holds this and must be gone before the record is destroyed.
  _engine.RemoveHook(_hook);
  _input.SetWindowInputBlocked(false);
}

}  // namespace eng
