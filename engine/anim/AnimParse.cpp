// Readers for the animation assets: clips, controllers and rigs. Each file is described as
// records and read by the described-fields reader in one pass that collects every error;
// a builder then checks what a record cannot say (names that must resolve, rules between
// fields) at the same JSON paths. Errors read "file: path: message"; nothing is dropped.
#include <algorithm>
#include <optional>
#include <utility>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Rig.h"
#include "engine/assets/ValueJson.h"
#include "engine/core/Fields.h"

namespace eng {
namespace {

using At = FieldReader::At;

// Reads a file into Record, then build(record, reader) checks and converts it. Null when
// anything was wrong; every error is appended.
template <class Record, class Build>
auto ReadFile(std::string_view json, std::string_view source, std::vector<std::string>& errors, Build build) {
  using Result = decltype(build(std::declval<const Record&>(), std::declval<FieldReader&>()));
  // Broken JSON ends the read here with one error, since there is no document to take fields from.
  // Result() is then a null pointer.
  Value doc;
  JsonParseError parseError;
  if (!ParseJson(json, source, doc, parseError)) {
    errors.push_back(parseError.ToContentError().ToString());
    return Result();
  }
  Record record;
  PlainFieldReader r;
  // Field errors gather in r instead of stopping the read, and build runs even after some of them.
  // One pass can so report both kinds, but the builders must cope with fields that were never
  // filled: they ask HasErrorAt before adding an error that only follows from an earlier one.
  FieldTraits<Record>::Ops().Read(&record, doc, r);
  Result result = build(record, r);
  for (const FieldError& e : r.Errors()) errors.push_back(ContentError{std::string(source), e.Path, e.Message}.ToString());
  // Checked after build, because build adds errors to the same reader. A result with any error is
  // dropped as a whole, so callers never get a half-built asset.
  return r.Ok() ? result : Result();
}

// --- Clips ----------------------------------------------------------------------------
struct TrackRecord {
  std::string Bone;
  std::vector<Vec4> Rotation;                  // [time, x, y, z]: Euler degrees
  // Five numbers don't fit a Vec4, so these keys are read as free-length arrays and BuildTrack
  // checks their size.
  std::vector<std::vector<float>> Quaternion;  // [time, w, x, y, z]
  std::vector<Vec4> Position;                  // [time, x, y, z]
  void Describe(Fields& f) {
    f.Required("bone", Bone);
    f.Field("rotation", Rotation);
    f.Field("quaternion", Quaternion);
    f.Field("position", Position);
  }
};

struct EventRecord {
  AnimationEvent Event;
  void Describe(Fields& f) {
    f.Required("time", Event.Time);
    f.Required("function", Event.Function);
    f.Field("string", Event.StringParameter);
    f.Field("float", Event.FloatParameter);
    f.Field("int", Event.IntParameter);
  }
};

struct ClipRecord {
  std::string Name;
  // May be left out: a length of 0 makes Finalize take the time of the last key.
  float Length = 0.f;
  bool Loop = false;
  std::vector<TrackRecord> Tracks;
  std::vector<EventRecord> Events;
  void Describe(Fields& f) {
    f.Required("name", Name);
    f.Field("length", Length);
    f.Field("loop", Loop);
    f.Required("tracks", Tracks);
    f.Field("events", Events);
  }
};

// Converts one track, merging Euler and quaternion keys into a single rotation list. They are
// appended in authored order, Euler keys first, and rely on Finalize to sort them by time.
BoneTrack BuildTrack(const TrackRecord& t, const AnimationClip& clip, FieldReader& r) {
  BoneTrack track;
  track.Bone = t.Bone;
  // The Vec4's x is the time and y, z, w are the angles: [0.5, 0, 90, 0] becomes a key at 0.5 s
  // with Euler angles (0, 90, 0).
  for (const Vec4& k : t.Rotation) track.Rotations.push_back({k.x, EulerToQuat(Vec3(k.y, k.z, k.w))});
  for (size_t i = 0; i < t.Quaternion.size(); ++i) {
    const std::vector<float>& k = t.Quaternion[i];
    // The size check must come before the indexing below. A bad key is skipped, and its error
    // already makes the whole clip fail.
    if (k.size() != 5) r.ErrorAt("quaternion" + FieldReader::Element(i), "expected an array of 5 numbers: [time, w, x, y, z]");
    else track.Rotations.push_back({k[0], Quat(k[1], k[2], k[3], k[4])});
  }
  for (const Vec4& k : t.Position) track.Positions.push_back({k.x, Vec3(k.y, k.z, k.w)});
  // A list that could not be read may look empty here, so the complaint about missing keys is
  // raised only when none of the three lists has an error of its own.
  const bool keysRead = !r.HasErrorAt("rotation") && !r.HasErrorAt("quaternion") && !r.HasErrorAt("position");
  if (keysRead && t.Rotation.empty() && t.Quaternion.empty() && t.Position.empty())
    r.Error("a track needs \"rotation\", \"quaternion\" or \"position\" keys");
  // The clip holds only the tracks before this one, because the caller appends the result after
  // this returns. A match is therefore a true duplicate and never the track itself.
  if (clip.FindTrack(track.Bone) >= 0) r.Error("a second track for bone \"" + track.Bone + "\"");
  return track;
}

// Fills the clip from its record, then finalizes it before the one check that depends on the final
// length.
ClipPtr BuildClip(const ClipRecord& rec, FieldReader& r) {
  auto clip = std::make_shared<AnimationClip>();
  clip->Name = rec.Name;
  clip->Length = rec.Length;
  clip->Loop = rec.Loop;
  for (size_t i = 0; i < rec.Tracks.size(); ++i) {
    // While at lives, errors raised through r are placed under this track's path.
    At at(r, "tracks" + FieldReader::Element(i));
    clip->Tracks.push_back(BuildTrack(rec.Tracks[i], *clip, r));
  }
  for (const EventRecord& e : rec.Events) clip->Events.push_back(e.Event);
  // Finalize normalizes and sorts the keys, which is pointless on a clip that will be dropped
  // anyway.
  if (!r.Ok()) return nullptr;
  clip->Finalize();
  // Has to follow Finalize, which may just have set Length. With no length given and the last key
  // at 2 s, an event at 2.5 s is reported, while one at 2.00005 s passes thanks to the tolerance.
  // The error still reaches ReadFile, which then returns null.
  for (const AnimationEvent& ev : clip->Events)
    if (ev.Time < 0.f || ev.Time > clip->Length + 1e-4f) r.ErrorAt("events", "event \"" + ev.Function + "\" lies outside the clip");
  return clip;
}

// --- Controllers ------------------------------------------------------------------------
struct ParameterRecord {
  std::string Name;
  std::string Type;
  Value Default;  // a number or a boolean, by the parameter's type
  void Describe(Fields& f) {
    f.Required("name", Name);
    f.Required("type", Type);
    f.Field("default", Default);
  }
};

struct ConditionRecord {
  std::string Parameter;
  // A condition that names just a bool or trigger parameter needs no mode.
  std::string Mode = "if";
  float Threshold = 0.f;
  void Describe(Fields& f) {
    f.Required("parameter", Parameter);
    f.Field("mode", Mode);
    f.Field("threshold", Threshold);
  }
};

struct TransitionRecord {
  std::string To;
  // Duration, offset and the other timing fields are read straight into the final type, so those
  // absent from the file keep the defaults of StateTransition.
  StateTransition Timing;  // the timing fields as authored; target and conditions are built
  // Optional so that Transition can tell a missing field from an explicit false.
  std::optional<bool> HasExitTime;
  std::optional<float> ExitTime;  // given alone, it implies an exit time
  std::vector<ConditionRecord> Conditions;
  void Describe(Fields& f) {
    f.Required("to", To);
    f.Field("hasExitTime", HasExitTime);
    f.Field("exitTime", ExitTime);
    f.Field("duration", Timing.Duration);
    f.Field("fixedDuration", Timing.FixedDuration);
    f.Field("offset", Timing.Offset);
    f.Field("canTransitionToSelf", Timing.CanTransitionToSelf);
    f.Field("conditions", Conditions);
  }
};

struct BlendChildRecord {
  std::string Clip;
  float Threshold = 0.f;
  void Describe(Fields& f) {
    f.Required("clip", Clip);
    f.Required("threshold", Threshold);
  }
};

struct BlendTreeRecord {
  std::string Parameter;
  std::vector<BlendChildRecord> Children;
  void Describe(Fields& f) {
    f.Required("parameter", Parameter);
    f.Required("children", Children);
  }
};

struct StateRecord {
  std::string Name;
  // Clip and blend tree exclude each other, which the fields alone can't express, so State checks
  // it. A state with neither is accepted.
  std::optional<std::string> Clip;
  std::optional<BlendTreeRecord> BlendTree;
  float Speed = 1.f;
  std::optional<std::string> SpeedParameter;
  std::vector<std::string> Behaviours;
  std::vector<TransitionRecord> Transitions;
  void Describe(Fields& f) {
    f.Required("name", Name);
    f.Field("clip", Clip);
    f.Field("blendTree", BlendTree);
    f.Field("speed", Speed);
    f.Field("speedParameter", SpeedParameter);
    f.Field("behaviours", Behaviours);
    f.Field("transitions", Transitions);
  }
};

struct LayerRecord {
  std::string Name;
  float Weight = 1.f;
  std::vector<std::string> Mask;
  std::vector<StateRecord> States;
  std::vector<TransitionRecord> AnyState;
  std::optional<std::string> DefaultState;
  void Describe(Fields& f) {
    f.Required("name", Name);
    f.Field("weight", Weight);
    f.Field("mask", Mask);
    f.Required("states", States);
    f.Field("anyState", AnyState);
    f.Field("defaultState", DefaultState);
  }
};

struct ControllerRecord {
  std::string Name;
  std::vector<ParameterRecord> Parameters;
  std::vector<LayerRecord> Layers;
  void Describe(Fields& f) {
    f.Required("name", Name);
    f.Field("parameters", Parameters);
    f.Required("layers", Layers);
  }
};

// Matches the exact lower-case word. On false, out keeps its value and the caller must report the
// error.
bool ParseParameterType(const std::string& s, AnimatorParameterType& out) {
  if (s == "float") out = AnimatorParameterType::Float;
  else if (s == "int") out = AnimatorParameterType::Int;
  else if (s == "bool") out = AnimatorParameterType::Bool;
  else if (s == "trigger") out = AnimatorParameterType::Trigger;
  else return false;
  return true;
}

// "trigger" is another spelling of "if", so both give the same mode. On false, m is left as it
// was.
bool ParseMode(const std::string& s, ConditionMode& m) {
  if (s == "if" || s == "trigger") m = ConditionMode::If;
  else if (s == "ifnot") m = ConditionMode::IfNot;
  else if (s == "greater") m = ConditionMode::Greater;
  else if (s == "less") m = ConditionMode::Less;
  else if (s == "equals") m = ConditionMode::Equals;
  else if (s == "notequal") m = ConditionMode::NotEqual;
  else return false;
  return true;
}

// Turns controller records into the controller, resolving clip, parameter and state names.
class ControllerBuilder {
 public:
  // Keeps references only, so the controller, resolver and reader must outlive the builder.
  // ParseAnimatorController uses it as a temporary within one statement.
  ControllerBuilder(AnimatorController& c, const ClipResolver& resolve, FieldReader& r) : _c(c), _resolve(resolve), _r(r) {}

