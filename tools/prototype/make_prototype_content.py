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

NAVMESH, ENEMIES, EXPLOSIVE, RAGDOLL, WEAPON, DROPPED, NOVISIBLE = 6, 10, 11, 13, 17, 18, 19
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


def weapon_skin(index, name, material, prefix="", droppable=False):
    sid = "%sskin_%d" % (prefix, index)
    parts = [obj("Model", [comp("ModelInstance", model="weapons/proto_rifle")])]
    muzzle = 0.8
    markers = [
        obj("ShootPoint", oid=sid + "_shoot", pos=[0, 0.045, muzzle + 0.02]),
        obj("LeftHandLimbTarget", oid=sid + "_left", pos=[0, -0.02, 0.38], rot=[0, 0, 90]),
        obj("AimLeftHandLimbTarget", oid=sid + "_aimleft", pos=[0, -0.02, 0.38], rot=[0, 0, 90]),
        obj("LeftHandBodyIKTarget", oid=sid + "_bodyleft", pos=[0, -0.02, 0.38]),
    ]
    bodies = [ref(sid)] if droppable else []
    skin = comp("ProtoWeaponSkin", shootPoint=ref(sid + "_shoot"), leftHandLimbTarget=ref(sid + "_left"),
                aimLeftHandLimbTarget=ref(sid + "_aimleft"), leftHandBodyIKTarget=ref(sid + "_bodyleft"), rigidbodies=bodies,
                colliders=bodies, material=material)
    comps = [skin]
    if droppable:
        # Held, it follows the hand and touches nothing (Weapon); dropped, it falls onto the level.
        comps += [comp("Rigidbody", mass=3.5, drag=0.2, angularDrag=0.2, useGravity=True, isKinematic=True, interpolation=0),
                  comp("BoxCollider", size=[0.07, 0.16, 0.9], center=[0, 0, 0.35])]
    return obj(name, comps, parts + markers, oid=sid, active=index == 0, layer=WEAPON if droppable else None)


def weapon(prefix="", skins=SKINS, droppable=False):
    made = [weapon_skin(i, n, m, prefix, droppable) for i, (n, m) in enumerate(skins)]
    guide = comp("ProtoWeaponGuide", weaponSkins=[ref("%sskin_%d" % (prefix, i)) for i in range(len(skins))],
                 currentSkin=ref(prefix + "skin_0"))
    # In the right hand, along the forearm.
    return obj("Weapon", [guide], made, oid=prefix + "weapon", pos=[0, -0.1, 0.02], rot=[90, 0, 0])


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
             defaultZoomCamTarget=ref("default_zoom_target"), lookRotator=ref("hero"), animatorSetter=ref("hero"),
             ikController=ref("hero"), mover=ref("hero"), weaponGuide=ref("weapon"), fireLight=ref("fire_light"),
             shootFX=ref("shoot_fx")),
        comp("ProtoHero"),
        comp("ProtoLookRotator"),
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
    comps = [mesh("box", color, "concrete", [1, 1]), comp("BoxCollider", size=[1, 1, 1]), comp("ProtoDamageableGround")]
    if dynamic:
        comps.append(comp("Rigidbody", mass=20, drag=0.1, angularDrag=0.2, useGravity=True, isKinematic=False, interpolation=0))
    return obj(name, comps, pos=[pos[0], pos[1] + size / 2, pos[2]], scale=[size, size, size], rot=[0, rot, 0], layer=NAVMESH)


