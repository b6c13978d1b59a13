// Animator: setup, parameters and the public playback calls. The per-frame state
// machine and pose blending are in AnimatorPlayback.cpp.
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/RigBones.h"
#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {

// The controller and overrides are what a copied animator brings along. Layers, parameters and
// bindings are not listed, so OnEnable rebuilds them when the layer count does not match.
void Animator::Describe(Fields& f) {
  f.Field("controller", _controllerName);
  f.Field("speed", _speed);
  f.Copied("runtimeController", _controller);
  f.Copied("overrides", _overrides);
}

// A controller set in code before enabling wins over the authored name. If the library returns
// null, the animator is still registered, and Evaluate returns early for want of a controller.
// Playback left by an earlier disable goes on from where it stood.
void Animator::OnEnable() {
  if (!_controller && !_controllerName.empty()) {
    if (ControllerPtr c = Engine::Get().GetSubsystem<AnimationLibrary>().GetController(_controllerName)) SetController(std::move(c));
  } else if (_controller && _layers.size() != _controller->Layers.size()) {
    // A copy of another animator: it carries the shared assets but none of the playback.
    std::vector<ClipPtr> keep = std::move(_overrides);
    // SetController empties _overrides, which is why they were moved out first and are put back
    // slot by slot.
    SetController(_controller);
    for (size_t i = 0; i < keep.size() && i < _overrides.size(); ++i) _overrides[i] = keep[i];
  }
  Engine::Get().GetSubsystem<AnimatorSystem>().Add(this);
}

void Animator::OnDisable() {
  if (Engine::Exists())
    if (auto* sys = Engine::Get().FindSubsystem<AnimatorSystem>()) sys->Remove(this);
}

// Returns playback to the state before the start: EnsureStarted later binds the clips and enters
// the default states. _bones and _rest are kept, because the bones may already hold an animated
// pose that must not be read back as their rest pose. A null controller leaves the animator empty.
void Animator::SetController(ControllerPtr controller) {
  _controller = std::move(controller);
  _started = false;
  _bound = false;
  _params.clear();
  _layers.clear();
  _clips.clear();
  _overrides.clear();
  _behaviours.clear();
  _notes.clear();
  _events.clear();
  if (!_controller) return;
  // _params runs parallel to the controller's Parameters, so an index from FindParameter, or one
  // stored in a condition, fits both.
  for (const auto& p : _controller->Parameters) {
    ParamValue v;
    v.F = p.DefaultFloat;
    v.I = p.DefaultInt;
    v.B = p.DefaultBool;
    _params.push_back(v);
  }
  _layers.resize(_controller->Layers.size());
  for (size_t i = 0; i < _layers.size(); ++i) _layers[i].Weight = i == 0 ? 1.f : _controller->Layers[i].DefaultWeight;
  _overrides.resize(_controller->Clips.size());
  for (size_t li = 0; li < _controller->Layers.size(); ++li) {
    const auto& states = _controller->Layers[li].States;
    for (size_t si = 0; si < states.size(); ++si)
      for (const std::string& name : states[si].Behaviours) {
        if (auto b = StateBehaviourRegistry::Create(name))
          _behaviours.push_back({static_cast<int>(li), static_cast<int>(si), std::move(b)});
        else
          Log::Errorf("Animator", "[{}] controller \"{}\" names the unknown state behaviour \"{}\"", GetName(), _controller->Name, name);
      }
  }
}

// --- Binding --------------------------------------------------------------------
namespace {
// Returns the first match in the order of the walk and leaves out the root itself, even if it has
// that name.
Transform* FindBelow(GameObject& root, std::string_view name) {
  Transform* found = nullptr;
  root.ForEachInHierarchy([&](GameObject& o) {
    if (!found && &o != &root && o.GetName() == name) found = o.GetTransform();
  });
  return found;
}
}  // namespace

