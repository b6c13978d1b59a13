// The screen side of the bullet camera, shared by the tracking camera and the helicopter's
// end camera. Ignored once the level has an outcome (the end sequence owns the screen).
// On, from Gameplay: the bullet-tracking screen, with the aim screen and the controls
// hidden. Off, from BulletTracking: back to Gameplay with both shown again, so play never
// goes on without its controls.
#pragma once

namespace game {

class IUiNavigator;
class LevelState;

void SetBulletTrackingUi(IUiNavigator& navigator, const LevelState& levelState, bool on);

}  // namespace game
