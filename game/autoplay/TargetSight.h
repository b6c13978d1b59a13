// TargetSight: the targets the built-in player can see. It looks at the level as the main
// camera shows it: a counted soldier who is still standing (his head on the live enemies'
// layer) is seen when his head projects inside the screen and a ray from the camera reaches
// that soldier before any wall or cover. The nearest one seen is the one to shoot.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace eng {
class Camera;
class Collider;
class Engine;
class Scene;
}  // namespace eng

namespace game {

class UnitFacade;

struct SeenTarget {
  const UnitFacade* Unit = nullptr;
  eng::Vec3 Head{0.f};       // world position of the head's centre
  eng::Vec2 Screen{0.f};     // where it projects, pixels
  float HeadRadiusPx = 0.f;  // the head's radius on screen
  float Distance = 0.f;      // metres from the camera
};

class TargetSight {
 public:
  explicit TargetSight(eng::Engine& engine) : _engine(engine) {}

  // Looks over the live scenes for soldiers when they changed, and now and then in case
  // some were sent in. False while there is nobody at all.
  bool Refresh();
  // The nearest target seen through the camera; none when nobody is in view.
  std::optional<SeenTarget> Nearest(const eng::Camera& camera);
  // The same soldier again, if he is still seen.
  std::optional<SeenTarget> Find(const eng::Camera& camera, const UnitFacade* unit);
  // Whether that soldier still stands (his head on the live enemies' layer).
  bool IsStanding(const UnitFacade* unit) const;
  // Whether any counted soldier is still standing, seen or not (a player knows how many
  // are left from the briefing's count).
  bool AnyStanding();

 private:
  struct Head {
    eng::Handle<eng::Collider> Collider;
    eng::Handle<UnitFacade> Unit;
  };
  void Scan();
  std::optional<SeenTarget> Look(const eng::Camera& camera, const Head& head) const;
  static bool Standing(const Head& head);

  eng::Engine& _engine;
  std::vector<int> _sceneSerials;  // the live scenes looked over last
  std::vector<Head> _heads;
  int _framesSinceScan = 0;
};

}  // namespace game
