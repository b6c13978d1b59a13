// One authoring error found in a content file: which file, where in it (a JSON path such
// as "objects[3].components[1].fields.speed") and what was expected there.
#pragma once

#include <string>
#include <vector>

namespace eng {

struct ContentError {
  std::string file;
  std::string path;
  std::string message;
  // "file: path: message"
  std::string ToString() const { return file + ": " + (path.empty() ? "(document)" : path) + ": " + message; }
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
