// Unit: the value of a stream whose events carry nothing (a button press, a timer tick).
#pragma once

namespace eng {

struct Unit {
  bool operator==(const Unit&) const = default;
};

}  // namespace eng
