// VersionSwitch: the level scope's first service; shows the chosen version of every
// versioned piece of the loaded scenes (each ActivatorByVersion), by the redesign flag.
#pragma once

namespace eng {
class Injector;
}

namespace game {

struct FeatureFlags;

class VersionSwitch final {
 public:
  // Needs FeatureFlags. Switches as it is wired: the scope makes it before it takes its
  // lists of scene components, so those lists (the level's targets among them) already
  // see only the chosen version. A start call would come after the lists were taken.
  void Inject(eng::Injector& in);

  // Every ActivatorByVersion of the loaded scenes that is enabled and active by its own
  // and its parents' flags (the level is still being built, so nothing is live yet).
  static void Apply(const FeatureFlags& flags);
};

}  // namespace game
