/*
 * Turns a JSON scene or prefab document into GameObjects in small steps, so a caller can spread a
 * load over time. Step runs one chunk of the current phase: Parse plans a flat list of objects,
 * Build makes them and queues their component fields, and Fields reads that queue once the objects
 * exist, so references may point forward in the file. Mistakes are collected with their JSON path
 * and the load goes on where it can. Finished roots go to the scene if one was set before
 * building, otherwise they wait for TakeRoots.
 */
#include "engine/assets/ObjectFileLoader.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <unordered_map>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TransformRecord.h"
#include "engine/assets/PrefabLibrary.h"
#include "engine/assets/ValueJson.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace eng {

namespace {

constexpr std::string_view kObjectKeys[] = {"name", "id", "active", "layer", "tag", "transform", "components", "children"};
constexpr std::string_view kInstanceKeys[] = {"prefab", "name", "id", "active", "layer", "tag", "transform", "components", "children", "overrides"};
constexpr std::string_view kComponentKeys[] = {"type", "enabled", "fields"};
constexpr std::string_view kOverrideKeys[] = {"path", "name", "active", "layer", "tag", "transform", "component", "index", "enabled", "fields"};

std::string KeyList(std::span<const std::string_view> keys) {
  std::string s;
  for (auto k : keys) {
    if (!s.empty()) s += ", ";
    s += k;
  }
  return s;
}

// Index("objects", 3) gives "objects[3]", the form used in error paths.
std::string Index(std::string_view list, size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

}  // namespace

// The loader is itself the FieldReader: the read helpers report errors on its path stack, and
// references met in component fields come back to ResolveReference, which can see the objects of
// this load.
struct ObjectFileLoader::Impl final : FieldReader {
  struct Entry {
    const Value* obj;
    std::string path;
    int parent;  // index of the parent entry, -1 for a root
    GameObject* made = nullptr;
  };
  struct FieldJob {
    // A handle rather than a pointer, because the job runs in a later phase and the component may
    // be gone by then; FieldsSome skips such a job.
    Handle<Component> comp;
    const Value* fields;
    std::string path;
  };
  enum class Phase { Parse, Build, Fields, Done };

  Kind kind;
  std::string file;
  const ComponentRegistry& registry;
  PrefabLibrary* prefabs;
  Scene* scene = nullptr;
  // Entries and field jobs hold pointers into this value, so it must stay in place and unchanged
  // until the load is done.
  Value doc;
  bool haveDoc = false;
  Phase phase = Phase::Parse;
  size_t objectsPerStep = 250;
  size_t componentsPerStep = 1000;

  std::vector<Entry> entries;
  size_t built = 0;
  size_t expanded = 0;  // objects made so far, prefab instances counted whole
  bool tooLarge = false;
  std::vector<FieldJob> fieldJobs;
  size_t fieldsRead = 0;
  // Owns the roots when no scene was given; with a scene this stays empty and the scene receives
  // them.
  std::vector<std::unique_ptr<GameObject>> keptRoots;
  // Non-owning, and filled in both cases, so that root names can be indexed after the build.
  std::vector<GameObject*> roots;
  std::unordered_map<std::string, GameObject*> ids;
  // A list per name, since several roots may share one; ByPath tries them in file order.
  std::unordered_map<std::string, std::vector<GameObject*>> rootsByName;
  std::vector<ContentError> extraErrors;  // errors found in other files (prefabs)
  mutable std::vector<ContentError> allErrors;

  Impl(Kind k, std::string f, const ComponentRegistry& reg, PrefabLibrary* lib)
      : kind(k), file(std::move(f)), registry(reg), prefabs(lib) {}

  // --- Errors -----------------------------------------------------------------
  void ErrorAt(const std::string& path, std::string message) {
    // The whole path is pushed as one segment. Each push needs its pop, or later errors would
    // carry a wrong path.
    PushPath(path);
    Error(std::move(message));
    PopPath();
  }
  void ErrorAt(const std::string& path, std::string_view key, std::string message) {
    PushPath(path);
    PushPath(key);
    Error(std::move(message));
    PopPath();
    PopPath();
  }

