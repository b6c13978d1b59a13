/*
 * Turns a model asset into game objects under the owner. Setting a model clears the old parts;
 * Build then lets Adopt take over copied parts or, failing that, finds or creates a rig, walks the
 * nodes parents first to bind or create an object for each, adds the renderers and lists the
 * created joints as bones. The node index ties the asset, _nodes and the ModelPart marks together.
 * _made holds the topmost created objects for Clear, and _built stops a second Build until Clear
 * resets it.
 */
#include "engine/model/ModelInstance.h"

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Rig.h"
#include "engine/anim/RigBones.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/model/ModelLibrary.h"
#include "engine/model/ModelPart.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace eng {

void ModelInstance::SetModel(std::string name) {
  _modelName = std::move(name);
  // An empty name or a missing engine gives a null model, so the call then just clears what was
  // shown.
  ModelPtr model = Engine::Exists() && !_modelName.empty() ? Engine::Get().GetSubsystem<ModelLibrary>().Get(_modelName) : nullptr;
  SetModel(std::move(model));
}

void ModelInstance::SetModel(ModelPtr model) {
  Clear();
  _model = std::move(model);
  if (_live) Build();
}

GameObject* ModelInstance::FindNode(std::string_view name) const {
  if (!_model) return nullptr;
  const int i = _model->FindNode(name);
  // _nodes is empty until a build has run, so an index the asset knows can still be out of range
  // here.
  return i >= 0 && static_cast<size_t>(i) < _nodes.size() ? _nodes[static_cast<size_t>(i)].Get() : nullptr;
}

MeshRenderer* ModelInstance::FindRenderer(std::string_view nodeName) const {
  const GameObject* node = FindNode(nodeName);
  if (!node) return nullptr;
  // Later primitives have their renderers on child objects, so matching the node's own object
  // finds the first primitive alone.
  for (const auto& h : _renderers)
    if (MeshRenderer* r = h.Get(); r && r->GetGameObject() == node) return r;
  return nullptr;
}

MeshRenderer* ModelInstance::GetRenderer(size_t i) const { return i < _renderers.size() ? _renderers[i].Get() : nullptr; }

void ModelInstance::Describe(Fields& f) {
  f.Field("model", _modelName);
  f.Field("layer", _layer);
  f.Field("rig", _rigName);
}

void ModelInstance::OnCreate() {
  _live = true;
  BuildAuthored();
}

// Content may set the name after the object went live (a scene file fills fields after
// adding the component), so the first frame looks again.
void ModelInstance::OnStart() { BuildAuthored(); }

void ModelInstance::BuildAuthored() {
  // Lets the call from OnStart do nothing when OnCreate has already built.
  if (_built || _modelName.empty()) return;
  if (!_model) _model = Engine::Get().GetSubsystem<ModelLibrary>().Get(_modelName);
  Build();
}

// Only topmost objects are destroyed, as their children go with them. Rig bones that joints were
// bound to are not in _made, so they stay for the next build to bind again.
void ModelInstance::Clear() {
  // Re-setting a model is rare; the old parts go at once so the new build cannot bind
  // to joints that are about to die.
  for (const auto& h : _made)
    if (GameObject* go = h.Get()) DestroyImmediate(go);
  _made.clear();
  _nodes.clear();
  _renderers.clear();
  _boundJoints = 0;
  _built = false;
}

void ModelPart::Describe(Fields& f) {
  f.Field("owner", Owner);
  f.Field("node", Node);
  f.Field("primitive", Primitive);
}

