/*
 * Loads clips, controllers and rigs by name and caches them, so that repeated requests share one
 * object. A request goes through LoadCached, which looks in the map, then reads and parses the
 * file and logs any errors. Controllers fetch their clips through GetClip and so fill the clip
 * cache as they load.
 */
#include "engine/anim/AnimationLibrary.h"

#include "engine/core/Application.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

bool ReadText(const std::string& path, std::string& out, std::string& error) {
  return FileSystem::ReadWhole(path, 16u << 20, out, error) == FileStatus::Ok;
}

void LogErrors(const std::vector<std::string>& errors) {
  for (const auto& e : errors) Log::Error("Anim", e);
}

template <class Ptr, class ParseFn>
Ptr LoadCached(std::unordered_map<std::string, Ptr>& cache, std::string_view name, const std::string& path, ParseFn parse) {
  if (auto it = cache.find(std::string(name)); it != cache.end()) return it->second;
  std::string text, error;
  if (!ReadText(path, text, error)) {
    Log::Errorf("Anim", "{}: cannot read the file: {}", path, error);
    return nullptr;
  }
  std::vector<std::string> errors;
  Ptr made = parse(text, path, errors);
  LogErrors(errors);
  // Failures are not cached: the next request reads the file again, and logs again if it still
  // fails.
  if (made) cache.emplace(std::string(name), made);
  return made;
}

}  // namespace

std::string AnimationLibrary::PathOf(const char* folder, std::string_view name) const {
  // An empty _root falls back to the application's content path. Clip "walk" resolves to
  // anim/clips/walk.json below it.
  const std::string& root = _root.empty() ? Application::ContentPath() : _root;
  return root + "/anim/" + folder + "/" + std::string(name) + ".json";
}

ClipPtr AnimationLibrary::GetClip(std::string_view name) {
  return LoadCached(_clips, name, PathOf("clips", name),
                    [](const std::string& t, const std::string& p, std::vector<std::string>& e) { return ParseAnimationClip(t, p, e); });
}

ControllerPtr AnimationLibrary::GetController(std::string_view name) {
  return LoadCached(_controllers, name, PathOf("controllers", name),
                    [this](const std::string& t, const std::string& p, std::vector<std::string>& e) {
                      return ParseAnimatorController(t, p, [this](std::string_view clip) { return GetClip(clip); }, e);
                    });
}

RigPtr AnimationLibrary::GetRig(std::string_view name) {
  return LoadCached(_rigs, name, PathOf("rigs", name),
                    [](const std::string& t, const std::string& p, std::vector<std::string>& e) { return ParseRig(t, p, e); });
}

void AnimationLibrary::AddClip(ClipPtr clip) {
  // Stored under the clip's own Name, replacing any entry there. Holders of the old pointer keep
  // their clip. GetClip then returns this one without touching a file.
  if (clip) _clips[clip->Name] = std::move(clip);
}

void AnimationLibrary::AddController(ControllerPtr controller) {
  if (controller) _controllers[controller->Name] = std::move(controller);
}

// Parses from memory and leaves the controller cache alone; AddController is what makes the result
// available by name. Null after any error.
ControllerPtr AnimationLibrary::ParseController(std::string_view json, std::string_view source) {
  std::vector<std::string> errors;
  ControllerPtr c = ParseAnimatorController(json, source, [this](std::string_view clip) { return GetClip(clip); }, errors);
  LogErrors(errors);
  return c;
}

}  // namespace eng
