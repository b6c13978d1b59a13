#!/usr/bin/env python3
"""Writes the twenty level scenes (content/scenes/Level_01.json .. Level_20.json) and the
goal texts of both level lists (content/config/Levels_v1_1.json, Levels_v1_3.json).

Every level is made from one row of LEVELS: where it is set (theme and light), how far
the targets stand, how many there are, how high the hero sits and what the soldiers do.
The same table always gives the same files (each level has its own seeded generator).

A scene holds: the scope ("Context"), its sky, fog and sun ("Atmosphere", "Sun"), the
ground on the NavMesh layer with a collider, buildings and props with colliders on the
Default layer that the navigation surface walks around (or on, for roofs), the hero's post
with the hero rig and its angle limits, soldiers with patrol routes and cover points, and
on some levels a wave controller; night levels light some windows. Lines of sight from
the hero to every soldier's head, route and cover point are kept clear of buildings here;
the content validator checks the finished scene again with the engine's own physics and
navigation.

    python3 tools/levels/make_levels.py
"""
import json
import math
import os
import random

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content")
DEFAULT, NAVMESH = 0, 6
PIVOT_UP = 1.6  # the gun pivot above the hero spot (HeroRig)
HEAD_UP = 1.62  # a standing soldier's head above his feet

# One row per level. dist: (nearest, farthest) metres from the hero to a target; spread:
# degrees either side of straight ahead where targets stand; patrol / cover: how many of
# the soldiers walk a route / have cover points; boss: one of the targets is the leader;
# waves: soldiers per wave (the rest stand from the start); startle: the soldiers flinch at
# the first shot before they fight back (the gentle first levels).
LEVELS = [
    dict(n=1, theme="village", mood="day", dist=(60, 80), targets=3, height=6, spread=18, patrol=1, cover=0,
         startle=True, goal="Clear the farm", info="A quiet farm in the hills"),
    dict(n=2, theme="village", mood="dusk", dist=(65, 95), targets=4, height=7, spread=22, patrol=1, cover=1,
         startle=True, goal="Clear the village", info="A village at dusk"),
    dict(n=3, theme="harbour", mood="day", dist=(75, 115), targets=5, height=10, spread=25, patrol=2, cover=1,
         goal="Clear the harbour", info="The old harbour"),
    dict(n=4, theme="desert", mood="desert", dist=(85, 130), targets=5, height=9, spread=28, patrol=2, cover=2,
         goal="Clear the compound", info="A desert compound"),
    dict(n=5, theme="snow", mood="snow", dist=(95, 145), targets=6, height=12, spread=28, patrol=2, cover=2,
         goal="Hold the pass", info="A snowy mountain pass"),
    dict(n=6, theme="city", mood="day", dist=(60, 95), targets=7, height=8, spread=35, patrol=2, cover=2,
         goal="Clear the street", info="Street fight, assault rifle"),
    dict(n=7, theme="harbour", mood="dusk", dist=(100, 150), targets=7, height=11, spread=30, patrol=3, cover=2,
         waves=[3], goal="Stop the smugglers", info="The docks at dusk"),
    dict(n=8, theme="desert", mood="night", dist=(90, 140), targets=6, height=9, spread=30, patrol=2, cover=2,
         goal="Clear the camp in the dark", info="A desert camp at night, thermal scope"),
    dict(n=9, theme="city", mood="day", dist=(110, 175), targets=7, height=30, spread=30, patrol=3, cover=2, roofs=True,
         goal="Clear the rooftops", info="City rooftops"),
    dict(n=10, theme="desert", mood="desert", dist=(120, 175), targets=7, height=12, spread=30, patrol=3, cover=3,
         goal="Clear the compound", info="The fortified compound"),
    dict(n=11, theme="snow", mood="dusk", dist=(125, 195), targets=8, height=14, spread=32, patrol=3, cover=3,
         waves=[3], goal="Hold the pass", info="The pass at dusk"),
    dict(n=12, theme="village", mood="day", dist=(110, 175), targets=8, height=10, spread=32, patrol=3, cover=3, boss=True,
         goal="Take out the leader", info="The leader's village"),
    dict(n=13, theme="village", mood="night", dist=(115, 180), targets=9, height=10, spread=32, patrol=3, cover=3,
         goal="Clear the village by night", info="A village at night"),
    dict(n=14, theme="harbour", mood="day", dist=(60, 110), targets=10, height=9, spread=38, patrol=3, cover=3,
         waves=[4, 3], goal="Clear the pier", info="Pier assault, assault rifle"),
    dict(n=15, theme="desert", mood="desert", dist=(140, 205), targets=9, height=14, spread=32, patrol=4, cover=3,
         goal="Clear the oasis", info="An oasis outpost"),
    dict(n=16, theme="city", mood="dusk", dist=(140, 215), targets=10, height=34, spread=32, patrol=4, cover=3,
         roofs=True, waves=[4], goal="Clear the rooftops", info="Rooftops at dusk"),
    dict(n=17, theme="snow", mood="night", dist=(150, 225), targets=10, height=16, spread=32, patrol=4, cover=4,
         goal="Clear the pass in the dark", info="The pass at night, thermal scope"),
    dict(n=18, theme="harbour", mood="dusk", dist=(160, 235), targets=11, height=14, spread=34, patrol=4, cover=4, boss=True,
         goal="Take out the leader", info="The leader's docks"),
    dict(n=19, theme="desert", mood="dusk", dist=(160, 240), targets=12, height=15, spread=35, patrol=5, cover=4,
         boss=True, waves=[4, 4], goal="Clear the compound", info="The compound at dusk"),
    dict(n=20, theme="city", mood="day", dist=(175, 250), targets=12, height=40, spread=34, patrol=5, cover=4,
         roofs=True, boss=True, goal="Take out the leader", info="The leader's tower"),
]

