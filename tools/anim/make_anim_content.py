#!/usr/bin/env python3
"""Writes the humanoid rig, its clips and the animator controllers under content/anim/.

The clips are posed by hand here, a few keys each, and written as JSON keyframe tracks.
Angles are Euler degrees in the engine's convention (x pitch, y yaw, z roll). Every bone
rests with no rotation, arms and legs hanging straight down, so for a limb a negative x
swings it forward, and a positive x on a calf (or negative on a forearm) bends the joint.
Run from the repository root: python3 tools/anim/make_anim_content.py
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "anim")
PELVIS_Y = 0.95

SKIN, CLOTH, DARK, BOOT = [0.85, 0.7, 0.55, 1], [0.35, 0.4, 0.3, 1], [0.25, 0.27, 0.22, 1], [0.15, 0.13, 0.1, 1]


def bone(name, parent, pos, shape=None):
    b = {"name": name, "position": pos}
    if parent:
        b["parent"] = parent
    if shape:
        b["shape"] = shape
    return b


def box(size, center, tint):
    return {"kind": "box", "size": size, "center": center, "tint": tint}


def capsule(radius, height, center, tint):
    return {"kind": "capsule", "size": [radius, height, radius], "center": center, "tint": tint}


def humanoid_rig():
    bones = [
        bone("pelvis", None, [0, PELVIS_Y, 0], box([0.32, 0.16, 0.2], [0, 0, 0], DARK)),
        bone("spine_01", "pelvis", [0, 0.1, 0], box([0.3, 0.18, 0.18], [0, 0.09, 0], CLOTH)),
        bone("spine_02", "spine_01", [0, 0.2, 0], box([0.38, 0.24, 0.21], [0, 0.12, 0], CLOTH)),
        bone("neck", "spine_02", [0, 0.26, 0], capsule(0.05, 0.1, [0, 0.05, 0], SKIN)),
        bone("head", "neck", [0, 0.1, 0], {"kind": "sphere", "size": [0.11, 0.11, 0.11], "center": [0, 0.1, 0.01], "tint": SKIN}),
    ]
    for side, sx in (("l", -1), ("r", 1)):
        bones += [
            bone("clavicle_" + side, "spine_02", [0.06 * sx, 0.22, 0]),
            bone("upperarm_" + side, "clavicle_" + side, [0.13 * sx, 0, 0], capsule(0.05, 0.3, [0, -0.15, 0], CLOTH)),
            bone("lowerarm_" + side, "upperarm_" + side, [0, -0.3, 0], capsule(0.045, 0.27, [0, -0.135, 0], CLOTH)),
            bone("hand_" + side, "lowerarm_" + side, [0, -0.27, 0], box([0.06, 0.16, 0.09], [0, -0.08, 0], SKIN)),
        ]
    for side, sx in (("l", -1), ("r", 1)):
        bones += [
            bone("thigh_" + side, "pelvis", [0.1 * sx, -0.05, 0], capsule(0.07, 0.42, [0, -0.21, 0], DARK)),
            bone("calf_" + side, "thigh_" + side, [0, -0.42, 0], capsule(0.055, 0.4, [0, -0.2, 0], DARK)),
            bone("foot_" + side, "calf_" + side, [0, -0.4, 0], box([0.1, 0.08, 0.24], [0, -0.04, 0.06], BOOT)),
        ]
    return {"name": "humanoid", "bones": bones}


# --- Poses -----------------------------------------------------------------------------
# A pose is {bone: (x, y, z)}; "pelvis_pos" may hold the pelvis position.
def merge(*poses):
    out = {}
    for p in poses:
        out.update(p)
    return out


RIFLE_HOLD = {  # rifle across the chest, muzzle down-forward
    "upperarm_r": (-25, 0, -10), "lowerarm_r": (-75, 0, 0), "hand_r": (0, 0, 0),
    "upperarm_l": (-45, 0, 25), "lowerarm_l": (-55, 0, 0), "hand_l": (0, 0, 0),
}
RIFLE_AIM = {  # shouldered, looking along the barrel
    "upperarm_r": (-55, -10, 0), "lowerarm_r": (-55, 0, 0), "hand_r": (0, 0, 0),
    "upperarm_l": (-80, 35, 0), "lowerarm_l": (-15, 0, 0), "hand_l": (0, 0, 0),
    "spine_02": (0, -10, 0), "head": (5, 10, 0),
}
STAND = {"pelvis_pos": (0, PELVIS_Y, 0)}
CROUCH = {"pelvis_pos": (0, 0.58, 0), "thigh_l": (-70, 0, 0), "calf_l": (110, 0, 0), "foot_l": (-40, 0, 0),
          "thigh_r": (-40, 0, 0), "calf_r": (120, 0, 0), "foot_r": (-80, 0, 0), "spine_01": (20, 0, 0)}
SIT = {"pelvis_pos": (0, 0.5, 0), "thigh_l": (-90, 0, 0), "calf_l": (90, 0, 0), "thigh_r": (-90, 0, 0), "calf_r": (90, 0, 0)}
LIE_BACK = {"pelvis_pos": (0, 0.12, -0.2), "pelvis": (-90, 0, 0), "head": (-10, 0, 0),
            "upperarm_l": (0, 0, -20), "upperarm_r": (0, 0, 20)}
LIE_FRONT = {"pelvis_pos": (0, 0.12, 0.3), "pelvis": (90, 0, 0), "head": (-60, 0, 0),
             "upperarm_l": (-170, 0, 10), "upperarm_r": (-170, 0, -10)}
PRONE_AIM = {"pelvis_pos": (0, 0.14, 0), "pelvis": (88, 0, 0), "head": (-70, 0, 0), "spine_02": (-10, 0, 0),
             "upperarm_r": (-150, 0, -15), "lowerarm_r": (-40, 0, 0), "upperarm_l": (-160, 0, 25), "lowerarm_l": (-20, 0, 0),
             "thigh_l": (0, 0, -10), "thigh_r": (0, 0, 10)}


def breathe(base, amount=2.0, length=2.0):
    return [(0, merge(base, {"spine_02": (0, 0, 0)})), (length / 2, merge(base, {"spine_02": (amount, 0, 0), "head": (-amount, 0, 0)})),
            (length, merge(base, {"spine_02": (0, 0, 0)}))]


def legs_cycle(length, swing, knee, bob, lean, arms=None, arm_swing=0.0, steps=8):
    """A walking or running cycle: left leg leads at 0, right at half."""
    keys = []
    for i in range(steps + 1):
        t = length * i / steps
        ph = 2 * math.pi * i / steps
        s = math.sin(ph)
        pose = {
            "pelvis_pos": (0, PELVIS_Y - bob * (0.5 + 0.5 * math.cos(2 * ph)), 0),
            "spine_01": (lean, -4 * s, 0),
            "thigh_l": (-swing * s, 0, 0), "thigh_r": (swing * s, 0, 0),
            "calf_l": (knee * max(0.0, -math.cos(ph + 0.6)) + 5, 0, 0),
            "calf_r": (knee * max(0.0, math.cos(ph + 0.6)) + 5, 0, 0),
            "foot_l": (-10 * s, 0, 0), "foot_r": (10 * s, 0, 0),
        }
        if arms:
            pose.update(arms)
        else:
            pose.update({"upperarm_l": (arm_swing * s, 0, 5), "upperarm_r": (-arm_swing * s, 0, -5),
                         "lowerarm_l": (-15, 0, 0), "lowerarm_r": (-15, 0, 0)})
        keys.append((t, pose))
    return keys


def fall(start, end, length, mid=None):
    keys = [(0, start)]
    if mid:
        keys.append((length * 0.45, mid))
    keys.append((length, end))
    return keys


def clip(name, keys, loop, events=None):
    bones = []
    for _, pose in keys:
        for b in pose:
            if b != "pelvis_pos" and b not in bones:
                bones.append(b)
    tracks = []
    for b in bones:
        tracks.append({"bone": b, "rotation": [[round(t, 4)] + [round(v, 3) for v in pose.get(b, (0, 0, 0))] for t, pose in keys]})
    if any("pelvis_pos" in pose for _, pose in keys):
        pos = [[round(t, 4)] + [round(v, 4) for v in pose.get("pelvis_pos", (0, PELVIS_Y, 0))] for t, pose in keys]
        for tr in tracks:
            if tr["bone"] == "pelvis":
                tr["position"] = pos
                break
        else:
            tracks.append({"bone": "pelvis", "position": pos})
    out = {"name": name, "length": keys[-1][0], "loop": loop, "tracks": tracks}
    if events:
        out["events"] = events
    return out


def humanoid_clips():
    aim_crouch = merge(CROUCH, RIFLE_AIM, {"spine_01": (10, 0, 0)})
    recoil = {"spine_02": (-6, -10, 0), "upperarm_r": (-65, -10, 0), "upperarm_l": (-88, 35, 0), "head": (0, 10, 0)}
    c = [
        clip("idle", breathe(merge(STAND, {"upperarm_l": (0, 0, 5), "upperarm_r": (0, 0, -5), "lowerarm_l": (-10, 0, 0), "lowerarm_r": (-10, 0, 0)})), True),
        clip("rifle_idle", breathe(merge(STAND, RIFLE_HOLD)), True),
        clip("walk", legs_cycle(1.0, 25, 40, 0.03, 3, arm_swing=20), True),
        clip("run", legs_cycle(0.66, 40, 80, 0.06, 12, arm_swing=45), True),
        clip("rifle_walk", legs_cycle(1.0, 25, 40, 0.03, 5, arms=RIFLE_HOLD), True),
        clip("rifle_run", legs_cycle(0.66, 40, 80, 0.06, 14, arms=RIFLE_HOLD), True),
        clip("crouch_idle", breathe(merge(CROUCH, RIFLE_HOLD)), True),
        clip("crouch_walk", [(0, merge(CROUCH, RIFLE_HOLD)), (0.6, merge(CROUCH, RIFLE_HOLD, {"thigh_l": (-40, 0, 0), "thigh_r": (-70, 0, 0), "calf_r": (110, 0, 0), "calf_l": (120, 0, 0)})),
                             (1.2, merge(CROUCH, RIFLE_HOLD))], True),
        clip("rifle_aim", breathe(merge(STAND, RIFLE_AIM), 1.0), True),
        clip("rifle_fire", [(0, merge(STAND, RIFLE_AIM)), (0.06, merge(STAND, RIFLE_AIM, recoil)), (0.35, merge(STAND, RIFLE_AIM))], False),
        clip("crouch_aim", breathe(aim_crouch, 1.0), True),
        clip("crouch_fire", [(0, aim_crouch), (0.06, merge(aim_crouch, recoil)), (0.4, aim_crouch)], False),
        clip("prone_aim", breathe(PRONE_AIM, 1.0), True),
        clip("prone_fire", [(0, PRONE_AIM), (0.06, merge(PRONE_AIM, {"spine_02": (-14, 0, 0), "upperarm_r": (-140, 0, -15)})), (0.4, PRONE_AIM)], False),
        clip("reload", [(0, merge(STAND, RIFLE_HOLD)),
                        (0.5, merge(STAND, RIFLE_HOLD, {"upperarm_l": (-10, 0, 15), "lowerarm_l": (-60, 0, 0), "head": (20, 0, 0)})),
                        (1.2, merge(STAND, RIFLE_HOLD, {"upperarm_l": (-50, 0, 30), "lowerarm_l": (-45, 0, 0), "head": (15, 0, 0)})),
                        (2.0, merge(STAND, RIFLE_HOLD))], False),
        clip("hit_flinch", [(0, {"spine_01": (0, 0, 0), "spine_02": (0, 0, 0), "head": (0, 0, 0)}),
                            (0.08, {"spine_01": (-12, 8, 0), "spine_02": (-10, 5, 4), "head": (-15, 0, 0)}),
                            (0.4, {"spine_01": (0, 0, 0), "spine_02": (0, 0, 0), "head": (0, 0, 0)})], False),
        clip("shudder", [(0, merge(STAND, RIFLE_HOLD)),
                         (0.15, merge(RIFLE_HOLD, {"pelvis_pos": (0, PELVIS_Y + 0.04, 0), "spine_02": (-8, 0, 0), "head": (-10, 25, 0),
                                                   "upperarm_r": (-45, 0, -20), "upperarm_l": (-60, 0, 30)})),
                         (0.8, merge(STAND, RIFLE_HOLD, {"head": (0, 15, 0)}))], False,
             [{"time": 0.8, "function": "OnEvent_ShudderAnimEnd"}]),
        clip("die", fall(STAND, merge(LIE_BACK, {"calf_l": (10, 0, 0)}), 1.2,
                         {"pelvis_pos": (0, 0.6, -0.15), "pelvis": (-30, 0, 0), "thigh_l": (-40, 0, 0), "calf_l": (70, 0, 0),
                          "thigh_r": (-30, 0, 0), "calf_r": (60, 0, 0), "spine_02": (-20, 0, 0), "upperarm_l": (-60, 0, -30), "upperarm_r": (-70, 0, 30)}), False),
        clip("die_1", fall(STAND, LIE_FRONT, 1.0,
                           {"pelvis_pos": (0, 0.6, 0.2), "pelvis": (40, 0, 0), "thigh_l": (-30, 0, 0), "calf_l": (60, 0, 0),
                            "thigh_r": (10, 0, 0), "upperarm_l": (-80, 0, 10), "upperarm_r": (-80, 0, -10)}), False),
        clip("die_2", fall(STAND, {"pelvis_pos": (0.25, 0.2, 0), "pelvis": (0, 20, 85), "thigh_l": (-50, 0, 0), "calf_l": (80, 0, 0),
                                   "thigh_r": (-30, 0, 0), "calf_r": (50, 0, 0), "upperarm_l": (-40, 0, 30), "head": (0, 0, -20)}, 1.4,
                           {"pelvis_pos": (0.05, 0.55, 0), "pelvis": (0, 20, 25), "thigh_l": (-60, 0, 0), "calf_l": (110, 0, 0),
                            "thigh_r": (-20, 0, 0), "calf_r": (40, 0, 0), "spine_02": (25, 0, 0)}), False),
        clip("crouch_death", fall(merge(CROUCH, RIFLE_HOLD), {"pelvis_pos": (-0.2, 0.22, 0), "pelvis": (0, -30, -80), "thigh_l": (-80, 0, 0), "calf_l": (100, 0, 0),
                                                             "thigh_r": (-60, 0, 0), "calf_r": (90, 0, 0), "spine_01": (20, 0, 0), "head": (10, 0, 15)}, 1.0), False),
        clip("get_in_car", [(0, STAND),
                            (0.5, {"pelvis_pos": (0.15, 0.8, 0), "thigh_r": (-60, 0, 0), "calf_r": (60, 0, 0), "spine_01": (25, 0, 0), "head": (10, 0, 0)}),
                            (1.2, merge(SIT, {"pelvis_pos": (0.4, 0.5, 0), "upperarm_l": (-50, 0, 10), "upperarm_r": (-50, 0, -10),
                                              "lowerarm_l": (-40, 0, 0), "lowerarm_r": (-40, 0, 0)}))], False,
             [{"time": 1.2, "function": "OnEvent_GetInCarAnimEnd"}]),
    ]
    drive = merge(SIT, {"upperarm_l": (-55, 0, 15), "upperarm_r": (-55, 0, -15), "lowerarm_l": (-45, 0, 0), "lowerarm_r": (-45, 0, 0)})
    c += [
        clip("driving", [(0, drive), (1.0, merge(drive, {"spine_02": (0, 8, 0), "upperarm_l": (-60, 0, 15), "upperarm_r": (-50, 0, -15)})),
                         (2.0, merge(drive, {"spine_02": (0, -6, 0), "upperarm_l": (-50, 0, 15), "upperarm_r": (-60, 0, -15)})),
                         (3.0, drive)], True),
        clip("sit", breathe(merge(SIT, {"upperarm_l": (-20, 0, 0), "upperarm_r": (-20, 0, 0), "lowerarm_l": (-50, 0, 0), "lowerarm_r": (-50, 0, 0)})), True),
        clip("lie", breathe(LIE_BACK, 3.0, 3.0), True),
        clip("case_idle", breathe(merge(STAND, {"upperarm_r": (0, 0, -8), "lowerarm_r": (0, 0, 0), "hand_r": (0, 90, 0),
                                                "upperarm_l": (0, 0, 5), "lowerarm_l": (-10, 0, 0)})), True),
        clip("operator_idle", breathe(merge(STAND, {"spine_01": (15, 0, 0), "head": (20, 0, 0), "upperarm_l": (-40, 0, 20), "lowerarm_l": (-60, 0, 0),
                                                    "upperarm_r": (-40, 0, -20), "lowerarm_r": (-60, 0, 0)})), True),
        clip("operator_idle_2", [(0, STAND), (1.5, merge(STAND, {"head": (0, 50, 0), "spine_02": (0, 15, 0)})),
                                 (3.0, merge(STAND, {"head": (0, -50, 0), "spine_02": (0, -15, 0)})), (4.0, STAND)], True),
        clip("operator_talk", [(0, {"upperarm_r": (-30, 0, -10), "lowerarm_r": (-70, 0, 0), "hand_r": (0, 0, 0)}),
                               (0.6, {"upperarm_r": (-50, 20, -20), "lowerarm_r": (-90, 0, 0), "hand_r": (0, 0, 30)}),
                               (1.2, {"upperarm_r": (-30, 0, -10), "lowerarm_r": (-70, 0, 0), "hand_r": (0, 0, 0)})], True),
    ]
    return c


# --- The hero's first-person rifle ---------------------------------------------------------
def hero_rig():
    return {"name": "hero_rifle", "bones": [
        bone("rifle_root", None, [0, 0, 0]),
        bone("rifle", "rifle_root", [0.18, -0.2, 0.45], box([0.06, 0.1, 0.8], [0, 0, 0.1], [0.2, 0.2, 0.2, 1])),
        bone("magazine", "rifle", [0, -0.09, 0.15], box([0.04, 0.16, 0.08], [0, -0.06, 0], [0.15, 0.15, 0.15, 1])),
        bone("bolt", "rifle", [0.04, 0.04, -0.05], box([0.02, 0.02, 0.08], [0, 0, 0], [0.4, 0.4, 0.4, 1])),
        bone("hand_l", "rifle_root", [0.1, -0.3, 0.6], box([0.08, 0.08, 0.16], [0, 0, 0], SKIN)),
        bone("hand_r", "rifle_root", [0.2, -0.28, 0.25], box([0.08, 0.08, 0.16], [0, 0, 0], SKIN)),
    ]}


def hero_clips():
    rest_l, rest_r = (0.1, -0.3, 0.6), (0.2, -0.28, 0.25)

    def key(t, rifle=(0, 0, 0), rifle_pos=(0.18, -0.2, 0.45), mag=(0, -0.09, 0.15), hand_l=rest_l):
        return t, {"rifle": rifle, "rifle_pos": rifle_pos, "magazine_pos": mag, "hand_l_pos": hand_l}

    def rifle_clip(name, keys, loop, file):
        tracks = {}
        for t, pose in keys:
            tracks.setdefault("rifle", {"bone": "rifle", "rotation": [], "position": []})
            tracks["rifle"]["rotation"].append([t] + list(pose["rifle"]))
            tracks["rifle"]["position"].append([t] + list(pose["rifle_pos"]))
            tracks.setdefault("magazine", {"bone": "magazine", "position": []})["position"].append([t] + list(pose["magazine_pos"]))
            tracks.setdefault("hand_l", {"bone": "hand_l", "position": []})["position"].append([t] + list(pose["hand_l_pos"]))
        return {"name": name, "length": keys[-1][0], "loop": loop, "tracks": list(tracks.values()), "file": file}

    low = (0.18, -0.6, 0.3)
    return [
        rifle_clip("Get_Weapon", [key(0, (40, -30, 30), low), key(0.6, (-10, 10, -15)), key(1.4, (-5, 25, -20)), key(2.0)], False, "hero/get_weapon"),
        rifle_clip("Get_Weapon Tutor", [key(0, (40, -30, 30), low), key(0.5)], False, "hero/get_weapon_tutor"),
        rifle_clip("Idle", [key(0), key(1.5, (1, 0.5, 0), (0.18, -0.205, 0.45)), key(3.0)], True, "hero/idle"),
        rifle_clip("Reload", [key(0), key(0.4, (10, 0, 25)), key(0.8, (10, 0, 25), mag=(0, -0.5, 0.15), hand_l=(0.15, -0.55, 0.35)),
                              key(1.4, (10, 0, 25), hand_l=(0.12, -0.35, 0.5)), key(1.7, (10, 0, 25)), key(2.0)], False, "hero/reload"),
    ]


# --- Controllers -----------------------------------------------------------------------------
def st(name, clip_name=None, **kw):
    s = {"name": name}
    if clip_name:
        s["clip"] = clip_name
    s.update(kw)
    return s


def after(to, duration=0.15):
    return {"to": to, "hasExitTime": True, "exitTime": 1.0, "duration": duration}


def soldier_controller():
    base = [
        st("Rifle Idle", "rifle_idle"),
        st("Idle", "idle"),
        st("Walk", blendTree={"parameter": "RunWeight", "children": [{"clip": "walk", "threshold": 0}, {"clip": "run", "threshold": 1}]},
           speedParameter="WalkAnimSpeed"),
        st("Rifle Walk", blendTree={"parameter": "RunWeight", "children": [{"clip": "rifle_walk", "threshold": 0}, {"clip": "rifle_run", "threshold": 1}]},
           speedParameter="WalkAnimSpeed"),
        st("Firing Rifle", "rifle_fire", transitions=[after("Firing Rifle 0", 0.1)]),
        st("Firing Rifle 0", "rifle_aim"),
        st("Crouch Rifle Fire", "crouch_fire", transitions=[after("Crouch Rifle Fire 0", 0.1)]),
        st("Crouch Rifle Fire 0", "crouch_aim"),
        st("Prone Rifle Fire", "prone_fire", transitions=[after("Prone Rifle Fire 0", 0.1)]),
        st("Prone Rifle Fire 0", "prone_aim"),
        st("Crouch", "crouch_idle"),
        st("Reload", "reload", speedParameter="Reload Speed", transitions=[after("Rifle Idle", 0.2)]),
        st("Shudder", "shudder"),
        st("Case Idle", "case_idle"),
        st("Operator Idle", "operator_idle"),
        st("Operator Idle 2", "operator_idle_2"),
        st("Get In Car", "get_in_car"),
        st("Driving", "driving"),
        st("Sit", "sit"),
        st("Lie", "lie"),
        st("Die", "die"),
        st("Die 1", "die_1"),
        st("Die 2", "die_2"),
        st("Crouch Death", "crouch_death"),
    ]
    return {
        "name": "soldier",
        "parameters": [
            {"name": "WalkAnimSpeed", "type": "float", "default": 1},
            {"name": "RunWeight", "type": "float", "default": 0},
            {"name": "Reload Speed", "type": "float", "default": 1},
            {"name": "Hit", "type": "trigger"},
        ],
        "layers": [
            {"name": "Base", "defaultState": "Rifle Idle", "states": base},
            {"name": "Hit", "weight": 1, "mask": ["spine_01", "spine_02", "neck", "head"], "defaultState": "Empty",
             "states": [st("Empty"), st("Hit Flinch", "hit_flinch", transitions=[after("Empty", 0.15)])],
             "anyState": [{"to": "Hit Flinch", "conditions": [{"parameter": "Hit", "mode": "trigger"}], "duration": 0.05,
                           "canTransitionToSelf": True}]},
            {"name": "Additional", "weight": 0, "mask": ["clavicle_r*"], "defaultState": "Operator Talk",
             "states": [st("Operator Talk", "operator_talk")]},
        ],
    }


def stickman_controller():
    """The third-person prototype's hero and enemies."""
    def when(param, mode="if", threshold=None):
        c = {"parameter": param, "mode": mode}
        if threshold is not None:
            c["threshold"] = threshold
        return c

    def go(to, *conds, duration=0.2):
        return {"to": to, "conditions": list(conds), "duration": duration}

    base = [
        st("Locomotion", blendTree={"parameter": "MoveSpeedBlend", "children": [
            {"clip": "rifle_idle", "threshold": 0}, {"clip": "rifle_walk", "threshold": 1}, {"clip": "rifle_run", "threshold": 2}]},
           transitions=[go("Crouching", when("Crouching")), go("Aim Sit", when("AimSit")), go("Aim Crouch", when("AimCrouch"))]),
        st("Crouching", blendTree={"parameter": "CrouchWalkWeight", "children": [
            {"clip": "crouch_idle", "threshold": 0}, {"clip": "crouch_walk", "threshold": 1}]},
           transitions=[go("Locomotion", when("Idle")), go("Locomotion", when("AimStand")), go("Aim Sit", when("AimSit")),
                        go("Aim Crouch", when("AimCrouch"))]),
        st("Aim Sit", "sit", transitions=[go("Locomotion", when("Idle")), go("Locomotion", when("AimStand")), go("Crouching", when("Crouching"))]),
        st("Aim Crouch", "crouch_aim", transitions=[go("Locomotion", when("Idle")), go("Locomotion", when("AimStand")),
                                                     go("Crouching", when("Crouching"))]),
        st("Die", "die"), st("Die 1", "die_1"), st("Die 2", "die_2"),
        # Scripted by the prototype's scenarios (cross-faded by name): rising out of a crouch,
        # and a plain walk that the pose bools leave again.
        st("Emerging", "crouch_idle", transitions=[after("Locomotion", 0.35)]),
        st("Moving simple", "rifle_walk", transitions=[go("Locomotion", when("Idle")), go("Crouching", when("Crouching")),
                                                       go("Aim Sit", when("AimSit")), go("Aim Crouch", when("AimCrouch"))]),
    ]
    deaths = [{"to": name, "conditions": [when("HitTrigger"), when("DeathID", "equals", i)], "duration": 0.1}
              for i, name in enumerate(["Die", "Die 1", "Die 2"])]
    upper = ["spine_01*"]
    aim = [
        st("Aim Stand", "rifle_aim", transitions=[go("Fire", when("FireTrigger"), duration=0.05), go("Reload", when("ReloadTrigger"))]),
        st("Fire", "rifle_fire", transitions=[after("Aim Stand", 0.1)]),
        st("Reload", "reload", speedParameter="ReloadSpeed", transitions=[after("Aim Stand", 0.2)]),
    ]
    return {
        "name": "stickman",
        "parameters": [{"name": n, "type": "float", "default": d} for n, d in [
            ("MoveSpeed", 0), ("MoveSpeedBlend", 0), ("ForwardSpeed", 0), ("SideSpeed", 0), ("SideRunDirection", 0),
            ("CrouchWalkWeight", 0), ("ReloadSpeed", 1), ("CrouchingHold", 0)]] +
        [{"name": n, "type": "bool", "default": n == "Idle"} for n in ["Idle", "Aim", "AimSit", "AimStand", "AimCrouch", "Crouching"]] +
        [{"name": n, "type": "trigger"} for n in ["ReloadTrigger", "FireTrigger", "HitTrigger"]] +
        [{"name": "DeathID", "type": "int", "default": 0}],
        "layers": [
            {"name": "Base Layer", "defaultState": "Locomotion", "states": base, "anyState": deaths},
            {"name": "Aim Layer", "weight": 0, "mask": upper, "defaultState": "Aim Stand", "states": aim},
        ],
    }


def hero_controller():
    return {
        "name": "hero_rifle",
        "parameters": [{"name": "Reload Speed", "type": "float", "default": 1}],
        "layers": [{"name": "Base", "defaultState": "Idle", "states": [
            st("Get_Weapon", "hero/get_weapon", transitions=[after("Idle", 0.2)]),
            st("Get_Weapon Tutor", "hero/get_weapon_tutor", transitions=[after("Idle", 0.1)]),
            st("Idle", "hero/idle"),
            st("Reload", "hero/reload", speedParameter="Reload Speed", transitions=[after("Idle", 0.1)]),
        ]}],
    }


def write(folder, name, data):
    path = os.path.join(ROOT, folder, name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    write("rigs", "humanoid", humanoid_rig())
    write("rigs", "hero_rifle", hero_rig())
    for c in humanoid_clips() + hero_clips():
        write("clips", c.pop("file", c["name"]), c)
    write("controllers", "soldier", soldier_controller())
    write("controllers", "stickman", stickman_controller())
    write("controllers", "hero_rifle", hero_controller())


if __name__ == "__main__":
    main()
