/*
 * Checks the navigator's two jobs: holding the current UI state and showing registered elements by
 * identifier. State changes are delivered synchronously, so a subscriber that sets a state from
 * its own callback starts a second delivery inside the first. The fake elements write each call to
 * a log that the test owns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/UiNavigator.h"

namespace game {
namespace {

struct FakeElem : IUiElem {
  EUiElem id;
  std::vector<bool>* log;
  FakeElem(EUiElem i, std::vector<bool>* l) : id(i), log(l) {}
  EUiElem Id() const override { return id; }
  void ShowHide(bool show) override { log->push_back(show); }
};

TEST(UiNavigatorTest, StartsOnTheMapAndNotifiesChangesOnly) {
  UiNavigator nav;
  std::vector<EUiState> seen;
  auto sub = nav.State().Subscribe([&](EUiState s) { seen.push_back(s); });
  // Map is already the value, so the list holds just the one Map delivered on subscribing.
  nav.SetState(EUiState::Map);  // the first level's request changes nothing
  nav.SetState(EUiState::Gameplay);
  EXPECT_EQ(seen, (std::vector<EUiState>{EUiState::Map, EUiState::Gameplay}));
}

TEST(UiNavigatorTest, NestedSetStateIsDeliveredBeforeTheOuterFinishes) {
  // Later subscribers see the newer value first, then the older one: the order the screens rely on.
  UiNavigator nav;
  std::vector<std::string> log;
  auto a = nav.State().Subscribe([&](EUiState s) {
    log.push_back("a" + std::to_string(static_cast<int>(s)));
    // The nested call runs to its end here: a and b both get 51 before the outer call goes on and
    // hands 11 to b.
    if (s == EUiState::Win) nav.SetState(EUiState::OldMan);
  });
  auto b = nav.State().Subscribe([&](EUiState s) { log.push_back("b" + std::to_string(static_cast<int>(s))); });
  // Drops the entries written when a and b subscribed and received the starting state.
  log.clear();
  nav.SetState(EUiState::Win);
  EXPECT_EQ(log, (std::vector<std::string>{"a11", "a51", "b51", "b11"}));
  EXPECT_EQ(nav.State().Value(), EUiState::OldMan);
}

TEST(UiNavigatorTest, ShowHideByIdentifierInRegistrationOrder) {
  std::vector<bool> first, second, other;
  FakeElem e1(EUiElem::Controls, &first), e2(EUiElem::Controls, &second), e3(EUiElem::AimScreen, &other);
  // The element with another identifier sits between the two Controls, so the search must carry on
  // past the first match and past a mismatch.
  UiNavigator nav({&e1, &e3, &e2});
  nav.ShowHide(EUiElem::Controls, false);
  nav.ShowHide(EUiElem::NewGunWindow, true);  // nobody carries it: nothing happens
  EXPECT_EQ(first, (std::vector<bool>{false}));
  EXPECT_EQ(second, (std::vector<bool>{false}));
  EXPECT_TRUE(other.empty());
}

}  // namespace
}  // namespace game