  // Parameters come before layers, because states, blend trees and conditions look them up in _c
  // by name and store their index.
  void Build(const ControllerRecord& rec) {
    _c.Name = rec.Name;
    for (size_t i = 0; i < rec.Parameters.size(); ++i) {
      At at(_r, "parameters" + FieldReader::Element(i));
      // Added even when it has errors, so that later uses of its name still resolve and don't
      // raise a string of follow-on errors.
      _c.Parameters.push_back(Parameter(rec.Parameters[i]));
    }
    // Only for a list that is present but empty: when "layers" was missing or malformed, the
    // reader has already reported it.
    if (rec.Layers.empty() && !_r.HasErrorAt("layers")) _r.ErrorAt("layers", "a controller needs at least one layer");
    for (size_t i = 0; i < rec.Layers.size(); ++i) {
      At at(_r, "layers" + FieldReader::Element(i));
      _c.Layers.push_back(Layer(rec.Layers[i]));
    }
  }

 private:
  AnimatorParameterDef Parameter(const ParameterRecord& p) {
    AnimatorParameterDef def;
    def.Name = p.Name;
    def.Hash = AnimatorHash(p.Name);
    if (!ParseParameterType(p.Type, def.Type) && !_r.HasErrorAt("type")) _r.ErrorAt("type", "expected float, int, bool or trigger");
    // The JSON type of the default decides which field is set. A number fills both numeric fields,
    // with the integer cut toward zero: 2.7 gives DefaultFloat 2.7 and DefaultInt 2. A missing
    // default is null and leaves the definition's own defaults.
    if (p.Default.IsBool()) {
      def.DefaultBool = p.Default.AsBool();
    } else if (p.Default.IsNumber()) {
      def.DefaultFloat = static_cast<float>(p.Default.AsDouble());
      def.DefaultInt = static_cast<int>(p.Default.AsDouble());
    } else if (!p.Default.IsNull()) {
      _r.ErrorAt("default", "expected a number or a boolean");
    }
    // def is not in the list yet, so a hit means an earlier parameter has the same name.
    if (_c.FindParameter(def.Name) >= 0) _r.Error("a second parameter named \"" + def.Name + "\"");
    return def;
  }

