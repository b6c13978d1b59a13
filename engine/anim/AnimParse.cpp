// JSON readers for the animation assets: clips, controllers and rigs. Every authoring
// error is reported with the file and the JSON path; nothing is dropped silently.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Rig.h"

namespace eng {
namespace {

using Json = nlohmann::json;

class Reader {
 public:
  Reader(std::string_view source, std::vector<std::string>& errors) : _source(source), _errors(errors) {}

  void Error(const std::string& path, const std::string& message) {
    _errors.push_back(std::string(_source) + ": " + path + ": " + message);
    _failed = true;
  }
  bool Failed() const { return _failed; }

  const Json* Member(const Json& obj, const char* key, const std::string& path, bool required) {
    auto it = obj.find(key);
    if (it == obj.end()) {
      if (required) Error(path, std::string("missing \"") + key + "\"");
      return nullptr;
    }
    return &*it;
  }
  bool String(const Json& obj, const char* key, const std::string& path, std::string& out, bool required) {
    const Json* v = Member(obj, key, path, required);
    if (!v) return false;
    if (!v->is_string()) {
      Error(path + "." + key, "expected a string");
      return false;
    }
    out = v->get<std::string>();
    return true;
  }
  bool Number(const Json& obj, const char* key, const std::string& path, float& out, bool required = false) {
    const Json* v = Member(obj, key, path, required);
    if (!v) return false;
    if (!v->is_number()) {
      Error(path + "." + key, "expected a number");
      return false;
    }
    out = v->get<float>();
    return true;
  }
  bool Bool(const Json& obj, const char* key, const std::string& path, bool& out) {
    const Json* v = Member(obj, key, path, false);
    if (!v) return false;
    if (!v->is_boolean()) {
      Error(path + "." + key, "expected true or false");
      return false;
    }
    out = v->get<bool>();
    return true;
  }
  // A fixed-size array of numbers.
  bool Floats(const Json& v, const std::string& path, float* out, size_t n) {
    if (!v.is_array() || v.size() != n) {
      Error(path, "expected an array of " + std::to_string(n) + " numbers");
      return false;
    }
    for (size_t i = 0; i < n; ++i) {
      if (!v[i].is_number()) {
        Error(path + "[" + std::to_string(i) + "]", "expected a number");
        return false;
      }
      out[i] = v[i].get<float>();
    }
    return true;
  }
  bool Vec(const Json& obj, const char* key, const std::string& path, Vec3& out) {
    const Json* v = Member(obj, key, path, false);
    return v && Floats(*v, path + "." + key, &out[0], 3);
  }
  bool Array(const Json& obj, const char* key, const std::string& path, const Json*& out, bool required) {
    out = Member(obj, key, path, required);
    if (!out) return false;
    if (!out->is_array()) {
      Error(path + "." + key, "expected an array");
      out = nullptr;
      return false;
    }
    return true;
  }

