#!/usr/bin/env python3
"""Writes the third-person prototype's content under content/prototype/.

  config/Root.json         the tuning records
  prefabs/*.json           the projectile templates
  scenes/ProtoMain.json    camera rig, veil, aim marker and reload views
  scenes/ProtoTest.json    the test scene (its own scope, no level list)
  scenes/ProtoLevel_*.json the levels: ground, walls, cover, crates, the hero with his rifle

The hero is the humanoid rig of content/anim/rigs/humanoid.json skinned by the stickman
model of content/models/, with the solvers the IK controller drives; his rifle is the
prototype's rifle model in four painted skins. Run from the repository root:
python3 tools/prototype/make_prototype_content.py
"""
import json
import os

HERE = os.path.dirname(__file__)
ROOT = os.path.join(HERE, "..", "..", "content", "prototype")
RIG = os.path.join(HERE, "..", "..", "content", "anim", "rigs", "humanoid.json")

NAVMESH, ENEMIES, NOVISIBLE = 6, 10, 19
MAIN_MASK = 0xFFFFFFFF & ~(1 << NOVISIBLE)
PRIMITIVE = {"box": 1, "sphere": 2, "capsule": 3, "cylinder": 4}


def ref(i):
    return {"id": i}


def obj(name, components=None, children=None, pos=None, rot=None, scale=None, oid=None, layer=None, active=None):
    o = {"name": name}
    if oid:
        o["id"] = oid
    if active is not None:
        o["active"] = active
    if layer is not None:
        o["layer"] = layer
    t = {}
    if pos is not None:
        t["position"] = pos
    if rot is not None:
        t["rotation"] = rot
    if scale is not None:
        t["scale"] = scale
    if t:
        o["transform"] = t
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def comp(kind, **fields):
    return {"type": kind, "fields": fields} if fields else {"type": kind}


def mesh(primitive, color, texture=None, tiling=None, shader="Lit"):
    f = {"primitive": PRIMITIVE[primitive], "color": color, "shader": shader}
    if texture:
        f["texture"] = texture
        f["textureScale"] = tiling or [1, 1]
    return comp("MeshRenderer", **f)


def visual(name, primitive, size, center, color, rot=None):
    # A primitive drawn at a size: boxes and spheres scale 1:1, capsules and cylinders are 2 tall.
    s = list(size)
    if primitive in ("capsule", "cylinder"):
        s = [size[0] * 2, size[1] / 2, size[0] * 2]
    elif primitive == "sphere":
        s = [size[0] * 2] * 3
    return obj(name, [mesh(primitive, color)], pos=center, scale=s, rot=rot)


def rect(anchor_min=(0, 0), anchor_max=(1, 1), pos=(0, 0), size=(0, 0)):
    return comp("RectTransform", anchorMin=list(anchor_min), anchorMax=list(anchor_max), pivot=[0.5, 0.5],
                anchoredPosition=list(pos), sizeDelta=list(size))


def image(color):
    return comp("Image", color=color, sprite="")


# --- the weapon -----------------------------------------------------------------------------

# The weapon is content/models/weapons/proto_rifle.glb (grip at the origin, barrel along +z,
# muzzle at 0.8 m); each skin paints it with another of its materials.
SKINS = [("Woodland", "Skin_Default"), ("Desert", "Skin_Desert"), ("Arctic", "Skin_Arctic"), ("Gold", "Skin_Gold")]


def weapon_skin(index, name, material):
    sid = "skin_%d" % index
    parts = [obj("Model", [comp("ModelInstance", model="weapons/proto_rifle")])]
    muzzle = 0.8
    markers = [
        obj("ShootPoint", oid=sid + "_shoot", pos=[0, 0.045, muzzle + 0.02]),
        obj("LeftHandLimbTarget", oid=sid + "_left", pos=[0, -0.02, 0.38], rot=[0, 0, 90]),
        obj("AimLeftHandLimbTarget", oid=sid + "_aimleft", pos=[0, -0.02, 0.38], rot=[0, 0, 90]),
        obj("LeftHandBodyIKTarget", oid=sid + "_bodyleft", pos=[0, -0.02, 0.38]),
    ]
    skin = comp("ProtoWeaponSkin", shootPoint=ref(sid + "_shoot"), leftHandLimbTarget=ref(sid + "_left"),
                aimLeftHandLimbTarget=ref(sid + "_aimleft"), leftHandBodyIKTarget=ref(sid + "_bodyleft"), rigidbodies=[], colliders=[],
                material=material)
    return obj(name, [skin], parts + markers, oid=sid, active=index == 0)


