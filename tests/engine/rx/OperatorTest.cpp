/*
 * Runs the stream operators against plain subjects and properties, with no clock involved. A table
 * covers operators that take and return a stream of ints: each row builds a chain, feeds it and
 * compares the values and the completion. The separate tests cover what a row cannot express, such
 * as state kept per subscriber, several sources, and sources that already hold a value when they
 * are subscribed to.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/rx/Observable.h"
#include "engine/rx/Operators.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"

namespace eng {
namespace {

using Ints = std::vector<int>;

// One row of the table. `completeInput` says whether the source is completed after the input, and
// `expectCompleted` whether the output should have completed by the end. The two differ for
// operators that finish by themselves.
struct OperatorCase {
  const char* name;
  std::function<Stream<int>(Stream<int>)> apply;
  Ints input;
  bool completeInput;
  Ints expected;
  bool expectCompleted;
};

// Feeds `input` through a subject (then completes it if asked) and records the output.
class OperatorTable : public ::testing::TestWithParam<OperatorCase> {};

TEST_P(OperatorTable, ProducesTheExpectedValues) {
  const OperatorCase& c = GetParam();
  Subject<int> source;
  Ints out;
  bool completed = false;
  // Subscribing comes before any input, because a subject does not replay. Values that appear
  // without input, as with StartWith, are recorded here.
  auto sub = c.apply(source.AsStream()).Subscribe([&](const int& v) { out.push_back(v); }, [&] { completed = true; });
  for (int v : c.input) source.OnNext(v);
  if (c.completeInput) source.OnCompleted();
  EXPECT_EQ(out, c.expected);
  EXPECT_EQ(completed, c.expectCompleted);
  // The output ended while the source is still open, as with Take or First. The operator must then
  // have let go of the source, or a finished chain would go on being called.
  if (!c.completeInput && c.expectCompleted) {
    EXPECT_FALSE(source.HasObservers()) << "finished early but still subscribed";
  }
}

// Some rows worth tracing: Scan adds to its seed without emitting it, so 100 with 1, 2, 3 gives
// 101, 103, 106. TakeZero completes although it passes nothing on. Pairwise needs two values
// before its first pair, so four inputs give three differences. In Chain, 5 is skipped, -1 is
// filtered out, 6 and 7 use up the Take, and 8 arrives after the end. The names become test names,
// so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rx, OperatorTable,
    ::testing::Values(
        OperatorCase{"Where", [](Stream<int> s) { return s | rx::Where([](int v) { return v % 2 == 0; }); }, {1, 2, 3, 4}, true, {2, 4}, true},
        OperatorCase{"Select", [](Stream<int> s) { return s | rx::Select([](int v) { return v * 10; }); }, {1, 2}, false, {10, 20}, false},
        OperatorCase{"Scan", [](Stream<int> s) { return s | rx::Scan(100, [](int acc, int v) { return acc + v; }); }, {1, 2, 3}, false, {101, 103, 106}, false},
        OperatorCase{"First", [](Stream<int> s) { return s | rx::First(); }, {7, 8, 9}, false, {7}, true},
        OperatorCase{"FirstWhere", [](Stream<int> s) { return s | rx::First([](int v) { return v > 7; }); }, {7, 8, 9}, false, {8}, true},
        OperatorCase{"FirstOfNothing", [](Stream<int> s) { return s | rx::First(); }, {}, true, {}, true},
        OperatorCase{"Skip", [](Stream<int> s) { return s | rx::Skip(2); }, {1, 2, 3, 4}, false, {3, 4}, false},
        OperatorCase{"Take", [](Stream<int> s) { return s | rx::Take(2); }, {1, 2, 3}, false, {1, 2}, true},
        OperatorCase{"TakeZero", [](Stream<int> s) { return s | rx::Take(0); }, {1}, false, {}, true},
        OperatorCase{"TakeLastWaitsForCompletion", [](Stream<int> s) { return s | rx::TakeLast(2); }, {1, 2, 3}, false, {}, false},
        OperatorCase{"TakeLast", [](Stream<int> s) { return s | rx::TakeLast(2); }, {1, 2, 3}, true, {2, 3}, true},
        OperatorCase{"TakeLastShort", [](Stream<int> s) { return s | rx::TakeLast(5); }, {1, 2}, true, {1, 2}, true},
        OperatorCase{"StartWith", [](Stream<int> s) { return s | rx::StartWith(0); }, {1}, false, {0, 1}, false},
        OperatorCase{"DistinctUntilChanged", [](Stream<int> s) { return s | rx::DistinctUntilChanged(); }, {1, 1, 2, 2, 1, 3, 3}, false, {1, 2, 1, 3}, false},
        OperatorCase{"PairwiseDifference", [](Stream<int> s) { return s | rx::Pairwise() | rx::Select([](const rx::Pair<int>& p) { return p.Current - p.Previous; }); }, {1, 4, 9, 16}, false, {3, 5, 7}, false},
        OperatorCase{"Chain", [](Stream<int> s) { return s | rx::Skip(1) | rx::Where([](int v) { return v > 0; }) | rx::Take(2); }, {5, -1, 6, 7, 8}, false, {6, 7}, true}),
    [](const ::testing::TestParamInfo<OperatorCase>& info) { return std::string(info.param.name); });

TEST(OperatorTest, EachSubscriberHasItsOwnState) {
  Subject<int> s;
  // Only describes the chain; the running count starts anew with each Subscribe. The second
  // subscriber joins after one value and still counts from 1.
  auto counted = s | rx::Scan(0, [](int acc, int) { return acc + 1; });
  Ints a, b;
  auto sa = counted.Subscribe([&](const int& v) { a.push_back(v); });
  s.OnNext(0);
  auto sb = counted.Subscribe([&](const int& v) { b.push_back(v); });
  s.OnNext(0);
  EXPECT_EQ(a, (Ints{1, 2}));
  EXPECT_EQ(b, (Ints{1}));
}

TEST(OperatorTest, FirstOnAPropertyTakesTheCurrentValueAndLetsGo) {
  ReactiveProperty<int> p(3);
  Ints out;
  // The property hands over 3 inside Subscribe, so First is finished before its subscription to
  // the source has been fully set up. It must still release the property.
  auto sub = (p | rx::First()).Subscribe([&](const int& v) { out.push_back(v); });
  p.SetValue(4);
  EXPECT_EQ(out, (Ints{3}));
  EXPECT_FALSE(p.HasObservers());
}

TEST(OperatorTest, DisposingAChainUnsubscribesTheSource) {
  Subject<int> s;
  Ints out;
  // Take(5) is never used up here, so it is Dispose that has to reach back through all three
  // operators to the subject. The value 1 only fills the first half of a pair.
  auto sub = (s | rx::Where([](int) { return true; }) | rx::Take(5) | rx::Pairwise()).Subscribe([&](const rx::Pair<int>& p) { out.push_back(p.Current); });
  s.OnNext(1);
  s.OnNext(2);
  sub->Dispose();
  s.OnNext(3);
  EXPECT_EQ(out, (Ints{2}));
  EXPECT_FALSE(s.HasObservers());
}

TEST(OperatorTest, MergeInterleavesAndCompletesAfterAll) {
  Subject<int> a, b;
  ReactiveProperty<int> c(100);
  Ints out;
  bool done = false;
  auto sub = Observable::Merge(a, b).Subscribe([&](const int& v) { out.push_back(v); }, [&] { done = true; });
  // The property's 100 arrives on subscribing, so -100 comes first in the log. Both merges listen
  // to `a`, and they get its 1 in the order they subscribed: 1, then -1.
  auto sub2 = Observable::Merge(a, c.AsReadOnly()).Subscribe([&](const int& v) { out.push_back(-v); });
  a.OnNext(1);
  b.OnNext(2);
  // One finished source does not end the merge, and values from the other still pass.
  a.OnCompleted();
  EXPECT_FALSE(done);
  b.OnNext(3);
  b.OnCompleted();
  EXPECT_TRUE(done);
  EXPECT_EQ(out, (Ints{-100, 1, -1, 2, 3}));
}

TEST(OperatorTest, CombineLatestWaitsForBothThenFollowsEither) {
  Subject<int> ammo;
  ReactiveProperty<std::string> weapon("rifle");
  std::vector<std::string> out;
  // The weapon is known at once, but nothing comes out until ammo has a value too. From then on
  // each change is joined with the latest value of the other side.
  auto sub = Observable::CombineLatest(weapon, ammo, [](const std::string& w, int n) { return w + ":" + std::to_string(n); })
                 .Subscribe([&](const std::string& v) { out.push_back(v); });
  EXPECT_TRUE(out.empty());
  ammo.OnNext(5);
  weapon.SetValue("pistol");
  ammo.OnNext(4);
  EXPECT_EQ(out, (std::vector<std::string>{"rifle:5", "pistol:5", "pistol:4"}));
  sub->Dispose();
  ammo.OnNext(3);
  EXPECT_EQ(out.size(), 3u);
  EXPECT_FALSE(ammo.HasObservers());
  EXPECT_FALSE(weapon.HasObservers());
}

TEST(OperatorTest, ReturnAndStartWithOnProperty) {
  Ints out;
  bool done = false;
  auto s1 = Observable::Return(4).Subscribe([&](const int& v) { out.push_back(v); }, [&] { done = true; });
  ReactiveProperty<int> p(1);
  // The 0 goes out before the property is asked for its current value, giving 0 and then 1.
  auto s2 = (p | rx::StartWith(0)).Subscribe([&](const int& v) { out.push_back(v); });
  EXPECT_EQ(out, (Ints{4, 0, 1}));
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace eng