 private:
  std::string_view _source;
  std::vector<std::string>& _errors;
  bool _failed = false;
};

bool ParseRoot(std::string_view text, Reader& r, Json& out) {
  out = Json::parse(text.begin(), text.end(), nullptr, false);
  if (out.is_discarded() || !out.is_object()) {
    r.Error("$", "not a JSON object");
    return false;
  }
  return true;
}

std::string At(const std::string& base, const char* key, size_t i) { return base + "." + key + "[" + std::to_string(i) + "]"; }

}  // namespace

// --- Clips ----------------------------------------------------------------------
ClipPtr ParseAnimationClip(std::string_view json, std::string_view source, std::vector<std::string>& errors) {
  Reader r(source, errors);
  Json root;
  if (!ParseRoot(json, r, root)) return nullptr;
  auto clip = std::make_shared<AnimationClip>();
  r.String(root, "name", "$", clip->Name, true);
  r.Number(root, "length", "$", clip->Length);
  r.Bool(root, "loop", "$", clip->Loop);
  const Json* tracks = nullptr;
  if (r.Array(root, "tracks", "$", tracks, true)) {
    for (size_t i = 0; i < tracks->size(); ++i) {
      const Json& t = (*tracks)[i];
      const std::string path = At("$", "tracks", i);
      if (!t.is_object()) {
        r.Error(path, "expected an object");
        continue;
      }
      BoneTrack tr;
      r.String(t, "bone", path, tr.Bone, true);
      const Json* keys = nullptr;
      if (r.Array(t, "rotation", path, keys, false)) {
        for (size_t k = 0; k < keys->size(); ++k) {
          float v[4];
          if (!r.Floats((*keys)[k], At(path, "rotation", k), v, 4)) continue;
          tr.Rotations.push_back({v[0], EulerToQuat(Vec3(v[1], v[2], v[3]))});
        }
      }
      if (r.Array(t, "quaternion", path, keys, false)) {
        for (size_t k = 0; k < keys->size(); ++k) {
          float v[5];
          if (!r.Floats((*keys)[k], At(path, "quaternion", k), v, 5)) continue;
          tr.Rotations.push_back({v[0], Quat(v[1], v[2], v[3], v[4])});
        }
      }
      if (r.Array(t, "position", path, keys, false)) {
        for (size_t k = 0; k < keys->size(); ++k) {
          float v[4];
          if (!r.Floats((*keys)[k], At(path, "position", k), v, 4)) continue;
          tr.Positions.push_back({v[0], Vec3(v[1], v[2], v[3])});
        }
      }
      if (tr.Rotations.empty() && tr.Positions.empty()) r.Error(path, "a track needs \"rotation\", \"quaternion\" or \"position\" keys");
      if (clip->FindTrack(tr.Bone) >= 0) r.Error(path, "a second track for bone \"" + tr.Bone + "\"");
      clip->Tracks.push_back(std::move(tr));
    }
  }
  const Json* events = nullptr;
  if (r.Array(root, "events", "$", events, false)) {
    for (size_t i = 0; i < events->size(); ++i) {
      const Json& e = (*events)[i];
      const std::string path = At("$", "events", i);
      if (!e.is_object()) {
        r.Error(path, "expected an object");
        continue;
      }
      AnimationEvent ev;
      r.Number(e, "time", path, ev.Time, true);
      r.String(e, "function", path, ev.Function, true);
      r.String(e, "string", path, ev.StringParameter, false);
      r.Number(e, "float", path, ev.FloatParameter);
      float iv = 0.f;
      if (r.Number(e, "int", path, iv)) ev.IntParameter = static_cast<int>(iv);
      clip->Events.push_back(std::move(ev));
    }
  }
  if (r.Failed()) return nullptr;
  clip->Finalize();
  for (const AnimationEvent& ev : clip->Events)
    if (ev.Time < 0.f || ev.Time > clip->Length + 1e-4f) r.Error("$.events", "event \"" + ev.Function + "\" lies outside the clip");
  if (r.Failed()) return nullptr;
  return clip;
}

// --- Controllers --------------------------------------------------------------------
namespace {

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

class ControllerReader {
 public:
  ControllerReader(Reader& r, AnimatorController& c, const ClipResolver& resolve) : _r(r), _c(c), _resolve(resolve) {}

  int ClipSlot(const std::string& name, const std::string& path) {
    ClipPtr clip = _resolve ? _resolve(name) : nullptr;
    if (!clip) {
      _r.Error(path, "no clip named \"" + name + "\"");
      return -1;
    }
    for (size_t i = 0; i < _c.Clips.size(); ++i)
      if (_c.Clips[i] == clip) return static_cast<int>(i);
    _c.Clips.push_back(std::move(clip));
    return static_cast<int>(_c.Clips.size()) - 1;
  }

  int Parameter(const Json& obj, const char* key, const std::string& path, bool required) {
    std::string name;
    if (!_r.String(obj, key, path, name, required)) return -1;
    const int p = _c.FindParameter(name);
    if (p < 0) _r.Error(path + "." + key, "no parameter named \"" + name + "\"");
    return p;
  }