def weapon():
    skins = [weapon_skin(i, *s) for i, s in enumerate(SKINS)]
    guide = comp("ProtoWeaponGuide", weaponSkins=[ref("skin_%d" % i) for i in range(len(SKINS))], currentSkin=ref("skin_0"))
    # In the right hand, along the forearm.
    return obj("Weapon", [guide], skins, oid="weapon", pos=[0, -0.1, 0.02], rot=[90, 0, 0])


# --- the hero -----------------------------------------------------------------------------

def rig_bones():
    with open(RIG) as f:
        return json.load(f)["bones"]


def hero(at, yaw):
    bones = rig_bones()
    by_name = {}
    roots = []
    for b in bones:
        o = obj(b["name"], pos=b["position"], oid="bone_" + b["name"])
        o["children"] = []
        by_name[b["name"]] = o
        if "parent" in b:
            by_name[b["parent"]]["children"].append(o)
        else:
            roots.append(o)
    by_name["hand_r"]["children"].append(weapon())
    for o in by_name.values():
        if not o["children"]:
            del o["children"]
    B = lambda n: ref("bone_" + n)
    eye = [0.0, 1.62, 0.12]
    markers = [
        obj("ShoulderCamPos", oid="shoulder_cam_pos", pos=[0.85, 2.0, -2.9], rot=[10, 0, 0]),
        # The aim solver rolls the weapon's up toward this point, so it stays upright.
        obj("AimPole", oid="aim_pole", pos=[0, 8, 2]),
        obj("AimCamPos", oid="aim_cam_pos", pos=eye),
        obj("AimCamParent", oid="aim_cam_parent", pos=eye, children=[
            obj("AimCamTargetParent", oid="aim_cam_target_parent", children=[
                obj("AimCamTarget", oid="aim_cam_target", pos=[0, 0, 20]),
            ]),
        ]),
        obj("DefaultZoomCamTarget", oid="default_zoom_target", pos=[0, 1.5, 20]),
        obj("LookRotator", oid="look_rotator", pos=[0, 0, 0]),
        obj("FireLight", [comp("Light", color=[1, 0.8, 0.45, 1], intensity=0, shadows=False)], oid="fire_light", pos=[0.2, 1.5, 0.8]),
        obj("ShootFX", [comp("ParticleSystem", duration=0.1, looping=False, playOnEnable=False, emissionRate=0,
                             bursts=[{"time": 0, "count": 14}], lifetime=0.08, lifetimeRandom=0.3, speed=3, speedRandom=0.5,
                             spreadAngle=25, shapeRadius=0.01, startSize=0.12, endSize=0.02, startColor=[1, 0.85, 0.4, 1],
                             endColor=[1, 0.4, 0.1, 0], gravityModifier=0, drag=0, maxParticles=64, additive=True, stopAction=0)],
            oid="shoot_fx"),
    ]
    # The left hand on the weapon: the relaxed grip outside aim mode, the aiming grip in it.
    limb = lambda target: comp("LimbIK", upper=B("upperarm_l"), lower=B("lowerarm_l"), end=B("hand_l"), target=ref(target), bendGoal=None,
                               positionWeight=1, rotationWeight=0.5, bendGoalWeight=0, maintainRotationWeight=0, bendModifierWeight=1)
    markers += [obj("LeftArm", [limb("skin_0_left")], oid="left_arm"), obj("AimLeftArm", [limb("skin_0_aimleft")], oid="aim_left_arm")]
    legs = [{"thigh": B("thigh_" + s), "calf": B("calf_" + s), "foot": B("foot_" + s)} for s in "lr"]
    arm = lambda s: {"upper": B("upperarm_" + s), "lower": B("lowerarm_" + s), "hand": B("hand_" + s),
                     "effector": {"target": None, "positionWeight": 0, "rotationWeight": 0},
                     "bend": {"bendGoal": None, "weight": 0}}
    components = [
        comp("ModelInstance", model="characters/stickman_hero"),
        comp("Rigidbody", mass=70, drag=0, angularDrag=0.05, useGravity=True, isKinematic=False, interpolation=1),
        comp("CapsuleCollider", radius=0.3, height=1.8, center=[0, 0.9, 0]),
        comp("RigBones", bones=[B(b["name"]) for b in bones]),
        comp("Animator", controller="stickman", speed=1),
        comp("FullBodyBipedIK", chest=B("spine_02"), leftArm=arm("l"), rightArm=arm("r"), weight=1, bodyPull=0.3),
        comp("GrounderIK", root=ref("hero"), pelvis=B("pelvis"), legs=legs, weight=1, maxStep=0.4, pelvisSpeed=2, fullBody=ref("hero")),
        comp("AimIK", bones=[B("spine_01"), B("spine_02"), B("upperarm_r")], boneWeights=[0.3, 0.5, 1], aimTransform=ref("skin_0_shoot"),
             axis=[0, 0, 1], poleAxis=[0, 1, 0], target=ref("aim_cam_target"), poleTarget=ref("aim_pole"), weight=0, poleWeight=0,
             iterations=4, tolerance=0.1),
        comp("LookAtIK", spine=[B("spine_01"), B("spine_02")], head=B("head"), headAxis=[0, 0, 1], target=ref("aim_cam_target"),
             weight=1, bodyWeight=0, headWeight=0, clampWeight=0.5),
        comp("ProtoStickmanMover", rigidbody=ref("hero"), debugMode=False, debugRotSmoothFast=0.1, debugRotSmoothSlow=0.3),
        comp("ProtoHeroAnimatorSetter", animator=ref("hero")),
        comp("ProtoIKController", bodyIK=ref("hero"), aimIK=ref("hero"), defaultLeftArmLimb=ref("left_arm"), aimLeftArmLimb=ref("aim_left_arm"),
             leftHand=B("hand_l"), rightHand=B("hand_r"), grounderIK=ref("hero"), lookAtIK=ref("hero"),
             leftHandPositionOffset=[0, 0, 0], leftHandRotationOffset=[0, 0, 0], rightArmBendWeight=0.5, leftArmBendWeight=0.5),
        comp("ProtoHeroFacade", shoulderCamPos=ref("shoulder_cam_pos"), aimCamPos=ref("aim_cam_pos"), aimCamParent=ref("aim_cam_parent"),
             aimCamTargetParent=ref("aim_cam_target_parent"), aimCamTarget=ref("aim_cam_target"),
             defaultZoomCamTarget=ref("default_zoom_target"), lookRotator=ref("look_rotator"), animatorSetter=ref("hero"),
             ikController=ref("hero"), mover=ref("hero"), weaponGuide=ref("weapon"), fireLight=ref("fire_light"),
             shootFX=ref("shoot_fx")),
        comp("ProtoHero"),
    ]
    return obj("Hero", components, roots + markers, oid="hero", pos=at, rot=[0, yaw, 0])