// Playback times are untouched. Being normalised, they let a running state go on at the same
// fraction of its clip, even one that SetClipOverride has just swapped.
void Animator::Rebind() {
  _bound = false;
  Bind();
}

// Builds the tables that playback indexes by bone number. The order matters: dead bones go first,
// then bones from the rig and from clip tracks are added, and once the list is final the tracks,
// poses and masks are sized to it.
void Animator::Bind() {
  _bound = true;
  GameObject* go = GetGameObject();
  if (!_controller || !go) return;
  auto known = [&](Transform* t) {
    for (const auto& h : _bones)
      if (h.Get() == t) return true;
    return false;
  };
  // Adds to _bones and _rest together, since one index serves both. Whatever pose a bone has when
  // it is first found counts as its rest pose.
  auto addBone = [&](Transform* t) {
    if (!t || known(t)) return;
    _bones.emplace_back(t);
    _rest.push_back({t->GetLocalPosition(), t->GetLocalRotation()});
  };
  // Drop bones that are gone, with their rest poses.
  for (size_t i = _bones.size(); i-- > 0;)
    if (!_bones[i].Get()) {
      // Counting down keeps the indices still to be visited valid after an erase.
      _bones.erase(_bones.begin() + static_cast<std::ptrdiff_t>(i));
      _rest.erase(_rest.begin() + static_cast<std::ptrdiff_t>(i));
    }
  RigBones* rig = go->GetComponent<RigBones>();
  if (!rig) rig = go->GetComponentInChildren<RigBones>(true);
  if (rig)
    for (size_t i = 0; i < rig->BoneCount(); ++i) addBone(rig->GetBone(i));
  _clips.assign(_controller->Clips.size(), {});
  for (size_t s = 0; s < _controller->Clips.size(); ++s) {
    const AnimationClip& clip = s < _overrides.size() && _overrides[s] ? *_overrides[s] : *_controller->Clips[s];
    // Tracks may name bones the rig does not list, or there may be no rig, so those are searched
    // by name below the object. A name found nowhere gives null, which addBone drops.
    for (const BoneTrack& tr : clip.Tracks) {
      bool have = false;
      for (const auto& h : _bones)
        if (Transform* t = h.Get(); t && t->GetGameObject()->GetName() == tr.Bone) have = true;
      if (!have) addBone(FindBelow(*go, tr.Bone));
    }
  }
  const size_t n = _bones.size();
  for (size_t s = 0; s < _clips.size(); ++s) BindClip(static_cast<int>(s));
  _final.resize(n);
  for (size_t li = 0; li < _layers.size(); ++li) {
    LayerState& l = _layers[li];
    l.Output.assign(_rest.begin(), _rest.end());
    l.Snapshot.assign(_rest.begin(), _rest.end());
    const auto& mask = _controller->Layers[li].Mask;
    l.InMask.assign(n, mask.empty() ? 1 : 0);
    if (mask.empty()) continue;
    // "bone" is that bone alone; "bone*" is the bone and everything below it.
    for (size_t b = 0; b < n; ++b) {
      Transform* bone = _bones[b].Get();
      // Walks from the bone up to, but not including, the animator's object. With the mask "arm*",
      // a bone "hand" below "arm" gets in when the walk reaches "arm"; with plain "arm" it stays
      // out, because t is then not the bone itself.
      for (Transform* t = bone; t && t->GetGameObject() != go && !l.InMask[b]; t = t->GetParent()) {
        const std::string& name = t->GetGameObject()->GetName();
        for (const std::string& m : mask) {
          const bool subtree = !m.empty() && m.back() == '*';
          const std::string_view key = subtree ? std::string_view(m).substr(0, m.size() - 1) : std::string_view(m);
          if (key == name && (subtree || t == bone)) l.InMask[b] = 1;
        }
      }
    }
  }
}

