// ConfigLoader: reads tuning records from JSON files. Every described field of a record
// must be written in its file (the values are authored, none comes from code); unknown
// keys and values of the wrong kind are errors. Errors name the file, the JSON path and
// what was expected.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/core/Fields.h"

namespace game {

struct RootConfig;

namespace detail {
bool ReadRecordFile(const std::string& path, void* out, const void* defaults, const eng::FieldOps& ops,
                    std::vector<eng::ContentError>& errors);
}

class ConfigLoader {
 public:
  static constexpr const char* kRootFile = "Root.json";

  // Reads one record file into out (fields keep their values where reading failed).
  template <class T>
  static bool LoadRecord(const std::string& path, T& out, std::vector<eng::ContentError>& errors) {
    static const T defaults{};
    return detail::ReadRecordFile(path, &out, &defaults, eng::FieldTraits<T>::Ops(), errors);
  }

  // Reads folder/Root.json and every record it references. On failure out may be partly
  // filled; errors says what is wrong.
  static bool LoadRoot(const std::string& folder, RootConfig& out, std::vector<eng::ContentError>& errors);
};

}  // namespace game