  void Transition(const Json& t, const std::string& path, const AnimatorLayerDef& layer, StateTransition& out) {
    if (!t.is_object()) {
      _r.Error(path, "expected an object");
      return;
    }
    std::string to;
    if (_r.String(t, "to", path, to, true)) {
      for (size_t i = 0; i < layer.States.size(); ++i)
        if (layer.States[i].Name == to) out.Target = static_cast<int>(i);
      if (out.Target < 0) _r.Error(path + ".to", "no state named \"" + to + "\" in layer \"" + layer.Name + "\"");
    }
    _r.Bool(t, "hasExitTime", path, out.HasExitTime);
    if (_r.Number(t, "exitTime", path, out.ExitTime) && !t.contains("hasExitTime")) out.HasExitTime = true;
    _r.Number(t, "duration", path, out.Duration);
    _r.Bool(t, "fixedDuration", path, out.FixedDuration);
    _r.Number(t, "offset", path, out.Offset);
    _r.Bool(t, "canTransitionToSelf", path, out.CanTransitionToSelf);
    const Json* conds = nullptr;
    if (_r.Array(t, "conditions", path, conds, false)) {
      for (size_t i = 0; i < conds->size(); ++i) {
        const Json& c = (*conds)[i];
        const std::string cp = At(path, "conditions", i);
        if (!c.is_object()) {
          _r.Error(cp, "expected an object");
          continue;
        }
        TransitionCondition cond;
        cond.Parameter = Parameter(c, "parameter", cp, true);
        std::string mode = "if";
        _r.String(c, "mode", cp, mode, false);
        if (!ParseMode(mode, cond.Mode)) _r.Error(cp + ".mode", "expected if, ifnot, trigger, greater, less, equals or notequal");
        _r.Number(c, "threshold", cp, cond.Threshold);
        if (cond.Parameter >= 0) {
          const auto type = _c.Parameters[static_cast<size_t>(cond.Parameter)].Type;
          const bool logical = cond.Mode == ConditionMode::If || cond.Mode == ConditionMode::IfNot;
          const bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
          if (logical != flag) _r.Error(cp + ".mode", "\"" + mode + "\" does not apply to this parameter's type");
        }
        out.Conditions.push_back(cond);
      }
    }
    if (!out.HasExitTime && out.Conditions.empty()) _r.Error(path, "a transition needs conditions or an exit time");
  }