// Matches the tracks of the slot's override, or else of the shared clip, to bones by object name,
// which spares AccumulateClip the name lookups per frame. -1 marks a bone without a track.
void Animator::BindClip(int slot) {
  ClipBinding& cb = _clips[static_cast<size_t>(slot)];
  const size_t s = static_cast<size_t>(slot);
  cb.Clip = s < _overrides.size() && _overrides[s] ? _overrides[s] : _controller->Clips[s];
  cb.BoneToTrack.assign(_bones.size(), -1);
  for (size_t b = 0; b < _bones.size(); ++b)
    if (Transform* t = _bones[b].Get()) cb.BoneToTrack[b] = static_cast<int16_t>(cb.Clip->FindTrack(t->GetGameObject()->GetName()));
}

// --- Parameters -------------------------------------------------------------------
namespace {
const char* TypeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "?";
}
}  // namespace

// A parameter of the right name but another type counts as missing, so SetBool cannot set a
// trigger although both are stored in B. On -1 the setters do nothing and the getters give zero or
// false.
int Animator::ParamIndex(std::string_view name, AnimatorParameterType type) const {
  const int i = _controller ? _controller->FindParameter(name) : -1;
  if (i < 0 || _controller->Parameters[static_cast<size_t>(i)].Type != type) {
    Log::Warningf("Animator", "[{}] no {} parameter \"{}\"", GetName(), TypeName(type), name);
    return -1;
  }
  return i;
}

int Animator::ParamIndexByHash(int hash, AnimatorParameterType type) const {
  const int i = _controller ? _controller->FindParameterByHash(hash) : -1;
  if (i < 0 || _controller->Parameters[static_cast<size_t>(i)].Type != type) {
    Log::Warningf("Animator", "[{}] no {} parameter with id {}", GetName(), TypeName(type), hash);
    return -1;
  }
  return i;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (const int i = ParamIndex(name, AnimatorParameterType::Float); i >= 0) _params[static_cast<size_t>(i)].F = value;
}
void Animator::SetFloatById(int hash, float value) {
  if (const int i = ParamIndexByHash(hash, AnimatorParameterType::Float); i >= 0) _params[static_cast<size_t>(i)].F = value;
}
float Animator::GetFloat(std::string_view name) const {
  const int i = ParamIndex(name, AnimatorParameterType::Float);
  return i >= 0 ? _params[static_cast<size_t>(i)].F : 0.f;
}
void Animator::SetInt(std::string_view name, int value) {
  if (const int i = ParamIndex(name, AnimatorParameterType::Int); i >= 0) _params[static_cast<size_t>(i)].I = value;
}
int Animator::GetInt(std::string_view name) const {
  const int i = ParamIndex(name, AnimatorParameterType::Int);
  return i >= 0 ? _params[static_cast<size_t>(i)].I : 0;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (const int i = ParamIndex(name, AnimatorParameterType::Bool); i >= 0) _params[static_cast<size_t>(i)].B = value;
}
void Animator::SetBoolById(int hash, bool value) {
  if (const int i = ParamIndexByHash(hash, AnimatorParameterType::Bool); i >= 0) _params[static_cast<size_t>(i)].B = value;
}
bool Animator::GetBool(std::string_view name) const {
  const int i = ParamIndex(name, AnimatorParameterType::Bool);
  return i >= 0 && _params[static_cast<size_t>(i)].B;
}
// Setting a trigger that is already set changes nothing, so two calls before a transition takes it
// count as one.
void Animator::SetTrigger(std::string_view name) {
  if (const int i = ParamIndex(name, AnimatorParameterType::Trigger); i >= 0) _params[static_cast<size_t>(i)].B = true;
}
void Animator::SetTriggerById(int hash) {
  if (const int i = ParamIndexByHash(hash, AnimatorParameterType::Trigger); i >= 0) _params[static_cast<size_t>(i)].B = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (const int i = ParamIndex(name, AnimatorParameterType::Trigger); i >= 0) _params[static_cast<size_t>(i)].B = false;
}
bool Animator::HasParameter(std::string_view name) const { return _controller && _controller->FindParameter(name) >= 0; }

