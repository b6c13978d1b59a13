// A world stepped at exactly one physics step per frame, with helpers that place
// colliders and bodies, and a component that records physics callbacks.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsListeners.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestWorld.h"

namespace eng::test {

// 50 steps make one second, so Step(100) covers two seconds of simulated time.
inline constexpr float kStep = 0.02f;

// Records what the physics world tells the object.
struct PhysicsRecorder : Component, ITriggerListener, ICollisionListener {
  // These only count up; a test that wants the effect of one action has to allow for what came
  // before it.
  int TriggerEnters = 0, TriggerExits = 0, CollisionEnters = 0, CollisionExits = 0;
  // Filled in order of arrival by trigger and collision enters alike, and exits remove nothing. A
  // pointer therefore stays here after its collider is destroyed and is then good for comparing
  // only.
  std::vector<Collider*> Others;
  std::vector<ContactPoint> Contacts;
  Rigidbody* OtherBody = nullptr;
  void OnTriggerEnter(Collider& other) override {
    ++TriggerEnters;
    Others.push_back(&other);
  }
  void OnTriggerExit(Collider&) override { ++TriggerExits; }
  void OnCollisionEnter(const Collision& c) override {
    ++CollisionEnters;
    Others.push_back(c.OtherCollider);
    OtherBody = c.OtherRigidbody;
    // Replaces the points of the previous enter, so Contacts and OtherBody describe the latest
    // collision while Others keeps the whole history.
    Contacts.assign(c.Contacts.begin(), c.Contacts.end());
  }
  void OnCollisionExit(const Collision&) override { ++CollisionExits; }
};

// A closed unit cube (side 2·h) as triangles facing outwards.
inline std::shared_ptr<CollisionMesh> CubeMesh(float h = 0.5f) {
  auto mesh = std::make_shared<CollisionMesh>();
  // Each row is a normal c and two edge directions u and v with u × v = c, which makes both
  // triangles wind anticlockwise seen from outside. Swapping u and v in a row would turn that face
  // inwards.
  const Vec3 faces[6][3] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                            {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                            {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}};
  for (const auto& f : faces) {
    const Vec3 c = f[0] * h, u = f[1] * h, v = f[2] * h;
    // Taken before the four corners are added, so it is the index of the first of them. Faces
    // share no vertices: the second one has base 4 and indices 4, 5, 6, 4, 6, 7, and the cube
    // totals 24 vertices and 36 indices.
    const uint32_t base = static_cast<uint32_t>(mesh->Vertices.size());
    mesh->Vertices.insert(mesh->Vertices.end(), {c - u - v, c + u - v, c + u + v, c - u + v});
    mesh->Indices.insert(mesh->Indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  return mesh;
}

class PhysicsTest : public ::testing::Test {
 protected:
  // Declared before physics because members are initialised in order: the world exists by the time
  // PhysicsWorld::Get is called.
  TestWorld world{kStep};
  PhysicsWorld& physics = PhysicsWorld::Get();

  GameObject* Place(const char* name, const Vec3& pos, int layer = 0) {
    GameObject* go = world.Create(name);
    go->GetTransform()->SetPosition(pos);
    go->SetLayer(layer);
    return go;
  }
  // pos is the centre and size the full edge lengths, so a box 1 m high at y = -0.5 has its top at
  // 0. No Rigidbody is added.
  BoxCollider* Box(const char* name, const Vec3& pos, const Vec3& size, int layer = 0) {
    auto* box = Place(name, pos, layer)->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
  }
  SphereCollider* Sphere(const char* name, const Vec3& pos, float radius, int layer = 0) {
    auto* s = Place(name, pos, layer)->AddComponent<SphereCollider>();
    s->SetRadius(radius);
    return s;
  }
  // A dynamic 1 m box of 1 kg at pos.
  Rigidbody* DynamicBox(const char* name, const Vec3& pos, const Vec3& size = Vec3(1.f)) {
    BoxCollider* box = Box(name, pos, size);
    return box->GetGameObject()->AddComponent<Rigidbody>();
  }
};

}  // namespace eng::test