  bool CheckKeys(const Value& map, const std::string& path, std::span<const std::string_view> allowed) {
    bool ok = true;
    // An unknown key is reported but stops nothing: the callers here ignore the result and go on
    // with the keys they know.
    for (const auto& [k, v] : map.AsMap())
      if (std::find(allowed.begin(), allowed.end(), k) == allowed.end()) {
        ErrorAt(path, k, "unknown key (expected one of: " + KeyList(allowed) + ")");
        ok = false;
      }
    return ok;
  }

  // --- Parse and plan ------------------------------------------------------------
  void Parse() {
    // A document given through SetDocument is used as it is; the file name then only labels
    // errors.
    if (!haveDoc) {
      JsonParseError err;
      if (!ReadJsonFile(file, doc, err)) {
        // This error goes to extraErrors as a complete ContentError. With no document there is
        // nothing to plan, so the load ends here.
        extraErrors.push_back(err.ToContentError());
        phase = Phase::Done;
        return;
      }
    }
    if (!doc.IsMap()) {
      ErrorAt("", std::string("expected an object at the top, found ") + Value::TypeName(doc.GetType()));
      phase = Phase::Done;
      return;
    }
    const char* listKey = kind == Kind::Scene ? "objects" : "object";
    const std::string_view top[] = {listKey};
    CheckKeys(doc, "", top);
    const Value* list = doc.Find(listKey);
    if (kind == Kind::Scene) {
      if (!list || !list->IsArray()) {
        ErrorAt("", listKey, std::string("expected an array of objects") + (list ? std::string(", found ") + Value::TypeName(list->GetType()) : ""));
      } else {
        // A parent of -1 marks a root.
        for (size_t i = 0; i < list->Size(); ++i) Plan(list->AsArray()[i], Index("objects", i), -1);
      }
    } else {
      if (!list) ErrorAt("", listKey, "expected the prefab's root object");
      else Plan(*list, "object", -1);
    }
    // Reached even when the list was missing or of the wrong type. With no entries, Build and
    // Fields then finish in one step each.
    phase = Phase::Build;
  }

  void Plan(const Value& obj, std::string path, int parent) {
    if (!obj.IsMap()) {
      ErrorAt(path, std::string("expected an object, found ") + Value::TypeName(obj.GetType()));
      return;
    }
    // Entries are stored parent first, depth first, so a parent's index is lower than its
    // children's. If A holds B and C, and B holds D, the order is A 0, B 1, D 2, C 3 with parents
    // -1, 0, 1, 0. BuildEntry relies on this.
    const int self = static_cast<int>(entries.size());
    // Children refer to their parent by index because push_back may move the entries.
    entries.push_back({&obj, path, parent});
    const Value* children = obj.Find("children");
    if (!children) return;
    if (!children->IsArray()) {
      ErrorAt(path, "children", std::string("expected an array of objects, found ") + Value::TypeName(children->GetType()));
      return;
    }
    for (size_t i = 0; i < children->Size(); ++i) Plan(children->AsArray()[i], path + Index(".children", i), self);
  }

  // --- Build ---------------------------------------------------------------------
  bool ReadStringKey(const Value& obj, const std::string& path, const char* key, std::string& out) {
    const Value* v = obj.Find(key);
    // A missing key returns false without an error, so callers that require the key report its
    // absence themselves.
    if (!v) return false;
    PushPath(path);
    PushPath(key);
    const bool ok = detail::ReadString(out, *v, *this);
    PopPath();
    PopPath();
    return ok;
  }

  // active, layer, tag and transform: shared by objects, instances and overrides.
  void ApplyCommon(GameObject& go, const Value& obj, const std::string& path) {
    // Keys that are absent leave the object as it is, which lets an instance or override change
    // only what it names. The nested pushes make an error name both the object and the key.
    PushPath(path);
    if (const Value* v = obj.Find("active")) {
      PushPath("active");
      bool b;
      if (detail::ReadBool(b, *v, *this)) go.SetActive(b);
      PopPath();
    }
    if (const Value* v = obj.Find("layer")) {
      PushPath("layer");
      int64_t layer;
      // Layers run from 0 to 31; the value is applied only if the read succeeds.
      if (detail::ReadInteger(layer, 0, 31, *v, *this)) go.SetLayer(static_cast<int>(layer));
      PopPath();
    }
    if (const Value* v = obj.Find("tag")) {
      PushPath("tag");
      std::string tag;
      if (detail::ReadString(tag, *v, *this)) go.SetTag(std::move(tag));
      PopPath();
    }
    if (const Value* v = obj.Find("transform")) {
      PushPath("transform");
      ReadTransform(*go.GetTransform(), *v, *this);
      PopPath();
    }
    PopPath();
  }