// --- Layers ---------------------------------------------------------------------------
int Animator::GetLayerIndex(std::string_view name) const { return _controller ? _controller->FindLayer(name) : -1; }

float Animator::GetLayerWeight(int layer) const {
  return layer >= 0 && layer < LayerCount() ? _layers[static_cast<size_t>(layer)].Weight : 0.f;
}

// Layer 0 and unknown layers are ignored without a warning.
void Animator::SetLayerWeight(int layer, float weight) {
  if (layer > 0 && layer < LayerCount()) _layers[static_cast<size_t>(layer)].Weight = std::clamp(weight, 0.f, 1.f);
}

// --- Playback calls --------------------------------------------------------------------
int Animator::ResolveLayer(std::string_view state, int layer, int& stateIndex) const {
  stateIndex = -1;
  if (!_controller) return -1;
  if (layer >= 0) {
    stateIndex = _controller->FindState(layer, state);
  } else {
    // The lowest layer that has the state wins; storing li in layer lets both branches share the
    // return below.
    for (int li = 0; li < LayerCount() && stateIndex < 0; ++li)
      if ((stateIndex = _controller->FindState(li, state)) >= 0) layer = li;
  }
  if (stateIndex < 0) {
    Log::Warningf("Animator", "[{}] no state \"{}\"{}", GetName(), state, layer >= 0 ? fmt::format(" in layer {}", layer) : "");
    return -1;
  }
  return layer;
}

// The name is resolved before EnsureStarted, so an unknown state changes nothing. On an animator
// not yet started, the default state is entered first and then gets its exit like any other.
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  int si;
  const int li = ResolveLayer(state, layer, si);
  if (li < 0) return;
  EnsureStarted();
  LayerState& l = _layers[static_cast<size_t>(li)];
  // During a fade both states have been entered, so both are owed an exit: the source here, the
  // target just below.
  if (l.InTransition) {
    Notify(false, li, l.Current);
    l.Current = l.Next;
    l.InTransition = false;
  }
  l.FromSnapshot = false;
  Notify(false, li, l.Current);
  // Equal times plus the fresh flag let an event that sits exactly on the start time fire in the
  // next step.
  l.Current = Playback{si, normalizedTime, normalizedTime, true};
  Notify(true, li, l.Current);
  // Delivered last, when the layer is consistent, since a behaviour may query this animator or
  // start another fade from its callback.
  FlushNotes();
}

void Animator::CrossFade(std::string_view state, float normalizedDuration, int layer, float normalizedOffset) {
  int si;
  const int li = ResolveLayer(state, layer, si);
  if (li < 0) return;
  EnsureStarted();
  // Read after EnsureStarted, because Current has no state before it. A fraction of 0.25 over a 2
  // second state gives 0.5 seconds; over an empty state the length is 0 and the switch is
  // immediate.
  const float seconds = normalizedDuration * StateLength(li, _layers[static_cast<size_t>(li)].Current.State);
  StartTransition(li, si, seconds, normalizedOffset);
  FlushNotes();
}

void Animator::CrossFadeInFixedTime(std::string_view state, float seconds, int layer, float normalizedOffset) {
  int si;
  const int li = ResolveLayer(state, layer, si);
  if (li < 0) return;
  EnsureStarted();
  StartTransition(li, si, seconds, normalizedOffset);
  FlushNotes();
}

bool Animator::HasState(int layer, std::string_view state) const { return _controller && _controller->FindState(layer, state) >= 0; }

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return {};
  const LayerState& l = _layers[static_cast<size_t>(layer)];
  // State is -1 until EnsureStarted has run, which also keeps MakeInfo from reading clip bindings
  // that do not exist yet.
  return l.Current.State >= 0 ? MakeInfo(layer, l.Current) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextStateInfo(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return {};
  const LayerState& l = _layers[static_cast<size_t>(layer)];
  return l.InTransition ? MakeInfo(layer, l.Next) : AnimatorStateInfo{};
}

