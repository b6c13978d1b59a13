// HeroWeapon: one first-person rifle model of the hero: which rifle it is, its animator,
// the barrel's end, and the renderers the gun skin hides while the scope is up (those
// listed, and those of the models below it).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/config/EWeapon.h"

namespace eng {
class Animator;
class MeshRenderer;
class Transform;
}  // namespace eng

namespace game {

class HeroWeapon : public eng::Component {
 public:
  EWeapon Type = EWeapon::None;
  eng::Handle<eng::Animator> Animator;
  eng::Handle<eng::Transform> Muzzle;

  void Describe(eng::Fields& f) override;
  void EnableVisual(bool enable);

 private:
  std::vector<eng::Handle<eng::MeshRenderer>> _renderers;
};

}  // namespace game
