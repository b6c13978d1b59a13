/*
 * Pins down the order in which a subject or property hands out values when its subscribers change
 * things in the middle of a delivery. Most tests write short tags into a shared log and compare
 * the whole log, so a wrong order shows as well as a missing or extra call. A property differs
 * from a subject in that it hands its current value to a new subscriber inside Subscribe, so the
 * expected logs start with that value unless the test clears them. The last tests cover
 * completion, commands that can be refused, and ending several subscriptions through one holder.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"

namespace eng {
namespace {

using Log = std::vector<std::string>;

std::string Tag(const char* who, int value) {
  std::string s(who);
  s += std::to_string(value);
  return s;
}

TEST(ReactivePropertyTest, CurrentValueOnSubscribeThenOnlyRealChanges) {
  ReactiveProperty<int> p(5);
  std::vector<int> seen;
  auto sub = p.Subscribe([&](const int& v) { seen.push_back(v); });
  // Setting 5 on a property that already holds 5 delivers nothing, and so does the second 6. The
  // forced call skips that comparison, which is why 6 appears twice in the expected list.
  p.SetValue(5);
  p.SetValue(6);
  p.SetValue(6);
  p.SetValueAndForceNotify(6);
  EXPECT_EQ(seen, (std::vector<int>{5, 6, 6}));
  sub->Dispose();
  p.SetValue(7);
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(p.Value(), 7);
  EXPECT_FALSE(p.HasObservers());
}

TEST(ReactivePropertyTest, ReadOnlyViewSeesTheSameValueAndStream) {
  ReactiveProperty<std::string> p("a");
  const IReadOnlyReactiveProperty<std::string>& view = p.AsReadOnly();
  std::string last;
  auto sub = view.Subscribe([&](const std::string& v) { last = v; });
  p.SetValue("b");
  EXPECT_EQ(view.Value(), "b");
  EXPECT_EQ(last, "b");
}

// Three subscribers a, b, c; `act` runs inside b's callback on the first delivery only.
struct MidDelivery : ::testing::Test {
  Subject<int> subject;
  Log log;
  DisposablePtr a, b, c, late;
  std::function<void()> act;
  void SetUp() override {
    a = subject.Subscribe([this](const int& v) { log.push_back(Tag("a", v)); });
    b = subject.Subscribe([this](const int& v) {
      log.push_back(Tag("b", v));
      // The exchange empties `act` before running it. An action that sends another value comes
      // back through this callback, and would start itself again without end if `act` were still
      // set.
      if (act) std::exchange(act, nullptr)();
    });
    c = subject.Subscribe([this](const int& v) { log.push_back(Tag("c", v)); });
  }
};

TEST_F(MidDelivery, SelfDisposeStopsOnlyThatSubscriber) {
  act = [this] { b->Dispose(); };
  subject.OnNext(1);
  subject.OnNext(2);
  EXPECT_EQ(log, (Log{"a1", "b1", "c1", "a2", "c2"}));
  EXPECT_EQ(subject.ObserverCount(), 2u);
}

TEST_F(MidDelivery, DisposingALaterSubscriberSkipsItAtOnce) {
  // The value 1 is already on its way when c is disposed, so whether a subscriber is still live
  // has to be checked just before its call, not once at the start of the delivery.
  act = [this] { c->Dispose(); };
  subject.OnNext(1);
  EXPECT_EQ(log, (Log{"a1", "b1"}));
}

TEST_F(MidDelivery, DisposingAnEarlierOneKeepsTheRestInOrder) {
  // By now a has had its value. Removing an entry in front of the current position must not shift
  // the others so that c is passed over.
  act = [this] { a->Dispose(); };
  subject.OnNext(1);
  subject.OnNext(2);
  EXPECT_EQ(log, (Log{"a1", "b1", "c1", "b2", "c2"}));
}

TEST_F(MidDelivery, NewSubscriberWaitsForTheNextValue) {
  // The late subscriber misses 1, during which it joined, and then takes its place after c for 2.
  act = [this] { late = subject.Subscribe([this](const int& v) { log.push_back(Tag("new", v)); }); };
  subject.OnNext(1);
  subject.OnNext(2);
  EXPECT_EQ(log, (Log{"a1", "b1", "c1", "a2", "b2", "c2", "new2"}));
}

TEST_F(MidDelivery, NestedValueReachesEveryoneBeforeTheOuterResumes) {
  // A subscriber added mid-delivery gets the nested value but not the outer one.
  act = [this] {
    late = subject.Subscribe([this](const int& v) { log.push_back(Tag("new", v)); });
    // This inner delivery runs to its end inside b's callback, while c is still waiting for 1. So
    // c receives 9 before 1.
    subject.OnNext(9);
  };
  subject.OnNext(1);
  EXPECT_EQ(log, (Log{"a1", "b1", "a9", "b9", "c9", "new9", "c1"}));
}

TEST(ReactivePropertyTest, NestedSetOrderAndFinalValue) {
  // The second subscriber clamps; the third sees the clamped value first, then the raw one.
  ReactiveProperty<int> hp(50);
  Log log;
  auto a = hp.Subscribe([&](const int& v) { log.push_back(Tag("a", v)); });
  auto clamp = hp.Subscribe([&](const int& v) {
    log.push_back(Tag("clamp", v));
    if (v > 100) hp.SetValue(100);
  });
  auto c = hp.Subscribe([&](const int& v) { log.push_back(Tag("c", v)); });
  // Drops the three entries that the initial 50 produced.
  log.clear();
  // The clamp's inner set to 100 passes its own test, since 100 is not above 100, so the nesting
  // stops there. The outer delivery then resumes with c150: the last value a subscriber was given
  // can be older than what Value() returns.
  hp.SetValue(150);
  EXPECT_EQ(log, (Log{"a150", "clamp150", "a100", "clamp100", "c100", "c150"}));
  EXPECT_EQ(hp.Value(), 100);
}

TEST(ReactivePropertyTest, SetFromInsideTheInitialDelivery) {
  ReactiveProperty<int> p(1);
  std::vector<int> seen;
  // The nested sets happen before Subscribe has returned and `sub` is still null, yet they reach
  // this same callback: 1 sets 2, 2 sets 3, and 3 ends the chain.
  auto sub = p.Subscribe([&](const int& v) {
    seen.push_back(v);
    if (v < 3) p.SetValue(v + 1);
  });
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(p.Value(), 3);
}

TEST(SubjectTest, DestroyingTheSourceMidDeliveryIsSafe) {
  auto subject = std::make_unique<Subject<int>>();
  Log log;
  auto a = subject->Subscribe([&](const int& v) {
    log.push_back(Tag("a", v));
    // Destroys the subject while its own OnNext is still on the call stack, so the delivery loop
    // may not touch the subject after this callback returns.
    subject.reset();
  });
  auto b = subject->Subscribe([&](const int& v) { log.push_back(Tag("b", v)); });
  subject->OnNext(1);
  EXPECT_EQ(log, (Log{"a1"}));  // dropped silently: b is never called
  a->Dispose();                  // disposables outlive their source
  b->Dispose();
}

TEST(ReactivePropertyTest, DestroyingThePropertyMidDeliveryIsSafe) {
  auto p = std::make_unique<ReactiveProperty<std::string>>("calm");
  Log log;
  auto a = p->Subscribe([&](const std::string& v) {
    log.push_back("a:" + v);
    if (v == "dead") p.reset();
  });
  auto b = p->Subscribe([&](const std::string& v) { log.push_back("b:" + v); });
  p->SetValue("dead");
  EXPECT_EQ(log, (Log{"a:calm", "b:calm", "a:dead"}));
  b->Dispose();
}

TEST(SubjectTest, CompletionReachesEveryoneOnceAndLateSubscribersAtOnce) {
  Subject<int> s;
  int completed = 0, values = 0;
  auto a = s.Subscribe([&](const int&) { ++values; }, [&] { ++completed; });
  s.OnCompleted();
  s.OnCompleted();
  s.OnNext(1);
  // Completion is remembered: this subscriber is completed inside Subscribe, which makes the count
  // 2, one for each subscriber. The second OnCompleted and the value after it had no effect.
  auto late = s.Subscribe([&](const int&) { ++values; }, [&] { ++completed; });
  EXPECT_EQ(values, 0);
  EXPECT_EQ(completed, 2);
  EXPECT_FALSE(s.HasObservers());
}

TEST(ReactiveCommandTest, ExecutesOnlyWhileAllowed) {
  ReactiveProperty<bool> ready(false);
  ReactiveCommand<> fire(ready);
  int shots = 0;
  auto sub = fire.Subscribe([&](const Unit&) { ++shots; });
  // A refused Execute returns false and calls no subscriber. Changing `ready` is enough to allow
  // the next one.
  EXPECT_FALSE(fire.Execute());
  ready.SetValue(true);
  EXPECT_TRUE(fire.CanExecute().Value());
  EXPECT_TRUE(fire.Execute());
  EXPECT_EQ(shots, 1);

  ReactiveCommand<int> pick;
  int picked = -1;
  auto s2 = pick.Subscribe([&](const int& v) { picked = v; });
  pick.SetCanExecute(false);
  pick.Execute(3);
  EXPECT_EQ(picked, -1);
  pick.SetCanExecute(true);
  pick.Execute(4);
  EXPECT_EQ(picked, 4);
}

TEST(CompositeDisposableTest, DisposingTheHolderCutsEverySubscription) {
  ReactiveProperty<int> p(0);
  Subject<int> s;
  int calls = 0;
  CompositeDisposable lifetime;
  // The property delivers its current value here and the subject delivers nothing, hence one call
  // before the holder is disposed.
  lifetime += p.Subscribe([&](const int&) { ++calls; });
  lifetime += s.Subscribe([&](const int&) { ++calls; });
  EXPECT_EQ(calls, 1);
  lifetime.Dispose();
  p.SetValue(1);
  s.OnNext(1);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(p.HasObservers());
  EXPECT_FALSE(s.HasObservers());
}

}  // namespace
}  // namespace eng
