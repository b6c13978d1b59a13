// The prototype's tuning records, read from content/prototype/config/Root.json. Every
// described field must be written there; the defaults below are the constructor values
// the records start from (and what tests build on).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace game::proto {

// Level scenes by name, in play order.
struct LevelsConfig {
  // Must hold at least one name and no blank ones, or ValidateRootConfig reports it. Each name is
  // also a file: "Intro" needs scenes/Intro.json under the prototype folder.
  std::vector<std::string> Levels;
  // LoadAndValidatePrototypeContent does not look for the scene files of these names, so an
  // unfinished level can be listed before its scene exists.
  std::vector<std::string> LevelsWIP;  // in progress: only the authoring shortcut looks here
  // While this is false, Override may stay blank or name a scene without a file; once true, the
  // name must be filled in and its scene file must exist.
  bool UseOverride = false;
  std::string Override;

  // The string is the key in the JSON and the second argument the member it fills. A new member
  // needs its own line here, or it keeps its constructor value whatever the file says.
  void Describe(eng::Fields& f) {
    f.Field("Levels", Levels);
    f.Field("LevelsWIP", LevelsWIP);
    f.Field("UseOverride", UseOverride);
    f.Field("Override", Override);
  }
};

// ValidateRootConfig looks at two of these values, ProjectileMaxRange and ProjectileLifetime, and
// wants both above 0. It lets any other number here pass, so a mistyped angle or duration is not
// reported by it.
struct HeroConfig {
  float WorldDamping = 0.3f;
  float WorldMinAngleY = 15.f, WorldMaxAngleY = 75.f;
  float WorldSensitivityX = 0.1f, WorldSensitivityY = 0.1f;
  float AimDamping = 0.3f;
  float AimMaxAngleX = 60.f, AimMaxAngleY = 40.f;
  float AimSensitivityX = 0.1f, AimSensitivityY = 0.1f;
  float UIAimSensitivity = 1.f, UIAimDamping = 1.f;
  float MaxFireRange = 50.f;
  float RecoilAngle = 5.f, RecoilDuration = 0.5f;
  float ProjectileSpeed = 5.f, ProjectileSpeedInZoomMode = 5.f;
  float ProjectileOffsetInZoomMode = -0.1f;
  // A projectile that meets nothing goes back to its pool after this far or this long.
  float ProjectileMaxRange = 120.f, ProjectileLifetime = 30.f;
  float FlashDuration = 0.5f, FlashIntensity = 1.f;
  float ReloadDuration = 5.f, ReloadAnimatorSpeed = 2.5f;
  float RightArmBendWeight = 0.5f;

  // Members that share a declaration above still need one line each here, since each is a separate
  // key in the file.
  void Describe(eng::Fields& f) {
    f.Field("WorldDamping", WorldDamping);
    f.Field("WorldMinAngleY", WorldMinAngleY);
    f.Field("WorldMaxAngleY", WorldMaxAngleY);
    f.Field("WorldSensitivityX", WorldSensitivityX);
    f.Field("WorldSensitivityY", WorldSensitivityY);
    f.Field("AimDamping", AimDamping);
    f.Field("AimMaxAngleX", AimMaxAngleX);
    f.Field("AimMaxAngleY", AimMaxAngleY);
    f.Field("AimSensitivityX", AimSensitivityX);
    f.Field("AimSensitivityY", AimSensitivityY);
    f.Field("UIAimSensitivity", UIAimSensitivity);
    f.Field("UIAimDamping", UIAimDamping);
    f.Field("MaxFireRange", MaxFireRange);
    f.Field("RecoilAngle", RecoilAngle);
    f.Field("RecoilDuration", RecoilDuration);
    f.Field("ProjectileSpeed", ProjectileSpeed);
    f.Field("ProjectileSpeedInZoomMode", ProjectileSpeedInZoomMode);
    f.Field("ProjectileOffsetInZoomMode", ProjectileOffsetInZoomMode);
    f.Field("ProjectileMaxRange", ProjectileMaxRange);
    f.Field("ProjectileLifetime", ProjectileLifetime);
    f.Field("FlashDuration", FlashDuration);
    f.Field("FlashIntensity", FlashIntensity);
    f.Field("ReloadDuration", ReloadDuration);
    f.Field("ReloadAnimatorSpeed", ReloadAnimatorSpeed);
    f.Field("RightArmBendWeight", RightArmBendWeight);
  }
};

