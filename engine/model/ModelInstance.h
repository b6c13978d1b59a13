// ModelInstance: shows a model asset on its object. When the object first goes live (or
// when a model is set on a live one), it builds one child object a node, with a renderer
// a primitive (skinned where the node has a skin), and binds each skin joint to a bone by
// name: a RigBones on this object or below it (a rig built earlier) answers first; joints
// it lacks are built from the model's own nodes and listed in a RigBones here, so an
// Animator on this object drives them either way. Nodes that sit below a joint (a helmet
// under the head) are built under that bone and follow it.
//
// With "rig" set and no RigBones there yet, the named rig of the animation library is
// built first, so the joints bind to its bones and their shapes (which size a ragdoll).
//
// A copy of a built character keeps its copied parts (each marked by a ModelPart).
//
// The built objects take the owner's layer, or the authored "layer" (0..31), so a camera
// can draw a character apart from the world around it.
//
// Content: {"type": "ModelInstance", "fields": {"model": "characters/soldier", "layer": 20}};
// {"type": "ModelInstance", "fields": {"model": "characters/soldier", "rig": "humanoid"}}.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/model/ModelAsset.h"

namespace eng {

class GameObject;
class MeshRenderer;

class ModelInstance final : public Component {
 public:
  // By name from the model library (content/models/); builds at once on a live object.
  void SetModel(std::string name);
  void SetModel(ModelPtr model);
  const ModelPtr& GetModel() const { return _model; }
  // The rig to build before the next build ("rig" in content).
  void SetRig(std::string name) { _rigName = std::move(name); }
  bool IsBuilt() const { return _built; }

  // The object that stands for the named node (for a joint, the bone it was bound to).
  GameObject* FindNode(std::string_view name) const;
  // The renderer of the node's first primitive, or null.
  MeshRenderer* FindRenderer(std::string_view nodeName) const;
  size_t RendererCount() const { return _renderers.size(); }
  MeshRenderer* GetRenderer(size_t i) const;
  // Joints bound to bones of a rig that was there before the model (the rest were built).
  size_t BoundJoints() const { return _boundJoints; }

  void Describe(Fields& f) override;
  void OnCreate() override;
  void OnStart() override;

 private:
  void BuildAuthored();
  void Build();
  // Takes over parts copied from another instance; false when there are none.
  bool Adopt();
  void MarkPart(GameObject* go, int node, int primitive);
  void Clear();

  std::string _modelName;
  int _layer = -1;  // of the built objects; -1: the owner's
  std::string _rigName;
  ModelPtr _model;
  std::vector<Handle<GameObject>> _nodes;    // one a model node
  std::vector<Handle<GameObject>> _made;     // built objects whose parent was not built here
  std::vector<Handle<MeshRenderer>> _renderers;
  size_t _boundJoints = 0;
  bool _live = false;
  bool _built = false;
};

}  // namespace eng
