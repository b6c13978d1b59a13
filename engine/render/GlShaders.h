// GlShaders: GLSL sources of the GL backend. Written to the subset that compiles both as
// GLSL 3.30 core and as GLSL ES 3.00, so a phone build only swaps the version line.
#pragma once

namespace eng::gl {

// The line each source is compiled behind.
#if defined(LONGSHOT_GLES)
inline constexpr const char* kPrelude = "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
#else
// GLSL accepts #version only ahead of everything else but comments and white space, so this string
// must come first when a source is assembled. The ES variant adds precision lines because ES
// fragment shaders have no default precision for float, nor any ES shader for sampler2DShadow.
inline constexpr const char* kPrelude = "#version 330 core\n";
#endif

// Sky gradient and sun halo, shared by the sky and by fog so far things melt into the sky.
inline constexpr const char* kSkyFunctions = R"(
uniform vec3 uSkyZenith;
uniform vec3 uSkyHorizon;
uniform vec3 uGroundHaze;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uSunGlow;
vec3 SkyColor(vec3 dir) {
  float h = dir.y;
  vec3 c = h >= 0.0 ? mix(uSkyHorizon, uSkyZenith, pow(clamp(h, 0.0, 1.0), 0.55))
                    : mix(uSkyHorizon, uGroundHaze, clamp(-h * 6.0, 0.0, 1.0));
  float s = max(dot(dir, -uSunDir), 0.0);
  c += uSunColor * uSunGlow * (0.35 * pow(s, 6.0) + 0.6 * pow(s, 64.0));
  c += uSunColor * smoothstep(0.9994, 0.9997, s);
  return c;
}
)";

// Skinning, shared by the lit and shadow vertex shaders. Palettes sit in a float texture,
// four texels a matrix, kBoneTextureWidth texels a row; each instance names where its
// palette starts, so every character with one mesh and material is a single draw.
inline constexpr int kBoneTextureWidth = 1024;
// aBoneBase counts matrices, not texels: base 250 with joint 10 gives texel 1040, which is column
// 16 of row 1. Because 1024 is a multiple of four, a matrix never straddles two rows and the +1 to
// +3 fetches stay in range. The 1024 inside the text is a literal and must change together with
// kBoneTextureWidth. Weights are used as given, so they must sum to 1 or the vertex is scaled.
// Locations 0 to 2 are left to the shaders that include this.
inline constexpr const char* kSkinFunctions = R"(
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in uvec4 aJoints;
layout(location = 8) in vec4 aWeights;
layout(location = 9) in uint aBoneBase;
uniform int uSkinned;
uniform highp sampler2D uBones;
mat4 BoneAt(uint joint) {
  int t = int(aBoneBase + joint) * 4;
  ivec2 p = ivec2(t % 1024, t / 1024);
  return mat4(texelFetch(uBones, p, 0), texelFetch(uBones, p + ivec2(1, 0), 0),
              texelFetch(uBones, p + ivec2(2, 0), 0), texelFetch(uBones, p + ivec2(3, 0), 0));
}
// The instance's model matrix times the vertex's blend of its palette.
mat4 ModelMatrix() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  if (uSkinned == 0) return model;
  mat4 skin = aWeights.x * BoneAt(aJoints.x) + aWeights.y * BoneAt(aJoints.y) +
              aWeights.z * BoneAt(aJoints.z) + aWeights.w * BoneAt(aJoints.w);
  return model * skin;
}
)";

inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj;
uniform mat4 uShadowViewProj;
uniform vec4 uTexST;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vShadowPos;
void main() {
  mat4 model = ModelMatrix();
  vec4 wp = model * vec4(aPosition, 1.0);
  vWorldPos = wp.xyz;
  vNormal = normalize(transpose(inverse(mat3(model))) * aNormal);
  vUv = aUv * uTexST.xy + uTexST.zw;
  vShadowPos = uShadowViewProj * wp;
  gl_Position = uViewProj * wp;
}
)";

// Needs kSkyFunctions ahead of it for SkyColor and the sun uniforms. ShadowAt returns 1.0, fully
// lit, outside the shadow map; within 0.05 of its border the shadow fades, so at 0.025 only half
// remains. The depth bias grows from 0.0008 facing the sun to 0.0023 at grazing angles, where a
// surface shadows itself most easily. Glow returns before fog is applied. For the rest, fog is
// exponential: density 0.01 at distance 100 gives about 0.63 sky colour. The 1e-4 floor avoids
// dividing by zero at the camera.
inline constexpr const char* kLitFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadowPos;
uniform vec4 uColor;
uniform float uAlpha;
uniform float uStrength;
uniform int uKind;         // 0 lit, 1 unlit, 2 transparent, 3 glow
uniform sampler2D uMainTex;
uniform sampler2DShadow uShadowMap;
uniform int uShadows;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform float uSoftness;
uniform vec3 uCameraPos;
uniform float uFogDensity;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
out vec4 fragColor;

