/*
 * Holds the two rules the hit zones share: whether a given loss would end the level, and which
 * blood effect a hit shows. Both work only on what the caller passes in and keep no state.
 */
#include "game/units/BanditZones.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/gameplay/IEffectsSpawner.h"
#include "game/gameplay/LevelEvents.h"
#include "game/gameplay/LevelState.h"
#include "game/units/IUnitFacade.h"
#include "game/units/UnitHealth.h"

namespace game {

bool IsFinalShot(const LevelState* level, const UnitHealth* health, const IUnitFacade* unit, double loss) {
  if (!level || !health) return false;
  // A unit the level does not count cannot end it.
  if (unit && unit->DontCountMe()) return false;
  // With two enemies left, even a deadly shot is not the final one.
  if (level->EnemiesCount != 1 || health->IsDead.Value()) return false;
  // With a loss of 17.5, a health of 17 gives -0.5 and is finished, while 18 leaves 0.5 and is
  // not.
  return static_cast<double>(health->HpCur.Value()) - loss <= 0.0;
}

void SpawnZoneHitFx(IEffectsSpawner* effects, const LevelEvents* events, const eng::RaycastHit& hit, EEffect otherwise) {
  if (!effects) return;
  // Without level events the bullet camera counts as off.
  const bool tracking = events && events->BulletTracking.Value();
  eng::GameObject* fx = effects->Spawn(hit.Point, tracking ? EEffect::BloodOnBulletTrack : otherwise);
  if (fx && tracking && hit.Transform) fx->GetTransform()->SetParent(hit.Transform, true);
}

}  // namespace game