  void AddComponents(GameObject& go, const Value& obj, const std::string& path) {
    const Value* list = obj.Find("components");
    if (!list) return;
    if (!list->IsArray()) {
      ErrorAt(path, "components", std::string("expected an array of components, found ") + Value::TypeName(list->GetType()));
      return;
    }
    for (size_t i = 0; i < list->Size(); ++i) {
      const Value& c = list->AsArray()[i];
      const std::string cpath = path + Index(".components", i);
      if (!c.IsMap()) {
        ErrorAt(cpath, std::string("expected a component object, found ") + Value::TypeName(c.GetType()));
        continue;
      }
      CheckKeys(c, cpath, kComponentKeys);
      std::string typeName;
      if (!c.Find("type")) {
        ErrorAt(cpath, "type", "expected a \"type\" naming a registered component");
        continue;
      }
      if (!ReadStringKey(c, cpath, "type", typeName)) continue;
      // Refused here because the object already has its Transform and a second must not be added.
      if (typeName == "Transform") {
        ErrorAt(cpath, "type", "every object has its Transform; set it with the object's \"transform\" key");
        continue;
      }
      const ComponentType* type = registry.Find(typeName);
      // A type can be known and still lack a Create function; both cases are reported as unknown.
      if (!type || !type->Create) {
        ErrorAt(cpath, "type", "expected a registered component type; '" + typeName + "' is unknown");
        continue;
      }
      std::unique_ptr<Component> made = type->Create();
      // Set while the component is still detached, so the object receives it already enabled or
      // disabled as the file says.
      if (const Value* en = c.Find("enabled")) {
        PushPath(cpath);
        PushPath("enabled");
        bool b;
        if (detail::ReadBool(b, *en, *this)) made->SetEnabled(b);
        PopPath();
        PopPath();
      }
      // The raw pointer is kept because ownership moves into the object here.
      Component* raw = go.AddComponentOfType(std::move(made), *type);
      // Only queued: the fields may refer to objects that are not built yet.
      if (const Value* fields = c.Find("fields")) fieldJobs.push_back({raw, fields, cpath + ".fields"});
    }
  }

  void ApplyOverrides(GameObject& root, const Value& obj, const std::string& path) {
    const Value* list = obj.Find("overrides");
    if (!list) return;
    if (!list->IsArray()) {
      ErrorAt(path, "overrides", std::string("expected an array of overrides, found ") + Value::TypeName(list->GetType()));
      return;
    }
    // Overrides run in list order, so when two set the same property the later one wins. A faulty
    // override is reported and skipped, and the rest still apply.
    for (size_t i = 0; i < list->Size(); ++i) {
      const Value& o = list->AsArray()[i];
      const std::string opath = path + Index(".overrides", i);
      if (!o.IsMap()) {
        ErrorAt(opath, std::string("expected an override object, found ") + Value::TypeName(o.GetType()));
        continue;
      }
      CheckKeys(o, opath, kOverrideKeys);
      GameObject* target = &root;
      std::string childPath;
      // Without a path, or with an empty one, the override acts on the root of the instance.
      if (ReadStringKey(o, opath, "path", childPath) && !childPath.empty()) {
        target = root.Find(childPath);
        if (!target) {
          ErrorAt(opath, "path", "expected a child path inside the prefab instance; '" + childPath + "' not found");
          continue;
        }
      }
      std::string name;
      if (ReadStringKey(o, opath, "name", name)) target->SetName(std::move(name));
      ApplyCommon(*target, o, opath);
      // These keys mean something only together with a component. An override that has none of
      // them may leave "component" out and change just the object.
      const bool wantsComponent = o.Find("fields") || o.Find("enabled") || o.Find("index");
      std::string typeName;
      if (!o.Find("component")) {
        if (wantsComponent) ErrorAt(opath, "expected a \"component\" naming the component to override");
        continue;
      }
      if (!ReadStringKey(o, opath, "component", typeName)) continue;
      int64_t index = 0;
      if (const Value* iv = o.Find("index")) {
        PushPath(opath);
        PushPath("index");
        const bool ok = detail::ReadInteger(index, 0, 1 << 20, *iv, *this);
        PopPath();
        PopPath();
        if (!ok) continue;
      }
      const ComponentType* type = registry.Find(typeName);
      if (!type) {
        ErrorAt(opath, "component", "expected a registered component type; '" + typeName + "' is unknown");
        continue;
      }
      Component* found = nullptr;
      int64_t seen = 0;
      for (size_t k = 0; k < target->ComponentCount() && !found; ++k) {
        Component* c = target->GetComponentAt(k);
        // The type is compared first, so seen counts only components of that exact type. With
        // Collider, Mesh, Collider and index 1, the first Collider compares 0 and raises seen to
        // 1, Mesh is passed over, and the second Collider matches.
        if (&c->Type() == type && seen++ == index) found = c;
      }
      if (!found) {
        ErrorAt(opath, "component", "expected a " + typeName + " component (number " + std::to_string(index) + ") on '" + target->GetName() + "'");
        continue;
      }
      if (const Value* en = o.Find("enabled")) {
        PushPath(opath);
        PushPath("enabled");
        bool b;
        if (detail::ReadBool(b, *en, *this)) found->SetEnabled(b);
        PopPath();
        PopPath();
      }
      // Queued behind the fields this instance gave its own added components, so an override of
      // the same field is read later and wins.
      if (const Value* fields = o.Find("fields")) fieldJobs.push_back({found, fields, opath + ".fields"});
    }
  }

