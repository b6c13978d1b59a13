/*
 * Builds a rendering showcase entirely in code: terrain, props, models, glass, decals, a monitor
 * fed by a second camera, a tracer, smoke and a HUD. BuildDemoScene creates the objects and
 * finishes by calling BuildDemoHud; after that, DemoZoom and DemoTracer move the camera and the
 * tracer. Both work out their pose from the time since start instead of adding up steps, so a
 * given moment looks the same at any frame rate. kEye and kTarget are shared by the zoom and the
 * monitor camera, and several props are placed to leave the line between them open.
 */
#include "app/DemoScene.h"

#include <cmath>
#include <vector>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/model/ModelInstance.h"
#include "engine/render/Camera.h"
#include "engine/render/Decal.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace app {
namespace {

using namespace eng;

constexpr Vec3 kEye{0.f, 3.f, -10.f};
constexpr Vec3 kTarget{0.f, 0.9f, 140.f};  // centre of the 1.8 m dummy, about 150 m from the eye
constexpr Vec3 kFarSoldier{3.f, 0.f, 140.f};  // beside the dummy, in the same scope view

// Holds a wide view, then eases onto the far dummy like a scope coming up.
class DemoZoom : public Component {
 public:
  // Needs a Camera on the same object. t is 0 until 1.0 s (55 degrees, wide pose) and 1 from 1.6 s
  // on (5 degrees, aimed at the dummy). Halfway, at 1.3 s, t is 0.5 and the field of view 30
  // degrees.
  void OnUpdate() override {
    const float t = glm::smoothstep(1.0f, 1.6f, static_cast<float>(Time::TimeSinceStart()));
    auto* cam = GetComponent<Camera>();
    cam->SetFieldOfView(glm::mix(55.f, 5.f, t));
    const Quat wide = EulerToQuat({5.f, 0.f, 0.f});
    const Quat aim = LookRotation(kTarget - kEye);
    GetTransform()->SetRotation(Slerp(wide, aim, t));
  }
};

// A tracer round crossing the field every two seconds, well clear of the line of sight.
class DemoTracer : public Component {
 public:
  void OnUpdate() override {
    // Time within the two-second cycle, divided by a flight time of 0.35 s. From 0 to 1 the round
    // is in flight; above 1, up to about 5.7, it waits. At 2.07 s the remainder is 0.07 and t is
    // 0.2, a fifth of the way.
    const float t = std::fmod(static_cast<float>(Time::TimeSinceStart()), 2.f) / 0.35f;
    auto* trail = GetComponent<TrailRenderer>();
    if (t > 1.f) {
      trail->Emitting = false;
      return;
    }
    // Emitting still being false marks the first update of a new flight. Clearing then keeps a
    // streak from joining the end of the last flight to the new starting point.
    if (!trail->Emitting) trail->Clear();
    trail->Emitting = true;
    GetTransform()->SetPosition(glm::mix(Vec3(-25.f, 2.2f, 30.f), Vec3(30.f, 1.2f, 5.f), t));
  }
};

MeshRenderer* AddShape(Scene& scene, const char* name, PrimitiveType type, const Vec3& pos, const Vec3& scale,
                       const std::shared_ptr<Material>& material, const Vec3& euler = Vec3(0.f)) {
  GameObject* go = scene.CreateObject(name);
  go->GetTransform()->SetLocalPose(pos, EulerToQuat(euler));
  go->GetTransform()->SetLocalScale(scale);
  auto* r = go->AddComponent<MeshRenderer>();
  r->SetPrimitive(type);
  r->SetMaterial(material);
  return r;
}

// Makes a new material on each call, so keep the result where several shapes share a surface. tile
// has an effect only together with a texture.
std::shared_ptr<Material> Lit(const Color& c, const std::shared_ptr<Texture>& tex = nullptr, float tile = 1.f) {
  auto m = std::make_shared<Material>("Lit");
  m->SetMainColor(c);
  if (tex) {
    m->SetTexture("_MainTex", tex);
    m->SetTextureScale("_MainTex", Vec2(tile));
  }
  return m;
}

// A model from content/models, facing `yaw` degrees; a character plays its controller's
// first state.
GameObject* AddModel(Scene& scene, const char* name, const std::string& model, const Vec3& pos, float yaw, const char* controller = nullptr) {
  // Without a controller no Animator is added, which is how the rifles and props use it. With one,
  // the controller comes from the engine's AnimationLibrary, so the engine must be running.
  GameObject* go = scene.CreateObject(name);
  go->GetTransform()->SetLocalPose(pos, EulerToQuat({0.f, yaw, 0.f}));
  go->AddComponent<ModelInstance>()->SetModel(model);
  if (controller) go->AddComponent<Animator>()->SetController(Engine::Get().GetSubsystem<AnimationLibrary>().GetController(controller));
  return go;
}

float GroundHeight(float x, float z) {
  // Flat where things stand; low hills rise beyond the target.
  const float r = std::sqrt(x * x + (z - 40.f) * (z - 40.f));
  // 0 up to 130 units from (0, 40) and 1 from 260 on; at 195 it is 0.5. The far dummy is 100 away
  // from that centre and so stands on level ground.
  const float rise = glm::smoothstep(130.f, 260.f, r);
  // The offset of -2 is inside the product, so the flat part stays at exactly 0 instead of
  // sinking.
  return rise * (10.f * TileableNoise(x / 600.f + 0.5f, z / 600.f + 0.5f, 4, 3, 11) - 2.f);
}

}  // namespace

