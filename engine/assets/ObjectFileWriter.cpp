/*
 * Turns a live object tree into a document value in two passes. The first runs the component
 * fields through a collector that only notes which objects are referenced, then settles for each
 * target inside the tree whether a path finds it or it needs a generated id. The second builds the
 * nested maps and looks those decisions up when a field holds a reference. The order matters
 * because an id is written with its object, possibly before the first field that refers to it is
 * reached.
 */
#include "engine/assets/ObjectFileWriter.h"

#include <unordered_map>
#include <unordered_set>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TransformRecord.h"
#include "engine/assets/PrefabLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace eng {
namespace {

// A reference to a component is reduced to the object holding it, so both kinds share one lookup.
// Null and other object types give null.
const GameObject* OwnerOf(const Object* o) {
  if (!o) return nullptr;
  if (auto* go = dynamic_cast<const GameObject*>(o)) return go;
  if (auto* c = dynamic_cast<const Component*>(o)) return c->GetGameObject();
  return nullptr;
}

// Pass one: which objects are referenced at all.
class Collector final : public FieldWriter {
 public:
  std::vector<const GameObject*> targets;  // in order of first reference: ids come out stable
  Value WriteReference(const Object* target) override {
    if (const GameObject* go = OwnerOf(target); go && _seen.insert(go).second) targets.push_back(go);
    return Value();
  }

 private:
  std::unordered_set<const GameObject*> _seen;
};

// Serves a single write. Prepare must run before Object, because Object and WriteReference read
// the tables it fills.
class Writer final : public FieldWriter {
 public:
  Writer(const ComponentRegistry& reg, const PrefabLibrary* prefabs, std::vector<std::string>& errors)
      : _registry(reg), _prefabs(prefabs), _errors(errors) {}

  void Prepare(const std::vector<const GameObject*>& roots) {
    _roots = roots;
    Collector collect;
    for (const GameObject* r : roots)
      const_cast<GameObject*>(r)->ForEachInHierarchy([&](GameObject& o) {
        // The set has to be complete before the loop over the targets, since a field can refer to
        // an object visited later.
        _inTree.insert(&o);
        for (size_t i = 0; i < o.ComponentCount(); ++i) {
          Component* c = o.GetComponentAt(i);
          WriteDescribed(c->Type().Layout(*c), c, collect);
        }
      });
    int next = 1;
    for (const GameObject* t : collect.targets) {
      // Targets outside the tree get neither path nor id here; WriteReference tries them as
      // prefabs.
      if (!_inTree.count(t)) continue;
      const std::string path = PathOf(t);
      // A path is kept only if looking it up leads back to the same object. With two referenced
      // roots both named "Enemy", the path "Enemy" finds the first, so the first keeps it and the
      // second gets "ref1".
      if (Resolve(path) == t) _paths[t] = path;
      else _ids[t] = "ref" + std::to_string(next++);
    }
  }

  Value Object(const GameObject& o) {
    Value m = Value::MakeMap();
    m.Set("name", o.GetName());
    if (auto it = _ids.find(&o); it != _ids.end()) m.Set("id", it->second);
    if (!o.IsActiveSelf()) m.Set("active", false);
    if (o.GetLayer() != 0) m.Set("layer", o.GetLayer());
    if (o.GetTag() != "Untagged") m.Set("tag", o.GetTag());
    m.Set("transform", WriteTransform(*o.GetTransform(), *this));
    Value comps = Value::MakeArray();
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
      Component* c = o.GetComponentAt(i);
      const std::string* name = _registry.NameOf(c->Type());
      if (!name) {
        _errors.push_back(o.Path() + ": component class " + c->Type().Name + " is not registered; left out");
        continue;
      }
      // WriteReference is handed only the target, so the place named in its error message has to
      // be set before the fields are written.
      _context = o.Path() + " (" + *name + ")";
      Value cm = Value::MakeMap();
      cm.Set("type", *name);
      if (!c->IsEnabled()) cm.Set("enabled", false);
      Value fields = WriteDescribed(c->Type().Layout(*c), c, *this);
      if (fields.Size() > 0) cm.Set("fields", std::move(fields));
      comps.Push(std::move(cm));
    }
    if (comps.Size() > 0) m.Set("components", std::move(comps));
    if (o.ChildCount() > 0) {
      Value kids = Value::MakeArray();
      for (size_t i = 0; i < o.ChildCount(); ++i) kids.Push(Object(*o.GetChild(i)));
      m.Set("children", std::move(kids));
    }
    return m;
  }

