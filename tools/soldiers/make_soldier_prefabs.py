#!/usr/bin/env python3
"""Writes the soldier prefabs (content/prefabs/Soldier.json, SoldierBoss.json), the
soldiers' test scene (content/scenes/SoldiersTest.json) and the benchmark's firefight
(content/scenes/SoldiersBench.json).

A soldier shows the skinned model characters/soldier; its hit zones, helmet, vest and
rifle are authored objects that ModelNodeLink ties to the model's bones when it builds
(head zone and helmet under "head", vest under "spine_02", rifle under "hand_r") and that
take the model's own Helmet, Vest and Rifle meshes with them. Layers: body and head on
Enemies (8), vest and helmet on Armor (9), rifle on Weapon (10), ragdoll bodies on
EnemiesDead (12). The bones come from the humanoid rig, whose bone shapes size the
ragdoll's bodies; the hit reaction's points are made from the ragdoll at run time."""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content")
ENEMIES, ARMOR, WEAPON, ENEMIES_DEAD = 8, 9, 10, 12


WARM_BODIES = 20


def comp(type_, **fields):
    c = {"type": type_}
    if fields:
        c["fields"] = fields
    return c


def ref(id_):
    return {"id": id_}


def soldier(name, model, enemy_type, weapon_record, health, helmet_node):
    return {
        "name": name,
        "components": [
            comp("ObjectContext", installers=["AgentInstaller"]),
            comp("EnemyInstaller", _enemyType=enemy_type, _enemyWeaponConfig=weapon_record),
            # The body's meshes sit on the warm-bodies layer, which the thermal camera draws
            # glowing over the cold world; AgentMaterial swaps their skin for it.
            comp("ModelInstance", model=model, rig="humanoid", layer=WARM_BODIES),
            comp("AgentMaterial"),
            comp("Animator", controller="soldier"),
            # The ragdoll's bodies sit on EnemiesDead: bullets pass them, and they pass
            # the hit zones that ride on the same bones.
            comp("Ragdoll", layer=ENEMIES_DEAD, totalMass=75),
            comp("ActiveRagdoll", ownDeathFade=False, blendTime=0.1),
            comp("HitReaction", duration=0.35, degreesPerForce=2.5, maxAngle=25),
            comp("AgentRagdoll"),
            comp("NavMeshAgent", speed=1.6, acceleration=8, angularSpeed=360, stoppingDistance=0.1, radius=0.35, height=1.8),
            comp("BanditFacade", _enemyType=enemy_type, _tutorialTarget=ref("head")),
            comp("BanditController", _outline=ref("outline"), _helmetSkin=[ref("helmetWorn")]),
            comp("BanditAnimator", _leftHandIk=ref("leftHandIk")),
            comp("BanditAi", Helmet=helmet_node == "Helmet", Armor=True, PatrolRestTime=[1.5, 3.0]),
            comp("UnitSettings", OverrideHealth=health > 0, Health=health),
            comp("EnemyWeapons"),
        ],
        "children": [
            # The left hand stays on the rifle's grip (BanditAnimator aims it there and
            # fades it out for the animations that let go); the right hand holds the rifle.
            {"name": "Left Hand IK", "id": "leftHandIk", "components": [
                comp("LimbIK", upperBone="upperarm_l", lowerBone="lowerarm_l", endBone="hand_l",
                     positionWeight=1, rotationWeight=0, maintainRotationWeight=0.5)]},
            {"name": "Body Hit", "layer": ENEMIES, "components": [
                comp("ModelNodeLink", Bone="spine_01"),
                comp("CapsuleCollider", radius=0.22, height=1.3, axis=1, center=[0, -0.05, 0])]},
            {"name": "Legs Hit", "layer": ENEMIES, "components": [
                comp("ModelNodeLink", Bone="pelvis"),
                comp("BoxCollider", size=[0.34, 0.9, 0.24], center=[0, -0.45, 0])]},
            {"name": "Head Hit", "id": "head", "layer": ENEMIES, "components": [
                comp("ModelNodeLink", Bone="head"),
                comp("SphereCollider", radius=0.13, center=[0, 0.11, 0.01]),
                comp("BanditHead")],
             "children": [
                {"name": "Helmet", "layer": ARMOR, "transform": {"position": [0, 0.18, 0]}, "components": [
                    comp("Rigidbody", mass=1.2, isKinematic=True, useGravity=False),
                    comp("SphereCollider", radius=0.16),
                    comp("BanditHelmet", _helmetRigidbody=ref("helmet"), _skin=ref("helmetLoose"))],
                 "id": "helmet",
                 "children": [
                    {"name": "Worn", "id": "helmetWorn", "components": [comp("ModelNodeLink", Adopt=helmet_node)]},
                    {"name": "Loose", "id": "helmetLoose", "active": False, "components": [
                        comp("MeshRenderer", primitive=2, color=[0.28, 0.32, 0.22, 1])],
                     "transform": {"scale": [0.3, 0.14, 0.3]}}]}]},
            {"name": "Vest", "layer": ARMOR, "components": [
                comp("ModelNodeLink", Bone="spine_02", Adopt="Vest"),
                comp("BoxCollider", size=[0.46, 0.4, 0.3], center=[0, 0.08, 0]),
                comp("BanditArmor")]},
            {"name": "Rifle", "id": "rifle", "layer": WEAPON, "components": [
                comp("ModelNodeLink", Bone="hand_r", Adopt="Rifle"),
                comp("Rigidbody", mass=3.5, isKinematic=True, useGravity=True),
                comp("BoxCollider", size=[0.08, 0.9, 0.2], center=[0, -0.35, 0.06]),
                comp("Weapon", _rigidbody=ref("rifle"), _bulletSpawnPoint=ref("muzzle"), _leftHandIkTarget=ref("grip"))],
             "children": [
                {"name": "Muzzle", "id": "muzzle", "transform": {"position": [0, -0.75, 0.1]}, "components": [
                    comp("AudioSource", playOnEnable=False, spatialBlend=0, volume=0.45),
                    comp("SoundController", clips=["enemy_fire"], randomPitch=True, pitch=[0.94, 1.06],
                         randomVolume=True, volume=[0.35, 0.5])]},
                {"name": "Grip", "id": "grip", "transform": {"position": [0, -0.3, 0.1]}}]},
            {"name": "Outline", "id": "outline", "transform": {"position": [0, 2.15, 0], "rotation": [45, 0, 45],
                                                              "scale": [0.12, 0.12, 0.12]},
             "components": [comp("MeshRenderer", primitive=1, color=[0.9, 0.15, 0.1, 1], castShadows=False)]},
        ],
    }


