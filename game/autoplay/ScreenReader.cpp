/*
 * Answers questions about the interface by object name, searching a single loaded scene. Refresh
 * has to run first, since it sets the scene that Find searches and drops the handles of a replaced
 * one. The queries build on each other: IsShown tests Opacity, RectOf needs a shown object, and
 * Touchable adds a raycast to that. A missing object reads as hidden, not as an error.
 */
#include "game/autoplay/ScreenReader.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"

namespace game {
namespace {

// Depth first, parent before children, so among objects of the same name the first in hierarchy
// order wins. Inactive objects are found too; Opacity sorts them out later.
eng::GameObject* FindIn(eng::GameObject& object, const std::string& name) {
  if (object.GetName() == name) return &object;
  for (size_t i = 0; i < object.ChildCount(); ++i)
    if (eng::GameObject* found = FindIn(*object.GetChild(i), name)) return found;
  return nullptr;
}

bool IsSelfOrAncestor(const eng::GameObject* ancestor, const eng::GameObject* object) {
  for (; object; object = object->GetParent())
    if (object == ancestor) return true;
  return false;
}

}  // namespace

bool ScreenReader::Refresh() {
  eng::Scene* main = _engine.Scenes().GetSceneByName(_sceneName);
  if (!main || !main->IsLoaded()) {
    _main.Reset();
    _found.clear();
    return false;
  }
  // A different scene object under the same name makes the cached handles useless, so the searches
  // start afresh.
  if (_main.Get() != main) {
    _main.Reset(main);
    _found.clear();
  }
  return true;
}

eng::GameObject* ScreenReader::Find(const std::string& name) {
  eng::Scene* main = _main.Get();
  if (!main) return nullptr;
  // A handle that no longer resolves falls through to a new search. Misses are not stored, so an
  // absent name walks the whole scene each time.
  if (const auto it = _found.find(name); it != _found.end())
    if (eng::GameObject* object = it->second.Get()) return object;
  for (size_t i = 0; i < main->RootCount(); ++i)
    if (eng::GameObject* found = FindIn(*main->GetRoot(i), name)) {
      _found[name].Reset(found);
      return found;
    }
  return nullptr;
}

bool ScreenReader::IsShown(const std::string& name) { return Opacity(name) > 0.01f; }

float ScreenReader::Opacity(const std::string& name) {
  const eng::GameObject* object = Find(name);
  if (!object || !object->IsActiveInHierarchy()) return 0.f;
  return eng::ResolveGroups(*object).Alpha;
}

std::string ScreenReader::TextOf(const std::string& name) {
  const eng::GameObject* object = Find(name);
  if (!object || !IsShown(name)) return {};
  const auto* text = object->GetComponent<eng::Text>();
  return text ? text->Content : std::string{};
}

std::optional<eng::Rect> ScreenReader::RectOf(const std::string& name) {
  const eng::GameObject* object = Find(name);
  if (!object || !IsShown(name)) return std::nullopt;
  const auto* rect = object->GetComponent<eng::RectTransform>();
  if (!rect) return std::nullopt;
  return rect->ScreenRect();
}

std::optional<eng::Rect> ScreenReader::Touchable(const std::string& name) {
  const std::optional<eng::Rect> rect = RectOf(name);
  if (!rect) return std::nullopt;
  const eng::GameObject* object = Find(name);
  // The ray may hit a child, such as a label on a button, so a hit on a descendant counts. Only
  // the centre is tested: a panel over it rules the control out even if its edges show.
  if (!IsSelfOrAncestor(object, _engine.GetSubsystem<eng::UiSystem>().Raycast(rect->Center()))) return std::nullopt;
  if (const auto* button = object->GetComponent<eng::Button>(); button && !button->IsInteractable()) return std::nullopt;
  return rect;
}

}  // namespace game
