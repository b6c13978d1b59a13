#include "engine/ui/UiDrawList.h"

#include <imgui.h>

namespace eng {
namespace {
ImU32 ToImColor(Color c) {
  auto ch = [](float v) { return static_cast<ImU32>(Clamp01(v) * 255.f + 0.5f); };
  return IM_COL32(ch(c.r), ch(c.g), ch(c.b), ch(c.a));
}
}  // namespace

// Texture ids in the draw lists: a GPU texture is its name shifted left (even); a sprite
// not uploaded yet is its own address with the low bit set, for the GPU side to upload.
uintptr_t UiDrawList::TextureOf(const Sprite& s) { return s.TextureId ? s.TextureId : (reinterpret_cast<uintptr_t>(&s) | 1u); }

void UiDrawList::FillRect(const Rect& r, Color c) {
  auto* dl = static_cast<ImDrawList*>(_list);
  dl->AddRectFilled(ImVec2(r.X, _screenHeight - (r.Y + r.Height)), ImVec2(r.X + r.Width, _screenHeight - r.Y), ToImColor(c));
}

void UiDrawList::Image(const Rect& r, const Sprite& s, const Rect& uv, Color c) {
  auto* dl = static_cast<ImDrawList*>(_list);
  // Image rows are stored top first, so v runs downwards in texture space.
  const ImVec2 uv0(uv.X, 1.f - (uv.Y + uv.Height));
  const ImVec2 uv1(uv.X + uv.Width, 1.f - uv.Y);
  dl->AddImage(reinterpret_cast<ImTextureID>(TextureOf(s)), ImVec2(r.X, _screenHeight - (r.Y + r.Height)),
               ImVec2(r.X + r.Width, _screenHeight - r.Y), uv0, uv1, ToImColor(c));
}

void UiDrawList::TextureImage(const Rect& r, const Texture& t, const Rect& uv, Color c) {
  const uint32_t name = _resolve && *_resolve ? (*_resolve)(t) : 0u;
  if (name == 0) {
    FillRect(r, c);
    return;
  }
  auto* dl = static_cast<ImDrawList*>(_list);
  // Row 0 is the bottom, so v runs upwards: the rectangle's top takes the region's top.
  const ImVec2 uv0(uv.X, uv.Y + uv.Height);
  const ImVec2 uv1(uv.X + uv.Width, uv.Y);
  dl->AddImage(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(name) << 1), ImVec2(r.X, _screenHeight - (r.Y + r.Height)),
               ImVec2(r.X + r.Width, _screenHeight - r.Y), uv0, uv1, ToImColor(c));
}

void UiDrawList::Fan(const Vec2* points, const Vec2* uvs, int count, const Sprite* s, Color c) {
  if (count < 3) return;
  auto* dl = static_cast<ImDrawList*>(_list);
  const ImTextureID tex = reinterpret_cast<ImTextureID>(s ? TextureOf(*s) : reinterpret_cast<uintptr_t>(ImGui::GetIO().Fonts->TexID));
  dl->PushTextureID(tex);
  const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
  dl->PrimReserve((count - 2) * 3, count);
  const ImDrawIdx base = static_cast<ImDrawIdx>(dl->_VtxCurrentIdx);
  const ImU32 col = ToImColor(c);
  for (int i = 0; i < count; ++i) {
    const ImVec2 uv = s ? ImVec2(uvs[i].x, 1.f - uvs[i].y) : white;
    dl->PrimWriteVtx(ImVec2(points[i].x, _screenHeight - points[i].y), uv, col);
  }
  for (int i = 1; i + 1 < count; ++i) {
    dl->PrimWriteIdx(base);
    dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
    dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
  }
  dl->PopTextureID();
}

void UiDrawList::Text(Vec2 topLeft, float size, std::string_view text, Color c) {
  auto* dl = static_cast<ImDrawList*>(_list);
  dl->AddText(ImGui::GetFont(), size, ImVec2(topLeft.x, _screenHeight - topLeft.y), ToImColor(c), text.data(), text.data() + text.size());
}

Vec2 UiDrawList::MeasureText(float size, std::string_view text) {
  const ImVec2 s = ImGui::GetFont()->CalcTextSizeA(size, 1e9f, 0.f, text.data(), text.data() + text.size());
  return {s.x, s.y};
}

void UiDrawList::PushClip(const Rect& r) {
  static_cast<ImDrawList*>(_list)->PushClipRect(ImVec2(r.X, _screenHeight - (r.Y + r.Height)), ImVec2(r.X + r.Width, _screenHeight - r.Y),
                                                true);
}

void UiDrawList::PopClip() { static_cast<ImDrawList*>(_list)->PopClipRect(); }

}  // namespace eng
