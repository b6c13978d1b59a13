/*
 * Runs the engine's field description of GameProfile in both directions, with a reader that
 * refuses object references and a writer that stores an empty value for them.
 */
#include "game/profile/ProfileTree.h"

#include "game/profile/GameProfile.h"

namespace game {
namespace {

// The profile holds no object references; one in the data is foreign content.
class PlainReader final : public eng::FieldReader {
 public:
  bool ResolveReference(const eng::Value&, eng::Object*&, std::string& error) override {
    error = "the profile holds no references";
    return false;
  }
};

class PlainWriter final : public eng::FieldWriter {
 public:
  eng::Value WriteReference(const eng::Object*) override { return {}; }
};

}  // namespace

eng::Value ProfileToValue(const GameProfile& profile) {
  PlainWriter w;
  return eng::FieldTraits<GameProfile>::Ops().Write(&profile, w);
}

// Fills profile in place, so after a failure it may hold part of the new values and should be
// dropped. skipped is overwritten on failure too.
bool ProfileFromValue(const eng::Value& fields, GameProfile& profile, std::string& why, std::vector<std::string>* skipped) {
  PlainReader r;
  r.SetSkipUnknownFields(skipped != nullptr);
  const bool ok = eng::FieldTraits<GameProfile>::Ops().Read(&profile, fields, r) && r.Ok();
  if (skipped) *skipped = r.Skipped();
  if (ok) return true;
  why = r.Errors().empty() ? "unreadable profile" : r.Errors().front().Path + ": " + r.Errors().front().Message;
  return false;
}

// Compares the written trees, so state that is not described as a field makes no difference.
bool SameStoredValues(const GameProfile& a, const GameProfile& b) { return ProfileToValue(a) == ProfileToValue(b); }

}  // namespace game