def target_post(name, pos):
    board = obj("Board", [mesh("box", [0.85, 0.2, 0.15, 1]), comp("BoxCollider", size=[1, 1, 1]), comp("ProtoDamageableGround"),
                          comp("ProtoEmptyTarget")],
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
    # The reload step, started from the reload key.
    reload = obj("Reload", [comp("ProtoHeroReloadScenario", wait=True, delayAfter=0), comp("ProtoReloadScenarioHolder", scenario=ref("hero_reload"))],
                 oid="hero_reload")
    return obj("Cameras", [controller, comp("ProtoAimControl")], [world, shoulder, aiming, reload])


def level(content):
    objects = [
        obj("Context", [comp("SceneContext", installers=["ProtoLevelContextInstaller"], parentScene="ProtoMain")]),
        obj("Level", [comp("ProtoLevelController")]),
    ] + content()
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


# --- enemies -----------------------------------------------------------------------------

ENEMY_RIFLES = [("Black", "Skin_Default"), ("Sand", "Skin_Desert")]
RED = [0.85, 0.15, 0.1, 1]


def burst(name, oid, color, count, speed, size, lifetime=0.35, gravity=0.4):
    return obj(name, [comp("ParticleSystem", duration=0.1, looping=False, playOnEnable=False, emissionRate=0,
                           bursts=[{"time": 0, "count": count}], lifetime=lifetime, lifetimeRandom=0.3, speed=speed, speedRandom=0.5,
                           spreadAngle=35, shapeRadius=0.03, startSize=size, endSize=size * 0.3, startColor=color,
                           endColor=[color[0], color[1], color[2], 0], gravityModifier=gravity, drag=0.5, maxParticles=64,
                           additive=False, stopAction=0)], oid=oid)


def enemy_skin(eid, k, model):
    """One look of an enemy: the stickman on the humanoid rig, its rifle, its solvers and
    its active ragdoll (bodies on the Ragdoll layer, made when it goes live)."""
    p = "%s_s%d_" % (eid, k)
    sid = p + "skin"
    bones = rig_bones()
    by_name = {}
    roots = []
    for b in bones:
        o = obj(b["name"], pos=b["position"], oid=p + "bone_" + b["name"])
        o["children"] = []
        by_name[b["name"]] = o
        if "parent" in b:
            by_name[b["parent"]]["children"].append(o)
        else:
            roots.append(o)
    by_name["hand_r"]["children"].append(weapon(p, ENEMY_RIFLES, droppable=True))
    for o in by_name.values():
        if not o["children"]:
            del o["children"]
    B = lambda n: ref(p + "bone_" + n)
    outline = obj("Outline", [comp("MeshRenderer", primitive=PRIMITIVE["box"], color=RED, shader="Unlit", castShadows=False)],
                  oid=p + "outline", pos=[0, 2.15, 0], rot=[45, 0, 45], scale=[0.12, 0.12, 0.12])
    limb = lambda target: comp("LimbIK", upper=B("upperarm_l"), lower=B("lowerarm_l"), end=B("hand_l"), target=ref(target), bendGoal=None,
                               positionWeight=1, rotationWeight=0.5, bendGoalWeight=0, maintainRotationWeight=0, bendModifierWeight=1)
    markers = [obj("AimPole", oid=p + "aim_pole", pos=[0, 8, 2]),
               obj("LeftArm", [limb(p + "skin_0_left")], oid=p + "left_arm"),
               obj("AimLeftArm", [limb(p + "skin_0_aimleft")], oid=p + "aim_left_arm"), outline]
    legs = [{"thigh": B("thigh_" + s_), "calf": B("calf_" + s_), "foot": B("foot_" + s_)} for s_ in "lr"]
    arm = lambda s_: {"upper": B("upperarm_" + s_), "lower": B("lowerarm_" + s_), "hand": B("hand_" + s_),
                      "effector": {"target": None, "positionWeight": 0, "rotationWeight": 0},
                      "bend": {"bendGoal": None, "weight": 0}}
    components = [
        comp("ModelInstance", model=model),
        comp("RigBones", bones=[B(b["name"]) for b in bones]),
        comp("Animator", controller="stickman", speed=1),
        comp("FullBodyBipedIK", chest=B("spine_02"), leftArm=arm("l"), rightArm=arm("r"), weight=1, bodyPull=0.3),
        comp("GrounderIK", root=ref(sid), pelvis=B("pelvis"), legs=legs, weight=1, maxStep=0.4, pelvisSpeed=2, fullBody=ref(sid)),
        comp("AimIK", bones=[B("spine_01"), B("spine_02"), B("upperarm_r")], boneWeights=[0.3, 0.5, 1],
             aimTransform=ref(p + "skin_0_shoot"), axis=[0, 0, 1], poleAxis=[0, 1, 0], target=None, poleTarget=ref(p + "aim_pole"),
             weight=0, poleWeight=0, iterations=4, tolerance=0.1),
        comp("LookAtIK", spine=[B("spine_01"), B("spine_02")], head=B("head"), headAxis=[0, 0, 1], target=None,
             weight=1, bodyWeight=0, headWeight=0, clampWeight=0.5),
        comp("Ragdoll", totalMass=70, layer=RAGDOLL, buildOnStart=True, selfCollision=False, maxSpeed=40),
        # Mapping 1: once the pins let go the drawn body is the simulated one, and with weak
        # muscles it slumps rather than falling stiff.
        comp("ActiveRagdoll", blendTime=1, killDuration=1, deadMuscleWeight=0, ownDeathFade=False, mappingWeight=1,
             muscleWeight=0.15, pinWeight=1, mode=0, muscles=[]),
        comp("ProtoRagdollToggle", animator=ref(sid), puppet=ref(sid)),
        comp("ProtoIKController", bodyIK=ref(sid), aimIK=ref(sid), defaultLeftArmLimb=ref(p + "left_arm"),
             aimLeftArmLimb=ref(p + "aim_left_arm"), leftHand=B("hand_l"), rightHand=B("hand_r"), grounderIK=ref(sid), lookAtIK=ref(sid),
             leftHandPositionOffset=[0, 0, 0], leftHandRotationOffset=[0, 0, 0], rightArmBendWeight=0.5, leftArmBendWeight=0.5),
        comp("ProtoDamageablesHelper", ragdoll=ref(sid), headBone="head"),
        comp("ProtoEnemySkin", animator=ref(sid), ragdollToggle=ref(sid), weaponGuide=ref(p + "weapon"), head=B("head"),
             outlineRoot=ref(p + "outline"), ikController=ref(sid), damageablesHelper=ref(sid)),
    ]
    return obj("Skin %d" % (k + 1), components, roots + markers, oid=sid)


def enemy(eid, name, pos, yaw, default, hero_fire=None, enemy_kill=None, skins=2, loop=True):
    """An enemy and its three scenario sequences (each a list of steps, see step())."""
    helmet = obj("Helmet Container", oid=eid + "_helmet_ref", children=[
        obj("Helmet", [comp("Rigidbody", mass=1.2, drag=0.1, angularDrag=0.2, useGravity=True, isKinematic=True, interpolation=0),
                       comp("SphereCollider", radius=0.15, center=[0, 0, 0])],
            oid=eid + "_helmet", pos=[0, 0.14, 0.02], layer=DROPPED, children=[
                obj("Shell", [mesh("sphere", [0.27, 0.33, 0.22, 1])], scale=[0.32, 0.18, 0.34]),
                obj("Helmet Outline", [comp("MeshRenderer", primitive=PRIMITIVE["sphere"], color=RED, shader="Unlit", castShadows=False)],
                    oid=eid + "_helmet_outline", scale=[0.36, 0.2, 0.38]),
            ])])
    fx = [burst("Hit FX", eid + "_hitfx", [0.6, 0.05, 0.05, 1], 18, 2.5, 0.07),
          burst("Helmet Hit FX", eid + "_helmetfx", [1, 0.9, 0.5, 1], 24, 4, 0.05, lifetime=0.25, gravity=0.2),
          burst("Shoot FX", eid + "_shootfx", [1, 0.8, 0.35, 1], 12, 3, 0.1, lifetime=0.08, gravity=0)]
    sequences = []
    refs = {}
    for kind, steps in (("Default", default), ("On Hero Fire", hero_fire), ("On Enemy Kill", enemy_kill)):
        if steps is None:
            refs[kind] = None
            continue
        sq = "%s_seq_%s" % (eid, kind.replace(" ", "").lower())
        refs[kind] = ref(sq)
        children = [obj("Step %d" % i, [st], oid="%s_%d" % (sq, i)) for i, st in enumerate(steps)]
        sequences.append(obj(kind, [comp("ProtoScenariosSequence", loop=loop and kind == "Default")], children, oid=sq))
    skin_objs = [enemy_skin(eid, k, "characters/stickman_enemy") for k in range(skins)]
    components = [
        comp("ProtoEnemy", defaultScenario=refs["Default"], onHeroFireScenario=refs["On Hero Fire"],
             onEnemyKillScenario=refs["On Enemy Kill"], skins=[ref("%s_s%d_skin" % (eid, k)) for k in range(skins)],
             aimPoint=ref(eid + "_aim"), enemyAgentOwner=ref(eid), animatorSetter=ref(eid), lookRotator=ref(eid),
             hitFX=ref(eid + "_hitfx"), helmetHitFX=ref(eid + "_helmetfx"), shootFX=ref(eid + "_shootfx"),
             helmetRefContainer=ref(eid + "_helmet_ref"), helmetRigidbody=ref(eid + "_helmet"),
             helmetOutline=ref(eid + "_helmet_outline")),
        comp("NavMeshAgent", speed=0, acceleration=20, angularSpeed=100, stoppingDistance=1, radius=0.35, height=1.8,
             updatePosition=True, updateRotation=True),
        comp("ProtoEnemyAgentOwner", agent=ref(eid), animatorSetter=ref(eid)),
        comp("ProtoEnemyAnimatorSetter", animator=None, enemy=ref(eid)),
        comp("ProtoLookRotator", animatorSetter=ref(eid)),
    ]
    body = obj(name, components, skin_objs + [obj("Aim Point", oid=eid + "_aim", pos=[0, 1.3, 0]), helmet] + fx,
               oid=eid, pos=pos, rot=[0, yaw, 0])
    return [body, obj(name + " Scenarios", children=sequences)]


def step(kind, wait=True, delay=0.0, **fields):
    return comp("Proto" + kind, wait=wait, delayAfter=delay, **fields)


def aim_fire(e, pose, shots=1, aim_delay=1.0, between=0.6, **kw):
    return step("EnemyAimAndFireScenario", enemy=ref(e), type=pose, delayBetweenAimAndShot=aim_delay, shotsCount=shots,
                delayBetweenShots=between, **kw)


def pose(e, state, **kw):
    return step("EnemyChangePoseScenario", enemy=ref(e), transitionDuration=0.25, animatorLayer=0, targetState=state, **kw)


def look(e, duration=0.6, **kw):
    return step("EnemyLookAtTargetScenario", enemy=ref(e), duration=duration, **kw)


def move(e, points, speed=1.6, running=0, crouch=0, **kw):
    return step("MoveScenario", enemy=ref(e), runningType=running, crouchWalkType=crouch, pathTargets=[ref(x) for x in points],
                speed=speed, **kw)


def delay(seconds):
    return step("DelayScenario", delay=seconds)


SIT, STAND, CROUCH, RANDOM = 1, 2, 3, 0
P_IDLE, P_SIT, P_STAND, P_CROUCHING, P_CROUCH, P_EMERGING, P_MOVE = 1, 2, 3, 4, 5, 6, 7


def marker(name, oid, pos, components=None):
    return obj(name, components, oid=oid, pos=pos)


def cover(name, pos, size, color=CONCRETE, texture="concrete", rot=None):
    """Cover that stops shots: its surface takes them and raises dust."""
    o = static_box(name, pos, size, color, texture, [max(1, size[0] / 2), 1], rot=rot)
    o["components"].append(comp("ProtoDamageableGround"))
    return o


def barrel(name, oid, pos, radius=4.5, delay=0.15, safe=1.0):
    """An explosive drum: red and whole, then a blackened stump and a flash."""
    intact = obj("Intact", [mesh("cylinder", [0.75, 0.12, 0.08, 1])], oid=oid + "_intact", pos=[0, 0.45, 0], scale=[0.6, 0.45, 0.6])
    wreck = obj("Wreck", [mesh("cylinder", [0.12, 0.1, 0.09, 1])], oid=oid + "_wreck", pos=[0, 0.15, 0], scale=[0.66, 0.15, 0.66])
    flash = obj("Blast", [comp("ParticleSystem", duration=0.2, looping=False, playOnEnable=False, emissionRate=0,
                               bursts=[{"time": 0, "count": 60}], lifetime=0.6, lifetimeRandom=0.4, speed=7, speedRandom=0.6,
                               spreadAngle=180, shapeRadius=0.3, startSize=0.6, endSize=0.1, startColor=[1, 0.7, 0.25, 1],
                               endColor=[0.3, 0.3, 0.3, 0], gravityModifier=-0.1, drag=1, maxParticles=128, additive=True,
                               stopAction=0)], oid=oid + "_fx", pos=[0, 0.6, 0])
    return obj(name, [comp("BoxCollider", size=[0.6, 0.9, 0.6], center=[0, 0.45, 0]),
                      comp("ProtoExplosiveObject", radius=radius, safeForce=safe, explosionDelay=delay, fx=ref(oid + "_fx"),
                           defaultView=ref(oid + "_intact"), destroyedView=ref(oid + "_wreck"))],
               [intact, wreck, flash], oid=oid, pos=pos, layer=EXPLOSIVE)


def arena(size=(60, 60), centre=(0, 10)):
    """Ground with its navigation surface, perimeter walls, the navigation builder."""
    w, d = size
    cx, cz = centre
    ground = static_box("Ground", [cx, -0.5, cz], [w, 1, d], GROUND, "ground", [w / 5, d / 5])
    ground["components"] += [comp("NavMeshSource", shape=0, role=0, size=[1, 1, 1], center=[0, 0, 0]), comp("ProtoDamageableGround")]
    objects = [ground, obj("Navigation", [comp("NavMeshSurface")])]
    for i, (pos, sz) in enumerate([([cx, 1.5, cz + d / 2], [w, 3, 1]), ([cx, 1.5, cz - d / 2], [w, 3, 1]),
                                   ([cx + w / 2, 1.5, cz], [1, 3, d]), ([cx - w / 2, 1.5, cz], [1, 3, d])]):
        objects.append(cover("Wall %d" % (i + 1), pos, sz))
    return objects


def sectors_controller():
    return obj("Attack Sectors", [comp("ProtoEnemyAttackSectorsController")])


def level_yard():
    """Level 1: a yard with a low wall and sandbags. A rifleman turns, stands and fires and
    ducks; a patrol walks its beat and sits to fire; a third by a drum fires from a crouch
    and goes to look at the first man down."""
    objects = arena()
    objects += [
        cover("Low Wall", [-4, 0.5, 12.5], [4, 1.0, 0.4]),
        cover("Sandbags", [6, 0.4, 15.5], [3, 0.8, 0.8], SANDBAG, "camouflage"),
        cover("Shed", [-12, 1.5, 24], [6, 3, 4]),
        marker("Beat A", "l1_beat_a", [-8, 0, 18]), marker("Beat B", "l1_beat_b", [2, 0, 19]),
        barrel("Drum", "l1_drum", [7.6, 0, 17.2]),
    ]
    objects += enemy("l1_a", "Rifleman", [-4, 0, 14], 180,
                     default=[look("l1_a"), aim_fire("l1_a", STAND, shots=2), pose("l1_a", P_CROUCHING), delay(2.0),
                              pose("l1_a", P_IDLE)],
                     hero_fire=[pose("l1_a", P_CROUCH), aim_fire("l1_a", CROUCH, aim_delay=0.8), delay(1.0), pose("l1_a", P_IDLE)])
    objects += enemy("l1_b", "Patrol", [-8, 0, 18], 90,
                     default=[move("l1_b", ["l1_beat_b"]), look("l1_b", 0.4), pose("l1_b", P_SIT), aim_fire("l1_b", SIT),
                              move("l1_b", ["l1_beat_a"]), look("l1_b", 0.4), aim_fire("l1_b", RANDOM)])
    objects += enemy("l1_c", "Gunner", [5.5, 0, 17.5], 200,
                     default=[aim_fire("l1_c", CROUCH, shots=3, between=0.4), delay(1.5)],
                     enemy_kill=[step("InspectAnLastKilledEnemyScenario", enemy=ref("l1_c"), speed=1.4, crouchWalkType=1),
                                 look("l1_c"), aim_fire("l1_c", STAND)])
    objects += [sectors_controller(), hero([0, 0, 0], 0), cameras()]
    return objects


def level_depot():
    """Level 2: a depot. The hero is turned toward a flag; a scout walks up to him; a runner crosses the yard (a second
    kind of move); a sniper rises from behind crates; two drums stand together so one sets
    off the other."""
    objects = arena()
    objects += [
        cover("Crates", [3, 0.6, 16], [3, 1.2, 1.2], WOOD),
        cover("Container", [-9, 1.3, 22], [6, 2.6, 2.5], METAL, "camouflage"),
        cover("Kerb", [9, 0.3, 11], [4, 0.6, 0.5]),
        marker("Flag", "l2_flag", [6, 2.5, 26], [comp("ProtoEmptyTarget")]),
        marker("Run A", "l2_run_a", [-10, 0, 14]), marker("Run B", "l2_run_b", [-2, 0, 13]), marker("Run C", "l2_run_c", [8, 0, 20]),
        barrel("Drum 1", "l2_drum1", [-6.2, 0, 19.6], radius=4), barrel("Drum 2", "l2_drum2", [-4.6, 0, 20.4], radius=4),
    ]
    objects += enemy("l2_a", "Scout", [10, 0, 24], 210,
                     # Once, at the start: the hero is turned to the flag and put on his shoulder view.
                     default=[step("HeroLookAtTargetScenario", lookAtTarget=ref("l2_flag"), duration=1.0),
                              step("ChangeViewScenario", targetView=50, delay=0.5),
                              step("InspectAnHeroScenario", enemy=ref("l2_a"), speed=1.2, stopDistance=6),
                              look("l2_a", 0.3), aim_fire("l2_a", STAND, shots=3, between=1.5)], loop=False)
    objects += enemy("l2_b", "Runner", [-10, 0, 14], 90,
                     default=[step("MoveScenario2", enemy=ref("l2_b"), runningType=1, crouchWalkType=0,
                                   pathTargets=[ref("l2_run_b"), ref("l2_run_c")], motionSpeed=2.2, animSpeed=0.9,
                                   animSpeedBlend=1.4, tweenDuration=0.4),
                              look("l2_b", 0.4), aim_fire("l2_b", SIT),
                              step("MoveScenario2", enemy=ref("l2_b"), runningType=0, crouchWalkType=0,
                                   pathTargets=[ref("l2_run_b"), ref("l2_run_a")], motionSpeed=1.6, animSpeed=0.6,
                                   animSpeedBlend=1.0, tweenDuration=0.4),
                              look("l2_b", 0.4)],
                     hero_fire=[pose("l2_b", P_MOVE, wait=False), move("l2_b", ["l2_run_b"], speed=2.5, running=1), look("l2_b", 0.3),
                                aim_fire("l2_b", CROUCH)])
    objects += enemy("l2_c", "Sniper", [3, 0, 17.6], 180,
                     default=[pose("l2_c", P_CROUCHING), delay(2.5), pose("l2_c", P_EMERGING), delay(0.5),
                              aim_fire("l2_c", STAND, shots=2, aim_delay=1.2), pose("l2_c", P_STAND), delay(0.5)])
    objects += enemy("l2_d", "Guard", [-5.5, 0, 21.5], 170,
                     default=[look("l2_d", 0.5), aim_fire("l2_d", RANDOM), delay(2.0)])
    objects += [sectors_controller(), hero([0, 0, 0], 0), cameras()]
    return objects


def level_compound():
    """Level 3: a compound. Two men stand guard by a fuel drum behind the hero's right;
    when the first enemy falls, the watcher's alarm has the hero aim at the drum and set
    it off. The others watch from the left and behind."""
    objects = arena()
    objects += [
        cover("Barrier", [-6, 0.5, 10], [5, 1.0, 0.4]),
        cover("Bunker", [14, 1.0, 2], [3, 2.0, 3]),
        marker("Post", "l3_post", [-7, 0, 16]),
        barrel("Fuel Drum", "l3_drum", [16.2, 0, -3.5], radius=5, delay=0.3),
    ]
    objects += enemy("l3_a", "Sentry", [-6, 0, 11.5], 170,
                     default=[aim_fire("l3_a", CROUCH, aim_delay=1.5), pose("l3_a", P_CROUCHING), delay(1.5),
                              pose("l3_a", P_SIT), aim_fire("l3_a", SIT), pose("l3_a", P_IDLE)],
                     enemy_kill=[look("l3_a"), aim_fire("l3_a", STAND, shots=2)])
    objects += enemy("l3_b", "Fuel Guard", [15, 0, -2.5], 270,
                     default=[look("l3_b", 0.8), aim_fire("l3_b", STAND), delay(2.0)])
    objects += enemy("l3_c", "Mechanic", [17.4, 0, -4.6], 300,
                     default=[pose("l3_c", P_CROUCHING), delay(3.0), pose("l3_c", P_IDLE), look("l3_c"), aim_fire("l3_c", CROUCH)])
    objects += enemy("l3_d", "Watcher", [-14, 0, -8], 60,
                     enemy_kill=[step("AimAndExploseScenario", explosiveObject=ref("l3_drum"), delayBetweenAimAndShot=0.6),
                                 look("l3_d"), aim_fire("l3_d", STAND)],
                     default=[look("l3_d", 0.8), aim_fire("l3_d", STAND, shots=2), move("l3_d", ["l3_post"], speed=1.8),
                              look("l3_d"), step("AimAndKillEnemyScenario", enemy=ref("l3_d"), delayBetweenAimAndShot=0.5, dontKill=False),
                              step("AimAndKillEnemyScenario", enemy=ref("l3_d"), delayBetweenAimAndShot=0.5, dontKill=True, wait=False),
                              aim_fire("l3_d", SIT)])
    objects += [sectors_controller(), hero([0, 0, 0], 0), cameras()]
    return objects


LEVELS = [("ProtoLevel_01", level_yard), ("ProtoLevel_02", level_depot), ("ProtoLevel_03", level_compound)]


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
    panel = obj("Reload Panel", [rect((0.5, 0.3), (0.5, 0.3), (0, 0), (220, 18)), image([0, 0, 0, 0.6])], [bar], oid="reload_root")
    group = comp("CanvasGroup", alpha=0, interactable=False, blocksRaycasts=False, ignoreParentGroups=False)
    return obj("Reload View", [rect(), group, comp("ProtoReloadView", cg=ref("reload_view"), fadeDuration=0.2, progressPic=ref("reload_bar"))],
               [panel], oid="reload_view")


SECTOR_VIEWS = 8


def attack_sectors():
    """One view per enemy that may aim at the hero: a red wedge on a ring round the
    screen centre, pointing the way the shooter stands."""
    views = []
    for i in range(SECTOR_VIEWS):
        vid = "sector_%d" % i
        wedge = [obj("Wedge", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (26, 26)), image([0.95, 0.15, 0.1, 0.85])]),
                 obj("Core", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (12, 12)), image([1, 0.85, 0.8, 0.95])])]
        pic = obj("Picture", [rect((0.5, 0.5), (0.5, 0.5), (0, 110), (26, 26))], wedge, oid=vid + "_pic")
        group = comp("CanvasGroup", alpha=0, interactable=False, blocksRaycasts=False, ignoreParentGroups=False)
        views.append(obj("Sector %d" % (i + 1), [rect(), group, comp("ProtoEnemyAttackSectorView", cg=ref(vid), fadeDuration=0.2,
                                                                       picTransform=ref(vid + "_pic"), radius=110)],
                         [pic], oid=vid))
    return obj("Attack Sectors", [rect()], views)


