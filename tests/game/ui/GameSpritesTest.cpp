/*
 * Checks which picture names GameSprites accepts and what the pictures it makes look like, reading
 * their pixels directly.
 */
#include "game/ui/GameSprites.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(GameSpritesTest, NamesResolveOnlyWhenTheyAreOurs) {
  for (const char* name : {"scope_1", "scope3d_thermal", "aim_control_m16", "goal_07", "goal_hud_20", "mission_23", "mode_specops", "unlock_gun",
                           "map_terrain", "blood_vignette", "coin"})
    EXPECT_TRUE(GameSprites::Resolves(name)) << name;
  // Near misses of the accepted names: a prefix without its number, a number that isn't one, a
  // negative number and a scope beyond those that exist.
  for (const char* name : {"", "nope", "goal_", "goal_x1", "mission_-1", "scope_3"}) EXPECT_FALSE(GameSprites::Resolves(name)) << name;
}

TEST(GameSpritesTest, TheScopeIsBlackAtTheEdgeAndClearInTheLens) {
  const eng::SpritePtr scope = GameSprites::Make("scope_1");
  ASSERT_NE(scope, nullptr);
  // Pixels are four bytes each, row by row, with alpha last: pixel (0, 0) has its alpha at byte 3.
  auto alpha = [&](int x, int y) { return scope->Pixels()[(static_cast<size_t>(y) * scope->Width + x) * 4 + 3]; };
  EXPECT_EQ(alpha(0, 0), 255) << "the corners hide the world";
  EXPECT_EQ(alpha(scope->Width / 2, 2), 255) << "so does the rim's outside";
  // Half-way out from the centre, off the reticle: mostly see-through.
  EXPECT_LT(alpha(scope->Width / 2 + scope->Width / 5, scope->Height / 2 - scope->Height / 5), 80);
  // Two numbered portraits differ.
  EXPECT_NE(GameSprites::Make("goal_01")->Pixels(), GameSprites::Make("goal_02")->Pixels());
}

}  // namespace
}  // namespace game