bool ModelInstance::Adopt() {
  GameObject* owner = GetGameObject();
  std::vector<ModelPart*> parts;
  owner->GetComponentsInChildren<ModelPart>(parts, true);
  // Another ModelInstance further down the tree has marked parts of its own; those are left to it.
  std::erase_if(parts, [this](const ModelPart* p) { return p->Owner.Get() != this; });
  if (parts.empty()) return false;
  const std::vector<ModelNode>& nodes = _model->Nodes;
  _nodes.assign(nodes.size(), {});
  auto isPart = [&](const GameObject* go) {
    for (const ModelPart* p : parts)
      if (p->GetGameObject() == go) return true;
    return false;
  };
  for (ModelPart* p : parts) {
    GameObject* go = p->GetGameObject();
    if (p->Node < 0 || static_cast<size_t>(p->Node) >= nodes.size()) continue;
    const ModelNode& node = nodes[static_cast<size_t>(p->Node)];
    // Primitive -1 (no mesh) or 0 marks the node's own object; 1 and up mark the extra children,
    // which must not take the node's slot.
    if (p->Primitive <= 0) _nodes[static_cast<size_t>(p->Node)] = Handle<GameObject>(go);
    // A part whose parent is no part is a topmost one, the same rule Build uses to fill _made.
    if (!go->GetParent() || !isPart(go->GetParent())) _made.emplace_back(go);
    MeshRenderer* r = go->GetComponent<MeshRenderer>();
    if (!r || p->Primitive < 0 || node.MeshIndex < 0) continue;
    const ModelMesh& mesh = _model->Meshes[static_cast<size_t>(node.MeshIndex)];
    if (static_cast<size_t>(p->Primitive) >= mesh.Primitives.size()) continue;
    // A copy carries its mesh, material and skin; a file written back does not: restore them.
    const ModelPrimitive& prim = mesh.Primitives[static_cast<size_t>(p->Primitive)];
    if (!r->GetMesh()) {
      r->SetMesh(prim.Geometry);
      r->SetMaterial(prim.MaterialIndex >= 0 ? _model->Materials[static_cast<size_t>(prim.MaterialIndex)] : _model->DefaultMaterial);
    }
    if (auto* s = dynamic_cast<SkinnedMeshRenderer*>(r); s && !s->GetSkin() && node.SkinIndex >= 0)
      s->SetSkin(_model->Skins[static_cast<size_t>(node.SkinIndex)].Data);
    _renderers.emplace_back(r);
  }
  // Joints that were bound to a rig of the original are that rig's copied bones here.
  RigBones* rig = owner->GetComponent<RigBones>();
  if (!rig) rig = owner->GetComponentInChildren<RigBones>(true);
  // Bound joints never got a ModelPart, so their slots are still empty here and are filled by bone
  // name.
  for (size_t i = 0; i < nodes.size(); ++i)
    if (!_nodes[i].Get() && nodes[i].IsJoint && rig)
      if (Transform* bone = rig->FindBone(nodes[i].Name)) {
        _nodes[i] = Handle<GameObject>(bone->GetGameObject());
        ++_boundJoints;
      }
  return true;
}

void ModelInstance::MarkPart(GameObject* go, int node, int primitive) {
  auto* part = go->AddComponent<ModelPart>();
  part->Owner = Handle<ModelInstance>(this);
  part->Node = node;
  part->Primitive = primitive;
}

