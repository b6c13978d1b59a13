// ArsenalShopper: the built-in player in the arsenal on the way into a mission. It buys
// what the screen proposes while the money lasts: the proposed part of the rifle in hand
// (the part marked both selected and proposed), and when the rifle is still too weak (the
// weak-weapon popup), the next rifle of the list if its buy button glows (affordable), then
// plays. It knows the arsenal only by its objects' names and what they show.
#pragma once

#include <string>

namespace game {

class ScreenReader;

class ArsenalShopper {
 public:
  explicit ArsenalShopper(ScreenReader& screen) : _screen(screen) {}

  // The button to tap now; empty when the arsenal is not up.
  std::string NextTap();

 private:
  std::string Choose();
  // The weapon list's first rifle not owned yet; empty when every one is.
  std::string FirstLockedRifle();
  // The rifle in hand: the item marked applied (or applied and selected).
  std::string RifleInHand();
  bool ProposedPartSelected();
  bool PartsListShown();

  ScreenReader& _screen;
  bool _visiting = false;
  bool _broke = false;        // the not-enough-money hint was shown
  bool _triedRifle = false;   // looked at the next rifle this visit
  bool _huntRifle = false;    // the popup said the rifle is weak: look for another
  std::string _rifleInHand;   // to go back to when the new one is too dear
  int _taps = 0;
};

}  // namespace game
