/*
 * Keeps a material's properties in three lists, one each for colours, floats and textures,
 * searched front to back by name. Setters overwrite the entry they find or append a new one;
 * getters add nothing and answer a default for a missing name. Texture, offset and scale of one
 * name share an entry made by TextureSlot, so they can be set in any order.
 */
#include "engine/render/Material.h"

#include <atomic>

#include "engine/core/Log.h"

namespace eng {
namespace {
std::atomic<uint32_t> gNextMaterialId{1};

// Points into the vector itself, or is null when no name matches. An append to that vector can
// move its entries, so don't hold the pointer across one.
template <class V>
auto* FindIn(V& props, std::string_view name) {
  for (auto& p : props)
    if (p.Name == name) return &p;
  return static_cast<decltype(&props[0])>(nullptr);
}
}  // namespace

Material::Material(std::string shader) : _id(gNextMaterialId++) { SetShader(std::move(shader)); }

bool Material::IsShaderName(std::string_view name) {
  // Must name the same shaders as the chain in SetShader: MaterialLibrary refuses a file whose
  // shader is not listed here.
  return name == "Lit" || name == "Unlit" || name == "Transparent" || name == "Glow";
}

void Material::SetShader(std::string shader) {
  if (shader == "Lit") _kind = ShaderKind::Lit;
  else if (shader == "Unlit") _kind = ShaderKind::Unlit;
  else if (shader == "Transparent") _kind = ShaderKind::Transparent;
  else if (shader == "Glow") _kind = ShaderKind::Glow;
  else {
    Log::Warningf("Render", "unknown shader '{}', drawing it as Lit", shader);
    _kind = ShaderKind::Lit;
  }
  // The name is kept as given, even an unknown one: after SetShader("Foo"), ShaderName() is "Foo"
  // while Kind() is Lit. The move comes last because the tests and the warning still read the
  // string.
  _shader = std::move(shader);
}

void Material::SetColor(std::string_view name, const Color& c) {
  if (auto* p = FindIn(_colors, name)) p->Value = c;
  else _colors.push_back({std::string(name), c});
}

Color Material::GetColor(std::string_view name) const {
  const auto* p = FindIn(_colors, name);
  return p ? p->Value : Color(1.f);
}

void Material::SetFloat(std::string_view name, float v) {
  if (auto* p = FindIn(_floats, name)) p->Value = v;
  else _floats.push_back({std::string(name), v});
}

float Material::GetFloat(std::string_view name) const {
  if (const auto* p = FindIn(_floats, name)) return p->Value;
  return name == "_Alpha" ? 1.f : 0.f;
}

Material::TextureProp& Material::TextureSlot(std::string_view name) {
  if (auto* p = FindIn(_textures, name)) return *p;
  // A new slot has no texture, offset 0 and scale 1, so setting just an offset already makes
  // HasProperty true for the name.
  _textures.push_back({std::string(name), nullptr});
  return _textures.back();
}

const Material::TextureProp* Material::FindTexture(std::string_view name) const { return FindIn(_textures, name); }

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> t) { TextureSlot(name).Value = std::move(t); }

const std::shared_ptr<Texture>& Material::GetTexture(std::string_view name) const {
  // The result is a reference, so a missing name needs a null pointer that outlives the call.
  static const std::shared_ptr<Texture> none;
  const auto* p = FindTexture(name);
  return p ? p->Value : none;
}

void Material::SetTextureOffset(std::string_view name, const Vec2& offset) { TextureSlot(name).Offset = offset; }
Vec2 Material::GetTextureOffset(std::string_view name) const {
  const auto* p = FindTexture(name);
  return p ? p->Offset : Vec2(0.f);
}
void Material::SetTextureScale(std::string_view name, const Vec2& scale) { TextureSlot(name).Scale = scale; }
Vec2 Material::GetTextureScale(std::string_view name) const {
  const auto* p = FindTexture(name);
  return p ? p->Scale : Vec2(1.f);
}

bool Material::HasProperty(std::string_view name) const {
  return FindIn(_colors, name) || FindIn(_floats, name) || FindTexture(name);
}

}  // namespace eng