  // The parameter type is qualified because the member function Object hides the class of that
  // name inside Writer.
  Value WriteReference(const eng::Object* target) override {
    if (!target) return Value();
    const GameObject* go = OwnerOf(target);
    if (go && _inTree.count(go)) {
      Value ref = Value::MakeMap();
      // A target collected by Prepare is in exactly one of the two maps. For an object of the tree
      // that was never collected, at() would throw.
      if (auto it = _ids.find(go); it != _ids.end()) ref.Set("id", it->second);
      else ref.Set("path", _paths.at(go));
      return ref;
    }
    if (_prefabs && go) {
      // The library knows templates by their root only, so a reference to a child inside a
      // template falls through to the error below.
      if (const std::string* name = _prefabs->NameOf(go)) {
        Value ref = Value::MakeMap();
        ref.Set("prefab", *name);
        return ref;
      }
    }
    _errors.push_back(_context + ": a reference to '" + (go ? go->Path() : std::string("?")) +
                      "', which is neither in the written objects nor a prefab; written as null");
    return Value();
  }

 private:
  std::string PathOf(const GameObject* o) const {
    std::string p = o->GetName();
    // Stops at a written root even if that object has a parent in the live tree, so paths stay
    // relative to what is written.
    for (const GameObject* cur = o; !IsRoot(cur) && cur->GetParent();) {
      cur = cur->GetParent();
      p = cur->GetName() + "/" + p;
    }
    return p;
  }
  bool IsRoot(const GameObject* o) const {
    for (const GameObject* r : _roots)
      if (r == o) return true;
    return false;
  }
  // The object the loader would find for path (first root of the name where it resolves).
  const GameObject* Resolve(const std::string& path) const {
    const size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (const GameObject* r : _roots) {
      if (r->GetName() != head) continue;
      if (slash == std::string::npos) return r;
      // For "A/B/C" the head is "A" and Find gets "B/C". If this root lacks the rest, the search
      // goes on to the next root with the same name.
      if (const GameObject* f = r->Find(std::string_view(path).substr(slash + 1))) return f;
    }
    return nullptr;
  }

  const ComponentRegistry& _registry;
  const PrefabLibrary* _prefabs;
  std::vector<std::string>& _errors;
  std::vector<const GameObject*> _roots;
  std::unordered_set<const GameObject*> _inTree;
  std::unordered_map<const GameObject*, std::string> _paths;
  std::unordered_map<const GameObject*, std::string> _ids;
  std::string _context;
};

}  // namespace

ObjectFileWriter::ObjectFileWriter(const ComponentRegistry& registry, const PrefabLibrary* prefabs)
    : _registry(registry), _prefabs(prefabs) {}

Value ObjectFileWriter::WriteScene(const Scene& scene) {
  std::vector<const GameObject*> roots;
  for (size_t i = 0; i < scene.RootCount(); ++i) roots.push_back(scene.GetRoot(i));
  return WriteScene(roots);
}

Value ObjectFileWriter::WriteScene(const std::vector<const GameObject*>& roots) {
  // The Writer appends to this vector by reference, so clearing it first keeps Errors() to the
  // latest write.
  _errors.clear();
  Writer w(_registry, _prefabs, _errors);
  w.Prepare(roots);
  Value list = Value::MakeArray();
  for (const GameObject* r : roots) list.Push(w.Object(*r));
  Value doc = Value::MakeMap();
  doc.Set("objects", std::move(list));
  return doc;
}

Value ObjectFileWriter::WritePrefab(const GameObject& root) {
  _errors.clear();
  Writer w(_registry, _prefabs, _errors);
  w.Prepare({&root});
  Value doc = Value::MakeMap();
  doc.Set("object", w.Object(root));
  return doc;
}

}  // namespace eng