  void BuildEntry(Entry& e) {
    const Value& obj = *e.obj;
    // The mere presence of the key makes this an instance, even if its value turns out to be
    // unusable; the allowed keys follow from that.
    const bool instance = obj.Find("prefab") != nullptr;
    CheckKeys(obj, e.path, instance ? std::span<const std::string_view>(kInstanceKeys) : std::span<const std::string_view>(kObjectKeys));
    std::unique_ptr<GameObject> go;
    bool fromTemplate = false;
    std::string name;
    const bool named = ReadStringKey(obj, e.path, "name", name);
    if (instance) {
      std::string prefab;
      GameObject* tmpl = nullptr;
      if (ReadStringKey(obj, e.path, "prefab", prefab)) {
        tmpl = prefabs ? prefabs->Get(prefab) : nullptr;
        if (!tmpl) {
          // The reasons are tested in order and the first that fits is given, so a prefab still
          // being loaded is reported as a cycle before the other cases are looked at.
          ErrorAt(e.path, "prefab", "expected the name of a prefab that loads; '" + prefab + "' " +
                                        (!prefabs                       ? "cannot be used here (no prefab library)"
                                         : prefabs->IsLoading(prefab)    ? "contains itself (a prefab cycle)"
                                         : prefabs->IsMissing(prefab)    ? "has no file " + prefabs->ContentRoot() + "/prefabs/" + prefab + ".json"
                                                                         : "has errors"));
          // Brings the prefab's own errors into this load. Several instances may name the same
          // broken prefab, so an error with equal file, path and message is added once.
          if (prefabs && !prefabs->IsMissing(prefab)) {
            for (const auto& pe : prefabs->ErrorsOf(prefab))
              if (std::find_if(extraErrors.begin(), extraErrors.end(), [&](const ContentError& x) { return x.File == pe.File && x.Path == pe.Path && x.Message == pe.Message; }) == extraErrors.end())
                extraErrors.push_back(pe);
          }
        }
      }
      // Bounded: a few small prefabs that each hold two of the next would otherwise
      // multiply into millions of objects.
      const size_t size = tmpl && prefabs ? std::max<size_t>(1, prefabs->ObjectCountOf(tmpl)) : 1;
      // Tested before cloning, so an instance that would pass the limit costs no objects. Were the
      // limit 1000, with 900 made, a prefab of 100 would still fit and one of 101 would not.
      if (tmpl && expanded + size > PrefabLibrary::kMaxObjects) {
        if (!tooLarge)
          ErrorAt(e.path, "prefab", "the file expands to more than " + std::to_string(PrefabLibrary::kMaxObjects) +
                                        " objects (prefab instances counted with all they hold); '" + prefab + "' holds " +
                                        std::to_string(size));
        tooLarge = true;
        tmpl = nullptr;
      }
      expanded += tmpl ? size : 1;
      // A stand-in keeps the children and the rest of the file checked.
      go = tmpl ? CloneDetached(*tmpl) : std::make_unique<GameObject>(prefab.empty() ? "GameObject" : prefab);
      if (named) go->SetName(std::move(name));
      fromTemplate = tmpl != nullptr;
    } else {
      ++expanded;
      // Only a missing key is reported here; a name of the wrong type goes through ReadString
      // instead. Either way the object gets a default name and the build goes on.
      if (!obj.Find("name")) ErrorAt(e.path, "name", "expected a \"name\" string");
      go = std::make_unique<GameObject>(named ? std::move(name) : std::string("GameObject"));
    }
    ApplyCommon(*go, obj, e.path);
    std::string id;
    // emplace does not overwrite, so on a duplicate id the first object keeps it and references
    // resolve to that one.
    if (ReadStringKey(obj, e.path, "id", id)) {
      if (id.empty()) ErrorAt(e.path, "id", "expected a non-empty id");
      else if (!ids.emplace(id, go.get()).second) ErrorAt(e.path, "id", "expected an id unique in the file; '" + id + "' is used twice");
    }
    // Runs before the overrides, so these can also address a component added here. The instance's
    // extra children are separate entries adopted later, so an override path cannot reach them.
    AddComponents(*go, obj, e.path);
    // Overrides of a prefab that failed would only repeat that error.
    if (fromTemplate) ApplyOverrides(*go, obj, e.path);
    // Stored before ownership moves away below; child entries find their parent through this
    // pointer.
    e.made = go.get();
    if (e.parent >= 0) {
      // The parent has a lower index and was built earlier, so its made pointer is set.
      entries[static_cast<size_t>(e.parent)].made->AdoptChild(std::move(go));
    } else {
      // The pointer must be taken before either branch moves the object out.
      roots.push_back(go.get());
      if (scene) scene->AddRoot(std::move(go));
      else keptRoots.push_back(std::move(go));
    }
  }