  // States first, so transitions may name any state of the layer.
  AnimatorLayerDef Layer(const LayerRecord& l) {
    AnimatorLayerDef layer;
    layer.Name = l.Name;
    layer.DefaultWeight = l.Weight;
    layer.Mask = l.Mask;
    if (l.States.empty() && !_r.HasErrorAt("states")) _r.ErrorAt("states", "a layer needs at least one state");
    for (size_t i = 0; i < l.States.size(); ++i) {
      At at(_r, "states" + FieldReader::Element(i));
      // State gets the half-built layer to look for duplicates among the states already added. Its
      // transitions are left for the next loop.
      layer.States.push_back(State(l.States[i], layer));
    }
    // The second pass may index layer.States with si, because the first pushed one state for each
    // record, faulty or not.
    for (size_t si = 0; si < l.States.size(); ++si)
      for (size_t ti = 0; ti < l.States[si].Transitions.size(); ++ti) {
        // One scope covers two levels of the path, the state and its transition.
        At at(_r, "states" + FieldReader::Element(si) + ".transitions" + FieldReader::Element(ti));
        layer.States[si].Transitions.push_back(Transition(l.States[si].Transitions[ti], layer));
      }
    // These belong to the layer and not to a state, but they resolve their targets among the same
    // states.
    for (size_t ti = 0; ti < l.AnyState.size(); ++ti) {
      At at(_r, "anyState" + FieldReader::Element(ti));
      layer.AnyState.push_back(Transition(l.AnyState[ti], layer));
    }
    if (l.DefaultState) {
      // A name that isn't found leaves -1 here, together with an error that rejects the
      // controller. Without the field, the default of AnimatorLayerDef stays.
      layer.DefaultState = StateIndex(layer, *l.DefaultState);
      if (layer.DefaultState < 0) _r.ErrorAt("defaultState", "no state named \"" + *l.DefaultState + "\"");
    }
    return layer;
  }