# --- level pieces -----------------------------------------------------------------------------

GROUND = [0.42, 0.45, 0.36, 1]
CONCRETE = [0.62, 0.6, 0.56, 1]
WOOD = [0.6, 0.43, 0.24, 1]
SANDBAG = [0.55, 0.5, 0.38, 1]
METAL = [0.35, 0.4, 0.45, 1]


def static_box(name, pos, size, color, texture=None, tiling=None, rot=None, layer=NAVMESH):
    return obj(name, [mesh("box", color, texture, tiling), comp("BoxCollider", size=[1, 1, 1])], pos=pos, scale=size, rot=rot, layer=layer)


def crate(name, pos, size=0.9, rot=0, color=WOOD, dynamic=True):
    comps = [mesh("box", color, "concrete", [1, 1]), comp("BoxCollider", size=[1, 1, 1]), comp("ProtoShootTarget", push=3)]
    if dynamic:
        comps.append(comp("Rigidbody", mass=20, drag=0.1, angularDrag=0.2, useGravity=True, isKinematic=False, interpolation=0))
    return obj(name, comps, pos=[pos[0], pos[1] + size / 2, pos[2]], scale=[size, size, size], rot=[0, rot, 0], layer=NAVMESH)


def target_post(name, pos):
    board = obj("Board", [mesh("box", [0.85, 0.2, 0.15, 1]), comp("BoxCollider", size=[1, 1, 1]), comp("ProtoShootTarget", push=0)],
                pos=[0, 1.4, 0], scale=[0.8, 0.8, 0.08], layer=ENEMIES)
    bull = obj("Bullseye", [mesh("box", [0.95, 0.9, 0.85, 1])], pos=[0, 1.4, -0.045], scale=[0.3, 0.3, 0.02])
    post = obj("Post", [mesh("box", METAL)], pos=[0, 0.5, 0], scale=[0.08, 1.0, 0.08])
    return obj(name, children=[post, board, bull], pos=pos)


