#include "game/gameplay/BulletTrackingInstaller.h"

#include <fmt/core.h>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "game/config/SceneRecords.h"
#include "game/gameplay/FinalShotController.h"

namespace game {

void BulletTrackingInstaller::InstallBindings(eng::Container& c) {
  // A record that does not read is left out with its reasons; the camera then refuses the
  // kinds it lacks, and the content check names the level.
  for (ConfigRef<TrackingConfig>& ref : Configs) {
    std::vector<eng::ContentError> errors;
    if (ref || SceneRecords::Resolve(ref, errors)) c.BindInstance(*ref.Record);
    else eng::Log::Error("BulletTrackingInstaller", fmt::format("[{}] {}", GetName(), eng::JoinErrors(errors)));
  }
  c.Bind<FinalShotController>().As<eng::IInitializable, eng::IDisposable>().AndSelf();
}

void BulletTrackingInstaller::Describe(eng::Fields& f) { f.Field("_configs", Configs); }

}  // namespace game
