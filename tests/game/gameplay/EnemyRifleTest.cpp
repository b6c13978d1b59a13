// A soldier's rifle: each shot sends one enemy bullet from the muzzle and is heard from the
// sound beside it; a rifle with nothing to aim at neither fires nor sounds.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "game/config/EnemyWeaponConfig.h"
#include "game/gameplay/Weapon.h"
#include "game/props/SoundController.h"
#include "tests/game/gameplay/ShootingFixture.h"

namespace game::test {
namespace {

class EnemyRifleTest : public ShootingFixture {
 protected:
  // Adds the rifle, its sound and its target to the scene of the shooting fixture. The rifle is
  // left without a target, so the test decides when it may fire.
  void BindMore() override {
    eng::Application::SetHeadless(true);
    enemyWeapon.Damage = 5;
    scope.BindInstance(enemyWeapon);
    eng::GameObject* go = world.Create("Rifle");
    go->GetTransform()->SetPosition({0.f, 1.4f, 40.f});
    rifle = go->AddComponent<Weapon>();
    eng::GameObject* muzzle = go->CreateChild("Muzzle");
    // Otherwise switching the source on could play by itself, and Reports() would count a sound
    // that no shot made.
    muzzle->AddComponent<eng::AudioSource>()->PlayOnEnable = false;
    // 2205 samples at 22050 Hz make a clip of 0.1 s; its name is what Reports() looks for in the
    // audio log.
    muzzle->AddComponent<SoundController>()->ClipData = {
        std::make_shared<eng::AudioClip>("enemy_fire", std::vector<int16_t>(2205, 100), 22050)};
    rifle->SetBulletSpawnPoint(muzzle->GetTransform());
    target = world.Create("Hero Target");
    target->GetTransform()->SetPosition({0.f, 1.5f, 0.f});
  }
  // Sums over the whole log, so the result is a running total and not the plays since the last
  // call.
  static int Reports() {
    int n = 0;
    for (const auto& c : eng::AudioSystem::Get().Calls()) n += c.What == "play" && c.Clip == "enemy_fire";
    return n;
  }
  EnemyWeaponConfig enemyWeapon;
  Weapon* rifle = nullptr;
  eng::GameObject* target = nullptr;
};

TEST_F(EnemyRifleTest, EachShotSendsABulletAndIsHeard) {
  world.Step();
  rifle->Fire();
  EXPECT_EQ(enemyPool->NumActive(), 0u) << "no target yet";
  EXPECT_EQ(Reports(), 0);
  rifle->Aim(target->GetTransform(), false);
  // No frame passes between the shots, so earlier bullets are still active and both totals equal
  // the shot number.
  for (int shot = 1; shot <= 3; ++shot) {
    rifle->Fire();
    EXPECT_EQ(enemyPool->NumActive(), static_cast<size_t>(shot));
    EXPECT_EQ(Reports(), shot);
  }
}

}  // namespace
}  // namespace game::test