void BuildDemoScene(Scene& scene) {
  // --- Light ---
  GameObject* sun = scene.CreateObject("Sun");
  sun->GetTransform()->SetLocalEulerAngles({42.f, 35.f, 0.f});
  // Reaches past the bunker, about 46 from the eye, but not to the far dummy at 150.
  sun->AddComponent<Light>()->ShadowDistance = 70.f;

  // --- Camera ---
  GameObject* camObj = scene.CreateObject("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->GetTransform()->SetLocalPosition(kEye);
  auto* cam = camObj->AddComponent<Camera>();
  // The far plane lies well beyond the terrain's farthest corner, which is about 444 from the eye.
  cam->SetClipPlanes(0.2f, 1200.f);
  camObj->AddComponent<DemoZoom>();

  // --- Ground ---
  const int n = 97;
  // 97 samples make 96 cells of 6 units, so the ground is 576 across. The odd count gives a middle
  // sample: n / 2 is 48, and index 48 falls on offset 0.
  const float cell = 6.f;
  std::vector<float> heights(static_cast<size_t>(n) * n);
  // Stored row by row with x running fastest. The + 40 turns the local z into world z and matches
  // the position of the Ground object below; change both together.
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x)
      heights[static_cast<size_t>(z) * n + x] = GroundHeight((x - n / 2) * cell, (z - n / 2) * cell + 40.f);
  auto terrain = std::make_shared<const Mesh>(MakeTerrain(heights, n, n, cell, 8.f));
  GameObject* ground = scene.CreateObject("Ground");
  ground->GetTransform()->SetLocalPosition({0.f, 0.f, 40.f});
  auto* groundRenderer = ground->AddComponent<MeshRenderer>();
  groundRenderer->SetMesh(terrain);
  groundRenderer->SetMaterial(Lit({0.66f, 0.66f, 0.46f, 1.f}, MakeGroundTexture()));
  groundRenderer->CastShadows = false;

  // --- Props ---
  const auto concrete = Lit({0.95f, 0.93f, 0.9f, 1.f}, MakeConcreteTexture());
  const auto camo = Lit({1.f, 1.f, 1.f, 1.f}, MakeCamouflageTexture());
  const auto crate = Lit({0.62f, 0.47f, 0.30f, 1.f});
  const auto rust = Lit({0.55f, 0.30f, 0.20f, 1.f});
  const auto foliage = Lit({0.36f, 0.48f, 0.24f, 1.f});
  const auto bark = Lit({0.38f, 0.28f, 0.20f, 1.f});
  const auto target = Lit({0.95f, 0.10f, 0.85f, 1.f});

  AddShape(scene, "Wall", PrimitiveType::Box, {-6.f, 1.25f, 12.f}, {8.f, 2.5f, 0.6f}, concrete);
  AddShape(scene, "Wall", PrimitiveType::Box, {7.f, 1.0f, 20.f}, {0.6f, 2.f, 9.f}, concrete);
  AddShape(scene, "Bunker", PrimitiveType::Box, {14.f, 1.5f, 34.f}, {7.f, 3.f, 5.f}, concrete, {0.f, -20.f, 0.f});
  for (int i = 0; i < 6; ++i) {
    // i % 3 picks the column and i / 3 the layer. Boxes 1.2 wide stand 1.3 apart, with centres at
    // heights 0.6 and 1.8, so the upper three rest on the lower three.
    const float x = -4.f + static_cast<float>(i % 3) * 1.3f, y = 0.6f + static_cast<float>(i / 3) * 1.2f;
    AddShape(scene, "Crate", PrimitiveType::Box, {x, y, 6.f}, Vec3(1.2f), crate, {0.f, static_cast<float>(i * 7), 0.f});
  }
  AddShape(scene, "Barrel", PrimitiveType::Cylinder, {3.f, 0.6f, 8.f}, {0.8f, 0.6f, 0.8f}, rust);
  AddShape(scene, "Barrel", PrimitiveType::Cylinder, {3.9f, 0.6f, 8.6f}, {0.8f, 0.6f, 0.8f}, rust);
  for (int i = 0; i < 4; ++i)
    AddShape(scene, "Dummy", PrimitiveType::Capsule, {-8.f + 5.5f * i, 0.9f, 26.f + 3.f * (i % 2)}, {0.5f, 0.9f, 0.5f}, camo);
  for (int i = 0; i < 9; ++i) {
    // The sine and cosine terms scatter the trees the same way in every run. For i = 4 x comes to
    // about 1.5, so the test below drops that tree and eight remain.
    const float x = -30.f + 7.5f * i + 3.f * std::sin(i * 1.7f), z = 45.f + 12.f * std::cos(i * 2.3f);
    if (std::abs(x) < 6.f) continue;  // keep the line of sight to the far dummy open
    // Scales the whole tree. Heights above ground use it as well as sizes, so trunks of any scale
    // still stand on the ground.
    const float s = 0.9f + 0.3f * std::sin(i * 3.1f);
    AddShape(scene, "Trunk", PrimitiveType::Cylinder, {x, 1.f * s, z}, {0.4f * s, 1.f * s, 0.4f * s}, bark);
    AddShape(scene, "Crown", PrimitiveType::Cone, {x, 1.6f * s, z}, {4.f * s, 6.f * s, 4.f * s}, foliage, {0.f, i * 40.f, 0.f});
  }
  for (int i = 0; i < 6; ++i)
    AddShape(scene, "Bush", PrimitiveType::Sphere, {-18.f + 8.f * i, 0.4f, 18.f + 4.f * (i % 3)}, {2.2f, 1.4f, 2.f}, foliage);
  AddShape(scene, "Target", PrimitiveType::Capsule, kTarget, {0.5f, 0.9f, 0.5f}, target);

  // --- Models --- A soldier beside the far dummy (the scope view shows both), a squad near
  // the camera, a rack with every rifle, and cover.
  AddModel(scene, "Far Soldier", "characters/soldier", kFarSoldier, 180.f, "soldier");
  AddModel(scene, "Soldier", "characters/soldier", {2.2f, 0.f, 3.f}, 200.f, "soldier");
  AddModel(scene, "Leader", "characters/soldier_leader", {3.3f, 0.f, 3.6f}, 160.f, "soldier");
  AddModel(scene, "Stickman Hero", "characters/stickman_hero", {-8.3f, 0.f, 6.f}, 160.f, "stickman");
  AddModel(scene, "Stickman Enemy", "characters/stickman_enemy", {-9.4f, 0.f, 6.6f}, 200.f, "stickman");
  // Kept left of the scope's line of sight, which passes close by at this distance.
  AddShape(scene, "Rifle Rack", PrimitiveType::Box, {-3.3f, 1.45f, 1.25f}, {3.0f, 1.9f, 0.1f}, crate);
  // Each name serves as the object's name and as the model's name under rifles/. The loop below
  // counts to 13, the length of this list, so a new entry needs a higher count and a free place on
  // the rack.
  static const char* kRifles[] = {"CxAuto", "SkylerS2", "K210Css", "DsrM50", "Shadow1", "Shadow2", "Shadow3",
                                  "Shadow4", "Shadow5", "Shadow6", "Shadow7", "Offer1", "M16"};
  for (int i = 0; i < 13; ++i) {
    // Two columns, barrels to the right, their right sides towards the camera.
    const float x = i < 7 ? -4.3f : -2.9f, y = 2.2f - 0.25f * static_cast<float>(i % 7);
    AddModel(scene, kRifles[i], std::string("rifles/") + kRifles[i], {x, y, 1.15f}, 90.f);
  }
  // Fills the place left free in the right column: row 6, at y = 2.2 - 1.5 = 0.7.
  AddModel(scene, "Proto Rifle", "weapons/proto_rifle", {-2.9f, 0.7f, 1.15f}, 90.f);
  AddModel(scene, "Sandbags", "props/sandbags", {6.5f, 0.f, 14.f}, -20.f);
  AddModel(scene, "Crate Model", "props/crate", {-5.5f, 0.f, 9.5f}, 15.f);
  AddModel(scene, "Barrel Model", "props/barrel", {4.8f, 0.f, 9.f}, 0.f);
  AddModel(scene, "Wall Segment", "props/wall_segment", {-10.f, 0.f, 22.f}, 30.f);
  AddModel(scene, "Building", "props/building_block", {-16.f, 0.f, 45.f}, 20.f);
  // Shares x, z and yaw with the building and sits 3.1 higher; move the two together.
  AddModel(scene, "Building Roof", "props/building_roof", {-16.f, 3.1f, 45.f}, 20.f);

  // A pane of glass in front of the bunker.
  auto glass = std::make_shared<Material>("Transparent");
  glass->SetMainColor({0.6f, 0.8f, 0.9f, 1.f});
  glass->SetFloat("_Alpha", 0.35f);
  // Has the same turn of -20 degrees as the bunker, so the pane stays parallel to it.
  AddShape(scene, "Glass", PrimitiveType::Box, {9.f, 1.5f, 30.f}, {3.f, 2.f, 0.05f}, glass, {0.f, -20.f, 0.f})->CastShadows = false;

  // Bullet marks on the first wall (its face towards the camera is z = 11.7).
  for (int i = 0; i < 5; ++i) {
    GameObject* mark = scene.CreateObject("BulletHole");
    auto* d = mark->AddComponent<Decal>();
    d->Size = Vec2(0.35f);
    // The marks run from x = -8 to -4.4 and from y = 1 to 1.5, within a wall that spans -10 to -2
    // and 0 to 2.5. The normal points along -z, out of the wall towards the camera.
    d->PlaceOn({-8.f + 0.9f * i, 1.0f + 0.25f * (i % 3), 11.7f}, {0.f, 0.f, -1.f}, i * 50.f);
  }

  // A field monitor showing what a second camera, fixed on the far dummy, sees.
  auto feed = std::make_shared<RenderTexture>(320, 180);
  GameObject* scopeCam = scene.CreateObject("Monitor Camera");
  // The same eye, direction and 5 degree view that DemoZoom ends on, so the monitor shows the
  // scope picture from the start.
  scopeCam->GetTransform()->SetLocalPose(kEye, LookRotation(kTarget - kEye));
  auto* monitorView = scopeCam->AddComponent<Camera>();
  monitorView->SetFieldOfView(5.f);
  monitorView->SetClipPlanes(0.5f, 1200.f);
  monitorView->SetTargetTexture(feed);
  auto screen = std::make_shared<Material>("Unlit");
  screen->SetTexture("_MainTex", feed);
  AddShape(scene, "Monitor", PrimitiveType::Quad, {5.6f, 2.1f, 4.f}, {2.4f, 1.35f, 1.f}, screen, {0.f, -15.f, 0.f})->CastShadows = false;
  // The centre lies about 0.06 behind the screen and the box is 0.1 deep, so its front face stays
  // just behind the picture and does not cover it.
  AddShape(scene, "Monitor Frame", PrimitiveType::Box, {5.62f, 2.1f, 4.06f}, {2.6f, 1.5f, 0.1f}, crate, {0.f, -15.f, 0.f});
  AddShape(scene, "Monitor Post", PrimitiveType::Cylinder, {5.65f, 0.7f, 4.1f}, {0.15f, 0.7f, 0.15f}, rust);

  GameObject* tracer = scene.CreateObject("Tracer");
  // DemoTracer looks its TrailRenderer up on each update, so the trail may be added after it, but
  // it has to be on the same object.
  tracer->AddComponent<DemoTracer>();
  auto* streak = tracer->AddComponent<TrailRenderer>();
  // The round covers about 60 units in 0.35 s, so 0.08 s of trail is a streak roughly 14 units
  // long.
  streak->Time = 0.08f;
  streak->StartWidth = 0.12f;
  streak->EndWidth = 0.02f;

  // Smoke from the barrel.
  GameObject* smoke = scene.CreateObject("Smoke");
  // Just above the top of the first barrel, which stands at the same x and z.
  smoke->GetTransform()->SetLocalPosition({3.f, 1.3f, 8.f});
  auto* ps = smoke->AddComponent<ParticleSystem>();
  // With a lifetime of about 3 s this keeps some 42 particles in the air.
  ps->EmissionRate = 14.f;
  ps->Lifetime = 3.f;
  ps->LifetimeRandom = 0.2f;
  ps->Speed = 1.2f;
  ps->SpreadAngle = 12.f;
  ps->StartSize = 0.5f;
  ps->EndSize = 2.2f;
  ps->StartColor = {0.35f, 0.33f, 0.32f, 0.7f};
  ps->EndColor = {0.6f, 0.58f, 0.55f, 0.f};
  // Slightly negative, so the smoke is drawn upwards instead of falling.
  ps->GravityModifier = -0.03f;
  ps->Bursts = {{0.f, 12}};

  BuildDemoHud(scene);
}

