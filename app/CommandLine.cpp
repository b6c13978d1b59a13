/*
 * Turns the argument list into an Options value, and prints the usage text from the same table of
 * option rows. ParseCommandLine splits an argument into name and value, finds the row with that
 * name and lets the row's callback check the value and store it. After the loop it tests
 * combinations that a single row cannot judge. The first problem ends the parse and comes back as
 * text in ParseResult::error, with the options read up to then still filled in.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace app {
namespace {

// Locale-independent whole-string number parsing.
bool ParseInt(const std::string& s, long long& out) {
  if (s.empty()) return false;
  const char* b = s.data();
  const char* e = b + s.size();
  // from_chars stops at the first character it cannot use, so p == e is what refuses trailing
  // text: "12x" yields 12 and leaves p at the x. Leading spaces and a plus sign are refused too,
  // and a number too large for long long comes back as an error code.
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e;
}

bool ParseFloat(const std::string& s, double& out) {
  if (s.empty()) return false;
  const char* b = s.data();
  const char* e = b + s.size();
  auto [p, ec] = std::from_chars(b, e, out);
  // from_chars also reads the words "inf" and "nan" as numbers; the isfinite test turns them away
  // before a range check sees them.
  return ec == std::errc() && p == e && std::isfinite(out);
}

// Lower bound of --dt in seconds. The --dt error message spells the number out as 0.0001, so
// change the two together.
constexpr double kMinDt = 1e-4;

// One row of the table. A non-null arg makes the parser demand a value, and is also the
// placeholder shown in the help and in "expects" messages. For a flag, apply gets an empty string.
// The callbacks below return their error before they write to Options.
struct OptionSpec {
  const char* name;
  const char* arg;  // null: a flag
  const char* help;
  std::function<std::string(Options&, const std::string&)> apply;  // returns an error or ""
};

// Built on the first call and kept until the program ends, so the row pointer the parser takes
// stays valid. The order of the rows is the order of the help text. Keep names distinct: the
// parser's lookup does not stop at a match, so a later duplicate would win.
const std::vector<OptionSpec>& Specs() {
  static const std::vector<OptionSpec> specs = {
      {"--help", nullptr, "show this help and exit", [](Options& o, const std::string&) { o.help = true; return std::string(); }},
      {"--version", nullptr, "print the version and exit", [](Options& o, const std::string&) { o.version = true; return std::string(); }},
      {"--headless", nullptr, "no window, GPU or audio device; fixed frame step",
       [](Options& o, const std::string&) { o.headless = true; return std::string(); }},
      {"--frames", "N", "run N frames, then exit",
       [](Options& o, const std::string& v) {
         long long n;
         // n has no value until ParseInt succeeds, so that test must stay first. The upper limit
         // keeps the cast to int exact. 0 is a real count here, distinct from the default of -1.
         if (!ParseInt(v, n) || n < 0 || n > 100000000) return std::string("--frames expects a whole number from 0, got '") + v + "'";
         o.frames = static_cast<int>(n);
         return std::string();
       }},
      {"--dt", "SECONDS", "frame step of headless runs (default 1/60)",
       [](Options& o, const std::string& v) {
         double d;
         // Below the smallest step the clock can advance by, a run would never leave its first frame.
         if (!ParseFloat(v, d) || !(d >= kMinDt) || d > 1)
           return std::string("--dt expects seconds from 0.0001 to 1, got '") + v + "'";
         // The range was checked on the double, so a typed 0.0001 meets the bound exactly;
         // rounding to float comes afterwards.
         o.dt = static_cast<float>(d);
         return std::string();
       }},
      {"--data-dir", "DIR", "folder for the save file and settings",
       [](Options& o, const std::string& v) {
         // Reached by "--data-dir=" or an empty argument. Options uses an empty path for the
         // default folder, so letting it through would drop the option without a word.
         if (v.empty()) return std::string("--data-dir expects a folder");
         o.dataDir = v;
         return std::string();
       }},
      {"--content", "DIR", "content folder (default: the one built in)",
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("--content expects a folder");
         o.contentDir = v;
         return std::string();
       }},
      {"--seed", "N", "seed of the shared random generator (default 1)",
       [](Options& o, const std::string& v) {
         long long n;
         // The number is parsed as a signed value, so the seed ends at 9223372036854775807
         // although the field is unsigned; anything larger is reported instead of wrapping.
         if (!ParseInt(v, n) || n < 0) return std::string("--seed expects a whole number from 0, got '") + v + "'";
         o.seed = static_cast<uint64_t>(n);
         return std::string();
       }},
      {"--screenshot", "FILE", "write a PNG of one frame, then exit",
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("--screenshot expects a file name");
         o.screenshot = v;
         return std::string();
       }},
      {"--screenshot-frame", "N", "the frame --screenshot takes (default 120)",
       [](Options& o, const std::string& v) {
         long long n;
         if (!ParseInt(v, n) || n < 1 || n > 10000000) return std::string("--screenshot-frame expects a whole number from 1, got '") + v + "'";
         o.screenshotFrame = static_cast<int>(n);
         return std::string();
       }},
      {"--demo", nullptr, "show the rendering showcase instead of the game",
       [](Options& o, const std::string&) { o.demo = true; return std::string(); }},
      {"--prototype", nullptr, "play the third-person prototype (mouse and keyboard)",
       [](Options& o, const std::string&) { o.prototype = true; return std::string(); }},
      {"--print-profile", nullptr, "print the stored player profile as JSON and exit",
       [](Options& o, const std::string&) { o.printProfile = true; return std::string(); }},
      {"--remote-config", "FILE", "remote settings (a JSON object of key to string)",
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("--remote-config expects a file name");
         o.remoteConfig = v;
         return std::string();
       }},
      {"--remote-delay", "SECONDS|never", "hold remote settings back this long (default 0)",
       [](Options& o, const std::string& v) {
         // The word is tested before the number parse, which would refuse it. An empty optional
         // means the values never arrive, while 0 means no delay. A later --remote-delay with a
         // number fills the optional again.
         if (v == "never") {
           o.remoteDelay.reset();
           return std::string();
         }
         double d;
         if (!ParseFloat(v, d) || d < 0 || d > 3600) return std::string("--remote-delay expects seconds from 0 to 3600 or 'never', got '") + v + "'";
         o.remoteDelay = d;
         return std::string();
       }},
      {"--autoplay", nullptr, "let the built-in player play through the real input path",
       [](Options& o, const std::string&) { o.autoplay = true; return std::string(); }},
      {"--level", "N", "start at level N (saved to the profile)",
       [](Options& o, const std::string& v) {
         long long n;
         // 0 is refused because Options uses it for "not given"; --stop-at-level and --ui-state
         // follow the same rule.
         if (!ParseInt(v, n) || n < 1 || n > 100000) return std::string("--level expects a whole number from 1 to 100000, got '") + v + "'";
         o.level = static_cast<int>(n);
         return std::string();
       }},
      {"--stop-at-level", "N", "exit once level N is up, with status 3 if the frames run out first",
       [](Options& o, const std::string& v) {
         long long n;
         if (!ParseInt(v, n) || n < 1 || n > 100000) return std::string("--stop-at-level expects a whole number from 1 to 100000, got '") + v + "'";
         o.stopAtLevel = static_cast<int>(n);
         return std::string();
       }},
      {"--trace", "FILE", "write game events as JSON lines ('-': standard output)",
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("--trace expects a file name or '-'");
         o.trace = v;
         return std::string();
       }},
      {"--record", "FILE", "record the input and the seed of this run",
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("--record expects a file name");
         o.record = v;
         return std::string();
       }},
      {"--replay", "FILE", "play a recorded input back (its seed replaces --seed)",
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("--replay expects a file name");
         o.replay = v;
         return std::string();
       }},
      {"--ui-state", "N", "open screen state N once the first level is up (1 map, 2 play, 3 pause, 4 briefing, 11 win, 12 fail, 21 arsenal, 22 unlock)",
       [](Options& o, const std::string& v) {
         long long n;
         if (!ParseInt(v, n) || n < 1 || n > 99) return std::string("--ui-state expects a screen state from 1 to 99, got '") + v + "'";
         o.uiState = static_cast<int>(n);
         return std::string();
       }},
      {"--zoom", nullptr, "with --ui-state 2: raise the scope to full zoom",
       [](Options& o, const std::string&) { o.zoom = true; return std::string(); }},
      {"--thermal", nullptr, "with --zoom: switch thermal vision on (levels 8 and 17 offer it)",
       [](Options& o, const std::string&) { o.thermal = true; return std::string(); }},
  };
  return specs;
}

}  // namespace

// Treats the first element of args as an option like the rest, so the program name must be removed
// beforehand. A repeated option is applied again and the last value stays. --help does not end the
// parse, so a mistake after it is still reported.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::string value;
    bool inlineValue = false;
    // Splits at the first '=', so the value may hold more of them: "--trace=a=b" gives "--trace"
    // and "a=b". inlineValue is kept apart from value because "--trace=" has an empty value, yet
    // must not take the next argument.
    if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      inlineValue = true;
    }
    const OptionSpec* spec = nullptr;
    for (const auto& s : Specs())
      if (name == s.name) spec = &s;
    if (!spec) {
      r.error = "unknown option '" + args[i] + "'";
      return r;
    }
    if (spec->arg && !inlineValue) {
      if (i + 1 >= args.size()) {
        r.error = std::string(spec->name) + " expects " + spec->arg;
        return r;
      }
      // Advancing i consumes the argument, so the loop does not read it as an option. Text with a
      // single dash, such as "-5" or the "-" of --trace, passes on to the row's own check.
      value = args[++i];
      // "--data-dir --headless" forgot the folder; the next option is not its value.
      if (value.rfind("--", 0) == 0 && value.size() > 2) {
        r.error = std::string(spec->name) + " expects " + spec->arg + ", got the option '" + value + "' (write " + spec->name + "=" +
                  value + " for a value that starts with --)";
        return r;
      }
    } else if (!spec->arg && inlineValue) {
      r.error = std::string(spec->name) + " takes no value";
      return r;
    }
    if (std::string err = spec->apply(r.options, value); !err.empty()) {
      r.error = err;
      return r;
    }
  }
  // From here on the checks compare options with each other. They wait for the end of the loop
  // because the options may come in any order.
  const Options& o = r.options;
  if (!o.record.empty() && !o.replay.empty() && o.record == o.replay) {
    r.error = "--record and --replay name the same file '" + o.record + "': the replay would overwrite what it plays";
    return r;
  }
  // The test for an empty trace matters: without it, an unset --trace would equal an unset
  // --record. "-" is standard output and cannot clash with a file.
  if (!o.trace.empty() && o.trace != "-" && (o.trace == o.record || o.trace == o.replay)) {
    r.error = "--trace names the record file '" + o.trace + "'";
    return r;
  }
  if (o.autoplay && !o.prototype && !o.replay.empty()) {
    r.error = "--autoplay and --replay both drive the input: a replay of an autoplay run needs no player";
    return r;
  }
  // A negative frame count means no limit, so there is nothing to compare. The default picture
  // frame counts too: --screenshot with --frames 60 is refused because 120 > 60, while --frames
  // 120 passes.
  if (!o.screenshot.empty() && o.frames >= 0 && o.screenshotFrame > o.frames)
    r.error = "--screenshot-frame " + std::to_string(o.screenshotFrame) + " is beyond --frames " + std::to_string(o.frames) +
              ": the picture would never be taken";
  return r;
}

std::string HelpText() {
  std::string out = "Usage: longshot [options]\n\nOptions:\n";
  for (const auto& s : Specs()) {
    std::string left = std::string("  ") + s.name + (s.arg ? std::string(" ") + s.arg : std::string());
    // Pads the left column to 26 characters: "  --frames N" has 12 and gets 14 spaces. Longer
    // entries, such as --remote-delay with 30, get two spaces so the help text does not run into
    // them.
    if (left.size() < 26) left.resize(26, ' ');
    else left += "  ";
    out += left + s.help + "\n";
  }
  return out;
}

}  // namespace app