# Sky, fog, ambient and sun per mood. Night keeps a strong blue ambient and a bright moon
# so the targets stay readable through the scope.
MOODS = {
    "day": dict(zenith=[0.30, 0.52, 0.85, 1], horizon=[0.85, 0.86, 0.85, 1], haze=[0.74, 0.72, 0.66, 1], glow=0.5,
                fog=0.0018, amb_sky=[0.48, 0.52, 0.60, 1], amb_ground=[0.38, 0.34, 0.28, 1],
                sun=[1.0, 0.95, 0.86, 1], intensity=1.1, sun_rot=[50, -30, 0]),
    "dusk": dict(zenith=[0.20, 0.24, 0.45, 1], horizon=[1.0, 0.62, 0.36, 1], haze=[0.62, 0.46, 0.38, 1], glow=1.0,
                 fog=0.0022, amb_sky=[0.42, 0.38, 0.50, 1], amb_ground=[0.36, 0.28, 0.24, 1],
                 sun=[1.0, 0.66, 0.42, 1], intensity=1.0, sun_rot=[14, 20, 0]),
    "desert": dict(zenith=[0.32, 0.55, 0.86, 1], horizon=[0.96, 0.88, 0.72, 1], haze=[0.86, 0.76, 0.58, 1], glow=0.7,
                   fog=0.0016, amb_sky=[0.52, 0.52, 0.55, 1], amb_ground=[0.46, 0.38, 0.28, 1],
                   sun=[1.0, 0.94, 0.80, 1], intensity=1.2, sun_rot=[62, -40, 0]),
    "snow": dict(zenith=[0.52, 0.62, 0.76, 1], horizon=[0.86, 0.89, 0.93, 1], haze=[0.84, 0.86, 0.90, 1], glow=0.3,
                 fog=0.0026, amb_sky=[0.56, 0.60, 0.68, 1], amb_ground=[0.50, 0.52, 0.56, 1],
                 sun=[0.92, 0.94, 1.0, 1], intensity=0.9, sun_rot=[35, 60, 0]),
    "night": dict(zenith=[0.03, 0.05, 0.12, 1], horizon=[0.14, 0.18, 0.30, 1], haze=[0.10, 0.12, 0.18, 1], glow=0.25,
                  fog=0.0015, amb_sky=[0.36, 0.42, 0.60, 1], amb_ground=[0.20, 0.22, 0.30, 1],
                  sun=[0.62, 0.72, 1.0, 1], intensity=0.85, sun_rot=[40, 150, 0]),
}

THEMES = {
    "village": dict(ground=[0.50, 0.56, 0.34, 1], texture="ground", ambience="ambience_forest"),
    "harbour": dict(ground=[0.56, 0.55, 0.52, 1], texture="concrete", ambience="ambience_wind"),
    "desert": dict(ground=[0.82, 0.70, 0.50, 1], texture="ground", ambience="ambience_desert"),
    "snow": dict(ground=[0.93, 0.95, 0.98, 1], texture="concrete", ambience="ambience_wind"),
    "city": dict(ground=[0.40, 0.40, 0.42, 1], texture="concrete", ambience="ambience_city"),
}


def r2(v):
    return round(v, 2)


def vec(*v):
    return [r2(x) for x in v]


def comp(type_, **fields):
    c = {"type": type_}
    if fields:
        c["fields"] = fields
    return c


# --- Geometry for the generator's own line-of-sight and clearance checks ----------------

class Box:
    """An upright box: centre, full size, yaw in degrees."""

    def __init__(self, centre, size, yaw=0.0):
        self.c, self.s, self.yaw = centre, size, yaw

    def to_local(self, p):
        t = math.radians(self.yaw)
        dx, dy, dz = p[0] - self.c[0], p[1] - self.c[1], p[2] - self.c[2]
        # The inverse of the yaw rotation (local +Z is world (sin t, 0, cos t)).
        return (dx * math.cos(t) - dz * math.sin(t), dy, dx * math.sin(t) + dz * math.cos(t))

    def hits_segment(self, a, b, grow=0.0):
        la, lb = self.to_local(a), self.to_local(b)
        t0, t1 = 0.0, 1.0
        for i in range(3):
            h = self.s[i] / 2 + grow
            d = lb[i] - la[i]
            if abs(d) < 1e-9:
                if abs(la[i]) > h:
                    return False
                continue
            u, v = (-h - la[i]) / d, (h - la[i]) / d
            if u > v:
                u, v = v, u
            t0, t1 = max(t0, u), min(t1, v)
            if t0 > t1:
                return False
        return True

    def clearance(self, p):
        """Horizontal distance from p to the box's footprint (0 inside)."""
        lx, _, lz = self.to_local(p)
        ex, ez = max(abs(lx) - self.s[0] / 2, 0), max(abs(lz) - self.s[2] / 2, 0)
        return math.hypot(ex, ez)