def write(path, doc):
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def test_scene():
    """A level scene (the level scopes, the hero rig) on a flat yard with a navigation
    surface: three soldiers patrolling, one standing guard and a boss, 25 to 45 m in front
    of the hero. Play it with Levels UseOverride and Override "SoldiersTest"."""
    objects = [
        {"name": "Context", "components": [
            comp("SceneContext", installers=["LevelContextInstaller", "LevelContextUiInstaller"], parentScene="Main")]},
        {"name": "Ground", "transform": {"scale": [20, 1, 20]}, "components": [
            comp("MeshRenderer", primitive=6, color=[0.62, 0.63, 0.45, 1], texture="ground", textureScale=[40, 40])]},
        {"name": "Ground Body", "components": [comp("BoxCollider", size=[200, 0.2, 200], center=[0, -0.1, 0])]},
        {"name": "Yard", "transform": {"position": [0, 0, -25]}, "components": [
            comp("NavMeshSource", shape=1, size=[40, 0, 40])]},
        {"name": "Navigation", "components": [comp("NavMeshSurface")]},
        {"name": "Hero Spot", "transform": {"position": [0, 9, -60], "rotation": [0, 0, 0]}, "children": [{"prefab": "HeroRig"}]},
        {"name": "Crate", "transform": {"position": [4, 0.5, -22]}, "components": [
            comp("MeshRenderer", primitive=1, color=[0.55, 0.4, 0.25, 1]), comp("BoxCollider", size=[1, 1, 1])]},
        # A quiet wind, as every level has.
        {"name": "Ambience", "components": [
            comp("AudioSource", playOnEnable=True, loop=True, spatialBlend=0, volume=0.25),
            comp("SoundController", clips=["ambience_wind"], loop=True)]},
    ]
    routes = [
        ("Patrol A", [-6, 0, -30], [[-6, 0, -30], [-6, 0, -18], [2, 0, -18]]),
        ("Patrol B", [5, 0, -32], [[5, 0, -32], [0, 0, -26]]),
        ("Patrol C", [9, 0, -15], [[9, 0, -15], [-3, 0, -12]]),
    ]
    for name, start, points in routes:
        ids = []
        children = []
        for i, p in enumerate(points):
            pid = f"{name.replace(' ', '')}_{i}"
            ids.append(ref(pid))
            children.append({"name": f"Point {i}", "id": pid, "transform": {"position": p}})
        objects.append({"name": name + " Route", "children": children})
        objects.append({"prefab": "Soldier", "name": name, "transform": {"position": start, "rotation": [0, 180, 0]},
                        "overrides": [{"component": "BanditAi", "fields": {"StartState": 2, "PatrolPoints": ids}}]})
    objects.append({"prefab": "Soldier", "name": "Guard", "transform": {"position": [-2, 0, -35], "rotation": [0, 190, 0]}})
    objects.append({"prefab": "SoldierBoss", "name": "Boss", "transform": {"position": [2, 0, -36], "rotation": [0, 170, 0]}})
    return {"objects": objects}


