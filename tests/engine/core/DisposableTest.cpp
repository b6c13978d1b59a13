/*
 * Checks that removing an item from a composite disposes it exactly once and drops it, even when
 * the item's own disposal asks the composite to remove it again.
 */
#include <gtest/gtest.h>

#include "engine/core/Disposable.h"

namespace eng {
namespace {

TEST(CompositeDisposableTest, RemoveDisposesAndLetsGoEvenFromInsideItsOwnDisposal) {
  CompositeDisposable held;
  int a = 0, b = 0;
  const DisposablePtr first = Disposable::Create([&] { ++a; });
  held += first;
  held += Disposable::Create([&] { ++b; });
  EXPECT_TRUE(held.Remove(*first));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(held.Count(), 1u);
  EXPECT_FALSE(held.Remove(*first)) << "no longer held";
  EXPECT_EQ(a, 1) << "and not disposed again";
  // An item whose disposal removes itself (an answered one-shot request).
  DisposablePtr self;
  // The lambda captures self by reference, so it reads the pointer assigned here only when the
  // disposal runs.
  self = Disposable::Create([&] { held.Remove(*self); });
  held += self;
  EXPECT_TRUE(held.Remove(*self));
  EXPECT_EQ(held.Count(), 1u);
  held.Dispose();
  EXPECT_EQ(b, 1);
}

}  // namespace
}  // namespace eng
