#include "engine/ui/Graphic.h"

#include <cmath>
#include <cstdlib>

#include "engine/ui/UiDrawList.h"

namespace eng {

void Graphic::Describe(Fields& f) {
  f.Field("color", color);
  f.Field("raycastTarget", raycastTarget);
}

// --- Image ------------------------------------------------------------------------
void Image::OnCreate() {
  if (!sprite && !spriteName.empty()) sprite = SpriteLibrary::Instance().Find(spriteName);
}

namespace {

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

// Maps a point of rect r to the sprite's uv region.
Vec2 UvAt(const Rect& r, const Rect& uv, Vec2 p) {
  const Vec2 t((p.x - r.x) / std::max(r.width, 1e-6f), (p.y - r.y) / std::max(r.height, 1e-6f));
  return {uv.x + t.x * uv.width, uv.y + t.y * uv.height};
}

// Where a ray from the centre of r at angle a (radians, 0 = right, counter-clockwise) leaves r.
Vec2 EdgePoint(const Rect& r, float a) {
  const Vec2 c = r.Center();
  const Vec2 d(std::cos(a), std::sin(a));
  const float hx = r.width * 0.5f, hy = r.height * 0.5f;
  const float tx = std::fabs(d.x) > 1e-6f ? hx / std::fabs(d.x) : 1e9f;
  const float ty = std::fabs(d.y) > 1e-6f ? hy / std::fabs(d.y) : 1e9f;
  return c + d * std::min(tx, ty);
}

}  // namespace

void Image::Draw(UiDrawList& out, const Rect& rectIn, float alpha) const {
  const Color c = WithAlpha(color, alpha);
  if (c.a <= 0.f) return;
  Rect rect = rectIn;
  if (preserveAspect && sprite && sprite->width > 0 && sprite->height > 0) {
    const float aspect = (sprite->width * sprite->uv.width) / (sprite->height * sprite->uv.height);
    if (rect.width / std::max(rect.height, 1e-6f) > aspect) {
      const float w = rect.height * aspect;
      rect.x += (rect.width - w) * 0.5f;
      rect.width = w;
    } else {
      const float h = rect.width / aspect;
      rect.y += (rect.height - h) * 0.5f;
      rect.height = h;
    }
  }
  const Rect uv = sprite ? sprite->uv : Rect{0, 0, 1, 1};
  if (type == ImageType::Filled) {
    const float amount = Clamp01(fillAmount);
    if (amount <= 0.f) return;
    if (fillMethod == FillMethod::Radial360) {
      // A fan from the centre, starting at the origin edge and sweeping by the amount.
      const float startDeg[] = {-90.f, 0.f, 90.f, 180.f};
      const float start = startDeg[std::clamp(fillOrigin, 0, 3)] * kDeg2Rad;
      const float sweep = amount * 2.f * kPi * (fillClockwise ? -1.f : 1.f);
      const int segments = std::max(4, static_cast<int>(std::ceil(64 * amount)));
      Vec2 pts[70];
      Vec2 uvs[70];
      pts[0] = rect.Center();
      for (int i = 0; i <= segments; ++i) pts[i + 1] = EdgePoint(rect, start + sweep * static_cast<float>(i) / segments);
      for (int i = 0; i < segments + 2; ++i) uvs[i] = UvAt(rect, uv, pts[i]);
      out.Fan(pts, uvs, segments + 2, sprite.get(), c);
      return;
    }
    Rect part = rect;
    Rect partUv = uv;
    if (fillMethod == FillMethod::Horizontal) {
      part.width = rect.width * amount;
      partUv.width = uv.width * amount;
      if (fillOrigin == 1) {
        part.x = rect.x + rect.width - part.width;
        partUv.x = uv.x + uv.width - partUv.width;
      }
    } else {
      part.height = rect.height * amount;
      partUv.height = uv.height * amount;
      if (fillOrigin == 1) {
        part.y = rect.y + rect.height - part.height;
        partUv.y = uv.y + uv.height - partUv.height;
      }
    }
    if (sprite) out.Image(part, *sprite, partUv, c);
    else out.FillRect(part, c);
    return;
  }
  if (!sprite) {
    out.FillRect(rect, c);
    return;
  }
  if (type == ImageType::Sliced && sprite->width > 0 && sprite->height > 0 && sprite->border != Vec4(0.f)) {
    // Nine slices: corners keep their pixel size, edges and centre stretch.
    const Vec4 b = sprite->border;  // left, bottom, right, top in sprite pixels
    const float l = std::min(b.x, rect.width * 0.5f), r = std::min(b.z, rect.width * 0.5f);
    const float bo = std::min(b.y, rect.height * 0.5f), t = std::min(b.w, rect.height * 0.5f);
    const float xs[4] = {rect.x, rect.x + l, rect.x + rect.width - r, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + bo, rect.y + rect.height - t, rect.y + rect.height};
    const float pw = sprite->width * uv.width, ph = sprite->height * uv.height;
    const float us[4] = {uv.x, uv.x + uv.width * (b.x / pw), uv.x + uv.width * (1.f - b.z / pw), uv.x + uv.width};
    const float vs[4] = {uv.y, uv.y + uv.height * (b.y / ph), uv.y + uv.height * (1.f - b.w / ph), uv.y + uv.height};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        const Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
        if (cell.width <= 0 || cell.height <= 0) continue;
        out.Image(cell, *sprite, Rect{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, c);
      }
    return;
  }
  out.Image(rect, *sprite, uv, c);
}

void Image::Describe(Fields& f) {
  Graphic::Describe(f);
  f.Field("sprite", spriteName);
  f.Copied("spriteRef", sprite);
  f.Field("type", type);
  f.Field("fillMethod", fillMethod);
  f.Field("fillAmount", fillAmount);
  f.Field("fillOrigin", fillOrigin);
  f.Field("fillClockwise", fillClockwise);
  f.Field("preserveAspect", preserveAspect);
}

// --- RawImage -----------------------------------------------------------------------
void RawImage::Draw(UiDrawList& out, const Rect& rect, float alpha) const {
  const Color c = WithAlpha(color, alpha);
  if (texture) out.Image(rect, *texture, uvRect, c);
  else out.FillRect(rect, c);
}

void RawImage::Describe(Fields& f) {
  Graphic::Describe(f);
  f.Copied("texture", texture);
  f.Copied("uvRect", uvRect);
}

// --- Text ---------------------------------------------------------------------------
bool ParseColor(const std::string& spec, Color& out) {
  static const std::pair<const char*, Color> named[] = {
      {"red", {1, 0, 0, 1}},       {"green", {0, 0.5f, 0, 1}},  {"blue", {0, 0, 1, 1}},      {"white", {1, 1, 1, 1}},
      {"black", {0, 0, 0, 1}},     {"yellow", {1, 0.92f, 0.016f, 1}}, {"cyan", {0, 1, 1, 1}}, {"magenta", {1, 0, 1, 1}},
      {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}},
  };
  for (const auto& [n, c] : named)
    if (spec == n) {
      out = c;
      return true;
    }
  if (spec.size() != 7 && spec.size() != 9) return false;
  if (spec[0] != '#') return false;
  for (size_t i = 1; i < spec.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(spec[i]))) return false;
  auto byte = [&](size_t i) { return static_cast<float>(std::strtol(spec.substr(i, 2).c_str(), nullptr, 16)) / 255.f; };
  out = {byte(1), byte(3), byte(5), spec.size() == 9 ? byte(7) : 1.f};
  return true;
}