  AnimatorStateDef State(const StateRecord& s, const AnimatorLayerDef& layer) {
    AnimatorStateDef st;
    st.Name = s.Name;
    st.Hash = AnimatorHash(s.Name);
    // Names must be unique within a layer, since transitions find their target by name and
    // StateIndex returns the first match.
    if (StateIndex(layer, s.Name) >= 0) _r.Error("a second state named \"" + s.Name + "\"");
    if (s.Clip) st.Clip = ClipSlot(*s.Clip, "clip");
    if (s.BlendTree) {
      // The scope ends with this block, so the error about having both a clip and a tree is
      // reported on the state and not inside "blendTree".
      At at(_r, "blendTree");
      BlendTree(*s.BlendTree, st);
    }
    if (s.Clip && s.BlendTree) _r.Error("a state has either a clip or a blend tree");
    st.Speed = s.Speed;
    if (s.SpeedParameter) st.SpeedParameter = ParameterIndex(*s.SpeedParameter, "speedParameter");
    st.Behaviours = s.Behaviours;
    return st;
  }

  // Resolves the tree's parameter and clips into st, which receives the children ordered by
  // threshold.
  void BlendTree(const BlendTreeRecord& tree, AnimatorStateDef& st) {
    st.BlendParameter = ParameterIndex(tree.Parameter, "parameter");
    if (tree.Children.empty() && !_r.HasErrorAt("children")) _r.ErrorAt("children", "a blend tree needs children");
    for (size_t i = 0; i < tree.Children.size(); ++i) {
      At at(_r, "children" + FieldReader::Element(i));
      st.Blend.push_back({ClipSlot(tree.Children[i].Clip, "clip"), tree.Children[i].Threshold});
    }
    // Authors may list children in any order: thresholds 1, 0, 0.5 become 0, 0.5, 1, each moving
    // together with its clip slot. The stable sort keeps the authored order of equal thresholds.
    std::stable_sort(st.Blend.begin(), st.Blend.end(), [](const BlendChild& a, const BlendChild& b) { return a.Threshold < b.Threshold; });
  }

