// Graphics: the visible UI elements. Each draws into its RectTransform's rectangle and
// can be hit by pointers (RaycastTarget).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/Sprite.h"

namespace eng {

class UiDrawList;

class Graphic : public Component {
 public:
  Color Tint{1.f, 1.f, 1.f, 1.f};
  bool RaycastTarget = true;
  // Draws into rect (screen pixels) with the group alpha applied.
  virtual void Draw(UiDrawList& out, const Rect& rect, float alpha) const = 0;
  void Describe(Fields& f) override;
};

// SlicedFilled: a nine-sliced image over the filled part of its rectangle (a bar with
// rounded ends at any fill); fill method horizontal or vertical.
enum class ImageType : int { Simple = 0, Sliced = 1, Filled = 2, SlicedFilled = 3 };
enum class FillMethod : int { Horizontal = 0, Vertical = 1, Radial360 = 2 };

class Image : public Graphic {
 public:
  SpritePtr SourceSprite;           // none: a plain coloured rectangle
  ImageType Kind = ImageType::Simple;
  FillMethod FillStyle = FillMethod::Horizontal;
  float FillAmount = 1.f;     // 0..1
  int FillOrigin = 0;         // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left
  bool FillClockwise = true;
  bool PreserveAspect = false;
  std::string SpriteName;     // authored: looked up in the sprite library

  void Draw(UiDrawList& out, const Rect& rect, float alpha) const override;
  void OnCreate() override;
  void Describe(Fields& f) override;

 private:
  // Nine slices over rect (a sprite without borders stretches whole).
  void DrawSliced(UiDrawList& out, const Rect& rect, const Rect& uv, Color c) const;
};

// An image showing part of a texture (UvRect in 0..1, origin bottom-left).
class RawImage : public Graphic {
 public:
  SpritePtr Texture;
  Rect UvRect{0, 0, 1, 1};
  std::string TextureName;  // authored: looked up in the sprite library
  void OnCreate() override;
  void Draw(UiDrawList& out, const Rect& rect, float alpha) const override;
  void Describe(Fields& f) override;
};

enum class TextAlign : int { UpperLeft = 0, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
 public:
  std::string Content;
  float FontSize = 36.f;  // canvas units
  TextAlign Alignment = TextAlign::MiddleCenter;
  bool RichText = true;   // <color=green>...</color>, <color=#RRGGBB>, <b>

  Text() { RaycastTarget = false; }
  void Draw(UiDrawList& out, const Rect& rect, float alpha) const override;
  void Describe(Fields& f) override;
};

// A run of text in one colour, from rich-text tags. An unclosed tag runs to the end;
// unknown tags are shown as written.
struct TextRun {
  std::string Content;
  Color Tint;
  bool HasTint = false;
};
std::vector<TextRun> ParseRichText(const std::string& text, Color base);
bool ParseColor(const std::string& spec, Color& out);  // "green", "#RRGGBB", "#RRGGBBAA"

}  // namespace eng