std::vector<TextRun> ParseRichText(const std::string& text, Color base) {
  std::vector<TextRun> runs;
  std::vector<Color> stack;
  std::string cur;
  auto flush = [&] {
    if (cur.empty()) return;
    runs.push_back({cur, stack.empty() ? base : stack.back(), !stack.empty()});
    cur.clear();
  };
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      const size_t close = text.find('>', i);
      if (close != std::string::npos) {
        const std::string tag = text.substr(i + 1, close - i - 1);
        Color c;
        if (tag.rfind("color=", 0) == 0 && ParseColor(tag.substr(6), c)) {
          flush();
          stack.push_back({c.r, c.g, c.b, c.a * base.a});
          i = close + 1;
          continue;
        }
        if (tag == "/color" && !stack.empty()) {
          flush();
          stack.pop_back();
          i = close + 1;
          continue;
        }
        if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i") {
          i = close + 1;
          continue;
        }
      }
    }
    cur += text[i++];
  }
  flush();
  return runs;
}

void Text::Draw(UiDrawList& out, const Rect& rect, float alpha) const {
  const Color base = WithAlpha(color, alpha);
  if (base.a <= 0.f || text.empty()) return;
  const float size = fontSize * out.Scale();  // canvas units to pixels
  const std::vector<TextRun> runs = richText ? ParseRichText(text, base) : std::vector<TextRun>{{text, base, false}};
  // Split runs into lines.
  std::vector<std::vector<TextRun>> lines(1);
  for (const auto& run : runs) {
    size_t start = 0;
    for (;;) {
      const size_t nl = run.text.find('\n', start);
      lines.back().push_back({run.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start), run.color, run.hasColor});
      if (nl == std::string::npos) break;
      lines.emplace_back();
      start = nl + 1;
    }
  }
  const float lineHeight = size * 1.15f;
  const float total = lineHeight * static_cast<float>(lines.size());
  const int a = static_cast<int>(alignment);
  const int h = a % 3, v = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
  float top = v == 0 ? rect.y + rect.height : v == 1 ? rect.y + (rect.height + total) * 0.5f : rect.y + total;
  for (const auto& line : lines) {
    float width = 0;
    for (const auto& r : line) width += UiDrawList::MeasureText(size, r.text).x;
    float x = h == 0 ? rect.x : h == 1 ? rect.x + (rect.width - width) * 0.5f : rect.x + rect.width - width;
    for (const auto& r : line) {
      out.Text({x, top}, size, r.text, r.color);
      x += UiDrawList::MeasureText(size, r.text).x;
    }
    top -= lineHeight;
  }
}

void Text::Describe(Fields& f) {
  Graphic::Describe(f);
  f.Field("text", text);
  f.Field("fontSize", fontSize);
  f.Field("alignment", alignment);
  f.Field("richText", richText);
}

}  // namespace eng
