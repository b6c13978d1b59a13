/*
 * Pins the integer masks Layers returns for bullets and enemies, so a change to a layer set fails
 * here.
 */
#include <gtest/gtest.h>

#include "game/core/Layers.h"

namespace game {
namespace {

TEST(LayersTest, MaskValues) {
  EXPECT_EQ(Layers::Mask({}), 0);
  EXPECT_EQ(Layers::BulletMask(EBulletType::AntiEnemy), 0x62B41);
  EXPECT_EQ(Layers::BulletMask(EBulletType::AntiHeroHit), 0xC1);
  // The hit mask 0xC1 without bit 7 (0x80).
  EXPECT_EQ(Layers::BulletMask(EBulletType::AntiHeroMiss), 0x41);
  EXPECT_EQ(Layers::BulletMask(static_cast<EBulletType>(7)), 2147483647);
  EXPECT_EQ(Layers::BulletDontDestroyMask(), 0x42000);
  EXPECT_EQ(Layers::EnemyMask(), 0x1300);
}

}  // namespace
}  // namespace game