  // Needs all states of the layer in place, because the target is stored as an index into
  // layer.States.
  StateTransition Transition(const TransitionRecord& t, const AnimatorLayerDef& layer) {
    StateTransition out = t.Timing;
    out.Target = StateIndex(layer, t.To);
    if (out.Target < 0 && !_r.HasErrorAt("to")) _r.ErrorAt("to", "no state named \"" + t.To + "\" in layer \"" + layer.Name + "\"");
    // An explicit hasExitTime wins, otherwise the presence of exitTime decides. With only
    // "exitTime": 0.9 the result is true; adding "hasExitTime": false makes it false, though the
    // time is still stored; with neither field it is false.
    out.HasExitTime = t.HasExitTime.value_or(t.ExitTime.has_value());
    if (t.ExitTime) out.ExitTime = *t.ExitTime;
    for (size_t i = 0; i < t.Conditions.size(); ++i) {
      At at(_r, "conditions" + FieldReader::Element(i));
      out.Conditions.push_back(Condition(t.Conditions[i]));
    }
    // With neither an exit time nor a condition, nothing would say when to take the transition.
    if (!out.HasExitTime && out.Conditions.empty()) _r.Error("a transition needs conditions or an exit time");
    return out;
  }

  TransitionCondition Condition(const ConditionRecord& c) {
    TransitionCondition cond;
    cond.Parameter = ParameterIndex(c.Parameter, "parameter");
    cond.Threshold = c.Threshold;
    if (!ParseMode(c.Mode, cond.Mode)) {
      _r.ErrorAt("mode", "expected if, ifnot, trigger, greater, less, equals or notequal");
    } else if (cond.Parameter >= 0) {
      const auto type = _c.Parameters[static_cast<size_t>(cond.Parameter)].Type;
      const bool logical = cond.Mode == ConditionMode::If || cond.Mode == ConditionMode::IfNot;
      const bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
      // If and IfNot go with bool and trigger parameters, the comparisons with float and int.
      // "greater" on a float gives false and false and passes; "if" on a float gives true and
      // false and is an error, as is "equals" on a bool.
      if (logical != flag) _r.ErrorAt("mode", "\"" + c.Mode + "\" does not apply to this parameter's type");
    }
    return cond;
  }

  // The clip's slot, adding it on first use; -1 (and an error at segment) when unknown.
  int ClipSlot(const std::string& name, std::string_view segment) {
    // The field itself failed to read, so looking up its leftover value would only add a second,
    // misleading error.
    if (_r.HasErrorAt(segment)) return -1;
    // An empty resolver makes every clip name unknown.
    ClipPtr clip = _resolve ? _resolve(name) : nullptr;
    if (!clip) {
      _r.ErrorAt(segment, "no clip named \"" + name + "\"");
      return -1;
    }
    // Compares pointers and not names, so states that share a clip share a slot, even if two names
    // resolve to the same clip.
    const auto it = std::find(_c.Clips.begin(), _c.Clips.end(), clip);
    if (it != _c.Clips.end()) return static_cast<int>(it - _c.Clips.begin());
    _c.Clips.push_back(std::move(clip));
    return static_cast<int>(_c.Clips.size()) - 1;
  }

  // Index into _c.Parameters, or -1 with an error at segment. As in ClipSlot, an error already
  // there is not repeated.
  int ParameterIndex(const std::string& name, std::string_view segment) {
    if (_r.HasErrorAt(segment)) return -1;
    const int p = _c.FindParameter(name);
    if (p < 0) _r.ErrorAt(segment, "no parameter named \"" + name + "\"");
    return p;
  }

  // The result is a position, so the states of a layer must not be reordered once transitions or
  // the default state refer to them.
  static int StateIndex(const AnimatorLayerDef& layer, const std::string& name) {
    for (size_t i = 0; i < layer.States.size(); ++i)
      if (layer.States[i].Name == name) return static_cast<int>(i);
    return -1;
  }