def cameras():
    world = obj("World Camera", [comp("VirtualCamera", priority=100, fieldOfView=55, body=1, cameraDistance=5.5, screenX=0.5, screenY=0.36,
                                      damping=[0, 0, 0])], oid="cam_world", pos=[0, 4, -7], rot=[24, 0, 0])
    shoulder = obj("Right Shoulder Camera", [comp("VirtualCamera", priority=10, fieldOfView=50, body=0)], oid="cam_shoulder")
    aiming = obj("Aiming Camera", [comp("VirtualCamera", priority=10, fieldOfView=35, body=1, cameraDistance=0)], oid="cam_aiming")
    controller = comp("ProtoCameraController", worldCam1=ref("cam_world"), rightShoulderCam=ref("cam_shoulder"), aimingCam=ref("cam_aiming"))
    return obj("Cameras", [controller, comp("ProtoAimControl"), comp("ProtoReloadScenario")], [world, shoulder, aiming])


def level(name, variant):
    objects = [
        obj("Context", [comp("SceneContext", installers=["ProtoLevelContextInstaller"], parentScene="ProtoMain")]),
        obj("Level", [comp("ProtoLevelController")]),
    ] + level_content(variant)
    return {"objects": objects}


def test_range():
    """The test scene's own range: ground, a wall, cover, crates and targets, the hero."""
    objects = [
        obj("Level", [comp("ProtoLevelController")]),
        static_box("Ground", [0, -0.5, 10], [30, 1, 30], GROUND, "ground", [6, 6]),
        static_box("Back Wall", [0, 1.5, 24], [30, 3, 1], CONCRETE, "concrete", [10, 1]),
        static_box("Cover", [3, 0.6, 8], [4, 1.2, 0.4], CONCRETE, "concrete", [2, 1]),
        crate("Crate 1", [-3, 0, 10]), crate("Crate 2", [-2.1, 0, 10.3], rot=20), crate("Crate 3", [-2.6, 0.9, 10.1], rot=-10),
        target_post("Target 1", [0, 0, 16]), target_post("Target 2", [6, 0, 18]),
        hero([0, 0, 0], 0), cameras(),
    ]
    return objects