  // --- References ------------------------------------------------------------------
  Object* ByPath(std::string_view path) {
    // For "Hero/Arm/Hand" the head is "Hero" and "Arm/Hand" is looked up inside each root of that
    // name until one has it. Without a slash the whole path is the head, and the first root of
    // that name is the answer.
    const size_t slash = path.find('/');
    const std::string head(path.substr(0, slash));
    auto it = rootsByName.find(head);
    if (it == rootsByName.end()) return nullptr;
    for (GameObject* r : it->second) {
      if (slash == std::string_view::npos) return r;
      if (GameObject* found = r->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
  }

  bool ResolveReference(const Value& v, Object*& out, std::string& error) override {
    // A plain string is tried as an id, then as a path, then as a prefab name, so an id hides a
    // root of the same name. A prefab match yields the library's own object, not a new instance.
    if (v.IsString()) {
      const std::string& s = v.AsString();
      if (auto it = ids.find(s); it != ids.end()) return (out = it->second), true;
      if ((out = ByPath(s))) return true;
      if (prefabs && (out = prefabs->Get(s))) return true;
      error = "expected a reference: no object with id or path '" + s + "' in this file" + (prefabs ? " and no prefab of that name" : "");
      return false;
    }
    // The one-key form fixes the kind of lookup and does not fall back to the others. An unknown
    // key or a target that is not a string drops through to the general error below.
    if (v.IsMap() && v.Size() == 1) {
      const auto& [key, target] = v.AsMap().front();
      if (target.IsString()) {
        const std::string& s = target.AsString();
        if (key == "id") {
          if (auto it = ids.find(s); it != ids.end()) return (out = it->second), true;
          error = "expected a reference: no object with id '" + s + "' in this file";
          return false;
        }
        if (key == "path") {
          if ((out = ByPath(s))) return true;
          error = "expected a reference: no object at path '" + s + "' in this file";
          return false;
        }
        if (key == "prefab") {
          if (prefabs && (out = prefabs->Get(s))) return true;
          error = "expected a reference: no prefab named '" + s + "' loads";
          return false;
        }
      }
    }
    error = std::string("expected a reference (an id, a path or a prefab name as a string, or {\"id\"|\"path\"|\"prefab\": name}), found ") +
            Value::TypeName(v.GetType());
    return false;
  }

  // --- Steps -------------------------------------------------------------------------
  void BuildSome() {
    // With 600 entries and 250 per step, three calls stop at 250, 500 and 600.
    const size_t end = std::min(entries.size(), built + objectsPerStep);
    for (; built < end; ++built) BuildEntry(entries[built]);
    if (built == entries.size()) {
      // Indexed only now because an override may rename an instance's root while it is being
      // built. References are read in the next phase, when both tables are complete.
      for (GameObject* r : roots) rootsByName[r->GetName()].push_back(r);
      phase = Phase::Fields;
    }
  }

  void FieldsSome() {
    const size_t end = std::min(fieldJobs.size(), fieldsRead + componentsPerStep);
    for (; fieldsRead < end; ++fieldsRead) {
      FieldJob& job = fieldJobs[fieldsRead];
      Component* c = job.comp.Get();
      // The component was destroyed after its job was queued.
      if (!c) continue;
      PushPath(job.path);
      // Passing this loader as the reader sends references to ResolveReference and adds errors to
      // the same list as the build.
      ReadDescribed(c->Type().Layout(*c), c, *job.fields, *this);
      PopPath();
    }
    if (fieldsRead == fieldJobs.size()) phase = Phase::Done;
  }

  float Progress() const {
    switch (phase) {
      case Phase::Parse: return 0.f;
      // Building covers 0.05 to 0.8: with 300 of 600 entries built this gives 0.05 + 0.375 =
      // 0.425. An empty list counts as finished, which also avoids dividing by zero.
      case Phase::Build: return 0.05f + 0.75f * (entries.empty() ? 1.f : static_cast<float>(built) / static_cast<float>(entries.size()));
      // Below 1 until done: a caller that stops at 1 must see the errors of the last step.
      case Phase::Fields: return 0.8f + 0.19f * (fieldJobs.empty() ? 1.f : static_cast<float>(fieldsRead) / static_cast<float>(fieldJobs.size()));
      case Phase::Done: return 1.f;
    }
    return 1.f;
  }
};

// The registry is kept by reference and the library by pointer, so both must outlive the loader.
ObjectFileLoader::ObjectFileLoader(Kind kind, std::string file, const ComponentRegistry& registry, PrefabLibrary* prefabs)
    : _impl(std::make_unique<Impl>(kind, std::move(file), registry, prefabs)) {}
ObjectFileLoader::~ObjectFileLoader() = default;

// Set it before building starts, since each root goes to whatever is set when it is made.
void ObjectFileLoader::SetScene(Scene* scene) { _impl->scene = scene; }
// Has to come before the first Step: Parse looks at the flag once, and planned entries point into
// the stored document.
void ObjectFileLoader::SetDocument(Value document) {
  _impl->doc = std::move(document);
  _impl->haveDoc = true;
}
void ObjectFileLoader::SetChunkSizes(size_t objectsPerStep, size_t componentsPerStep) {
  // At least one item per step, because a size of zero would make no progress and RunAll would
  // never end.
  _impl->objectsPerStep = std::max<size_t>(1, objectsPerStep);
  _impl->componentsPerStep = std::max<size_t>(1, componentsPerStep);
}

float ObjectFileLoader::Step() {
  // A change of phase takes effect on the next call, so one call never mixes two phases.
  switch (_impl->phase) {
    case Impl::Phase::Parse: _impl->Parse(); break;
    case Impl::Phase::Build: _impl->BuildSome(); break;
    case Impl::Phase::Fields: _impl->FieldsSome(); break;
    case Impl::Phase::Done: break;
  }
  return _impl->Progress();
}

void ObjectFileLoader::RunAll() {
  while (!Done()) Step();
}

bool ObjectFileLoader::Done() const { return _impl->phase == Impl::Phase::Done; }

const std::vector<ContentError>& ObjectFileLoader::Errors() const {
  // Rebuilt on each call, with errors from other files first. The returned reference shows the new
  // contents after the next call.
  auto& all = _impl->allErrors;
  all = _impl->extraErrors;
  for (const auto& e : _impl->FieldReader::Errors()) all.push_back({_impl->file, e.Path, e.Message});
  return all;
}

// Counts prefab instances with all they hold, so it can exceed the number of objects written in
// the file.
size_t ObjectFileLoader::ObjectCount() const { return _impl->expanded; }

// Gives up ownership, so a second call returns nothing. Take the roots once the load is done,
// because the Fields phase still works on them.
std::vector<std::unique_ptr<GameObject>> ObjectFileLoader::TakeRoots() { return std::move(_impl->keptRoots); }

}  // namespace eng
