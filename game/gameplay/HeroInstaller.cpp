#include "game/gameplay/HeroInstaller.h"

#include "engine/anim/Animator.h"
#include "engine/di/Container.h"
#include "game/gameplay/HeroAnimator.h"
#include "game/gameplay/HeroGunSkin.h"
#include "game/gameplay/HeroSmb.h"

namespace game {

void HeroInstaller::InstallBindings(eng::Container& c) {
  c.Bind<HeroAnimator>().FromComponent().As<IHeroAnimator>();
  // The engine keeps a state's behaviours inside its animator; the rig's own one is
  // bound here for whoever wants to hear the states.
  c.Bind<HeroSmb>();
  c.Bind<HeroGunSkin>().FromComponent().As<IHeroGunSkin>();
  c.Bind<eng::Animator>().FromComponent();
}

}  // namespace game
