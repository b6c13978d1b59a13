/*
 * Turns what the arsenal screen shows into the name of one control to tap, without touching
 * anything itself. NextTap keeps the state of a visit, and Choose checks the screen in order of
 * priority, so moving a check changes what gets bought. A purchase spreads over several calls,
 * linked only by the flags and the name of the rifle in hand.
 */
#include "game/autoplay/ArsenalShopper.h"

#include <array>

#include "game/autoplay/ScreenReader.h"

namespace game {
namespace {

// Also the buying order: the first locked rifle that a touch can reach is taken, and a locked one
// that is covered is passed over.
constexpr std::array kRifles = {"CxAuto", "SkylerS2", "K210Css", "DsrM50", "Shadow1", "Shadow2",
                                "Shadow3", "Shadow4", "Shadow5", "Shadow6", "Shadow7"};
constexpr std::array kParts = {"Barrel", "Cartridges", "Body", "Butt", "Scope", "Ammo"};
// A visit that has not reached the mission after this many taps plays as it stands.
constexpr int kMaxTaps = 40;

std::string Rifle(const char* name) { return std::string("Arsenal Weapon ") + name; }

}  // namespace

std::string ArsenalShopper::FirstLockedRifle() {
  for (const char* rifle : kRifles)
    if (_screen.IsShown(Rifle(rifle) + " Lock") && _screen.Touchable(Rifle(rifle))) return Rifle(rifle);
  return {};
}

std::string ArsenalShopper::RifleInHand() {
  for (const char* rifle : kRifles)
    if (_screen.IsShown(Rifle(rifle) + " Applied") || _screen.IsShown(Rifle(rifle) + " Both")) return Rifle(rifle);
  return {};
}

bool ArsenalShopper::ProposedPartSelected() {
  for (const char* part : kParts)
    if (_screen.IsShown(std::string("Arsenal Part ") + part + " Both")) return true;
  return false;
}

bool ArsenalShopper::PartsListShown() { return _screen.IsShown("Arsenal Part Barrel"); }

std::string ArsenalShopper::NextTap() {
  if (!_screen.IsShown("Arsenal Screen")) {
    _visiting = false;
    return {};
  }
  // Reset only on the first call of a visit; doing it on each call would lose the money hint and
  // the tap count.
  if (!_visiting) {
    _visiting = true;
    _broke = _triedRifle = _huntRifle = false;
    _rifleInHand.clear();
    _taps = 0;
  }
  std::string tap = Choose();
  if (!tap.empty()) ++_taps;
  return tap;
}

std::string ArsenalShopper::Choose() {
  // Stays set after the hint fades, so nothing more is bought this visit.
  if (_screen.IsShown("Arsenal No Money Hint")) _broke = true;
  if (_screen.Touchable("New Gun Equip Button")) return "New Gun Equip Button";
  if (_screen.IsShown("Weak Weapon Popup")) {
    // A second popup in the same visit finds _triedRifle set and goes on to play.
    if (!_triedRifle && _taps < kMaxTaps) {
      _huntRifle = true;
      return "Weak Weapon Exit Button";
    }
    return "Weak Weapon Play Button";
  }
  if (_taps < kMaxTaps) {
    if (_huntRifle && !_triedRifle) {
      if (PartsListShown()) return "Arsenal Back Button";
      // Noted before another rifle is tapped, so there is a name to go back to. The hunt counts as
      // done even if no locked rifle turns up.
      _rifleInHand = RifleInHand();
      _triedRifle = true;
      if (std::string next = FirstLockedRifle(); !next.empty()) return next;
    }
    // A rifle looked at but not owned: buy it if it glows, else back to the one in hand.
    if (_screen.Touchable("Arsenal Buy Button")) {
      if (_screen.IsShown("Arsenal Buy Glow") && !_broke) return "Arsenal Buy Button";
      if (!_rifleInHand.empty()) return _rifleInHand;
    }
    if (!_broke) {
      if (PartsListShown() && ProposedPartSelected() && _screen.Touchable("Arsenal Upgrade Button")) return "Arsenal Upgrade Button";
      if (!PartsListShown() && !_screen.IsShown("Arsenal Play Glow") && _screen.Touchable("Arsenal Go Upgrade Button"))
        return "Arsenal Go Upgrade Button";
    }
  }
  // Once _taps reaches 40 the shopping above is skipped and control comes straight here.
  if (_screen.Touchable("Arsenal Start Button")) return "Arsenal Start Button";
  if (_screen.Touchable("Arsenal Play Button")) return "Arsenal Play Button";
  // The parts list without a way on: back to the weapon list, where the play button is.
  if (PartsListShown()) return "Arsenal Back Button";
  return {};
}

}  // namespace game