 private:
  Reader& _r;
  AnimatorController& _c;
  const ClipResolver& _resolve;
};

}  // namespace

ControllerPtr ParseAnimatorController(std::string_view json, std::string_view source, const ClipResolver& resolve,
                                      std::vector<std::string>& errors) {
  Reader r(source, errors);
  Json root;
  if (!ParseRoot(json, r, root)) return nullptr;
  auto c = std::make_shared<AnimatorController>();
  ControllerReader cr(r, *c, resolve);
  r.String(root, "name", "$", c->Name, true);

  const Json* params = nullptr;
  if (r.Array(root, "parameters", "$", params, false)) {
    for (size_t i = 0; i < params->size(); ++i) {
      const Json& p = (*params)[i];
      const std::string path = At("$", "parameters", i);
      if (!p.is_object()) {
        r.Error(path, "expected an object");
        continue;
      }
      AnimatorParameterDef def;
      r.String(p, "name", path, def.Name, true);
      def.Hash = AnimatorHash(def.Name);
      std::string type;
      r.String(p, "type", path, type, true);
      if (type == "float") def.Type = AnimatorParameterType::Float;
      else if (type == "int") def.Type = AnimatorParameterType::Int;
      else if (type == "bool") def.Type = AnimatorParameterType::Bool;
      else if (type == "trigger") def.Type = AnimatorParameterType::Trigger;
      else r.Error(path + ".type", "expected float, int, bool or trigger");
      if (const Json* d = r.Member(p, "default", path, false)) {
        if (d->is_boolean()) def.DefaultBool = d->get<bool>();
        else if (d->is_number()) {
          def.DefaultFloat = d->get<float>();
          def.DefaultInt = static_cast<int>(d->get<double>());
        } else r.Error(path + ".default", "expected a number or a boolean");
      }
      if (c->FindParameter(def.Name) >= 0) r.Error(path, "a second parameter named \"" + def.Name + "\"");
      c->Parameters.push_back(std::move(def));
    }
  }

  const Json* layers = nullptr;
  if (r.Array(root, "layers", "$", layers, true) && layers->empty()) r.Error("$.layers", "a controller needs at least one layer");
  if (layers) {
    // Two passes per layer: states first, so transitions may name any state of the layer.
    for (size_t li = 0; li < layers->size(); ++li) {
      const Json& l = (*layers)[li];
      const std::string lp = At("$", "layers", li);
      if (!l.is_object()) {
        r.Error(lp, "expected an object");
        continue;
      }
      AnimatorLayerDef layer;
      r.String(l, "name", lp, layer.Name, true);
      r.Number(l, "weight", lp, layer.DefaultWeight);
      if (const Json* mask = r.Member(l, "mask", lp, false)) {
        if (!mask->is_array()) r.Error(lp + ".mask", "expected an array of bone names");
        else
          for (const Json& m : *mask) {
            if (m.is_string()) layer.Mask.push_back(m.get<std::string>());
            else r.Error(lp + ".mask", "expected an array of bone names");
          }
      }
      const Json* states = nullptr;
      if (r.Array(l, "states", lp, states, true) && states->empty()) r.Error(lp + ".states", "a layer needs at least one state");
      if (states) {
        for (size_t si = 0; si < states->size(); ++si) {
          const Json& s = (*states)[si];
          const std::string sp = At(lp, "states", si);
          AnimatorStateDef st;
          if (!s.is_object()) {
            r.Error(sp, "expected an object");
            layer.States.push_back(std::move(st));
            continue;
          }
          r.String(s, "name", sp, st.Name, true);
          st.Hash = AnimatorHash(st.Name);
          for (const auto& other : layer.States)
            if (other.Name == st.Name) r.Error(sp, "a second state named \"" + st.Name + "\"");
          std::string clip;
          if (r.String(s, "clip", sp, clip, false)) st.Clip = cr.ClipSlot(clip, sp + ".clip");
          if (const Json* tree = r.Member(s, "blendTree", sp, false)) {
            const std::string tp = sp + ".blendTree";
            if (!tree->is_object()) r.Error(tp, "expected an object");
            else {
              st.BlendParameter = cr.Parameter(*tree, "parameter", tp, true);
              const Json* kids = nullptr;
              if (r.Array(*tree, "children", tp, kids, true) && kids->empty()) r.Error(tp + ".children", "a blend tree needs children");
              if (kids)
                for (size_t k = 0; k < kids->size(); ++k) {
                  const Json& ch = (*kids)[k];
                  const std::string kp = At(tp, "children", k);
                  BlendChild bc;
                  std::string cn;
                  if (ch.is_object() && r.String(ch, "clip", kp, cn, true)) bc.Clip = cr.ClipSlot(cn, kp + ".clip");
                  if (ch.is_object()) r.Number(ch, "threshold", kp, bc.Threshold, true);
                  else r.Error(kp, "expected an object");
                  st.Blend.push_back(bc);
                }
              std::stable_sort(st.Blend.begin(), st.Blend.end(), [](const BlendChild& a, const BlendChild& b) { return a.Threshold < b.Threshold; });
            }
            if (st.Clip >= 0) r.Error(sp, "a state has either a clip or a blend tree");
          }
          r.Number(s, "speed", sp, st.Speed);
          if (s.contains("speedParameter")) st.SpeedParameter = cr.Parameter(s, "speedParameter", sp, true);
          if (const Json* beh = r.Member(s, "behaviours", sp, false)) {
            if (!beh->is_array()) r.Error(sp + ".behaviours", "expected an array of behaviour names");
            else
              for (const Json& b : *beh) {
                if (b.is_string()) st.Behaviours.push_back(b.get<std::string>());
                else r.Error(sp + ".behaviours", "expected an array of behaviour names");
              }
          }
          layer.States.push_back(std::move(st));
        }
        for (size_t si = 0; si < states->size(); ++si) {
          const Json& s = (*states)[si];
          const std::string sp = At(lp, "states", si);
          const Json* trs = nullptr;
          if (!s.is_object() || !r.Array(s, "transitions", sp, trs, false)) continue;
          for (size_t ti = 0; ti < trs->size(); ++ti) {
            StateTransition t;
            cr.Transition((*trs)[ti], At(sp, "transitions", ti), layer, t);
            layer.States[si].Transitions.push_back(std::move(t));
          }
        }
        const Json* any = nullptr;
        if (r.Array(l, "anyState", lp, any, false))
          for (size_t ti = 0; ti < any->size(); ++ti) {
            StateTransition t;
            cr.Transition((*any)[ti], At(lp, "anyState", ti), layer, t);
            layer.AnyState.push_back(std::move(t));
          }
        std::string def;
        if (r.String(l, "defaultState", lp, def, false)) {
          layer.DefaultState = -1;
          for (size_t i = 0; i < layer.States.size(); ++i)
            if (layer.States[i].Name == def) layer.DefaultState = static_cast<int>(i);
          if (layer.DefaultState < 0) r.Error(lp + ".defaultState", "no state named \"" + def + "\"");
        }
      }
      c->Layers.push_back(std::move(layer));
    }
  }
  if (r.Failed()) return nullptr;
  return c;
}

// --- Rigs ---------------------------------------------------------------------------
RigPtr ParseRig(std::string_view json, std::string_view source, std::vector<std::string>& errors) {
  Reader r(source, errors);
  Json root;
  if (!ParseRoot(json, r, root)) return nullptr;
  auto rig = std::make_shared<RigDescription>();
  r.String(root, "name", "$", rig->Name, true);
  const Json* bones = nullptr;
  if (r.Array(root, "bones", "$", bones, true) && bones->empty()) r.Error("$.bones", "a rig needs bones");
  if (bones)
    for (size_t i = 0; i < bones->size(); ++i) {
      const Json& b = (*bones)[i];
      const std::string path = At("$", "bones", i);
      if (!b.is_object()) {
        r.Error(path, "expected an object");
        continue;
      }
      RigBoneDef def;
      r.String(b, "name", path, def.Name, true);
      if (rig->FindBone(def.Name) >= 0) r.Error(path, "a second bone named \"" + def.Name + "\"");
      std::string parent;
      if (r.String(b, "parent", path, parent, false) && !parent.empty()) {
        def.Parent = rig->FindBone(parent);
        if (def.Parent < 0) r.Error(path + ".parent", "no earlier bone named \"" + parent + "\"");
      } else if (i > 0) {
        r.Error(path, "only the first bone may have no parent");
      }
      r.Vec(b, "position", path, def.Position);
      Vec3 euler(0.f);
      if (r.Vec(b, "rotation", path, euler)) def.Rotation = EulerToQuat(euler);
      if (const Json* s = r.Member(b, "shape", path, false)) {
        const std::string sp = path + ".shape";
        def.HasShape = true;
        std::string kind = "box";
        if (s->is_object()) {
          r.String(*s, "kind", sp, kind, false);
          r.Vec(*s, "size", sp, def.ShapeSize);
          r.Vec(*s, "center", sp, def.ShapeCenter);
          if (const Json* tint = r.Member(*s, "tint", sp, false)) r.Floats(*tint, sp + ".tint", &def.ShapeTint[0], 4);
        } else r.Error(sp, "expected an object");
        if (kind == "box") def.ShapeKind = BoneShapeKind::Box;
        else if (kind == "capsule") def.ShapeKind = BoneShapeKind::Capsule;
        else if (kind == "sphere") def.ShapeKind = BoneShapeKind::Sphere;
        else r.Error(sp + ".kind", "expected box, capsule or sphere");
      }
      rig->Bones.push_back(std::move(def));
    }
  if (r.Failed()) return nullptr;
  return rig;
}

}  // namespace eng
