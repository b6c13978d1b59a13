// AnimationLibrary: the engine's cache of animation assets by name. Clips, controllers
// and rigs load on first request from the content folder (anim/clips/NAME.json,
// anim/controllers/NAME.json, anim/rigs/NAME.json) and stay shared until the engine
// goes. A clip is asked for by its file name below clips/ ("hero/reload"), which may
// differ from the name written inside it ("Reload"). Code may add assets of its own
// (tests, generated clips) under their names.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Rig.h"
#include "engine/core/Engine.h"

namespace eng {

class AnimationLibrary final : public EngineSubsystem {
 public:
  explicit AnimationLibrary(Engine&) {}

  // Null (with the reason logged as an error) when the asset is missing or malformed.
  ClipPtr GetClip(std::string_view name);
  ControllerPtr GetController(std::string_view name);
  RigPtr GetRig(std::string_view name);

  void AddClip(ClipPtr clip);
  void AddController(ControllerPtr controller);
  // Parses controller JSON against this library's clips (tests and tools).
  ControllerPtr ParseController(std::string_view json, std::string_view source);

  // Another folder than the application's content root (tests).
  void SetRoot(std::string root) { _root = std::move(root); }

 private:
  std::string PathOf(const char* folder, std::string_view name) const;
  std::unordered_map<std::string, ClipPtr> _clips;
  std::unordered_map<std::string, ControllerPtr> _controllers;
  std::unordered_map<std::string, RigPtr> _rigs;
  std::string _root;
};

}  // namespace eng