def main_scene(installer):
    camera = obj("Main Camera", [comp("Camera", fieldOfView=55, nearClip=0.05, farClip=300, cullingMask=MAIN_MASK),
                                 comp("CameraBrain", blendTime=0.35, ignoreTimeScale=True)], pos=[0, 4, -7])
    camera["tag"] = "MainCamera"
    sun = obj("Sun", [comp("Light", color=[1, 0.96, 0.88, 1], intensity=1.15, shadows=True, shadowStrength=0.7, shadowDistance=60,
                           shadowSoftness=1)], rot=[48, -35, 0])
    ui = [attack_sectors(), aim_marker(), reload_view(), veil()]
    return {"objects": [obj("Context", [comp("SceneContext", installers=[installer], parentScene="")]), camera, sun,
                        obj("Social", [comp("ProtoSocialActivation")]), canvas(ui)]}


def projectile(name, color, width):
    trail = comp("TrailRenderer", time=0.18, minVertexDistance=0.05, startWidth=width, endWidth=0, startColor=color,
                 endColor=[color[0], color[1], color[2], 0], additive=True, emitting=True)
    return {"object": obj(name, [comp("ProtoBullet"),
                                 comp("Rigidbody", mass=0.05, drag=0, angularDrag=0, useGravity=False, isKinematic=False, interpolation=1),
                                 comp("SphereCollider", isTrigger=True, radius=0.05, center=[0, 0, 0]), trail],
                          [obj("Glow", [mesh("sphere", color, shader="Unlit")], scale=[0.09, 0.09, 0.09])])}


