/*
 * Registers the gun's state, zoom and input with the container, along with the authored camera and
 * the installer itself as the source of settings.
 */
#include "game/gameplay/HeroGunInstaller.h"

#include "engine/core/Fields.h"
#include "engine/di/Container.h"
#include "game/gameplay/HeroGunInput.h"
#include "game/gameplay/HeroGunState.h"
#include "game/gameplay/HeroGunZoom.h"

namespace game {

void HeroGunInstaller::InstallBindings(eng::Container& c) {
  c.Bind<HeroGunState>();
  c.Bind<HeroGunZoom>().As<eng::IInitializable, eng::IDisposable>().AndSelf();
  c.Bind<HeroGunInput>().As<IHeroGunInput, eng::IInitializable, eng::IDisposable>();
  // BindInstance is handed a reference here, so an unset camera handle is skipped instead of
  // dereferenced.
  if (eng::VirtualCamera* camera = GameplayVCam.Get()) c.BindInstance(*camera);
  c.BindInstance(*this);
}

void HeroGunInstaller::Describe(eng::Fields& f) {
  f.Field("_gameplayVCam", GameplayVCam);
  f.Field("ZoomedFovMin", ZoomedFovMin);
  f.Field("OverrideZoomedFov", OverrideZoomedFov);
  f.Field("_zoomedFov", ZoomedFov);
  f.Field("AngleConstraints_X", AngleConstraints_X);
  f.Field("AngleConstraints_Y", AngleConstraints_Y);
}

}  // namespace game
