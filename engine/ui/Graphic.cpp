/*
 * Turns pictures, fills and text into draw-list calls inside a rectangle given in screen pixels, y
 * up. Each Draw folds the group alpha into the tint and then chooses the geometry; both image
 * classes fall back to a plain coloured rectangle when they hold no sprite. Sprite names are
 * looked up in OnCreate, and Draw reads only the resulting pointer. Text passes through the tag
 * parser, is split into lines and is then placed run by run.
 */
#include "engine/ui/Graphic.h"

#include <cmath>
#include <cstdlib>

#include "engine/ui/UiDrawList.h"

namespace eng {

void Graphic::Describe(Fields& f) {
  f.Field("color", Tint);
  f.Field("raycastTarget", RaycastTarget);
}

// --- Image ------------------------------------------------------------------------
void Image::OnCreate() {
  // A sprite set beforehand wins over the name. An unknown name leaves the pointer null.
  if (!SourceSprite && !SpriteName.empty()) SourceSprite = SpriteLibrary::Instance().Find(SpriteName);
}

namespace {

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

// Maps a point of rect r to the sprite's uv region.
Vec2 UvAt(const Rect& r, const Rect& uv, Vec2 p) {
  // The lower bound on the size avoids dividing by zero for an empty rectangle.
  const Vec2 t((p.x - r.X) / std::max(r.Width, 1e-6f), (p.y - r.Y) / std::max(r.Height, 1e-6f));
  return {uv.X + t.x * uv.Width, uv.Y + t.y * uv.Height};
}

// Where a ray from the centre of r at angle a (radians, 0 = right, counter-clockwise) leaves r.
Vec2 EdgePoint(const Rect& r, float a) {
  const Vec2 c = r.Center();
  const Vec2 d(std::cos(a), std::sin(a));
  const float hx = r.Width * 0.5f, hy = r.Height * 0.5f;
  // Distances along the ray to the vertical and horizontal sides; 1e9 stands for a side the ray
  // runs parallel to. The nearer one is where it leaves: in a 200 x 100 rectangle at 45 degrees,
  // tx is 141 and ty 70.7, so the point is (50, 50) from the centre, on the top side.
  const float tx = std::fabs(d.x) > 1e-6f ? hx / std::fabs(d.x) : 1e9f;
  const float ty = std::fabs(d.y) > 1e-6f ? hy / std::fabs(d.y) : 1e9f;
  return c + d * std::min(tx, ty);
}

}  // namespace

void Image::Draw(UiDrawList& out, const Rect& rectIn, float alpha) const {
  const Color c = WithAlpha(Tint, alpha);
  if (c.a <= 0.f) return;
  Rect rect = rectIn;
  if (PreserveAspect && SourceSprite && SourceSprite->Width > 0 && SourceSprite->Height > 0) {
    // Aspect of the visible region in pixels, not of the whole image. A 100 x 50 region in a 300 x
    // 100 rectangle has aspect 2 against 3, so the width becomes 200 and X moves in by 50.
    const float aspect = (SourceSprite->Width * SourceSprite->Uv.Width) / (SourceSprite->Height * SourceSprite->Uv.Height);
    if (rect.Width / std::max(rect.Height, 1e-6f) > aspect) {
      const float w = rect.Height * aspect;
      rect.X += (rect.Width - w) * 0.5f;
      rect.Width = w;
    } else {
      const float h = rect.Width / aspect;
      rect.Y += (rect.Height - h) * 0.5f;
      rect.Height = h;
    }
  }
  const Rect uv = SourceSprite ? SourceSprite->Uv : Rect{0, 0, 1, 1};
  // Shrinks the rectangle first and then slices the whole uv region over what is left, so both end
  // caps survive at partial fills. Any fill method other than vertical is treated as horizontal
  // here.
  if (Kind == ImageType::SlicedFilled) {
    const float amount = Clamp01(FillAmount);
    if (amount <= 0.f) return;
    Rect part = rect;
    if (FillStyle == FillMethod::Vertical) {
      part.Height = rect.Height * amount;
      if (FillOrigin == 1) part.Y = rect.Y + rect.Height - part.Height;
    } else {
      part.Width = rect.Width * amount;
      if (FillOrigin == 1) part.X = rect.X + rect.Width - part.Width;
    }
    if (SourceSprite) DrawSliced(out, part, uv, c);
    else out.FillRect(part, c);
    return;
  }
  if (Kind == ImageType::Filled) {
    const float amount = Clamp01(FillAmount);
    if (amount <= 0.f) return;
    if (FillStyle == FillMethod::Radial360) {
      // A fan from the centre, starting at the origin edge and sweeping by the amount.
      const float startDeg[] = {-90.f, 0.f, 90.f, 180.f};
      const float start = startDeg[std::clamp(FillOrigin, 0, 3)] * kDeg2Rad;
      const float sweep = amount * 2.f * kPi * (FillClockwise ? -1.f : 1.f);
      // Between 4 and 64 segments for amounts up to 1, so the centre plus segments + 1 edge points
      // come to 66 at most and fit the arrays of 70. A clockwise quarter from origin 2 takes 16
      // segments from 90 down to 0 degrees, covering the top right quadrant.
      const int segments = std::max(4, static_cast<int>(std::ceil(64 * amount)));
      Vec2 pts[70];
      Vec2 uvs[70];
      pts[0] = rect.Center();
      for (int i = 0; i <= segments; ++i) pts[i + 1] = EdgePoint(rect, start + sweep * static_cast<float>(i) / segments);
      // Uvs come from the full rectangle, so the sweep uncovers a picture that stays in place.
      for (int i = 0; i < segments + 2; ++i) uvs[i] = UvAt(rect, uv, pts[i]);
      out.Fan(pts, uvs, segments + 2, SourceSprite.get(), c);
      return;
    }
    // Rectangle and uv region are cropped by the same fraction, which uncovers the picture instead
    // of squeezing it. At 0.25 from the right, a 200 wide image draws its last 50 pixels with uv
    // from 0.75 to 1.
    Rect part = rect;
    Rect partUv = uv;
    if (FillStyle == FillMethod::Horizontal) {
      part.Width = rect.Width * amount;
      partUv.Width = uv.Width * amount;
      if (FillOrigin == 1) {
        part.X = rect.X + rect.Width - part.Width;
        partUv.X = uv.X + uv.Width - partUv.Width;
      }
    } else {
      part.Height = rect.Height * amount;
      partUv.Height = uv.Height * amount;
      if (FillOrigin == 1) {
        part.Y = rect.Y + rect.Height - part.Height;
        partUv.Y = uv.Y + uv.Height - partUv.Height;
      }
    }
    if (SourceSprite) out.Image(part, *SourceSprite, partUv, c);
    else out.FillRect(part, c);
    return;
  }
  if (!SourceSprite) {
    out.FillRect(rect, c);
    return;
  }
  if (Kind == ImageType::Sliced) {
    DrawSliced(out, rect, uv, c);
    return;
  }
  out.Image(rect, *SourceSprite, uv, c);
}

// Needs a non-null SourceSprite; both calls in Draw test it first.
void Image::DrawSliced(UiDrawList& out, const Rect& rect, const Rect& uv, Color c) const {
  if (SourceSprite->Width <= 0 || SourceSprite->Height <= 0 || SourceSprite->Border == Vec4(0.f)) {
    out.Image(rect, *SourceSprite, uv, c);
    return;
  }
  // Nine slices: corners keep their pixel size, edges and centre stretch.
  const Vec4 b = SourceSprite->Border;  // left, bottom, right, top in sprite pixels
  // Borders are taken as screen pixels, whatever the canvas scale. Capping each at half the
  // rectangle keeps opposite corners from overlapping: 30 pixel borders in a 40 pixel width become
  // 20 each.
  const float l = std::min(b.x, rect.Width * 0.5f), r = std::min(b.z, rect.Width * 0.5f);
  const float bo = std::min(b.y, rect.Height * 0.5f), t = std::min(b.w, rect.Height * 0.5f);
  const float xs[4] = {rect.X, rect.X + l, rect.X + rect.Width - r, rect.X + rect.Width};
  const float ys[4] = {rect.Y, rect.Y + bo, rect.Y + rect.Height - t, rect.Y + rect.Height};
  const float pw = SourceSprite->Width * uv.Width, ph = SourceSprite->Height * uv.Height;
  // The uv cuts use the uncapped borders, so a squeezed corner still shows all of its art, only
  // smaller. A 64 pixel sprite with borders of 20 is cut at 0, 0.3125, 0.6875 and 1.
  const float us[4] = {uv.X, uv.X + uv.Width * (b.x / pw), uv.X + uv.Width * (1.f - b.z / pw), uv.X + uv.Width};
  const float vs[4] = {uv.Y, uv.Y + uv.Height * (b.y / ph), uv.Y + uv.Height * (1.f - b.w / ph), uv.Y + uv.Height};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      // The middle row or column vanishes when the capped borders use up the whole size.
      if (cell.Width <= 0 || cell.Height <= 0) continue;
      out.Image(cell, *SourceSprite, Rect{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, c);
    }
}

void Image::Describe(Fields& f) {
  Graphic::Describe(f);
  f.Field("sprite", SpriteName);
  f.Copied("spriteRef", SourceSprite);
  f.Field("type", Kind);
  f.Field("fillMethod", FillStyle);
  f.Field("fillAmount", FillAmount);
  f.Field("fillOrigin", FillOrigin);
  f.Field("fillClockwise", FillClockwise);
  f.Field("preserveAspect", PreserveAspect);
}

// --- RawImage -----------------------------------------------------------------------
void RawImage::Draw(UiDrawList& out, const Rect& rect, float alpha) const {
  const Color c = WithAlpha(Tint, alpha);
  // UvRect is passed on as it stands; the sprite's own Uv is not applied.
  if (Texture) out.Image(rect, *Texture, UvRect, c);
  else out.FillRect(rect, c);
}

void RawImage::OnCreate() {
  if (!Texture && !TextureName.empty()) Texture = SpriteLibrary::Instance().Find(TextureName);
}

void RawImage::Describe(Fields& f) {
  Graphic::Describe(f);
  f.Field("textureName", TextureName);
  f.Copied("texture", Texture);
  f.Copied("uvRect", UvRect);
}

// --- Text ---------------------------------------------------------------------------
bool ParseColor(const std::string& spec, Color& out) {
  // Names must match exactly, in lower case. The output is written only on success, so a caller's
  // colour survives a failed parse.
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
  // Checked up front because strtol would accept signs and spaces, and would stop quietly at a bad
  // digit.
  for (size_t i = 1; i < spec.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(spec[i]))) return false;
  auto byte = [&](size_t i) { return static_cast<float>(std::strtol(spec.substr(i, 2).c_str(), nullptr, 16)) / 255.f; };
  out = {byte(1), byte(3), byte(5), spec.size() == 9 ? byte(7) : 1.f};
  return true;
}