class Level:
    def __init__(self, row):
        self.row = row
        self.rng = random.Random(1000 + row["n"] * 7919)
        self.objects = []
        self.blockers = []  # Boxes that stop a line of sight
        self.keep_clear = []  # (point, radius): soldiers, routes and cover points
        self.sight_lines = []  # (from, to) that must stay open
        self.houses = []  # Boxes of buildings people live in: lit windows at night
        self.hero = (0.0, float(row["height"]), 0.0)
        self.pivot = (0.0, row["height"] + PIVOT_UP, 0.0)

    # Placement of anything solid: refused when it would block a line of sight or stand on
    # a point that must stay clear.
    def fits(self, box, margin=2.0):
        # Nothing tall stands between the hero and the nearest targets: the view ahead opens
        # onto the place where the fight is.
        d = math.hypot(box.c[0], box.c[2])
        bearing = abs(math.degrees(math.atan2(box.c[0], box.c[2])))
        if bearing < self.row["spread"] + 14 and d < self.row["dist"][0] - 12 and box.c[1] + box.s[1] / 2 > 1.2:
            return False
        for p, radius in self.keep_clear:
            if box.clearance(p) < radius + margin and p[1] < box.c[1] + box.s[1] / 2 + 0.5:
                return False
        for a, b in self.sight_lines:
            if box.hits_segment(a, b, grow=0.3):
                return False
        return True

    def add_box(self, name, centre, size, color, yaw=0.0, texture=None, tiling=None, nav="obstacle", layer=DEFAULT,
                collider=True, blocks=True, parent=None, shadows=True):
        mr = dict(primitive=1, color=color)
        if texture:
            mr["texture"] = texture
            mr["textureScale"] = tiling or [max(1, round(size[0] / 4)), max(1, round(size[1] / 4))]
        if not shadows:
            mr["castShadows"] = False
        comps = [comp("MeshRenderer", **mr)]
        if collider:
            comps.append(comp("BoxCollider", size=[1, 1, 1]))
        if nav == "obstacle":
            comps.append(comp("NavMeshSource", shape=0, role=1))
        elif nav == "walkable":
            comps.append(comp("NavMeshSource", shape=0, role=0))
        obj = {"name": name, "transform": {"position": vec(*centre), "rotation": vec(0, yaw, 0), "scale": vec(*size)},
               "components": comps}
        if layer:
            obj["layer"] = layer
        (parent if parent is not None else self.objects).append(obj)
        if blocks:
            self.blockers.append(Box(centre, size, yaw))
        return obj

    def visible(self, p, ignore=()):
        for b in self.blockers:
            if b in ignore:
                continue
            if b.hits_segment(self.pivot, p):
                return False
        return True


def polar(distance, bearing, y=0.0, pivot_height=0.0):
    """A point at a straight-line distance from the gun pivot, on a bearing (degrees, 0 = ahead)."""
    drop = pivot_height - (y + HEAD_UP)
    ground = math.sqrt(max(distance * distance - drop * drop, 1.0))
    t = math.radians(bearing)
    return (ground * math.sin(t), y, ground * math.cos(t))


def yaw_towards(p, q):
    return math.degrees(math.atan2(q[0] - p[0], q[2] - p[2]))


# --- The level --------------------------------------------------------------------------

# (first level, share of soldiers with helmets, their rifle record) by band of levels.
SOLDIER_KITS = [
    (1, 0.0, "enemy_weapons/Rifleman_1.json"),
    (5, 0.2, "enemy_weapons/Rifleman_1.json"),
    (6, 0.25, "enemy_weapons/Rifleman_2.json"),
    (11, 0.35, "enemy_weapons/Rifleman_3.json"),
    (16, 0.5, "enemy_weapons/Rifleman_4.json"),
]


def soldier_kit(n):
    """(share with helmets, rifle record) of level n's soldiers."""
    return [(share, rifle) for first, share, rifle in SOLDIER_KITS if first <= n][-1]


def soldier_slots(lv):
    """Where each soldier stands, what he does, and the points he uses."""
    row, rng = lv.row, lv.rng
    n = row["targets"]
    near, far = row["dist"]
    slots = []
    tries = 0
    while len(slots) < n and tries < 5000:
        tries += 1
        i = len(slots)
        # Distances spread over the band, so the level has near and far targets.
        d = near + (far - near) * (i + rng.uniform(0.0, 1.0)) / n
        d = min(max(d, near), far)
        b = rng.uniform(-row["spread"], row["spread"])
        p = polar(d, b, 0.0, lv.pivot[1])
        if any(math.dist((p[0], p[2]), (s["pos"][0], s["pos"][2])) < 9 for s in slots):
            continue
        slots.append(dict(pos=p, dist=d, bearing=b))
    rng.shuffle(slots)
    for i, s in enumerate(slots):
        s["patrol"] = i < row["patrol"]
        s["cover"] = row["patrol"] <= i < row["patrol"] + row["cover"]
        s["boss"] = row.get("boss", False) and i == len(slots) - 1
    return slots


