/*
 * Checks that a panel's anchors follow the screen's safe area, that a bottom bar grows by the
 * unsafe strip under it, and that a panel without a RectTransform logs and goes.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/util/SafeArea.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using eng::test::WorldTest;

TEST_F(WorldTest, SafeAreaFitsAnchorsAndBottomPanelGrows) {
  eng::Screen::SetSize(2000, 1000);
  eng::Screen::SetSafeArea({100, 50, 1800, 900});
  auto* canvasObj = world.Create("Canvas");
  canvasObj->AddComponent<eng::Canvas>()->ReferenceResolution = {1000, 500};
  canvasObj->AddComponent<eng::RectTransform>();
  auto* panel = canvasObj->CreateChild("Safe");
  auto* rt = panel->AddComponent<eng::RectTransform>();
  panel->AddComponent<SafeArea>();
  auto* bar = canvasObj->CreateChild("Bar");
  auto* barRect = bar->AddComponent<eng::RectTransform>();
  barRect->SizeDelta = {1000, 80};
  bar->AddComponent<SafeBottomPanel>();
  world.Step();
  // Edges divided by screen size: 100 / 2000 and 50 / 1000, then (100 + 1800) / 2000 and (50 +
  // 900) / 1000.
  EXPECT_FLOAT_EQ(rt->AnchorMin.x, 0.05f);
  EXPECT_FLOAT_EQ(rt->AnchorMin.y, 0.05f);
  EXPECT_FLOAT_EQ(rt->AnchorMax.x, 0.95f);
  EXPECT_FLOAT_EQ(rt->AnchorMax.y, 0.95f);
  // The 50 pixel strip is 25 canvas units, giving 105.
  EXPECT_FLOAT_EQ(barRect->SizeDelta.y, 80.f + 500.f * 50.f / 1000.f);

  eng::LogCapture logs;
  auto* bare = world.Create("NoRect");
  bare->AddComponent<SafeArea>();
  // The handle turns false on destruction, where a raw pointer would dangle.
  eng::Handle<eng::GameObject> h(bare);
  world.Step();
  EXPECT_TRUE(logs.Contains("Cannot apply safe area - no RectTransform found on NoRect"));
  EXPECT_FALSE(h) << "the object removes itself";
  // Screen state is shared by later tests.
  eng::Screen::ResetSafeArea();
}

}  // namespace
}  // namespace game