// ValidateRootConfig checks none of these values.
struct MoverConfig {
  float MoveSpeed = 6.f;
  float Acceleration = 30.f, Deceleration = 40.f, Friction = 30.f;
  float DampAngularVelocityMul = 1.f;
  float RotationSmoothTimeSlow = 0.25f, RotationSmoothTimeFast = 0.1f;
  // The f suffixes matter: 1 / 6 in integers would be 0. The file has to give the result as a
  // decimal, about 0.1667.
  float HeroSpeedMultiplier = 1.f / 6.f;
  float EnemySpeedMultiplier = 1.f / 6.f;
  float ChangeMoveSmoothTime = 0.1f;
  float AimIKTransitionTime = 0.25f;
  float AimAnimatorTransitionTime = 0.25f;
  float CrouchingHoldDuration = 1.f, CrouchingHoldTransitionDuration = 0.3f;
  bool DisableAnimator = false;
  float AgentAcceleration = 20.f, AgentAngularSpeed = 100.f, StopDistance = 1.f, PathEndThreshold = 0.25f,
        ChangeSpeedSmoothDuration = 1.f;

  void Describe(eng::Fields& f) {
    f.Field("MoveSpeed", MoveSpeed);
    f.Field("Acceleration", Acceleration);
    f.Field("Deceleration", Deceleration);
    f.Field("Friction", Friction);
    f.Field("DampAngularVelocityMul", DampAngularVelocityMul);
    f.Field("RotationSmoothTimeSlow", RotationSmoothTimeSlow);
    f.Field("RotationSmoothTimeFast", RotationSmoothTimeFast);
    f.Field("HeroSpeedMultiplier", HeroSpeedMultiplier);
    f.Field("EnemySpeedMultiplier", EnemySpeedMultiplier);
    f.Field("ChangeMoveSmoothTime", ChangeMoveSmoothTime);
    f.Field("AimIKTransitionTime", AimIKTransitionTime);
    f.Field("AimAnimatorTransitionTime", AimAnimatorTransitionTime);
    f.Field("CrouchingHoldDuration", CrouchingHoldDuration);
    f.Field("CrouchingHoldTransitionDuration", CrouchingHoldTransitionDuration);
    f.Field("DisableAnimator", DisableAnimator);
    f.Field("AgentAcceleration", AgentAcceleration);
    f.Field("AgentAngularSpeed", AgentAngularSpeed);
    f.Field("StopDistance", StopDistance);
    f.Field("PathEndThreshold", PathEndThreshold);
    f.Field("ChangeSpeedSmoothDuration", ChangeSpeedSmoothDuration);
  }
};

// Enemies and their damageable parts keep a pointer to this record instead of a copy, so it must
// outlive them. Most values are read at the moment of use; the arm bend weights, the helmet rate
// and the skin choice are read when an enemy is created.
struct EnemiesConfig {
  float ExplosionPower = 100.f;
  float RelativeExplosionImpulseY = 0.5f;
  // Scales a random unit vector, so a blast turns the ragdoll about a random axis with this
  // strength.
  float ExplosionRotationPower = 1.f;
  // The upward share of the helmet's impulse, used for head shots and blasts alike.
  float HelmetImpulsePowerY = 1.f;
  // The share along the shot, used for head shots only; a blast adds its own force instead.
  float HelmetImpulsePowerH = 1.f;
  // Scales a random unit vector into the torque that spins a knocked-off helmet.
  float HelmetImpulseRot = 10.f;
  // Compared with one random value when the enemy is created: the helmet is worn if that value is
  // not above the rate, so a higher rate means more helmets.
  float HelmetRate = 0.5f;
  bool EnableOutlineWhenAlive = false;
  // Counted from a deadly shot. A blast switches to the ragdoll without this wait.
  float DelayBetweenHitAndRagdoll = 0.5f;
  // Counted from the same shot and running beside the ragdoll delay, not after it. A blast
  // detaches the weapon at once.
  float DelayBetweenHitAndWeaponDetach = 0.5f;
  float ChangeRagdollWeightsDuration = 1.f;
  // Starts when the ragdoll does, so it adds to DelayBetweenHitAndRagdoll: with the defaults the
  // IK is told of the death 0.5 + 0.5 = 1 second after the shot.
  float DelayBetweenRagdollAndIKDisabling = 0.5f;
  float IKDisablingDuration = 1.f;
  float PMBlendTimeWhenKill = 1.f;
  float PMBlendTimeWhenExplosion = 0.1f;
  // The wait when an enemy that is already aiming changes to another pose. Its first aim, or a
  // repeat of the same pose, does not wait.
  float TransitionBetweenAimModesDuration = 0.5f;
  float ProjectileSpeed = 5.f;
  float ProjectileAngleScatter = 0.5f;
  float HitPower = 1.f;
  // The impulse is repeated on each of these physics steps, so the whole push grows with both
  // values: HitPower 1 over 30 steps gives 30 for a level shot with a direction of length 1.
  int HitForceFrames = 30;
  // Copied into the enemy's IK when it is created, so a later change does not reach enemies that
  // already exist.
  float RightArmBendWeight = 0.5f, LeftArmBendWeight = 0.5f;
  float LeftHandLimbTransitionTime = 0.5f;
  // When true, each enemy shows skin SkinIndex instead of a random one. If an enemy has fewer
  // skins than that, it logs an error and shows its first.
  bool OverrideSkinIndex = false;
  int SkinIndex = 1;  // counted from 1