def route_for(lv, s):
    """A patrol route across the line of fire, the whole of it at the soldier's distance or nearer."""
    rng = lv.rng
    length = rng.uniform(6, 11)
    side = yaw_towards(lv.hero, s["pos"]) + 90
    t = math.radians(side)
    d = (math.sin(t), 0, math.cos(t))
    p0 = s["pos"]
    points = [p0, (p0[0] + d[0] * length, 0, p0[2] + d[2] * length)]
    if rng.random() < 0.5:
        back = math.radians(yaw_towards(lv.hero, s["pos"]))
        points.append((points[1][0] - math.sin(back) * 4, 0, points[1][2] - math.cos(back) * 4))
    return points


def put_on_roofs(lv, slots):
    """Some guards stand on rooftops: a walkable block under each, kept out of the other
    soldiers' lines of sight."""
    rng = lv.rng
    lines = [(lv.pivot, (s["pos"][0], HEAD_UP, s["pos"][2])) for s in slots]
    guards = [s for s in slots if not s["patrol"] and not s["cover"] and not s["boss"]]
    for s in guards[:3]:
        top = rng.uniform(6, min(14, lv.row["height"] - 10))
        pos = polar(s["dist"], s["bearing"], top, lv.pivot[1])
        toward = math.radians(yaw_towards(lv.hero, pos))
        centre = (pos[0] + math.sin(toward) * 3, top / 2, pos[2] + math.cos(toward) * 3)
        block = Box(centre, (14, top, 14), math.degrees(toward))
        own = (lv.pivot, (s["pos"][0], HEAD_UP, s["pos"][2]))
        if any(block.hits_segment(a, b, grow=0.3) for a, b in lines if (a, b) != own):
            continue
        s["pos"] = pos
        s["roof"] = block


def cover_for(lv, s):
    """A crate or sandbag wall beside the soldier, with a cover point behind it (away from the hero)."""
    rng = lv.rng
    toward = math.radians(yaw_towards(lv.hero, s["pos"]))
    fwd = (math.sin(toward), 0, math.cos(toward))
    right = (math.cos(toward), 0, -math.sin(toward))
    side = 3.0 if rng.random() < 0.5 else -3.0
    centre = (s["pos"][0] + right[0] * side, 0.5, s["pos"][2] + right[2] * side)
    point = (centre[0] + fwd[0] * 1.4, 0, centre[2] + fwd[2] * 1.4)
    return centre, math.degrees(toward), point


