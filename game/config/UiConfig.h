// UiConfig: timings, eases and pictures of the screens. Pictures are sprite names.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "game/config/ConfigEnums.h"
#include "engine/math/AnimationCurve.h"
#include "game/config/RecordCheck.h"

namespace game {

// Values for the screens, grouped by the widget or animation that uses them, with eases held as
// curves beside their durations. Describe ties each member to its stored name, and Check then
// looks at the two members that must not be empty: the text shown for a lost level and the list of
// loading pictures. The remaining members pass as they are, an empty sprite name included.
struct UiConfig {
  float SensitivityRotation = 0.f;
  float SensitivityZoom = 0.f;
  float ShowDuration = 0.f;
  eng::AnimationCurve ShowEase;
  float SkullTranslateHeight = 0.f;
  float SkullTranslateDuration = 0.f;
  eng::AnimationCurve SkullTranslateEase;
  float HideDuration = 0.f;
  eng::AnimationCurve HideEase;
  float ShowPlace = 0.f;
  float TranslatePlace = 0.f;
  float HidePlace = 0.f;
  // Both scales start at 1 rather than 0, unlike the other numbers of this struct.
  float ZoomedScale = 1.f;
  float UnzoomedScale = 1.f;
  std::string Headshot;
  std::string Doublekill;
  float DelayBeforeWinAppear = 0.f;
  float DelayBeforeNextAppear = 0.f;
  float WinScreenUnlockDuration = 0.f;
  eng::AnimationCurve WinScreenUnlockEase;
  float WinScreenRewardsDuration = 0.f;
  eng::AnimationCurve WinScreenRewardsEase;
  float BackgroundColorTweenDuration = 0.f;
  float DelayBetweenShowElems = 0.f;
  std::string SimpleAimControl;
  std::string ThermalAimControl;
  std::string M16AimControl;
  std::string SimpleAim;
  std::string M16Aim;
  std::string ScopeSprite1;
  std::string ScopeSprite2;
  std::string ThermalScope;
  std::string Scope3DSprite1;
  std::string Scope3DSprite2;
  std::string ThermalScope3D;
  float RotationSpeedMpl = 0.f;
  float MaxRotationSpeed = 0.f;
  float Deceleration = 0.f;
  float AppearRotationSpeed = 0.f;
  float FakeLoadLevelDuration = 0.f;  // seconds
  std::vector<std::string> LoadSprites;
  // An ordered map from outcome to text. An outcome can be absent as well as present with an empty
  // string, and Check treats the two alike.
  std::map<ELevelState, std::string> FailText;  // per losing outcome

  // The strings are the names in the stored record, separate from the C++ names. Renaming a member
  // is free as long as its string stays the same.
  void Describe(eng::Fields& f) {
    f.Field("SensitivityRotation", SensitivityRotation);
    f.Field("SensitivityZoom", SensitivityZoom);
    f.Field("ShowDuration", ShowDuration);
    f.Field("ShowEase", ShowEase);
    f.Field("SkullTranslateHeight", SkullTranslateHeight);
    f.Field("SkullTranslateDuration", SkullTranslateDuration);
    f.Field("SkullTranslateEase", SkullTranslateEase);
    f.Field("HideDuration", HideDuration);
    f.Field("HideEase", HideEase);
    f.Field("ShowPlace", ShowPlace);
    f.Field("TranslatePlace", TranslatePlace);
    f.Field("HidePlace", HidePlace);
    f.Field("ZoomedScale", ZoomedScale);
    f.Field("UnzoomedScale", UnzoomedScale);
    f.Field("Headshot", Headshot);
    f.Field("Doublekill", Doublekill);
    f.Field("DelayBeforeWinAppear", DelayBeforeWinAppear);
    f.Field("DelayBeforeNextAppear", DelayBeforeNextAppear);
    f.Field("WinScreenUnlockDuration", WinScreenUnlockDuration);
    f.Field("WinScreenUnlockEase", WinScreenUnlockEase);
    f.Field("WinScreenRewardsDuration", WinScreenRewardsDuration);
    f.Field("WinScreenRewardsEase", WinScreenRewardsEase);
    f.Field("BackgroundColorTweenDuration", BackgroundColorTweenDuration);
    f.Field("DelayBetweenShowElems", DelayBetweenShowElems);
    f.Field("SimpleAimControl", SimpleAimControl);
    f.Field("ThermalAimControl", ThermalAimControl);
    f.Field("M16AimControl", M16AimControl);
    f.Field("SimpleAim", SimpleAim);
    f.Field("M16Aim", M16Aim);
    // The stored name has an underscore before the digit and the member has not. The same holds
    // for ScopeSprite_2 and both Scope3DSprite names, so these strings can't be rebuilt from the
    // member names.
    f.Field("ScopeSprite_1", ScopeSprite1);
    f.Field("ScopeSprite_2", ScopeSprite2);
    f.Field("ThermalScope", ThermalScope);
    f.Field("Scope3DSprite_1", Scope3DSprite1);
    f.Field("Scope3DSprite_2", Scope3DSprite2);
    f.Field("ThermalScope3D", ThermalScope3D);
    f.Field("RotationSpeedMpl", RotationSpeedMpl);
    f.Field("MaxRotationSpeed", MaxRotationSpeed);
    f.Field("Deceleration", Deceleration);
    f.Field("AppearRotationSpeed", AppearRotationSpeed);
    f.Field("FakeLoadLevelDuration", FakeLoadLevelDuration);
    f.Field("LoadSprites", LoadSprites);
    f.Field("FailText", FailText);
  }
  // Reports each gap on its own and carries on, so one run can list several missing texts together
  // with an empty LoadSprites.
  void Check(RecordCheck& c) const {
    // Walks the outcomes by number, both ends included, which relies on the losing states sitting
    // side by side in ELevelState. A state added between Fail and ConstructionDestroy is demanded
    // here without further edits, but one placed after ConstructionDestroy needs this bound moved.
    for (int s = static_cast<int>(ELevelState::Fail); s <= static_cast<int>(ELevelState::ConstructionDestroy); ++s) {
      // Uses find because operator[] would insert missing keys and can't be called on a const map.
      const auto it = FailText.find(static_cast<ELevelState>(s));
      // The end test has to come first, since the iterator may only be followed when an entry was
      // found.
      if (it == FailText.end() || it->second.empty()) c.Fail(RecordCheck::Key("FailText", s), "expected a text for every losing outcome");
    }
    if (LoadSprites.empty()) c.Fail("LoadSprites", "expected at least one loading picture");
  }
};

}  // namespace game
