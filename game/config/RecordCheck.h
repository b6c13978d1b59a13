// RecordCheck: what a tuning record's Check(RecordCheck&) const reports through. Every
// record has a Check beside its Describe, so the rules of a field live with the field and
// the validator is a loop over the records. Paths are JSON paths inside the record's file;
// the other records are at hand for the rules across them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ContentError.h"

namespace game {

struct BalanceConfig;
struct RootConfig;
struct WeaponsConfig;

class RecordCheck {
 public:
  RecordCheck(const RootConfig& root, std::string file, std::vector<eng::ContentError>& errors)
      : _root(root), _file(std::move(file)), _errors(errors) {}

  void Fail(std::string path, std::string message) { _errors.push_back({_file, std::move(path), std::move(message)}); }
  void AtLeast(std::string_view path, double v, double lo);
  void Positive(std::string_view path, double v);
  void InRange(std::string_view path, double v, double lo, double hi);
  // A list indexed by level must cover the longer of the two level lists (either may be bound).
  void CoversEveryLevel(std::string_view path, size_t size);

  const std::string& File() const { return _file; }
  std::vector<eng::ContentError>& Errors() { return _errors; }
  // The other records (null when their file did not load).
  const WeaponsConfig* Weapons() const;
  const BalanceConfig* Balance() const;
  size_t LongestLevelList() const;

  static std::string Num(double v);
  static std::string Index(std::string_view list, size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }
  static std::string Key(std::string_view map, long long key) { return std::string(map) + "." + std::to_string(key); }

 private:
  const RootConfig& _root;
  std::string _file;
  std::vector<eng::ContentError>& _errors;
};

}  // namespace game
