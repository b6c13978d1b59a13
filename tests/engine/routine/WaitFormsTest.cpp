// The waits a routine may be handed, checked when this file compiles. g++ 12 destroys an
// owning temporary made inside a co_await expression twice, so the wait functions refuse
// owning callables that are temporaries; a named one (copied into the wait) is fine.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>

#include "engine/routine/Wait.h"

namespace eng {
namespace {

struct OwningPredicate {
  std::string text;
  bool operator()() const { return text.empty(); }
};
struct PlainPredicate {
  const bool* flag;
  bool operator()() const { return *flag; }
};

template <class F>
concept UntilAccepts = requires(F&& f) { WaitUntil(std::forward<F>(f)); };
template <class F>
concept WhileAccepts = requires(F&& f) { WaitWhile(std::forward<F>(f)); };
template <class... A>
concept BuildsAWait = requires(A&&... a) { Wait{std::forward<A>(a)...}; };

// Temporaries that own memory: refused.
static_assert(!UntilAccepts<OwningPredicate>);
static_assert(!UntilAccepts<std::function<bool()>>);
static_assert(!WhileAccepts<OwningPredicate>);
static_assert(!WhileAccepts<std::function<bool()>>);
// A wait cannot be put together by hand around a temporary either.
static_assert(!BuildsAWait<WaitKind, int, float, std::function<bool()>, RoutineHandle>);
static_assert(!std::is_constructible_v<Wait, WaitKind, int, float, std::function<bool()>, RoutineHandle>);
// Named predicates, and temporaries that own nothing: accepted.
static_assert(UntilAccepts<OwningPredicate&>);
static_assert(UntilAccepts<const OwningPredicate&>);
static_assert(UntilAccepts<std::function<bool()>&>);
static_assert(UntilAccepts<PlainPredicate>);
static_assert(UntilAccepts<bool (*)()>);
static_assert(WhileAccepts<PlainPredicate>);
static_assert(WhileAccepts<OwningPredicate&>);
// Not a predicate at all.
static_assert(!UntilAccepts<int>);

TEST(WaitForms, APlainTemporaryAndANamedOwningPredicateBothMakeUntilWaits) {
  bool flag = true;
  const Wait plain = WaitUntil(PlainPredicate{&flag});
  OwningPredicate owning{"x"};
  const Wait named = WaitWhile(owning);
  EXPECT_EQ(plain.Kind(), WaitKind::Until);
  EXPECT_EQ(named.Kind(), WaitKind::Until);
}

}  // namespace
}  // namespace eng
