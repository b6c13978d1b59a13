// Graphics: the visible UI elements. Each draws into its RectTransform's rectangle and
// can be hit by pointers (raycastTarget).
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
  Color color{1.f, 1.f, 1.f, 1.f};
  bool raycastTarget = true;
  // Draws into rect (screen pixels) with the group alpha applied.
  virtual void Draw(UiDrawList& out, const Rect& rect, float alpha) const = 0;
  void Describe(Fields& f) override;
};

enum class ImageType : int { Simple = 0, Sliced = 1, Filled = 2 };
enum class FillMethod : int { Horizontal = 0, Vertical = 1, Radial360 = 2 };

class Image : public Graphic {
 public:
  SpritePtr sprite;           // none: a plain coloured rectangle
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.f;     // 0..1
  int fillOrigin = 0;         // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left
  bool fillClockwise = true;
  bool preserveAspect = false;
  std::string spriteName;     // authored: looked up in the sprite library

  void Draw(UiDrawList& out, const Rect& rect, float alpha) const override;
  void OnCreate() override;
  void Describe(Fields& f) override;
};

// An image showing part of a texture (uvRect in 0..1, origin bottom-left).
class RawImage : public Graphic {
 public:
  SpritePtr texture;
  Rect uvRect{0, 0, 1, 1};
  void Draw(UiDrawList& out, const Rect& rect, float alpha) const override;
  void Describe(Fields& f) override;
};

enum class TextAlign : int { UpperLeft = 0, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 36.f;  // canvas units
  TextAlign alignment = TextAlign::MiddleCenter;
  bool richText = true;   // <color=green>...</color>, <color=#RRGGBB>, <b>

  Text() { raycastTarget = false; }
  void Draw(UiDrawList& out, const Rect& rect, float alpha) const override;
  void Describe(Fields& f) override;
};

// A run of text in one colour, from rich-text tags. An unclosed tag runs to the end;
// unknown tags are shown as written.
struct TextRun {
  std::string text;
  Color color;
  bool hasColor = false;
};
std::vector<TextRun> ParseRichText(const std::string& text, Color base);
bool ParseColor(const std::string& spec, Color& out);  // "green", "#RRGGBB", "#RRGGBBAA"

}  // namespace eng