  AnimatorController& _c;
  const ClipResolver& _resolve;
  FieldReader& _r;
};

// --- Rigs -----------------------------------------------------------------------------
struct ShapeRecord {
  std::string Kind = "box";
  // Taken from a fresh RigBoneDef, so a shape that leaves out a field gets the same value as the
  // bone type itself, with no second copy of the defaults to keep in step.
  Vec3 Size = RigBoneDef{}.ShapeSize;
  Vec3 Center = RigBoneDef{}.ShapeCenter;
  Color Tint = RigBoneDef{}.ShapeTint;
  void Describe(Fields& f) {
    f.Field("kind", Kind);
    f.Field("size", Size);
    f.Field("center", Center);
    f.Field("tint", Tint);
  }
};

struct BoneRecord {
  RigBoneDef Bone;  // name and rest pose as authored; parent and shape are built
  std::string Parent;
  std::optional<ShapeRecord> Shape;
  void Describe(Fields& f) {
    f.Required("name", Bone.Name);
    f.Field("parent", Parent);
    f.Field("position", Bone.Position);
    f.Field("rotation", Bone.Rotation);  // Euler degrees
    f.Field("shape", Shape);
  }
};

struct RigRecord {
  std::string Name;
  std::vector<BoneRecord> Bones;
  void Describe(Fields& f) {
    f.Required("name", Name);
    f.Required("bones", Bones);
  }
};

bool ParseShapeKind(const std::string& s, BoneShapeKind& out) {
  if (s == "box") out = BoneShapeKind::Box;
  else if (s == "capsule") out = BoneShapeKind::Capsule;
  else if (s == "sphere") out = BoneShapeKind::Sphere;
  else return false;
  return true;
}

// Builds one bone against the rig so far, which holds only the bones listed before it.
RigBoneDef BuildBone(const BoneRecord& b, size_t index, const RigDescription& rig, FieldReader& r) {
  RigBoneDef def = b.Bone;
  if (rig.FindBone(def.Name) >= 0) r.Error("a second bone named \"" + def.Name + "\"");
  if (!b.Parent.empty()) {
    // Only earlier bones can be found, so a parent's index is always lower than its child's and
    // cycles are impossible. With "hips" first and "spine" naming it as parent, spine gets Parent
    // 0. A first bone that names a parent fails here.
    def.Parent = rig.FindBone(b.Parent);
    if (def.Parent < 0) r.ErrorAt("parent", "no earlier bone named \"" + b.Parent + "\"");
  } else if (index > 0) {
    r.Error("only the first bone may have no parent");
  }
  if (b.Shape) {
    def.HasShape = true;
    def.ShapeSize = b.Shape->Size;
    def.ShapeCenter = b.Shape->Center;
    def.ShapeTint = b.Shape->Tint;
    // No scope is open for the shape, so the path is spelled out in full.
    if (!ParseShapeKind(b.Shape->Kind, def.ShapeKind)) r.ErrorAt("shape.kind", "expected box, capsule or sphere");
  }
  return def;
}

RigPtr BuildRig(const RigRecord& rec, FieldReader& r) {
  auto rig = std::make_shared<RigDescription>();
  rig->Name = rec.Name;
  if (rec.Bones.empty() && !r.HasErrorAt("bones")) r.ErrorAt("bones", "a rig needs bones");
  for (size_t i = 0; i < rec.Bones.size(); ++i) {
    At at(r, "bones" + FieldReader::Element(i));
    // BuildBone reads *rig before push_back adds its result, so a bone can't match its own name or
    // become its own parent.
    rig->Bones.push_back(BuildBone(rec.Bones[i], i, *rig, r));
  }
  return rig;
}

}  // namespace

ClipPtr ParseAnimationClip(std::string_view json, std::string_view source, std::vector<std::string>& errors) {
  return ReadFile<ClipRecord>(json, source, errors, BuildClip);
}

ControllerPtr ParseAnimatorController(std::string_view json, std::string_view source, const ClipResolver& resolve,
                                      std::vector<std::string>& errors) {
  // The resolver is captured by reference, which is fine because ReadFile calls the lambda before
  // it returns.
  return ReadFile<ControllerRecord>(json, source, errors, [&resolve](const ControllerRecord& rec, FieldReader& r) {
    auto c = std::make_shared<AnimatorController>();
    ControllerBuilder(*c, resolve, r).Build(rec);
    // ReadFile takes its result type from this lambda, so the conversion makes that type
    // ControllerPtr.
    return ControllerPtr(c);
  });
}

RigPtr ParseRig(std::string_view json, std::string_view source, std::vector<std::string>& errors) {
  return ReadFile<RigRecord>(json, source, errors, BuildRig);
}

}  // namespace eng