def ground_dust():
    return {"object": obj("GroundDustFX", [comp("ParticleSystem", duration=0.1, looping=False, playOnEnable=False, emissionRate=0,
                                                 bursts=[{"time": 0, "count": 16}], lifetime=0.6, lifetimeRandom=0.4, speed=1.6,
                                                 speedRandom=0.6, spreadAngle=60, shapeRadius=0.05, startSize=0.18, endSize=0.45,
                                                 startColor=[0.62, 0.56, 0.45, 0.9], endColor=[0.62, 0.56, 0.45, 0],
                                                 gravityModifier=0.05, drag=2, maxParticles=48, additive=False, stopAction=0),
                                           comp("ProtoGroundFx")])}


def config():
    return {
        "Hero": {
            "WorldDamping": 0.3, "WorldMinAngleY": 15, "WorldMaxAngleY": 75, "WorldSensitivityX": 0.1, "WorldSensitivityY": 0.1,
            "AimDamping": 0.3, "AimMaxAngleX": 60, "AimMaxAngleY": 40, "AimSensitivityX": 0.1, "AimSensitivityY": 0.1,
            "UIAimSensitivity": 1, "UIAimDamping": 1, "MaxFireRange": 50, "RecoilAngle": 5, "RecoilDuration": 0.5,
            "ProjectileSpeed": 80, "ProjectileSpeedInZoomMode": 150, "ProjectileOffsetInZoomMode": -0.1, "ProjectileMaxRange": 120,
            "ProjectileLifetime": 30, "FlashDuration": 0.5, "FlashIntensity": 1, "ReloadDuration": 5, "ReloadAnimatorSpeed": 2.5,
            "RightArmBendWeight": 0.5},
        "Enemies": {
            "ExplosionPower": 100, "RelativeExplosionImpulseY": 0.5, "ExplosionRotationPower": 1, "HelmetImpulsePowerY": 1,
            "HelmetImpulsePowerH": 1, "HelmetImpulseRot": 10, "HelmetRate": 0.5, "EnableOutlineWhenAlive": False,
            "DelayBetweenHitAndRagdoll": 0.5, "DelayBetweenHitAndWeaponDetach": 0.5, "ChangeRagdollWeightsDuration": 1,
            "DelayBetweenRagdollAndIKDisabling": 0.5, "IKDisablingDuration": 1, "PMBlendTimeWhenKill": 1, "PMBlendTimeWhenExplosion": 0.1,
            "TransitionBetweenAimModesDuration": 0.5, "ProjectileSpeed": 12, "ProjectileAngleScatter": 0.5, "HitPower": 1,
            "HitForceFrames": 30, "RightArmBendWeight": 0.5, "LeftArmBendWeight": 0.5, "LeftHandLimbTransitionTime": 0.5,
            "OverrideSkinIndex": False, "SkinIndex": 1},
        "Mover": {
            "MoveSpeed": 6, "Acceleration": 30, "Deceleration": 40, "Friction": 30, "DampAngularVelocityMul": 1,
            "RotationSmoothTimeSlow": 0.25, "RotationSmoothTimeFast": 0.1, "HeroSpeedMultiplier": 0.1667, "EnemySpeedMultiplier": 0.6,
            "ChangeMoveSmoothTime": 0.1, "AimIKTransitionTime": 0.25, "AimAnimatorTransitionTime": 0.25, "CrouchingHoldDuration": 1,
            "CrouchingHoldTransitionDuration": 0.3, "DisableAnimator": False, "AgentAcceleration": 20, "AgentAngularSpeed": 100,
            "StopDistance": 1, "PathEndThreshold": 0.25, "ChangeSpeedSmoothDuration": 1},
        "Particles": {"HeroDefaultProjectile": "HeroDefaultProjectile", "HeroZoomProjectile": "HeroZoomProjectile",
                      "EnemyProjectile": "EnemyProjectile", "GroundDustFX": "GroundDustFX"},
        "Levels": {"Levels": [name for name, _ in LEVELS], "LevelsWIP": [], "UseOverride": False, "Override": ""},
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
    write("prefabs/GroundDustFX.json", ground_dust())
    write("scenes/ProtoMain.json", main_scene("ProtoMainContextInstaller"))
    test = main_scene("ProtoTestContextInstaller")
    test["objects"] += test_range()
    write("scenes/ProtoTest.json", test)
    for name, content in LEVELS:
        write("scenes/%s.json" % name, level(content))


if __name__ == "__main__":
    main()