  void Describe(eng::Fields& f) {
    f.Field("ExplosionPower", ExplosionPower);
    f.Field("RelativeExplosionImpulseY", RelativeExplosionImpulseY);
    f.Field("ExplosionRotationPower", ExplosionRotationPower);
    f.Field("HelmetImpulsePowerY", HelmetImpulsePowerY);
    f.Field("HelmetImpulsePowerH", HelmetImpulsePowerH);
    f.Field("HelmetImpulseRot", HelmetImpulseRot);
    f.Field("HelmetRate", HelmetRate);
    f.Field("EnableOutlineWhenAlive", EnableOutlineWhenAlive);
    f.Field("DelayBetweenHitAndRagdoll", DelayBetweenHitAndRagdoll);
    f.Field("DelayBetweenHitAndWeaponDetach", DelayBetweenHitAndWeaponDetach);
    f.Field("ChangeRagdollWeightsDuration", ChangeRagdollWeightsDuration);
    f.Field("DelayBetweenRagdollAndIKDisabling", DelayBetweenRagdollAndIKDisabling);
    f.Field("IKDisablingDuration", IKDisablingDuration);
    f.Field("PMBlendTimeWhenKill", PMBlendTimeWhenKill);
    f.Field("PMBlendTimeWhenExplosion", PMBlendTimeWhenExplosion);
    f.Field("TransitionBetweenAimModesDuration", TransitionBetweenAimModesDuration);
    f.Field("ProjectileSpeed", ProjectileSpeed);
    f.Field("ProjectileAngleScatter", ProjectileAngleScatter);
    f.Field("HitPower", HitPower);
    f.Field("HitForceFrames", HitForceFrames);
    f.Field("RightArmBendWeight", RightArmBendWeight);
    f.Field("LeftArmBendWeight", LeftArmBendWeight);
    f.Field("LeftHandLimbTransitionTime", LeftHandLimbTransitionTime);
    f.Field("OverrideSkinIndex", OverrideSkinIndex);
    f.Field("SkinIndex", SkinIndex);
  }
};

// Projectile templates (prefab names under content/prototype/prefabs) and the dust effect.
struct ParticlesConfig {
  std::string HeroDefaultProjectile = "HeroDefaultProjectile";
  std::string HeroZoomProjectile = "HeroZoomProjectile";
  std::string EnemyProjectile = "EnemyProjectile";
  std::string GroundDustFX = "GroundDustFX";

  void Describe(eng::Fields& f) {
    f.Field("HeroDefaultProjectile", HeroDefaultProjectile);
    f.Field("HeroZoomProjectile", HeroZoomProjectile);
    f.Field("EnemyProjectile", EnemyProjectile);
    f.Field("GroundDustFX", GroundDustFX);
  }
};

// Each nested record sits under its own key, so the level list is found at Levels, then Levels,
// which is the "Levels.Levels" of the error texts.
struct RootConfig {
  HeroConfig Hero;
  EnemiesConfig Enemies;
  MoverConfig Mover;
  ParticlesConfig Particles;
  LevelsConfig Levels;

  void Describe(eng::Fields& f) {
    f.Field("Hero", Hero);
    f.Field("Enemies", Enemies);
    f.Field("Mover", Mover);
    f.Field("Particles", Particles);
    f.Field("Levels", Levels);
  }
};

// Authoring errors of a loaded record set (an empty level list, a blank scene name), each
// as "path: what is wrong".
std::vector<std::string> ValidateRootConfig(const RootConfig& root);

// Reads <contentRoot>/prototype/config/Root.json into out and checks it, and that every
// listed level has its scene file: every problem as "file: what is wrong".
std::vector<std::string> LoadAndValidatePrototypeContent(const std::string& contentRoot, RootConfig& out);

}  // namespace game::proto