void ModelInstance::Build() {
  if (_built || !_model) return;
  _built = true;
  // Has to come before the rig and the nodes are made, or a copied character would get a second
  // set of parts.
  if (Adopt()) return;
  GameObject* owner = GetGameObject();
  // Layer 20 is used as it stands; -1 or 40 falls outside 0..31 and gives the owner's layer.
  const int builtLayer = _layer >= 0 && _layer < 32 ? _layer : owner->GetLayer();
  RigBones* rig = owner->GetComponent<RigBones>();
  if (!rig) rig = owner->GetComponentInChildren<RigBones>(true);
  if (!rig && !_rigName.empty()) {
    if (RigPtr desc = Engine::Get().GetSubsystem<AnimationLibrary>().GetRig(_rigName)) {
      InstantiateRig(*desc, *owner);
      rig = owner->GetComponent<RigBones>();
    } else {
      Log::Warningf("ModelInstance", "{}: no rig \"{}\"; the model's own joints are used", owner->GetName(), _rigName);
    }
  }
  const std::vector<ModelNode>& nodes = _model->Nodes;
  std::vector<GameObject*> made(nodes.size(), nullptr);
  std::vector<bool> ours(nodes.size(), false);
  std::vector<Transform*> builtJoints;
  _nodes.assign(nodes.size(), {});

  for (size_t i = 0; i < nodes.size(); ++i) {
    const ModelNode& node = nodes[i];
    // Parents come earlier in the list, so made[] already holds the parent, be it a built object
    // or a rig bone.
    GameObject* parent = node.Parent >= 0 ? made[static_cast<size_t>(node.Parent)] : owner;
    if (node.IsJoint && rig)
      if (Transform* bone = rig->FindBone(node.Name)) {
        // The bone keeps the rig's pose and layer; the node's own pose is not applied to it.
        made[i] = bone->GetGameObject();
        _nodes[i] = Handle<GameObject>(made[i]);
        ++_boundJoints;
        continue;
      }
    GameObject* go = parent->CreateChild(node.Name);
    go->GetTransform()->SetLocalPose(node.Position, node.Rotation);
    go->GetTransform()->SetLocalScale(node.Scale);
    go->SetLayer(builtLayer);
    made[i] = go;
    ours[i] = true;
    _nodes[i] = Handle<GameObject>(go);
    MarkPart(go, static_cast<int>(i), node.MeshIndex >= 0 ? 0 : -1);
    // If "head" is bound to a bone, a "helmet" below it is listed here because its parent is not
    // ours; a "visor" below the helmet is not, since it goes with the helmet.
    if (node.Parent < 0 || !ours[static_cast<size_t>(node.Parent)]) _made.emplace_back(go);
    if (node.IsJoint) builtJoints.push_back(go->GetTransform());
  }

  // Renderers once every joint has its object.
  for (size_t i = 0; i < nodes.size(); ++i) {
    const ModelNode& node = nodes[i];
    if (node.MeshIndex < 0) continue;
    const ModelMesh& mesh = _model->Meshes[static_cast<size_t>(node.MeshIndex)];
    const ModelSkin* skin = node.SkinIndex >= 0 ? &_model->Skins[static_cast<size_t>(node.SkinIndex)] : nullptr;
    for (size_t p = 0; p < mesh.Primitives.size(); ++p) {
      const ModelPrimitive& prim = mesh.Primitives[p];
      GameObject* target = made[i];
      // Each primitive needs an object for its renderer: a node "body" with three primitives gives
      // body, body#1 and body#2.
      if (p > 0) {
        target = made[i]->CreateChild(node.Name + "#" + std::to_string(p));
        target->SetLayer(builtLayer);
        MarkPart(target, static_cast<int>(i), static_cast<int>(p));
        if (!ours[i]) _made.emplace_back(target);
      }
      MeshRenderer* renderer = nullptr;
      // A skin counts only if the geometry is skinned too; otherwise the node gets a plain
      // renderer.
      if (skin && skin->Data && prim.Geometry->IsSkinned()) {
        auto* skinned = target->AddComponent<SkinnedMeshRenderer>();
        skinned->SetSkin(skin->Data);
        std::vector<Transform*> bones;
        // The order follows the palette: joints {4, 2} put node 4 at bone 0. A missing joint
        // becomes a null entry so that later ones keep their places.
        for (const int j : skin->Joints) bones.push_back(j >= 0 && made[static_cast<size_t>(j)] ? made[static_cast<size_t>(j)]->GetTransform() : nullptr);
        skinned->SetBones(bones);
        renderer = skinned;
      } else {
        renderer = target->AddComponent<MeshRenderer>();
      }
      renderer->SetMesh(prim.Geometry);
      renderer->SetMaterial(prim.MaterialIndex >= 0 ? _model->Materials[static_cast<size_t>(prim.MaterialIndex)] : _model->DefaultMaterial);
      _renderers.emplace_back(renderer);
    }
  }

  // Joints no rig answered for become bones of this character, so animation finds them.
  if (!builtJoints.empty()) {
    // A rig that lacked some joints is extended; a new one is added only when there is none.
    if (!rig) rig = owner->AddComponent<RigBones>();
    for (Transform* t : builtJoints) rig->AddBone(t);
  }
  // Comes last, when the bones the animator is to find are all listed.
  if (auto* animator = owner->GetComponent<Animator>()) animator->Rebind();
}

}  // namespace eng