def dress(lv):
    """Buildings and props of the theme, kept off the soldiers' places and the lines of sight."""
    row, rng = lv.row, lv.rng
    theme = row["theme"]
    near, far = row["dist"]
    placed = 0

    def try_box(name, size, color, region, yaw_choices=(0, 90), texture="concrete", nav="obstacle", tries=40, y0=0.0,
                margin=2.0, parent=None):
        nonlocal placed
        for _ in range(tries):
            x = rng.uniform(*region[0])
            z = rng.uniform(*region[1])
            yaw = rng.choice(yaw_choices) + rng.uniform(-8, 8)
            box = Box((x, y0 + size[1] / 2, z), size, yaw)
            if lv.fits(box, margin):
                placed += 1
                lv.add_box(name, box.c, size, color, yaw=yaw, texture=texture, nav=nav, parent=parent)
                if name.split(" ")[0] in ("House", "Mud", "Cabin", "Block", "Warehouse"):
                    lv.houses.append(box)
                return box
        return None

    span_x = (-(far * 0.75), far * 0.75)
    span_z = (max(20.0, near * 0.5), far + 40)
    group = {"name": "Buildings", "children": []}
    props = {"name": "Props", "children": []}
    lv.objects.append(group)
    lv.objects.append(props)
    kids, pk = group["children"], props["children"]
    if theme == "village":
        for i in range(14):
            w, d, h = rng.uniform(6, 11), rng.uniform(6, 10), rng.uniform(4, 7)
            tone = rng.uniform(0.62, 0.8)
            b = try_box("House %d" % (i + 1), (w, h, d), [tone, tone * 0.92, tone * 0.82, 1], (span_x, span_z),
                        yaw_choices=(0, 30, 90, 120), parent=kids)
            if b:
                lv.add_box("House %d Roof" % (i + 1), (b.c[0], h + 0.4, b.c[2]), (w + 0.8, 0.8, d + 0.8),
                           [0.48, 0.26, 0.2, 1], yaw=b.yaw, nav=None, parent=kids)
        for i in range(18):
            tree(lv, "Tree %d" % (i + 1), pk, (span_x, span_z), [0.22, 0.42, 0.18, 1])
        for i in range(8):
            try_box("Fence %d" % (i + 1), (rng.uniform(6, 12), 1.1, 0.2), [0.45, 0.33, 0.2, 1], (span_x, span_z),
                    texture=None, yaw_choices=(0, 90, 45), parent=pk)
    elif theme == "harbour":
        # The hero looks across the basin at the quay: water up to the quay wall, then the
        # docks with their containers, sheds and cranes.
        edge = harbour_edge(row)
        lv.objects.append({"name": "Water", "layer": 4,
                           "transform": {"position": vec(0, 0.06, edge / 2), "scale": vec(far * 0.3, 1, edge / 10)},
                           "components": [comp("MeshRenderer", primitive=6, color=[0.13, 0.27, 0.36, 1],
                                               castShadows=False)]})
        lv.add_box("Quay Wall", (0, 0.3, edge + 0.4), (far * 3, 0.6, 0.8), [0.46, 0.45, 0.43, 1], texture="concrete",
                   nav=None, blocks=False)
        span_z = (edge + 4, span_z[1])
        colors = [[0.62, 0.16, 0.12, 1], [0.14, 0.3, 0.55, 1], [0.2, 0.45, 0.25, 1], [0.75, 0.55, 0.15, 1],
                  [0.5, 0.5, 0.52, 1]]
        for i in range(22):
            stack = 2 if rng.random() < 0.3 else 1
            try_box("Container %d" % (i + 1), (12.2, 2.6 * stack, 2.45), rng.choice(colors), (span_x, span_z),
                    texture=None, parent=kids)
        for i in range(5):
            try_box("Warehouse %d" % (i + 1), (rng.uniform(20, 30), rng.uniform(8, 11), rng.uniform(12, 16)),
                    [0.58, 0.58, 0.6, 1], (span_x, (far * 0.7, far + 60)), parent=kids)
        for i in range(3):
            b = try_box("Crane %d" % (i + 1), (2.0, 24, 2.0), [0.85, 0.62, 0.12, 1], (span_x, span_z), texture=None,
                        parent=kids)
            if b:
                lv.add_box("Crane %d Arm" % (i + 1), (b.c[0], 24.5, b.c[2] + 6), (1.2, 1.2, 16),
                           [0.85, 0.62, 0.12, 1], nav=None, collider=False, blocks=True, parent=kids)
        for i in range(10):
            try_box("Bollard %d" % (i + 1), (0.5, 0.8, 0.5), [0.2, 0.2, 0.22, 1], (span_x, span_z), texture=None,
                    parent=pk)
    elif theme == "desert":
        tone = [0.78, 0.64, 0.46, 1]
        for i in range(12):
            w, d, h = rng.uniform(5, 9), rng.uniform(5, 9), rng.uniform(3, 5.5)
            try_box("Mud House %d" % (i + 1), (w, h, d), tone, (span_x, span_z), parent=kids)
        for i in range(10):
            try_box("Wall %d" % (i + 1), (rng.uniform(8, 16), 2.6, 0.5), [0.74, 0.6, 0.42, 1], (span_x, span_z),
                    parent=kids)
        for i in range(3):
            try_box("Tower %d" % (i + 1), (3, 9, 3), [0.7, 0.58, 0.42, 1], (span_x, span_z), parent=kids)
        for i in range(10):
            tree(lv, "Palm %d" % (i + 1), pk, (span_x, span_z), [0.32, 0.48, 0.2, 1], palm=True)
        for i in range(8):
            try_box("Barrel Stack %d" % (i + 1), (1.6, 1.0, 1.0), [0.36, 0.32, 0.26, 1], (span_x, span_z), texture=None,
                    parent=pk)
    elif theme == "snow":
        for i in range(10):
            s = rng.uniform(5, 12)
            rock(lv, "Rock %d" % (i + 1), pk, (span_x, span_z), s)
        for i in range(6):
            w, d, h = rng.uniform(5, 8), rng.uniform(5, 7), rng.uniform(3, 4.5)
            b = try_box("Cabin %d" % (i + 1), (w, h, d), [0.42, 0.3, 0.22, 1], (span_x, span_z), parent=kids)
            if b:
                lv.add_box("Cabin %d Roof" % (i + 1), (b.c[0], h + 0.35, b.c[2]), (w + 0.8, 0.7, d + 0.8),
                           [0.92, 0.93, 0.96, 1], yaw=b.yaw, nav=None, parent=kids)
        for i in range(24):
            tree(lv, "Pine %d" % (i + 1), pk, (span_x, span_z), [0.14, 0.28, 0.2, 1], pine=True)
        # Ridges either side of the pass.
        for side in (-1, 1):
            kids.append({"name": "Ridge %s" % ("Left" if side < 0 else "Right"),
                         "transform": {"position": vec(side * (far * 1.1 + 50), -10, far * 0.6),
                                       "scale": vec(120, 90, far * 2.2)},
                         "components": [comp("MeshRenderer", primitive=2, color=[0.9, 0.92, 0.96, 1])]})
    elif theme == "city":
        for i in range(16):
            w, d = rng.uniform(14, 24), rng.uniform(14, 24)
            h = rng.uniform(8, lv.row["height"] * 0.8)
            roof = row.get("roofs") and rng.random() < 0.5
            b = try_box("Block %d" % (i + 1), (w, h, d), [rng.uniform(0.5, 0.72)] * 3 + [1], (span_x, span_z),
                        nav="walkable" if roof else "obstacle", parent=kids, tries=60)
            if b:
                lv.add_box("Block %d Parapet" % (i + 1), (b.c[0], h + 0.5, b.c[2] + d / 2 - 0.2), (w, 1.0, 0.4),
                           [0.4, 0.4, 0.42, 1], yaw=b.yaw, nav=None, collider=True, blocks=True, parent=kids)
        for i in range(8):
            try_box("Car %d" % (i + 1), (1.9, 1.4, 4.4), [rng.uniform(0.2, 0.8), 0.2, 0.25, 1], (span_x, span_z),
                    texture=None, parent=pk)
    # Far backdrop past the targets so the sky is not empty behind them: a skyline in the
    # city, hills elsewhere (no colliders: nothing is ever aimed at them).
    backdrop = {"name": "Backdrop", "children": []}
    lv.objects.append(backdrop)
    hill = {"village": [0.36, 0.46, 0.28, 1], "harbour": [0.4, 0.46, 0.4, 1], "desert": [0.76, 0.62, 0.44, 1],
            "snow": [0.88, 0.9, 0.94, 1]}
    for i in range(11):
        x = -far * 1.3 + i * far * 0.26 + rng.uniform(-10, 10)
        z = far + rng.uniform(100, 170)
        if theme == "city":
            h = rng.uniform(25, 70)
            lv.add_box("Tower %d" % (i + 1), (x, h / 2, z), (rng.uniform(18, 30), h, rng.uniform(18, 30)),
                       [rng.uniform(0.4, 0.55)] * 3 + [1], texture="concrete", nav=None, collider=False,
                       parent=backdrop["children"])
        else:
            w, h = rng.uniform(80, 140), rng.uniform(25, 55)
            backdrop["children"].append({"name": "Hill %d" % (i + 1),
                                         "transform": {"position": vec(x, -h * 0.15, z), "scale": vec(w, h * 2, 60)},
                                         "components": [comp("MeshRenderer", primitive=2, color=hill[theme],
                                                             texture="concrete" if theme == "snow" else "ground",
                                                             textureScale=[6, 3])]})
    return placed