float ShadowAt(vec3 n, vec3 l) {
  vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = 0.0008 + 0.0015 * (1.0 - clamp(dot(n, l), 0.0, 1.0));
  float sum = 0.0;
  float r = uShadowTexel * uSoftness;
  // A 4x4 grid of hardware-filtered taps: soft edges without noise.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      vec2 o = (vec2(float(x), float(y)) - 1.5) * r;
      sum += texture(uShadowMap, vec3(p.xy + o, p.z - bias));
    }
  float s = sum / 16.0;
  // Fade out towards the edge of the shadowed region instead of a hard border.
  vec2 edge = min(p.xy, 1.0 - p.xy);
  return mix(1.0, s, clamp(min(edge.x, edge.y) * 20.0, 0.0, 1.0));
}

void main() {
  vec4 base = uColor * texture(uMainTex, vUv);
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  if (uKind == 3) {
    // Heat shows through haze: no fog, no sun; the outline falls off like a warm body's.
    float facing = abs(dot(n, normalize(uCameraPos - vWorldPos)));
    fragColor = vec4(base.rgb * uStrength * mix(0.3, 1.0, pow(facing, 0.6)), 1.0);
    return;
  }
  vec3 l = -uSunDir;
  float ndl = max(dot(n, l), 0.0);
  vec3 colour;
  if (uKind == 1) {
    colour = base.rgb * (1.0 + uStrength);
  } else {
    float shadow = (uShadows == 1 && ndl > 0.0) ? ShadowAt(n, l) : 1.0;
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 sun = uSunColor * ndl * mix(1.0, shadow, uShadowStrength);
    colour = base.rgb * (ambient + sun) + base.rgb * uStrength;
  }
  vec3 toFrag = vWorldPos - uCameraPos;
  float dist = length(toFrag);
  float fog = 1.0 - exp(-dist * uFogDensity);
  colour = mix(colour, SkyColor(toFrag / max(dist, 1e-4)), fog);
  float alpha = uKind == 2 ? base.a * uAlpha : 1.0;
  fragColor = vec4(colour, alpha);
}
)";

// Uses the same ModelMatrix() as kLitVertex, so a skinned mesh casts the shadow of its current
// pose; a change to skinning must reach both. It also needs kSkinFunctions ahead of it.
inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProj;
void main() {
  gl_Position = uViewProj * ModelMatrix() * vec4(aPosition, 1.0);
}
)";

// Empty because the pass needs no colour: depth is written by the rasteriser without any help from
// the shader.
inline constexpr const char* kShadowFragment = R"(
void main() {}
)";

// Reads no vertex attributes; corners come from gl_VertexID, so the draw must supply vertices 0, 1
// and 2. They land at (-1,-1), (3,-1) and (-1,3), and clipping trims the excess.
inline constexpr const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
  // One triangle over the whole viewport.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Unprojects the pixel onto the near and far planes and takes the line between them as the view
// direction, so no camera position is needed. Each point must be divided by its own w before
// subtracting. SkyColor comes from kSkyFunctions.
inline constexpr const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
out vec4 fragColor;
void main() {
  vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
  vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
  fragColor = vec4(SkyColor(dir), 1.0);
}
)";

// Positions arrive already in world space, so there is no model matrix. Locations 1 and 2 carry UV
// and tint here, unlike the lit shader's normal and UV, so the two vertex layouts can't be
// swapped.
inline constexpr const char* kSpriteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aTint;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vTint;
out vec3 vWorldPos;
void main() {
  vUv = aUv;
  vTint = aTint;
  vWorldPos = aPosition;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Additive sprites fade towards black in fog, since adding sky colour would brighten what lies
// behind them; at fog 0.63 they keep 0.37 of their colour. Others blend into SkyColor, which needs
// kSkyFunctions ahead. Alpha is left unfogged in both cases.
inline constexpr const char* kSpriteFragment = R"(
in vec2 vUv;
in vec4 vTint;
in vec3 vWorldPos;
uniform sampler2D uMainTex;
uniform vec3 uCameraPos;
uniform float uFogDensity;
uniform int uAdditive;
out vec4 fragColor;
void main() {
  vec4 c = vTint * texture(uMainTex, vUv);
  vec3 toFrag = vWorldPos - uCameraPos;
  float dist = length(toFrag);
  float fog = 1.0 - exp(-dist * uFogDensity);
  if (uAdditive == 1) c.rgb *= 1.0 - fog;
  else c.rgb = mix(c.rgb, SkyColor(toFrag / max(dist, 1e-4)), fog);
  fragColor = c;
}
)";

// A camera's tint: each pixel of the copied picture towards its brightness in uTint.rgb.
inline constexpr const char* kTintFragment = R"(
uniform sampler2D uPicture;
uniform vec4 uTint;
uniform vec2 uOrigin;  // the camera's rectangle, bottom-left, in pixels
out vec4 fragColor;
void main() {
  vec3 c = texelFetch(uPicture, ivec2(gl_FragCoord.xy - uOrigin), 0).rgb;
  float brightness = dot(c, vec3(0.299, 0.587, 0.114));
  fragColor = vec4(mix(c, brightness * uTint.rgb, uTint.a), 1.0);
}
)";

}  // namespace eng::gl