AnimatorTransitionInfo Animator::GetTransitionInfo(int layer) const {
  if (!IsInTransition(layer)) return {};
  const LayerState& l = _layers[static_cast<size_t>(layer)];
  return {l.Duration > 0.f ? std::clamp(l.Elapsed / l.Duration, 0.f, 1.f) : 1.f, l.Duration};
}

bool Animator::IsInTransition(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return false;
  const LayerState& l = _layers[static_cast<size_t>(layer)];
  // A state restarted under a fade has no Next, just the frozen source pose, and still counts as a
  // transition.
  return l.InTransition || l.FromSnapshot;
}

// --- Clips -------------------------------------------------------------------------------
bool Animator::SetClipOverride(std::string_view originalClip, ClipPtr replacement) {
  const int slot = _controller ? _controller->FindClipSlot(originalClip) : -1;
  if (slot < 0) {
    Log::Warningf("Animator", "[{}] controller has no clip \"{}\" to override", GetName(), originalClip);
    return false;
  }
  // The override belongs to the slot, so it affects each state and blend child that uses the clip.
  _overrides[static_cast<size_t>(slot)] = std::move(replacement);
  // The binding holds the old clip and its track numbers, so a bound animator must bind again. An
  // unbound one picks the override up in EnsureStarted.
  if (_bound) Rebind();
  return true;
}

// Blend and empty states have no clip slot of their own and are refused, as is layer -1. Other
// states that play the same clip change with this one.
bool Animator::SetStateClipOverride(std::string_view state, ClipPtr replacement, int layer) {
  const int si = _controller ? _controller->FindState(layer, state) : -1;
  const int slot = si >= 0 ? _controller->Layers[static_cast<size_t>(layer)].States[static_cast<size_t>(si)].Clip : -1;
  if (slot < 0) {
    Log::Warningf("Animator", "[{}] no single-clip state \"{}\" in layer {} to override", GetName(), state, layer);
    return false;
  }
  return SetClipOverride(_controller->Clips[static_cast<size_t>(slot)]->Name, std::move(replacement));
}

void Animator::ClearClipOverrides() {
  std::fill(_overrides.begin(), _overrides.end(), nullptr);
  if (_bound) Rebind();
}

float Animator::GetClipLength(std::string_view clipName) const {
  if (!_controller) return 0.f;
  // The first pass compares the names of the clips really played, the second the controller's own
  // names. With a 2 second "Reload" overridden by a 1.2 second "FastReload", either name gives
  // 1.2.
  for (size_t s = 0; s < _controller->Clips.size(); ++s) {
    const ClipPtr& c = s < _overrides.size() && _overrides[s] ? _overrides[s] : _controller->Clips[s];
    if (c->Name == clipName) return c->Length;
  }
  for (size_t s = 0; s < _controller->Clips.size(); ++s)
    if (_controller->Clips[s]->Name == clipName) return (s < _overrides.size() && _overrides[s] ? _overrides[s] : _controller->Clips[s])->Length;
  Log::Warningf("Animator", "[{}] no clip \"{}\"", GetName(), clipName);
  return 0.f;
}

// --- Behaviours ------------------------------------------------------------------------------
void Animator::AddStateBehaviour(std::string_view state, std::shared_ptr<IStateBehaviour> behaviour, int layer) {
  if (!_controller || !behaviour) return;
  bool any = false;
  for (int li = 0; li < LayerCount(); ++li) {
    if (layer >= 0 && li != layer) continue;
    if (const int si = _controller->FindState(li, state); si >= 0) {
      // With layer -1 the one object may serve several layers and can tell them apart by the layer
      // passed to its callbacks. SetController drops the slot.
      _behaviours.push_back({li, si, behaviour});
      any = true;
    }
  }
  if (!any) Log::Warningf("Animator", "[{}] no state \"{}\" for a behaviour", GetName(), state);
}

}  // namespace eng
