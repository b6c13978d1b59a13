/*
 * Pairs each UI component class with the name that content files use for it.
 */
#include "engine/ui/UiComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/CameraImage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

namespace eng {

// The strings are independent of the class names: renaming a class leaves content working, while
// changing a string cuts off files that still use the old one.
void RegisterUiComponents(ComponentRegistry& registry) {
  registry.Register<RectTransform>("RectTransform");
  registry.Register<Canvas>("Canvas");
  registry.Register<CanvasGroup>("CanvasGroup");
  registry.Register<Image>("Image");
  registry.Register<RawImage>("RawImage");
  registry.Register<CameraImage>("CameraImage");
  registry.Register<Text>("Text");
  registry.Register<Button>("Button");
  registry.Register<Slider>("Slider");
  registry.Register<ScrollRect>("ScrollRect");
  registry.Register<Mask>("Mask");
}

}  // namespace eng
