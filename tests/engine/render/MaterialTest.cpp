/*
 * Checks a material as a store of named colours, floats and textures, and as the holder of a
 * shader kind chosen by name. Each test builds its own materials, so nothing is shared between
 * them. The first reads defaults, writes, then reads back; the second walks a table of shader
 * names while capturing the log.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Material.h"

namespace eng {
namespace {

TEST(Material, PropertiesReadBackWhatWasSetAndDefaultsOtherwise) {
  Material m("Lit");
  EXPECT_EQ(m.GetColor("_Color"), Color(1.f));
  // The float default depends on the name: "_Alpha" reads 1 when unset, the others here read 0.
  EXPECT_EQ(m.GetFloat("_Alpha"), 1.f);
  EXPECT_EQ(m.GetFloat("_Strength"), 0.f);
  EXPECT_EQ(m.GetFloat("_Thermal"), 0.f);
  EXPECT_EQ(m.GetTexture("_MainTex"), nullptr);
  EXPECT_EQ(m.GetTextureScale("_MainTex"), Vec2(1.f));
  EXPECT_FALSE(m.HasProperty("_Color"));

  auto tex = std::make_shared<Texture>(8, 8);
  m.SetColor("_Color", {0.2f, 0.4f, 0.6f, 1.f});
  m.SetFloat("_Alpha", 0.25f);
  m.SetFloat("_Thermal", 0.9f);
  m.SetTextureOffset("_MainTex", {0.5f, 0.f});  // offset before the texture: kept
  m.SetTexture("_MainTex", tex);
  m.SetTextureScale("_MainTex", {4.f, 2.f});
  m.SetFloat("_Alpha", 0.5f);  // overwrite, not a second entry

  EXPECT_EQ(m.GetColor("_Color"), Color(0.2f, 0.4f, 0.6f, 1.f));
  EXPECT_EQ(m.GetFloat("_Alpha"), 0.5f);
  EXPECT_EQ(m.GetFloat("_Thermal"), 0.9f);
  EXPECT_EQ(m.GetTexture("_MainTex"), tex);
  EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vec2(0.5f, 0.f));
  EXPECT_EQ(m.GetTextureScale("_MainTex"), Vec2(4.f, 2.f));
  EXPECT_TRUE(m.HasProperty("_Color"));
  EXPECT_TRUE(m.HasProperty("_MainTex"));
  // "_Strength" was read above but not set, so reading must not create an entry.
  EXPECT_FALSE(m.HasProperty("_Strength"));
  // Names are exact.
  EXPECT_EQ(m.GetFloat("_alpha"), 0.f);
}

TEST(Material, ShaderNamesPickTheirKindAndUnknownOnesFallBackToLit) {
  struct Case {
    const char* shader;
    ShaderKind kind;
    bool transparent;
    bool warns;
  };
  for (const Case& c : {Case{"Lit", ShaderKind::Lit, false, false}, Case{"Unlit", ShaderKind::Unlit, false, false},
                        Case{"Transparent", ShaderKind::Transparent, true, false}, Case{"Glossy", ShaderKind::Lit, false, true}}) {
    // Must exist before the material, because the constructor is what logs the warning.
    LogCapture log;
    Log::SetConsole(false);
    Material m(c.shader);
    EXPECT_EQ(m.Kind(), c.kind) << c.shader;
    EXPECT_EQ(m.IsTransparent(), c.transparent) << c.shader;
    EXPECT_EQ(m.ShaderName(), c.shader);
    EXPECT_EQ(log.Contains("unknown shader 'Glossy'"), c.warns) << c.shader;
  }
  // Two materials built alike still get different ids.
  EXPECT_NE(Material().Id(), Material().Id());
}

}  // namespace
}  // namespace eng
