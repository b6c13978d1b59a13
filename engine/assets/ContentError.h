// One authoring error found in a content file: which file, where in it (a JSON path such
// as "objects[3].components[1].fields.speed") and what was expected there.
#pragma once

#include <string>
#include <vector>

namespace eng {

struct ContentError {
  std::string File;
  std::string Path;
  std::string Message;
  // "file: path: message"
  std::string ToString() const { return File + ": " + (Path.empty() ? "(document)" : Path) + ": " + Message; }
};

// All errors, one per line.
inline std::string JoinErrors(const std::vector<ContentError>& errors) {
  std::string out;
  for (const auto& e : errors) {
    if (!out.empty()) out += '\n';
    out += e.ToString();
  }
  return out;
}

}  // namespace eng