def level_content(variant):
    objects = [
        static_box("Ground", [0, -0.5, 10], [60, 1, 60], GROUND, "ground", [12, 12]),
    ]
    # Perimeter walls.
    for i, (pos, size) in enumerate([([0, 1.5, 40], [60, 3, 1]), ([0, 1.5, -20], [60, 3, 1]), ([30, 1.5, 10], [1, 3, 60]),
                                     ([-30, 1.5, 10], [1, 3, 60])]):
        objects.append(static_box("Wall %d" % (i + 1), pos, size, CONCRETE, "concrete", [size[0] / 3 + size[2] / 3, 1]))
    # A building with a doorway, cover and sandbags.
    objects += [
        static_box("House Back", [-9, 2, 24], [10, 4, 0.4], CONCRETE, "concrete", [4, 2]),
        static_box("House Left", [-14, 2, 20], [0.4, 4, 8], CONCRETE, "concrete", [3, 2]),
        static_box("House Right", [-4, 2, 20], [0.4, 4, 8], CONCRETE, "concrete", [3, 2]),
        static_box("House Front A", [-12, 2, 16], [4, 4, 0.4], CONCRETE, "concrete", [2, 2]),
        static_box("House Front B", [-5.5, 2, 16], [3, 4, 0.4], CONCRETE, "concrete", [1.5, 2]),
        static_box("House Lintel", [-8.25, 3.5, 16], [3.5, 1, 0.4], CONCRETE, "concrete", [1.5, 0.5]),
        static_box("House Roof", [-9, 4.1, 20], [10.4, 0.3, 8.4], [0.45, 0.3, 0.25, 1]),
        static_box("Cover Wall", [4, 0.6, 9], [4, 1.2, 0.4], CONCRETE, "concrete", [2, 1]),
        static_box("Cover Wall 2", [-3, 0.6, 6], [0.4, 1.2, 3], CONCRETE, "concrete", [1.5, 1]),
        static_box("Sandbags", [9, 0.45, 14], [3, 0.9, 0.8], SANDBAG, "camouflage", [2, 1]),
        static_box("Sandbags 2", [10.8, 0.45, 15.2], [0.8, 0.9, 2.5], SANDBAG, "camouflage", [1, 1]),
        static_box("Container", [16, 1.3, 26], [6, 2.6, 2.5], METAL, "camouflage", [3, 1], rot=[0, 15, 0]),
    ]
    spots = [([2, 0, 12], 10), ([2.9, 0, 12.3], -5), ([2.45, 0.9, 12.15], 20), ([-6, 0, 9], 30), ([12, 0, 20], 0),
             ([12.9, 0, 20.4], 45), ([-18, 0, 30], 0), ([7, 0, 4], 15)]
    if variant == 1:
        spots = [([x + 3, y, z + 2], r) for (x, y, z), r in spots]
    for i, (p, r) in enumerate(spots):
        objects.append(crate("Crate %d" % (i + 1), p, 0.9, r))
    for i, p in enumerate([[0, 0, 22], [6, 0, 30], [-10, 0, 33], [20, 0, 12]]):
        objects.append(target_post("Target %d" % (i + 1), p))
    objects.append(hero([0, 0, 0], 0))
    objects.append(cameras())
    return objects


def canvas(children):
    return obj("UI Canvas", [comp("Canvas", referenceResolution=[1280, 720], matchWidthOrHeight=0.5, sortingOrder=10), rect()], children)


def veil():
    return obj("Veil Canvas", [rect(), comp("ProtoVeil", duration=0.35, ease=6, veil=ref("veil"))],
               [obj("Veil", [rect(), image([0, 0, 0, 1])], oid="veil", active=False)])


def aim_marker():
    lines = [obj("Dot", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (4, 4)), image([1, 1, 1, 0.9])])]
    for i, (pos, size) in enumerate([((0, 14), (2, 14)), ((0, -14), (2, 14)), ((14, 0), (14, 2)), ((-14, 0), (14, 2))]):
        lines.append(obj("Line %d" % (i + 1), [rect((0.5, 0.5), (0.5, 0.5), pos, size), image([1, 1, 1, 0.9])]))
    marker = obj("Marker", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (40, 40))], lines, oid="aim_marker")
    return obj("Aim Marker", [rect(), comp("CanvasGroup", alpha=0, interactable=False, blocksRaycasts=False, ignoreParentGroups=False),
                              comp("ProtoAimMarkerView", group=ref("aim_marker_group"), marker=ref("aim_marker"), fadeDuration=0.15)],
               [marker], oid="aim_marker_group")


def reload_view():
    bar = obj("Bar", [rect((0, 0), (1, 1), (0, 0), (-6, -6)), comp("Image", color=[1, 0.8, 0.2, 1], sprite="", type=2, fillMethod=0,
                                                                    fillAmount=0, fillOrigin=0)], oid="reload_bar")
    panel = obj("Reload Panel", [rect((0.5, 0.3), (0.5, 0.3), (0, 0), (220, 18)), image([0, 0, 0, 0.6])], [bar], oid="reload_root",
                active=False)
    return obj("Reload View", [rect(), comp("ProtoReloadView", bar=ref("reload_bar"), root=ref("reload_root"))], [panel])


def main_scene(installer):
    camera = obj("Main Camera", [comp("Camera", fieldOfView=55, nearClip=0.05, farClip=300, cullingMask=MAIN_MASK),
                                 comp("CameraBrain", blendTime=0.35, ignoreTimeScale=True)], pos=[0, 4, -7])
    camera["tag"] = "MainCamera"
    sun = obj("Sun", [comp("Light", color=[1, 0.96, 0.88, 1], intensity=1.15, shadows=True, shadowStrength=0.7, shadowDistance=60,
                           shadowSoftness=1)], rot=[48, -35, 0])
    ui = [veil(), aim_marker(), reload_view()]
    return {"objects": [obj("Context", [comp("SceneContext", installers=[installer], parentScene="")]), camera, sun,
                        obj("Social", [comp("ProtoSocialActivation")]), canvas(ui)]}


