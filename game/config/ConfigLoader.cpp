/*
 * Reads JSON record files into config structs through their field descriptions, collecting errors
 * instead of stopping at the first. ReadRecordFile is the untyped core behind LoadRecord: it
 * parses, checks that the described keys are present, then reads the values. LoadRoot reads the
 * root record first, because that supplies the file names of the others.
 */
#include "game/config/ConfigLoader.h"

#include <filesystem>

#include "engine/assets/ValueJson.h"
#include "game/config/RootConfig.h"

namespace game {
namespace {

class RecordReader final : public eng::FieldReader {
 public:
  bool ResolveReference(const eng::Value&, eng::Object*&, std::string& error) override {
    error = "tuning records hold no object references";
    return false;
  }
};

class RecordWriter final : public eng::FieldWriter {
 public:
  // An empty value is enough, since the written tree is used only to learn which keys are
  // expected.
  eng::Value WriteReference(const eng::Object*) override { return {}; }
};

// Every key the record's own description writes must be in the file; nested records are
// followed where both sides are objects (entries of lists and maps are the file's own).
void CheckPresent(const eng::Value& expected, const eng::Value& actual, const std::string& path, const std::string& file,
                  std::vector<eng::ContentError>& errors) {
  // A value of the wrong kind is left for the reader to report.
  if (!expected.IsMap() || !actual.IsMap()) return;
  for (const auto& [key, value] : expected.AsMap()) {
    const std::string childPath = path.empty() ? key : path + "." + key;
    const eng::Value* found = actual.Find(key);
    if (!found) {
      errors.push_back({file, childPath, "missing: every field of a record is authored"});
      continue;
    }
    // Maps keyed by number start empty in the description: nothing to follow there.
    if (value.IsMap() && value.Size() > 0) CheckPresent(value, *found, childPath, file, errors);
  }
}

// Makes reader paths match those of CheckPresent: ".Main.Scene" becomes "Main.Scene".
std::string TrimDot(const std::string& p) { return !p.empty() && p.front() == '.' ? p.substr(1) : p; }

}  // namespace

bool detail::ReadRecordFile(const std::string& path, void* out, const void* defaults, const eng::FieldOps& ops,
                            std::vector<eng::ContentError>& errors) {
  eng::Value doc;
  eng::JsonParseError parseError;
  if (!eng::ReadJsonFile(path, doc, parseError)) {
    errors.push_back({path, "", parseError.Line > 0 ? parseError.ToString() : "cannot read: " + parseError.Message});
    return false;
  }
  if (!doc.IsMap()) {
    errors.push_back({path, "", std::string("expected an object, found ") + eng::Value::TypeName(doc.GetType())});
    return false;
  }
  // The caller's list may already hold errors from other files, so success means that this call
  // added none.
  const size_t before = errors.size();
  RecordWriter writer;
  // Missing keys do not stop the read, so one pass reports both absent and malformed fields.
  CheckPresent(ops.Write(defaults, writer), doc, "", path, errors);
  RecordReader reader;
  ops.Read(out, doc, reader);
  for (const auto& e : reader.Errors()) errors.push_back({path, TrimDot(e.Path), e.Message});
  return errors.size() == before;
}

bool ConfigLoader::LoadRoot(const std::string& folder, RootConfig& out, std::vector<eng::ContentError>& errors) {
  namespace fs = std::filesystem;
  const size_t before = errors.size();
  const std::string rootPath = (fs::path(folder) / kRootFile).string();
  if (!LoadRecord(rootPath, out, errors)) return false;
  out.ForEachRecord([&](const char* name, auto& ref) {
    using T = typename std::decay_t<decltype(ref)>::element_type;
    if (ref.File.empty()) {
      errors.push_back({rootPath, name, "expected the file name of a record"});
      return;
    }
    auto record = std::make_shared<T>();
    // Record is set only after a clean load, so a failed one stays null and later checks can skip
    // it.
    if (LoadRecord((fs::path(folder) / ref.File).string(), *record, errors)) ref.Record = std::move(record);
  });
  return errors.size() == before;
}

}  // namespace game
