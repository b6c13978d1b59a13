// ScreenReader: what the built-in player sees of the interface. It finds the widgets of
// the "Main" scene (the screens' scene) by their object names and answers whether one is on screen and whether a
// touch at its centre would land on it (not hidden under another panel, not switched off),
// the way a player judges a button by looking at it.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Screen.h"

namespace eng {
class Scene;
class Engine;
}  // namespace eng

namespace game {

class ScreenReader {
 public:
  explicit ScreenReader(eng::Engine& engine, std::string sceneName = "Main") : _engine(engine), _sceneName(std::move(sceneName)) {}

  // Forgets what it found when the scene is not the one it saw last. False while there is none.
  bool Refresh();

  // The object of that name in "Main", active or not; null when there is none.
  eng::GameObject* Find(const std::string& name);
  // Active in the hierarchy and drawn with some opacity.
  bool IsShown(const std::string& name);
  // Its screen rectangle, when a touch at its centre reaches it (or one of its children) and
  // its button, if it has one, takes clicks.
  std::optional<eng::Rect> Touchable(const std::string& name);
  // The screen rectangle of a shown object, whatever lies over it.
  std::optional<eng::Rect> RectOf(const std::string& name);
  // What a shown text says (empty when it is hidden or not a text).
  std::string TextOf(const std::string& name);
  // The opacity of the object's canvas groups, multiplied up its parents (0 when hidden).
  float Opacity(const std::string& name);

 private:
  eng::Engine& _engine;
  std::string _sceneName;
  eng::Handle<eng::Scene> _main;
  std::unordered_map<std::string, eng::Handle<eng::GameObject>> _found;
};

}  // namespace game