def projectile(name, color, width):
    trail = comp("TrailRenderer", time=0.18, minVertexDistance=0.05, startWidth=width, endWidth=0, startColor=color,
                 endColor=[color[0], color[1], color[2], 0], additive=True, emitting=True)
    return {"object": obj(name, [comp("ProtoBullet"),
                                 comp("Rigidbody", mass=0.05, drag=0, angularDrag=0, useGravity=False, isKinematic=False, interpolation=1),
                                 comp("SphereCollider", isTrigger=True, radius=0.05, center=[0, 0, 0]), trail],
                          [obj("Glow", [mesh("sphere", color, shader="Unlit")], scale=[0.09, 0.09, 0.09])])}


def config():
    return {
        "Hero": {
            "WorldDamping": 0.3, "WorldMinAngleY": 15, "WorldMaxAngleY": 75, "WorldSensitivityX": 0.1, "WorldSensitivityY": 0.1,
            "AimDamping": 0.3, "AimMaxAngleX": 60, "AimMaxAngleY": 40, "AimSensitivityX": 0.1, "AimSensitivityY": 0.1,
            "UIAimSensitivity": 1, "UIAimDamping": 1, "MaxFireRange": 50, "RecoilAngle": 5, "RecoilDuration": 0.5,
            "ProjectileSpeed": 5, "ProjectileSpeedInZoomMode": 5, "ProjectileOffsetInZoomMode": -0.1, "ProjectileMaxRange": 120,
            "ProjectileLifetime": 30, "FlashDuration": 0.5, "FlashIntensity": 1, "ReloadDuration": 5, "ReloadAnimatorSpeed": 2.5,
            "RightArmBendWeight": 0.5},
        "Enemies": {"IKDisablingDuration": 0.5, "LeftHandLimbTransitionTime": 0.3},
        "Mover": {
            "MoveSpeed": 6, "Acceleration": 30, "Deceleration": 40, "Friction": 30, "DampAngularVelocityMul": 1,
            "RotationSmoothTimeSlow": 0.25, "RotationSmoothTimeFast": 0.1, "HeroSpeedMultiplier": 0.1667, "EnemySpeedMultiplier": 0.1667,
            "ChangeMoveSmoothTime": 0.1, "AimIKTransitionTime": 0.25, "AimAnimatorTransitionTime": 0.25, "CrouchingHoldDuration": 1,
            "CrouchingHoldTransitionDuration": 0.3, "DisableAnimator": False, "AgentAcceleration": 20, "AgentAngularSpeed": 100,
            "StopDistance": 1, "PathEndThreshold": 0.25, "ChangeSpeedSmoothDuration": 1},
        "Particles": {"HeroDefaultProjectile": "HeroDefaultProjectile", "HeroZoomProjectile": "HeroZoomProjectile",
                      "EnemyProjectile": "EnemyProjectile", "GroundDust": ""},
        "Levels": {"Levels": ["ProtoLevel_01", "ProtoLevel_02"], "LevelsWIP": [], "UseOverride": False, "Override": ""},
    }


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    write("config/Root.json", config())
    write("prefabs/HeroDefaultProjectile.json", projectile("HeroDefaultProjectile", [1, 0.85, 0.3, 1], 0.06))
    write("prefabs/HeroZoomProjectile.json", projectile("HeroZoomProjectile", [0.4, 0.9, 1, 1], 0.05))
    write("prefabs/EnemyProjectile.json", projectile("EnemyProjectile", [1, 0.3, 0.2, 1], 0.06))
    write("scenes/ProtoMain.json", main_scene("ProtoMainContextInstaller"))
    test = main_scene("ProtoTestContextInstaller")
    test["objects"] += test_range()
    write("scenes/ProtoTest.json", test)
    write("scenes/ProtoLevel_01.json", level("ProtoLevel_01", 0))
    write("scenes/ProtoLevel_02.json", level("ProtoLevel_02", 1))


if __name__ == "__main__":
    main()