void BuildDemoHud(Scene& scene) {
  GameObject* canvasObj = scene.CreateObject("Hud");
  canvasObj->AddComponent<Canvas>();
  canvasObj->AddComponent<RectTransform>()->SetFill();
  // Uses one point as both anchors and the pivot, so that point of the element is pinned to the
  // same point of its parent and pos is the distance from it. For the title, {0.5, 1} with -30
  // puts its top edge 30 below the top of the canvas.
  auto element = [](GameObject* parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject* go = parent->CreateChild(name);
    auto* rt = go->AddComponent<RectTransform>();
    rt->AnchorMin = rt->AnchorMax = rt->Pivot = anchor;
    rt->AnchoredPosition = pos;
    rt->SizeDelta = size;
    return go;
  };
  // A title plate at the top centre: sliced rounded panel, a coin and a label.
  GameObject* plate = element(canvasObj, "Title", {0.5f, 1.f}, {0.f, -30.f}, {520.f, 90.f});
  auto* bg = plate->AddComponent<Image>();
  bg->SourceSprite = SpriteLibrary::Instance().Find("rounded");
  // Slicing keeps the rounded corners in shape when the sprite is stretched to 520 by 90.
  bg->Kind = ImageType::Sliced;
  bg->Tint = kHudPanelColor;
  GameObject* coin = element(plate, "Coin", {0.f, 0.5f}, {20.f, 0.f}, {60.f, 60.f});
  auto* coinImg = coin->AddComponent<Image>();
  coinImg->SourceSprite = SpriteLibrary::Instance().Find("coin");
  coinImg->Tint = {1.f, 0.82f, 0.25f, 1.f};
  // Measured from the middle of the plate, the coin covers -240 to -180 and the label -180 to 240.
  // The text area begins where the coin ends, with 20 left free at both ends of the plate.
  GameObject* label = element(plate, "Label", {0.5f, 0.5f}, {30.f, 0.f}, {420.f, 90.f});
  auto* text = label->AddComponent<Text>();
  text->Content = "LONGSHOT <color=#FFC840>DEMO</color>";
  text->FontSize = 44.f;
  // The fire button, bottom right, with a radial reload ring around it.
  GameObject* fire = element(canvasObj, "Fire", {1.f, 0.f}, {-80.f, 80.f}, {200.f, 200.f});
  auto* fireImg = fire->AddComponent<Image>();
  fireImg->SourceSprite = SpriteLibrary::Instance().Find("fire_button");
  fireImg->Tint = {1.f, 1.f, 1.f, 0.9f};
  // A child of the button, so it moves along with it; at 230 against 200 it stands out 15 on each
  // side.
  GameObject* ring = element(fire, "Reload", {0.5f, 0.5f}, {0.f, 0.f}, {230.f, 230.f});
  auto* ringImg = ring->AddComponent<Image>();
  ringImg->SourceSprite = SpriteLibrary::Instance().Find("ring");
  ringImg->Kind = ImageType::Filled;
  ringImg->FillStyle = FillMethod::Radial360;
  ringImg->FillOrigin = 2;
  // A fixed sample value: 0.65 of a full turn, or 234 degrees of the ring.
  ringImg->FillAmount = 0.65f;
  ringImg->Tint = {1.f, 0.55f, 0.2f, 0.9f};
}

}  // namespace app