def bench_scene(count=60):
    """The firefight of bench/shooting_frame.cpp: `count` soldiers in a grid 40 to 110 m in
    front of the hero, each patrolling a short route of its own, on one navigation yard."""
    objects = [o for o in test_scene()["objects"] if o.get("prefab") is None and not o["name"].endswith("Route")
               and o["name"] != "Crate"]
    for o in objects:
        if o["name"] == "Yard":
            o["transform"] = {"position": [0, 0, 15]}
            o["components"] = [comp("NavMeshSource", shape=1, size=[80, 0, 90])]
    cols = 10
    for i in range(count):
        x, z = -27 + 6 * (i % cols), -20 + 8 * (i // cols)
        a, b = f"Bench_{i}_a", f"Bench_{i}_b"
        objects.append({"name": f"Route {i}", "children": [
            {"name": "A", "id": a, "transform": {"position": [x, 0, z]}},
            {"name": "B", "id": b, "transform": {"position": [x + 3, 0, z + 3]}}]})
        objects.append({"prefab": "Soldier", "name": f"Soldier {i}", "transform": {"position": [x, 0, z], "rotation": [0, 180, 0]},
                        "overrides": [{"component": "BanditAi", "fields": {"StartState": 2, "PatrolPoints": [ref(a), ref(b)]}}]})
    return {"objects": objects}


def main():
    write(os.path.join(ROOT, "prefabs", "Soldier.json"),
          {"object": soldier("Soldier", "characters/soldier", 1, "enemy_weapons/Rifleman.json", 0, "Helmet")})
    write(os.path.join(ROOT, "prefabs", "SoldierBoss.json"),
          {"object": soldier("Boss", "characters/soldier_leader", 2, "enemy_weapons/Leader.json", 300, "Cap")})
    write(os.path.join(ROOT, "scenes", "SoldiersTest.json"), test_scene())
    write(os.path.join(ROOT, "scenes", "SoldiersBench.json"), bench_scene())


if __name__ == "__main__":
    main()