// Collects characters in cur and closes a run at each colour change; the stack lets an inner
// colour end and the outer one resume. "a<color=red>b</color>c" gives three runs, of which only
// the middle one has HasTint set.
std::vector<TextRun> ParseRichText(const std::string& text, Color base) {
  std::vector<TextRun> runs;
  std::vector<Color> stack;
  std::string cur;
  auto flush = [&] {
    if (cur.empty()) return;
    // Reads the colour from the top of the stack, so flush has to run before a push or pop.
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
          // The base alpha already includes the group's, so coloured runs fade along with the
          // rest.
          stack.push_back({c.r, c.g, c.b, c.a * base.a});
          i = close + 1;
          continue;
        }
        // A closing tag with nothing open falls through and is shown as text.
        if (tag == "/color" && !stack.empty()) {
          flush();
          stack.pop_back();
          i = close + 1;
          continue;
        }
        // Bold and italic tags are swallowed without any change of style.
        if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i") {
          i = close + 1;
          continue;
        }
      }
    }
    // Only one character is taken, so a real tag right after a stray '<' is still found.
    cur += text[i++];
  }
  flush();
  return runs;
}

void Text::Draw(UiDrawList& out, const Rect& rect, float alpha) const {
  const Color base = WithAlpha(Tint, alpha);
  if (base.a <= 0.f || Content.empty()) return;
  const float size = FontSize * out.Scale();  // canvas units to pixels
  const std::vector<TextRun> runs = RichText ? ParseRichText(Content, base) : std::vector<TextRun>{{Content, base, false}};
  // Split runs into lines.
  std::vector<std::vector<TextRun>> lines(1);
  for (const auto& run : runs) {
    size_t start = 0;
    for (;;) {
      const size_t nl = run.Content.find('\n', start);
      // Empty pieces are kept too, so a blank line still takes up its height. A run broken by a
      // newline carries its colour to the next line.
      lines.back().push_back({run.Content.substr(start, nl == std::string::npos ? std::string::npos : nl - start), run.Tint, run.HasTint});
      if (nl == std::string::npos) break;
      lines.emplace_back();
      start = nl + 1;
    }
  }
  const float lineHeight = size * 1.15f;
  const float total = lineHeight * static_cast<float>(lines.size());
  const int a = static_cast<int>(Alignment);
  // The enum runs row by row: MiddleRight is 5, giving h = 2 and v = 1.
  const int h = a % 3, v = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
  // Upper edge of the first line. Two lines of size 20 total 46; centred in a rectangle from y 100
  // to 200 they start at 173 and end at 127.
  float top = v == 0 ? rect.Y + rect.Height : v == 1 ? rect.Y + (rect.Height + total) * 0.5f : rect.Y + total;
  for (const auto& line : lines) {
    float width = 0;
    // The whole line is measured before any run is placed, since centring and right alignment need
    // its full width. Long lines are not wrapped.
    for (const auto& r : line) width += UiDrawList::MeasureText(size, r.Content).x;
    float x = h == 0 ? rect.X : h == 1 ? rect.X + (rect.Width - width) * 0.5f : rect.X + rect.Width - width;
    for (const auto& r : line) {
      out.Text({x, top}, size, r.Content, r.Tint);
      x += UiDrawList::MeasureText(size, r.Content).x;
    }
    top -= lineHeight;
  }
}

void Text::Describe(Fields& f) {
  Graphic::Describe(f);
  f.Field("text", Content);
  f.Field("fontSize", FontSize);
  f.Field("alignment", Alignment);
  f.Field("richText", RichText);
}

}  // namespace eng