def harbour_edge(row):
    """Where the water of a harbour ends and the quay begins (metres ahead of the hero)."""
    return row["dist"][0] * 0.8 - 14


def lit_windows(lv):
    """Warm windows on the hero's side of the buildings, drawn unlit: a night village shows
    where its houses are."""
    rng = lv.rng
    group = {"name": "Lit Windows", "children": []}
    for k, b in enumerate(lv.houses):
        t = math.radians(b.yaw)
        axes = [((math.cos(t), 0, -math.sin(t)), b.s[0], b.s[2]), ((math.sin(t), 0, math.cos(t)), b.s[2], b.s[0])]
        to_hero = (lv.hero[0] - b.c[0], 0, lv.hero[2] - b.c[2])
        best = None
        for axis, depth, width in axes:
            for sign in (1, -1):
                n = (axis[0] * sign, 0, axis[2] * sign)
                d = n[0] * to_hero[0] + n[2] * to_hero[2]
                if best is None or d > best[0]:
                    best = (d, n, depth, width)
        _, n, depth, width = best
        tangent = (n[2], 0, -n[0])
        floors = max(1, int(b.s[1] // 3.5))
        for f in range(min(floors, 6)):
            for _ in range(rng.randint(1, 3)):
                if rng.random() < 0.35:
                    continue
                u = rng.uniform(-width / 2 + 1, width / 2 - 1)
                y = 1.6 + f * 3.5
                if y > b.s[1] - 1:
                    break
                p = (b.c[0] + n[0] * (depth / 2 + 0.05) + tangent[0] * u, y,
                     b.c[2] + n[2] * (depth / 2 + 0.05) + tangent[2] * u)
                group["children"].append({"name": "Window %d" % (len(group["children"]) + 1),
                                          "transform": {"position": vec(*p),
                                                        "rotation": vec(0, math.degrees(math.atan2(n[0], n[2])), 0),
                                                        "scale": vec(1.0, 1.3, 0.08)},
                                          "components": [comp("MeshRenderer", primitive=1, shader="Unlit",
                                                              color=[1.0, 0.78, 0.42, 1], castShadows=False)]})
    lv.objects.append(group)


def tree(lv, name, parent, region, color, palm=False, pine=False):
    """A trunk with a collider the soldiers walk around, and a crown (no collider) above it."""
    rng = lv.rng
    for _ in range(30):
        x, z = rng.uniform(*region[0]), rng.uniform(*region[1])
        h = rng.uniform(5, 9)
        trunk = Box((x, h / 2, z), (0.5, h, 0.5))
        crown = Box((x, h + 1.0, z), (4.0, 4.0, 4.0))
        if not lv.fits(trunk) or not lv.fits(crown, 0.5):
            continue
        lv.blockers += [trunk, crown]
        crown_scale = vec(5, 1.2, 5) if palm else vec(4, 5 if pine else 3, 4)
        parent.append({"name": name, "transform": {"position": vec(x, h / 2, z)},
                       "components": [comp("CapsuleCollider", radius=0.25, height=h, axis=1),
                                      comp("NavMeshSource", shape=0, role=1, size=vec(0.6, h, 0.6))],
                       "children": [
                           {"name": "Trunk", "transform": {"scale": vec(0.5, h / 2, 0.5)},
                            "components": [comp("MeshRenderer", primitive=4, color=[0.36, 0.27, 0.18, 1])]},
                           {"name": "Crown", "transform": {"position": vec(0, h / 2 + (-1.0 if pine else 0.8), 0),
                                                           "scale": crown_scale},
                            "components": [comp("MeshRenderer", primitive=5 if pine else 2, color=color)]}]})
        return


def rock(lv, name, parent, region, size):
    rng = lv.rng
    for _ in range(30):
        x, z = rng.uniform(*region[0]), rng.uniform(*region[1])
        box = Box((x, size * 0.35, z), (size, size * 0.7, size * 0.8))
        if not lv.fits(box):
            continue
        lv.blockers.append(box)
        parent.append({"name": name, "transform": {"position": vec(*box.c), "rotation": vec(0, rng.uniform(0, 180), 0),
                                                   "scale": vec(size, size * 0.7, size * 0.8)},
                       "components": [comp("MeshRenderer", primitive=2, color=[0.55, 0.56, 0.6, 1]),
                                      comp("SphereCollider", radius=0.5),
                                      comp("NavMeshSource", shape=0, role=1, size=[0.9, 1, 0.9])]})
        return


def build(row):
    lv = Level(row)
    mood, theme = MOODS[row["mood"]], THEMES[row["theme"]]
    near, far = row["dist"]
    objs = lv.objects
    objs.append({"name": "Context", "components": [comp("SceneContext", installers=["LevelContextInstaller",
                                                                                     "LevelContextUiInstaller"],
                                                        parentScene="Main")]})
    objs.append({"name": "Atmosphere", "components": [comp(
        "Atmosphere", skyZenith=mood["zenith"], skyHorizon=mood["horizon"], groundHaze=mood["haze"],
        sunGlow=mood["glow"], fogDensity=mood["fog"], ambientSky=mood["amb_sky"], ambientGround=mood["amb_ground"])]})
    objs.append({"name": "Sun", "transform": {"rotation": mood["sun_rot"]},
                 "components": [comp("Light", color=mood["sun"], intensity=mood["intensity"],
                                     shadowDistance=80)]})
    extent = far * 2 + 200
    objs.append({"name": "Ground", "layer": NAVMESH,
                 "transform": {"position": vec(0, 0, far / 2), "scale": vec(extent / 10, 1, extent / 10)},
                 "components": [comp("MeshRenderer", primitive=6, color=theme["ground"], texture=theme["texture"],
                                     textureScale=[r2(extent / 5), r2(extent / 5)]),
                                comp("BoxCollider", size=[10, 0.2, 10], center=[0, -0.1, 0])]})
    # The walkable ground ahead of the hero; soldiers never walk behind him.
    walk_from = harbour_edge(row) + 1.5 if row["theme"] == "harbour" else max(10.0, near * 0.3)
    walk_w, walk_d = far * 2.0, far + 40 - walk_from
    objs.append({"name": "Walkable Ground", "transform": {"position": vec(0, 0, walk_from + walk_d / 2)},
                 "components": [comp("NavMeshSource", shape=1, size=vec(walk_w, 0, walk_d))]})
    objs.append({"name": "Navigation", "components": [comp("NavMeshSurface")]})

    # The hero's post: a tower or rooftop under the spot, reaching back from it.
    h = row["height"]
    if row["theme"] == "city":  # the hero's own rooftop
        lv.add_box("Hero Building", (0, h / 2, -11.5), (24, h, 24), [0.55, 0.54, 0.52, 1], texture="concrete", nav=None)
    else:
        lv.add_box("Hero Post", (0, h / 2, -3.5), (6, h, 8), [0.5, 0.48, 0.46, 1], texture="concrete", nav=None)
    lv.add_box("Hero Parapet", (0, h + 0.45, 0.3), (4, 0.9, 0.3), [0.44, 0.42, 0.4, 1], nav=None, blocks=False)

    slots = soldier_slots(lv)
    if row.get("roofs"):
        put_on_roofs(lv, slots)
    # Everything the soldiers use must stay clear and in sight before anything is built.
    for s in slots:
        s["route"] = route_for(lv, s) if s["patrol"] else [s["pos"]]
        if s["cover"]:
            s["crate"], s["crate_yaw"], s["hide"] = cover_for(lv, s)
    for s in slots:
        for p in s["route"]:
            lv.keep_clear.append((p, 2.5))
            lv.sight_lines.append((lv.pivot, (p[0], p[1] + HEAD_UP, p[2])))
        # An alarm stops a walker wherever he is on his route, so the legs stay in sight too
        # (a trunk in front of a halted soldier would hide him, and his fire, for good).
        legs = list(zip(s["route"], s["route"][1:] + s["route"][:1])) if len(s["route"]) > 1 else []
        for a, b in legs:
            steps = max(1, int(math.dist(a, b) / 2.0))
            for k in range(1, steps):
                t = k / steps
                lv.sight_lines.append((lv.pivot, (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t + HEAD_UP,
                                                  a[2] + (b[2] - a[2]) * t)))
        if s["cover"]:
            lv.keep_clear.append((s["hide"], 1.5))
            # Behind his sandbags a soldier still shows his head when he stands to fire;
            # behind a wall he would be out of reach for good.
            lv.sight_lines.append((lv.pivot, (s["hide"][0], s["hide"][1] + HEAD_UP, s["hide"][2])))
    for i, s in enumerate(slots):
        if "roof" in s:
            b = s["roof"]
            lv.add_box("Rooftop %d" % (i + 1), b.c, b.s, [0.6, 0.58, 0.55, 1], yaw=b.yaw, texture="concrete",
                       nav="walkable")
    cover = {"name": "Cover", "children": []}
    objs.append(cover)
    for i, s in enumerate(slots):
        if s["cover"]:
            crate = Box(s["crate"], (2.2, 1.0, 0.8), s["crate_yaw"])
            lv.add_box("Sandbags %d" % (i + 1), crate.c, crate.s, [0.5, 0.44, 0.3, 1], yaw=crate.yaw, texture=None,
                       blocks=False, parent=cover["children"])
    # The parapet is below the line to every target.
    yaws = [abs(math.degrees(math.atan2(p[0], p[2]))) for s in slots for p in s["route"]]
    dress(lv)
    if row["mood"] == "night":
        lit_windows(lv)

    limit_x = min(80, round(max(yaws) + 15))
    elevations = [math.degrees(math.atan2(p[1] + HEAD_UP - lv.pivot[1], math.hypot(p[0], p[2])))
                  for s in slots for p in s["route"]]
    low = math.floor(min(elevations) - 10)
    start_elevation = round(sum(elevations) / len(elevations), 1)
    high = max(10, math.ceil(max(elevations) + 10))
    objs.append({"name": "Hero Spot", "transform": {"position": vec(*lv.hero), "rotation": [0, 0, 0]},
                 "children": [{"prefab": "HeroRig", "overrides": [
                     {"path": "Hero Gun", "component": "HeroGunInstaller",
                      "fields": {"AngleConstraints_X": limit_x, "AngleConstraints_Y": [low, high]}},
                     # The aim starts on the fight below, not on the horizon.
                     {"path": "Hero Gun/Gun Pivot", "transform": {"rotation": vec(-start_elevation, 0, 0)}}]}]})

    soldiers = {"name": "Soldiers", "children": []}
    routes = {"name": "Routes", "children": []}
    objs += [routes, soldiers]
    ids = []
    waves = row.get("waves", [])
    in_waves = sum(waves)
    share, rifle = soldier_kit(row["n"])
    # The farthest soldiers in the open wear the helmets: the hardest heads are also the
    # smallest. A soldier with cover never does, or the first shot would send him, still
    # alive, behind his sandbags, where only the top of his head shows.
    by_distance = sorted((k for k, s in enumerate(slots) if not s["boss"] and not s["cover"]),
                         key=lambda k: -slots[k]["dist"])
    helmeted = set(by_distance[:round(share * sum(1 for s in slots if not s["boss"]))])
    for i, s in enumerate(slots):
        sid = "soldier%02d" % (i + 1)
        ids.append(sid)
        name = ("Leader" if s["boss"] else "Soldier %d" % (i + 1))
        ai = {}
        if s["patrol"]:
            route = {"name": name + " Route", "children": []}
            for k, p in enumerate(s["route"]):
                route["children"].append({"name": "Point %d" % k, "id": "%s_p%d" % (sid, k),
                                          "transform": {"position": vec(*p)}})
            routes["children"].append(route)
            ai.update(StartState=2, PatrolPoints=[{"id": "%s_p%d" % (sid, k)} for k in range(len(s["route"]))])
        if s["cover"]:
            routes["children"].append({"name": name + " Cover", "id": sid + "_hide",
                                       "transform": {"position": vec(*s["hide"])}})
            ai.update(Hide=True, HidePoints=[{"id": sid + "_hide"}])
        if row.get("startle"):
            ai["Shudder"] = True
        if not s["boss"]:
            ai["Helmet"] = i in helmeted
        # The last soldiers listed wait for their wave; the leader never waits.
        if in_waves and i >= len(slots) - in_waves - (1 if row.get("boss") else 0) and not s["boss"]:
            ai["DontReactOnShot"] = True
        obj = {"prefab": "SoldierBoss" if s["boss"] else "Soldier", "name": name, "id": sid,
               "transform": {"position": vec(*s["pos"]), "rotation": vec(0, yaw_towards(s["pos"], lv.hero), 0)}}
        if ai:
            obj["overrides"] = [{"component": "BanditAi", "fields": ai}]
        if not s["boss"]:
            obj.setdefault("overrides", []).append({"component": "EnemyInstaller", "fields": {"_enemyWeaponConfig": rifle}})
        soldiers["children"].append(obj)
    if waves:
        waiting = [ids[i] for i, s in enumerate(slots)
                   if "overrides" in soldiers["children"][i]
                   and soldiers["children"][i]["overrides"][0]["fields"].get("DontReactOnShot")]
        data, k = [], 0
        for w, count in enumerate(waves):
            data.append({"Enemies": [{"id": x} for x in waiting[k:k + count]], "Delay": 25.0 if w == 0 else 4.0})
            k += count
        objs.append({"name": "Waves", "components": [comp("EnemyWavesController", _waves=data)]})
    objs.append({"name": "Ambience", "components": [
        comp("AudioSource", playOnEnable=True, loop=True, spatialBlend=0, volume=0.25),
        comp("SoundController", clips=[theme["ambience"]], loop=True)]})
    return {"objects": objs}


def write_lists():
    for name in ("Levels_v1_1", "Levels_v1_3"):
        path = os.path.join(ROOT, "config", name + ".json")
        with open(path) as f:
            doc = json.load(f)
        for row, level in zip(LEVELS, doc["Levels"]):
            assert level["Scene"] == "Level_%02d" % row["n"], level["Scene"]
            level["Goals"] = [{"Goal": row["goal"], "Avatar": "goal_%02d" % row["n"],
                               "AvatarGameplay": "goal_hud_%02d" % row["n"]}]
            level["LevelInfo"] = row["info"]
            level["MissionImage"] = "mission_%02d" % row["n"]
        with open(path, "w") as f:
            json.dump(doc, f, indent=2)
            f.write("\n")


def main():
    for row in LEVELS:
        scene = build(row)
        with open(os.path.join(ROOT, "scenes", "Level_%02d.json" % row["n"]), "w") as f:
            json.dump(scene, f, indent=1)
            f.write("\n")
    write_lists()


if __name__ == "__main__":
    main()
