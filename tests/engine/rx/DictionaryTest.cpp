/*
 * Checks which events a reactive dictionary sends for each kind of change, and in what order. The
 * fixture turns the five event streams into one text log, so that a single comparison covers both
 * content and order. Streams that follow one key are tested apart, including after their
 * dictionary is gone.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/rx/ReactiveDictionary.h"

namespace eng {
namespace {

using Dict = ReactiveDictionary<std::string, int>;

struct DictionaryTest : ::testing::Test {
  Dict dict;
  std::vector<std::string> log;
  CompositeDisposable subs;
  void SetUp() override {
    subs += dict.ObserveAdd().Subscribe([this](const DictionaryAddEvent<std::string, int>& e) { log.push_back("add " + e.Key + "=" + std::to_string(e.Value)); });
    subs += dict.ObserveReplace().Subscribe([this](const DictionaryReplaceEvent<std::string, int>& e) {
      log.push_back("replace " + e.Key + " " + std::to_string(e.OldValue) + "->" + std::to_string(e.NewValue));
    });
    subs += dict.ObserveRemove().Subscribe([this](const DictionaryRemoveEvent<std::string, int>& e) { log.push_back("remove " + e.Key + "=" + std::to_string(e.Value)); });
    subs += dict.ObserveReset().Subscribe([this](const Unit&) { log.push_back("reset"); });
    // Unlike a property, this stream sends nothing on subscribing: the expected log starts with an
    // add, not with "count 0".
    subs += dict.ObserveCountChanged().Subscribe([this](const int& n) { log.push_back("count " + std::to_string(n)); });
  }
};

TEST_F(DictionaryTest, EachChangeFiresItsEventAfterTheMapChanged) {
  // Looks the key up from inside the add event, which works only if the map is changed before the
  // event goes out.
  subs += dict.ObserveAdd().Subscribe([this](const auto& e) { EXPECT_EQ(*dict.Find(e.Key), e.Value); });
  EXPECT_TRUE(dict.TryAdd("a", 1));
  EXPECT_FALSE(dict.TryAdd("a", 2));
  // Replacing a value leaves the count alone, so no count entry follows.
  dict.Set("a", 3);
  dict.Set("b", 4);
  EXPECT_TRUE(dict.Remove("a"));
  EXPECT_FALSE(dict.Remove("a"));
  // Clearing sends one reset, with no remove for the remaining "b".
  dict.Clear();
  EXPECT_EQ(log, (std::vector<std::string>{"add a=1", "count 1", "replace a 1->3", "add b=4", "count 2", "remove a=3", "count 1", "reset", "count 0"}));
  EXPECT_EQ(dict.Count(), 0u);
}

TEST_F(DictionaryTest, ObserveKeyFollowsOneKeyOnly) {
  dict.TryAdd("gold", 10);
  std::vector<std::optional<int>> seen;
  subs += dict.ObserveKey("gold").Subscribe([&](const std::optional<int>& v) { seen.push_back(v); });
  std::vector<std::optional<int>> missing;
  subs += dict.ObserveKey("gems").Subscribe([&](const std::optional<int>& v) { missing.push_back(v); });
  dict.Set("gold", 15);
  dict.Set("silver", 1);
  dict.Remove("gold");
  dict.TryAdd("gold", 2);
  dict.Clear();
  EXPECT_EQ(seen, (std::vector<std::optional<int>>{10, 15, std::nullopt, 2, std::nullopt}));
  // "gems" never exists, yet it gets an empty value on subscribing and another on Clear, so equal
  // values in a row are not filtered out.
  EXPECT_EQ(missing, (std::vector<std::optional<int>>{std::nullopt, std::nullopt}));
}

TEST(DictionaryLifetime, StreamsOutlivingTheDictionaryStaySilent) {
  Stream<std::optional<int>> key;
  DisposablePtr sub;
  int calls = 0;
  {
    Dict d;
    d.TryAdd("k", 1);
    key = d.ObserveKey("k");
    sub = key.Subscribe([&](const std::optional<int>&) { ++calls; });
  }
  EXPECT_EQ(calls, 1);
  // With the dictionary gone, a new subscriber gets nothing at all, not even an empty value.
  auto late = key.Subscribe([&](const std::optional<int>&) { ++calls; });
  EXPECT_EQ(calls, 1);
  sub->Dispose();
}

}  // namespace
}  // namespace eng
