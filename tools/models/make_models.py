#!/usr/bin/env python3
"""Writes the game's low-poly models as glTF 2.0 binaries (.glb) under content/models/.

Everything is built from boxes, prisms and wedges with flat faces and a small palette, so a
file stays a few kilobytes and an artist can replace any of them with an export of the same
node names. Characters are skinned to the humanoid rig of content/anim/rigs/humanoid.json:
the joints are nodes named like its bones at its rest positions, every body vertex follows
one bone, and the parts the game addresses on their own (Head, Helmet or Cap, Vest, Rifle)
are separate nodes below the bone they ride on.

Geometry is written here in the engine's frame (left-handed: x right, y up, z forward,
faces clockwise from the front); the writer mirrors x and rewinds triangles into glTF's
right-handed frame, which the engine's reader undoes. Models face +z.
Run from the repository root: python3 tools/models/make_models.py
"""
import json
import math
import os
import struct

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content")
OUT = os.path.join(ROOT, "models")

# --- Palette ---------------------------------------------------------------------------
PALETTE = {
    "Uniform": (0.30, 0.36, 0.22), "UniformDark": (0.20, 0.24, 0.15), "Vest": (0.46, 0.40, 0.27),
    "Helmet": (0.24, 0.29, 0.17), "Skin": (0.80, 0.60, 0.45), "Boots": (0.10, 0.09, 0.07),
    "LeaderUniform": (0.14, 0.15, 0.18), "LeaderVest": (0.06, 0.06, 0.07), "Beret": (0.62, 0.08, 0.08),
    "Gunmetal": (0.09, 0.09, 0.10), "Steel": (0.42, 0.43, 0.45), "Wood": (0.45, 0.28, 0.14),
    "Lens": (0.15, 0.35, 0.55), "Hero": (0.20, 0.45, 0.90), "Enemy": (0.85, 0.20, 0.15),
    "Stick": (0.92, 0.92, 0.90), "CrateWood": (0.62, 0.47, 0.30), "CrateDark": (0.40, 0.29, 0.17),
    "Concrete": (0.70, 0.69, 0.66), "ConcreteDark": (0.48, 0.47, 0.45), "Sand": (0.70, 0.62, 0.44),
    "Rust": (0.55, 0.30, 0.20), "Window": (0.12, 0.14, 0.16), "Roof": (0.36, 0.30, 0.28),
}


# --- Small vector helpers ----------------------------------------------------------------
def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def scale(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def normalize(a):
    n = math.sqrt(dot(a, a))
    return scale(a, 1.0 / n) if n > 1e-9 else (0.0, 1.0, 0.0)


def rot_x(p, deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return (p[0], p[1] * c - p[2] * s, p[1] * s + p[2] * c)


def rot_y(p, deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return (p[0] * c + p[2] * s, p[1], -p[0] * s + p[2] * c)


def rot_z(p, deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return (p[0] * c - p[1] * s, p[0] * s + p[1] * c, p[2])


# --- Part building -----------------------------------------------------------------------
class Part:
    """Flat-shaded triangles grouped by material, each vertex tied to one joint."""

    def __init__(self):
        self.groups = {}  # material -> (positions, normals, joints)

    def face(self, pts, material, joint=0):
        """A convex polygon whose corners run so that (b - a) x (c - a) points out of it."""
        pos, nrm, jnt = self.groups.setdefault(material, ([], [], []))
        n = normalize(cross(sub(pts[1], pts[0]), sub(pts[2], pts[0])))
        for i in range(1, len(pts) - 1):
            for p in (pts[0], pts[i], pts[i + 1]):
                pos.append(p)
                nrm.append(n)
                jnt.append(joint)

    def solid(self, faces, material, joint, centre):
        # Orient each face so its normal points away from the solid's centre.
        for pts in faces:
            n = cross(sub(pts[1], pts[0]), sub(pts[2], pts[0]))
            mid = scale(tuple(map(sum, zip(*pts))), 1.0 / len(pts))
            if dot(n, sub(mid, centre)) < 0:
                pts = list(reversed(pts))
            # The engine's fronts are those whose (b - a) x (c - a) points out (clockwise
            # seen from outside in its left-handed frame).
            self.face(pts, material, joint)

    def transformed(self, fn):
        out = Part()
        for m, (pos, nrm, jnt) in self.groups.items():
            out.groups[m] = ([fn(p) for p in pos], [], list(jnt))
            # Recompute normals from the moved triangles.
            p2 = out.groups[m][0]
            for i in range(0, len(p2), 3):
                n = normalize(cross(sub(p2[i + 1], p2[i]), sub(p2[i + 2], p2[i])))
                out.groups[m][1].extend([n, n, n])
        return out

    def merge(self, other):
        for m, (pos, nrm, jnt) in other.groups.items():
            g = self.groups.setdefault(m, ([], [], []))
            g[0].extend(pos)
            g[1].extend(nrm)
            g[2].extend(jnt)
        return self


def box(part, centre, size, material, joint=0, rx=0.0, ry=0.0, rz=0.0, taper=1.0):
    """A box around `centre`, turned by Euler degrees (y, x, z order); `taper` shrinks its top."""
    hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2

    def corner(sx, sy, sz):
        t = taper if sy > 0 else 1.0
        p = (sx * hx * t, sy * hy, sz * hz * t)
        p = rot_y(rot_x(rot_z(p, rz), rx), ry)
        return add(centre, p)

    c = {(sx, sy, sz): corner(sx, sy, sz) for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)}
    faces = [
        [c[(1, -1, -1)], c[(1, 1, -1)], c[(1, 1, 1)], c[(1, -1, 1)]],
        [c[(-1, -1, -1)], c[(-1, -1, 1)], c[(-1, 1, 1)], c[(-1, 1, -1)]],
        [c[(-1, 1, -1)], c[(-1, 1, 1)], c[(1, 1, 1)], c[(1, 1, -1)]],
        [c[(-1, -1, -1)], c[(1, -1, -1)], c[(1, -1, 1)], c[(-1, -1, 1)]],
        [c[(-1, -1, 1)], c[(1, -1, 1)], c[(1, 1, 1)], c[(-1, 1, 1)]],
        [c[(-1, -1, -1)], c[(-1, 1, -1)], c[(1, 1, -1)], c[(1, -1, -1)]],
    ]
    part.solid(faces, material, joint, centre)


def prism(part, a, b, radius, material, joint=0, sides=8, radius_b=None):
    """A closed n-sided prism (or frustum) from point a to point b."""
    rb = radius if radius_b is None else radius_b
    axis = normalize(sub(b, a))
    helper = (0.0, 1.0, 0.0) if abs(axis[1]) < 0.9 else (1.0, 0.0, 0.0)
    u = normalize(cross(axis, helper))
    v = cross(axis, u)
    ring = lambda centre, r: [add(centre, add(scale(u, r * math.cos(2 * math.pi * (i + 0.5) / sides)),
                                              scale(v, r * math.sin(2 * math.pi * (i + 0.5) / sides)))) for i in range(sides)]
    ra, rbb = ring(a, radius), ring(b, rb)
    faces = [ra[::-1], rbb]
    for i in range(sides):
        j = (i + 1) % sides
        faces.append([ra[i], ra[j], rbb[j], rbb[i]])
    part.solid(faces, material, joint, scale(add(a, b), 0.5))


def wedge(part, centre, size, material, joint=0):
    """A ramp: full height at -z, zero at +z (a sandbag's sloped face, a stock's heel)."""
    hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
    p = lambda x, y, z: add(centre, (x * hx, y * hy, z * hz))
    faces = [
        [p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1)],
        [p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), p(1, -1, -1)],
        [p(-1, 1, -1), p(-1, -1, 1), p(1, -1, 1), p(1, 1, -1)],
        [p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, -1)],
        [p(1, -1, -1), p(1, 1, -1), p(1, -1, 1)],
    ]
    part.solid(faces, material, joint, add(centre, (0, -hy / 3, -hz / 3)))


# --- glTF writing ------------------------------------------------------------------------
class Gltf:
    def __init__(self):
        self.json = {"asset": {"version": "2.0", "generator": "longshot make_models.py"}, "scenes": [{"nodes": []}], "scene": 0,
                     "nodes": [], "meshes": [], "materials": [], "accessors": [], "bufferViews": [], "buffers": []}
        self.bin = bytearray()
        self.material_index = {}

    def material(self, name, unlit=False):
        if name not in self.material_index:
            r, g, b = PALETTE[name]
            m = {"name": name, "pbrMetallicRoughness": {"baseColorFactor": [r, g, b, 1.0], "metallicFactor": 0.0, "roughnessFactor": 0.9}}
            if unlit:
                m["extensions"] = {"KHR_materials_unlit": {}}
                self.json.setdefault("extensionsUsed", []).append("KHR_materials_unlit")
            self.material_index[name] = len(self.json["materials"])
            self.json["materials"].append(m)
        return self.material_index[name]

    def view(self, data, target=None):
        while len(self.bin) % 4:
            self.bin.append(0)
        v = {"buffer": 0, "byteOffset": len(self.bin), "byteLength": len(data)}
        if target:
            v["target"] = target
        self.bin.extend(data)
        self.json["bufferViews"].append(v)
        return len(self.json["bufferViews"]) - 1

    def accessor(self, data, component, count, kind, target=None, normalized=False, bounds=None):
        a = {"bufferView": self.view(data, target), "componentType": component, "count": count, "type": kind}
        if normalized:
            a["normalized"] = True
        if bounds:
            a["min"], a["max"] = bounds
        self.json["accessors"].append(a)
        return len(self.json["accessors"]) - 1

    def mesh(self, name, part, skinned):
        """One primitive per material; positions and normals mirrored into glTF's frame."""
        prims = []
        for mat in sorted(part.groups):
            pos, nrm, jnt = part.groups[mat]
            # Mirror x; swapping the last two corners keeps fronts counter-clockwise in glTF.
            order = []
            for i in range(0, len(pos), 3):
                order += [i, i + 2, i + 1]
            # Share equal corners within the primitive (same position, normal and joint).
            verts, index_of, indices = [], {}, []
            for i in order:
                key = (round(-pos[i][0], 5), round(pos[i][1], 5), round(pos[i][2], 5),
                       round(-nrm[i][0], 4), round(nrm[i][1], 4), round(nrm[i][2], 4), jnt[i])
                if key not in index_of:
                    index_of[key] = len(verts)
                    verts.append(key)
                indices.append(index_of[key])
            n = len(verts)
            lo = [min(v[k] for v in verts) for k in range(3)]
            hi = [max(v[k] for v in verts) for k in range(3)]
            attrs = {
                "POSITION": self.accessor(b"".join(struct.pack("<3f", *v[0:3]) for v in verts), 5126, n, "VEC3", 34962, bounds=(lo, hi)),
                "NORMAL": self.accessor(b"".join(struct.pack("<3f", *v[3:6]) for v in verts), 5126, n, "VEC3", 34962),
            }
            if skinned:
                attrs["JOINTS_0"] = self.accessor(b"".join(struct.pack("<4B", v[6], 0, 0, 0) for v in verts), 5121, n, "VEC4", 34962)
                attrs["WEIGHTS_0"] = self.accessor(b"".join(struct.pack("<4B", 255, 0, 0, 0) for _ in verts), 5121, n, "VEC4", 34962, normalized=True)
            fmt = "<H" if n < 65536 else "<I"
            idx = self.accessor(b"".join(struct.pack(fmt, i) for i in indices), 5123 if n < 65536 else 5125, len(indices), "SCALAR", 34963)
            prims.append({"attributes": attrs, "indices": idx, "material": self.material(mat)})
        self.json["meshes"].append({"name": name, "primitives": prims})
        return len(self.json["meshes"]) - 1

    def node(self, name, parent=None, translation=None, mesh=None, skin=None):
        """translation in the engine's frame; written mirrored."""
        n = {"name": name}
        if translation and any(abs(t) > 1e-9 for t in translation):
            n["translation"] = [-translation[0], translation[1], translation[2]]
        if mesh is not None:
            n["mesh"] = mesh
        if skin is not None:
            n["skin"] = skin
        self.json["nodes"].append(n)
        i = len(self.json["nodes"]) - 1
        if parent is None:
            self.json["scenes"][0]["nodes"].append(i)
        else:
            self.json["nodes"][parent].setdefault("children", []).append(i)
        return i

    def skin(self, joints, world_positions, skeleton):
        """Inverse bind matrices of joints at rest with no rotation: a translation back."""
        data = b""
        for p in world_positions:
            x, y, z = -p[0], p[1], p[2]  # mirrored
            data += struct.pack("<16f", 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -x, -y, -z, 1)
        ibm = self.accessor(data, 5126, len(joints), "MAT4")
        self.json.setdefault("skins", []).append({"joints": joints, "inverseBindMatrices": ibm, "skeleton": skeleton})
        return len(self.json["skins"]) - 1

    def write(self, path):
        for key in ("materials", "meshes", "accessors", "bufferViews"):
            if not self.json[key]:
                del self.json[key]
        while len(self.bin) % 4:
            self.bin.append(0)
        self.json["buffers"] = [{"byteLength": len(self.bin)}]
        text = json.dumps(self.json, separators=(",", ":")).encode()
        while len(text) % 4:
            text += b" "
        total = 12 + 8 + len(text) + 8 + len(self.bin)
        out = struct.pack("<4sII", b"glTF", 2, total) + struct.pack("<I4s", len(text), b"JSON") + text
        out += struct.pack("<I4s", len(self.bin), b"BIN\0") + bytes(self.bin)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(out)
        return len(out)


# --- The humanoid rig ----------------------------------------------------------------------
def load_rig(name):
    with open(os.path.join(ROOT, "anim", "rigs", name + ".json")) as f:
        rig = json.load(f)
    bones, world = [], {}
    for b in rig["bones"]:
        if any(abs(r) > 1e-9 for r in b.get("rotation", [0, 0, 0])):
            raise SystemExit("rig %s: bone %s rests rotated; this tool expects unrotated rest poses" % (name, b["name"]))
        parent = b.get("parent")
        world[b["name"]] = add(world[parent], tuple(b["position"])) if parent else tuple(b["position"])
        bones.append((b["name"], parent, tuple(b["position"])))
    return bones, world


class Character:
    """A skinned body on the humanoid rig, plus rigid parts parented to bones."""

    def __init__(self, rig="humanoid"):
        self.bones, self.world = load_rig(rig)
        self.index = {name: i for i, (name, _, _) in enumerate(self.bones)}
        self.body = Part()
        self.rigid = []  # (node name, bone, Part in model space)

    def j(self, bone):
        return self.index[bone]

    def attach(self, name, bone, part):
        self.rigid.append((name, bone, part))

    def write(self, path, root_name):
        g = Gltf()
        root = g.node(root_name)
        nodes = {}
        for name, parent, pos in self.bones:
            nodes[name] = g.node(name, nodes[parent] if parent else root, pos)
        joints = [nodes[name] for name, _, _ in self.bones]
        skin = g.skin(joints, [self.world[name] for name, _, _ in self.bones], nodes[self.bones[0][0]])
        g.node("Body", root, None, g.mesh("Body", self.body, True), skin)
        for name, bone, part in self.rigid:
            origin = self.world[bone]
            local = part.transformed(lambda p, o=origin: sub(p, o))
            g.node(name, nodes[bone], None, g.mesh(name, local, False))
        return g.write(path)


def soldier_body(c, uniform, boots="Boots", skin="Skin"):
    b = c.body
    box(b, (0, 0.93, 0), (0.34, 0.2, 0.22), uniform, c.j("pelvis"))
    box(b, (0, 1.13, 0), (0.32, 0.22, 0.2), uniform, c.j("spine_01"))
    box(b, (0, 1.36, 0), (0.4, 0.3, 0.22), uniform, c.j("spine_02"), taper=1.05)
    box(b, (0, 1.54, 0.01), (0.11, 0.1, 0.11), skin, c.j("neck"))
    for side, sx in (("l", -1), ("r", 1)):
        box(b, (0.21 * sx, 1.47, 0), (0.14, 0.1, 0.16), uniform, c.j("clavicle_" + side))  # shoulder
        box(b, (0.21 * sx, 1.32, 0), (0.11, 0.32, 0.12), uniform, c.j("upperarm_" + side))
        box(b, (0.21 * sx, 1.04, 0), (0.1, 0.27, 0.1), uniform, c.j("lowerarm_" + side))
        box(b, (0.21 * sx, 0.84, 0.01), (0.08, 0.13, 0.1), skin, c.j("hand_" + side))
        box(b, (0.1 * sx, 0.69, 0), (0.16, 0.44, 0.17), uniform, c.j("thigh_" + side))
        box(b, (0.1 * sx, 0.29, 0), (0.13, 0.4, 0.14), uniform, c.j("calf_" + side), taper=1.1)
        box(b, (0.1 * sx, 0.055, 0.04), (0.13, 0.11, 0.27), boots, c.j("foot_" + side))


def head_part(skin="Skin", beard=None):
    p = Part()
    box(p, (0, 1.72, 0.01), (0.19, 0.22, 0.21), skin)
    box(p, (0, 1.7, 0.12), (0.04, 0.05, 0.03), skin)  # nose
    if beard:
        box(p, (0, 1.64, 0.08), (0.17, 0.07, 0.09), beard)
    return p


def helmet_part(material="Helmet"):
    p = Part()
    prism(p, (0, 1.76, 0.0), (0, 1.86, 0.0), 0.145, material, sides=8, radius_b=0.1)  # dome
    prism(p, (0, 1.745, 0.0), (0, 1.77, 0.0), 0.155, material, sides=8)  # rim
    return p


def cap_part(material="Beret"):
    p = Part()
    box(p, (0.02, 1.83, -0.01), (0.22, 0.06, 0.23), material, rz=-8)
    return p


def vest_part(material, pouch):
    p = Part()
    box(p, (0, 1.33, 0.0), (0.43, 0.36, 0.27), material)
    for x in (-0.12, 0.0, 0.12):
        box(p, (x, 1.25, 0.15), (0.09, 0.1, 0.05), pouch)  # magazine pouches
    box(p, (0, 1.46, -0.15), (0.3, 0.12, 0.05), pouch)  # back pack strap block
    return p


# --- Rifles ------------------------------------------------------------------------------
# In rifle space: barrel along +z, sights up +y, origin at the top of the pistol grip.
RIFLES = {
    # name: barrel, stock, scope (length, radius), body colour, accent, extras
    "CxAuto": dict(barrel=0.45, stock="skeleton", scope=(0.26, 0.025), body="Gunmetal", accent="Steel", mag=0.12),
    "SkylerS2": dict(barrel=0.55, stock="wood", scope=(0.3, 0.03), body="Wood", accent="Gunmetal", mag=0.0),
    "K210Css": dict(barrel=0.5, stock="thumbhole", scope=(0.32, 0.03), body="UniformDark", accent="Gunmetal", mag=0.08, bipod=True),
    "DsrM50": dict(barrel=0.62, stock="bullpup", scope=(0.36, 0.035), body="Sand", accent="Gunmetal", mag=0.1, brake=True),
    "Shadow1": dict(barrel=0.5, stock="skeleton", scope=(0.3, 0.03), body="Gunmetal", accent="Lens", mag=0.1, suppressor=True),
    "Shadow2": dict(barrel=0.58, stock="solid", scope=(0.34, 0.032), body="LeaderVest", accent="Steel", mag=0.1, bipod=True),
    "Shadow3": dict(barrel=0.52, stock="thumbhole", scope=(0.3, 0.028), body="UniformDark", accent="Rust", mag=0.1, brake=True),
    "Shadow4": dict(barrel=0.66, stock="solid", scope=(0.4, 0.036), body="Helmet", accent="Gunmetal", mag=0.12, bipod=True, brake=True),
    "Shadow5": dict(barrel=0.48, stock="bullpup", scope=(0.28, 0.03), body="Concrete", accent="Gunmetal", mag=0.1, suppressor=True),
    "Shadow6": dict(barrel=0.6, stock="wood", scope=(0.36, 0.03), body="CrateDark", accent="Steel", mag=0.0, brake=True),
    "Shadow7": dict(barrel=0.7, stock="skeleton", scope=(0.42, 0.04), body="Beret", accent="Gunmetal", mag=0.14, bipod=True, suppressor=True),
    "Offer1": dict(barrel=0.56, stock="thumbhole", scope=(0.34, 0.034), body="Sand", accent="Rust", mag=0.1, bipod=True),
    "M16": dict(barrel=0.42, stock="solid", scope=(0.14, 0.02), body="Gunmetal", accent="Gunmetal", mag=0.2, handle=True),
}


def rifle_part(spec):
    p = Part()
    body, accent = spec["body"], spec["accent"]
    barrel = spec["barrel"]
    box(p, (0, 0.035, 0.12), (0.055, 0.07, 0.36), body)  # receiver
    box(p, (0, -0.04, 0.0), (0.035, 0.1, 0.05), body, rx=15)  # pistol grip
    box(p, (0, 0.02, 0.36), (0.05, 0.05, 0.16), body)  # fore-end
    prism(p, (0, 0.045, 0.3), (0, 0.045, 0.3 + barrel), 0.011, accent, sides=6)  # barrel
    muzzle = 0.3 + barrel
    if spec.get("brake"):
        box(p, (0, 0.045, muzzle + 0.03), (0.04, 0.03, 0.06), accent)
    if spec.get("suppressor"):
        prism(p, (0, 0.045, muzzle), (0, 0.045, muzzle + 0.18), 0.022, accent, sides=8)
    if spec["mag"] > 0:
        box(p, (0, -0.02 - spec["mag"] / 2, 0.12), (0.03, spec["mag"], 0.07), accent, rx=-10)
    stock = spec["stock"]
    if stock == "wood":
        box(p, (0, 0.0, -0.16), (0.05, 0.09, 0.28), body, taper=0.9)
        wedge(p, (0, -0.05, -0.25), (0.05, 0.06, 0.12), body)
    elif stock == "skeleton":
        box(p, (0, 0.04, -0.15), (0.03, 0.025, 0.3), accent)
        box(p, (0, -0.03, -0.15), (0.03, 0.02, 0.26), accent, rx=-8)
        box(p, (0, 0.0, -0.3), (0.045, 0.12, 0.03), body)  # butt plate
    elif stock == "thumbhole":
        box(p, (0, 0.03, -0.16), (0.05, 0.05, 0.3), body)
        box(p, (0, -0.04, -0.22), (0.05, 0.05, 0.18), body)
        box(p, (0, -0.01, -0.31), (0.055, 0.13, 0.03), accent)
    elif stock == "bullpup":
        box(p, (0, 0.0, -0.12), (0.06, 0.12, 0.26), body)
        box(p, (0, -0.02, -0.26), (0.06, 0.15, 0.03), accent)
    else:  # solid
        box(p, (0, 0.01, -0.17), (0.05, 0.08, 0.32), body, taper=1.2)
        box(p, (0, 0.0, -0.33), (0.055, 0.11, 0.03), accent)
    length, radius = spec["scope"]
    if spec.get("handle"):
        box(p, (0, 0.1, 0.06), (0.03, 0.05, 0.16), body)  # carry handle
        prism(p, (0, 0.145, -0.02), (0, 0.145, -0.02 + length), radius, accent, sides=6)
    else:
        prism(p, (0, 0.11, 0.12 - length / 2), (0, 0.11, 0.12 + length / 2), radius, body if body != "Sand" else "Gunmetal", sides=8)
        prism(p, (0, 0.11, 0.12 + length / 2), (0, 0.11, 0.12 + length / 2 + 0.02), radius * 1.35, "Gunmetal", sides=8)
        prism(p, (0, 0.11, 0.12 + length / 2 + 0.02), (0, 0.11, 0.12 + length / 2 + 0.021), radius * 1.2, "Lens", sides=8)
        box(p, (0, 0.08, 0.12), (0.02, 0.03, 0.04), "Gunmetal")  # mount
    if spec.get("bipod"):
        for sx in (-1, 1):
            box(p, (0.03 * sx, -0.09, 0.42), (0.012, 0.2, 0.012), accent, rz=12 * sx)
    return p


def held_rifle(spec, hand_world):
    """A rifle gripped by the right hand at rest: rifle +z along the hanging forearm (down),
    its top facing forward, so a raised forearm points it ahead with the sights up."""
    grip = add(hand_world, (0.0, -0.08, 0.04))
    return rifle_part(spec).transformed(lambda p: add(grip, (p[0], -p[2], p[1])))


def make_soldier(path, leader=False):
    c = Character()
    uniform = "LeaderUniform" if leader else "Uniform"
    soldier_body(c, uniform)
    c.attach("Head", "head", head_part(beard="LeaderVest" if leader else None))
    if leader:
        c.attach("Cap", "head", cap_part())
    else:
        c.attach("Helmet", "head", helmet_part())
    c.attach("Vest", "spine_02", vest_part("LeaderVest" if leader else "Vest", "UniformDark" if not leader else "Gunmetal"))
    c.attach("Rifle", "hand_r", held_rifle(RIFLES["M16" if leader else "CxAuto"], c.world["hand_r"]))
    return c.write(path, "Leader" if leader else "Soldier")


def make_stickman(path, colour, name):
    """The prototype's hero and enemy: thin white limbs, a coloured torso and head."""
    c = Character()
    b = c.body
    w = c.world
    prism(b, add(w["pelvis"], (0, -0.04, 0)), w["spine_02"], 0.09, colour, c.j("spine_01"), sides=6)
    prism(b, w["spine_02"], add(w["neck"], (0, 0.02, 0)), 0.12, colour, c.j("spine_02"), sides=6, radius_b=0.09)
    prism(b, add(w["pelvis"], (0, -0.06, 0)), add(w["pelvis"], (0, 0.06, 0)), 0.13, colour, c.j("pelvis"), sides=6)
    for side in ("l", "r"):
        prism(b, w["upperarm_" + side], w["lowerarm_" + side], 0.035, "Stick", c.j("upperarm_" + side), sides=5)
        prism(b, w["lowerarm_" + side], w["hand_" + side], 0.03, "Stick", c.j("lowerarm_" + side), sides=5)
        box(b, add(w["hand_" + side], (0, -0.05, 0)), (0.06, 0.1, 0.06), "Stick", c.j("hand_" + side))
        prism(b, w["thigh_" + side], w["calf_" + side], 0.045, "Stick", c.j("thigh_" + side), sides=5)
        prism(b, w["calf_" + side], w["foot_" + side], 0.04, "Stick", c.j("calf_" + side), sides=5)
        box(b, add(w["foot_" + side], (0, -0.04, 0.05)), (0.08, 0.06, 0.2), colour, c.j("foot_" + side))
        box(b, add(w["upperarm_" + side], (0, 0.0, 0)), (0.09, 0.07, 0.09), colour, c.j("clavicle_" + side))
    head = Part()
    hc = add(w["head"], (0, 0.11, 0.01))
    prism(head, add(hc, (0, -0.11, 0)), add(hc, (0, 0.11, 0)), 0.11, colour, sides=8)
    box(head, add(hc, (0, 0.02, 0.1)), (0.12, 0.04, 0.03), "Window")  # visor
    c.attach("Head", "head", head)
    return c.write(path, name)


def make_proto_rifle(path):
    """The prototype's weapon: one mesh painted with "Skin_Default"; the other Skin_ materials
    ride along unused so the game can swap a renderer to any of them."""
    g = Gltf()
    spec = dict(barrel=0.5, stock="solid", scope=(0.2, 0.025), body="Skin_Default", accent="Gunmetal", mag=0.14)
    PALETTE["Skin_Default"] = (0.25, 0.27, 0.22)
    PALETTE["Skin_Desert"] = (0.72, 0.62, 0.42)
    PALETTE["Skin_Arctic"] = (0.88, 0.9, 0.92)
    PALETTE["Skin_Gold"] = (0.85, 0.66, 0.2)
    mesh = g.mesh("Rifle", rifle_part(spec), False)
    for extra in ("Skin_Desert", "Skin_Arctic", "Skin_Gold"):
        g.material(extra)
    g.node("Rifle", None, None, mesh)
    return g.write(path)


def single(path, name, part):
    g = Gltf()
    g.node(name, None, None, g.mesh(name, part, False))
    return g.write(path)


def props():
    out = {}
    crate = Part()
    box(crate, (0, 0.5, 0), (1.0, 1.0, 1.0), "CrateWood")
    for y in (0.06, 0.94):
        for z in (-0.47, 0.47):
            box(crate, (0, y, z), (1.04, 0.1, 0.1), "CrateDark")
        for x in (-0.47, 0.47):
            box(crate, (x, y, 0), (0.1, 0.1, 1.04), "CrateDark")
    box(crate, (0, 0.5, 0), (1.03, 0.12, 1.03), "CrateDark")
    out["crate"] = crate

    wall = Part()
    box(wall, (0, 1.25, 0), (4.0, 2.5, 0.3), "Concrete")
    box(wall, (0, 2.55, 0), (4.1, 0.1, 0.36), "ConcreteDark")
    box(wall, (0, 0.08, 0), (4.1, 0.16, 0.36), "ConcreteDark")
    out["wall_segment"] = wall

    bags = Part()
    for row, (y, n, off) in enumerate(((0.13, 5, 0.0), (0.38, 4, 0.24), (0.62, 3, 0.48))):
        for i in range(n):
            x = -0.96 + off + i * 0.48
            box(bags, (x, y, 0.0 + 0.04 * row), (0.46, 0.25, 0.34 - 0.03 * row), "Sand", taper=0.85)
    out["sandbags"] = bags

    barrel = Part()
    prism(barrel, (0, 0, 0), (0, 0.9, 0), 0.3, "Rust", sides=10)
    for y in (0.28, 0.62):
        prism(barrel, (0, y, 0), (0, y + 0.04, 0), 0.315, "ConcreteDark", sides=10)
    out["barrel"] = barrel

    block = Part()  # one storey, 4 x 3 x 4 m, a door and windows on the front
    box(block, (0, 1.5, 0), (4.0, 3.0, 4.0), "Concrete")
    box(block, (0, 3.05, 0), (4.2, 0.1, 4.2), "ConcreteDark")
    box(block, (-0.9, 1.0, 2.0), (0.9, 2.0, 0.06), "Window")
    for x in (0.7, 1.5):
        box(block, (x, 1.7, 2.0), (0.5, 0.7, 0.06), "Window")
    for z in (-1.0, 1.0):
        box(block, (2.0, 1.7, z), (0.06, 0.7, 0.6), "Window")
    out["building_block"] = block

    roof = Part()
    box(roof, (0, 0.15, 0), (4.2, 0.3, 4.2), "Roof")
    box(roof, (0, 0.55, 0), (4.2, 0.5, 4.2), "Roof", taper=0.25)
    out["building_roof"] = roof

    pillar = Part()
    box(pillar, (0, 1.5, 0), (0.5, 3.0, 0.5), "ConcreteDark")
    out["building_pillar"] = pillar
    return out


def main():
    sizes = {}
    sizes["characters/soldier.glb"] = make_soldier(os.path.join(OUT, "characters", "soldier.glb"))
    sizes["characters/soldier_leader.glb"] = make_soldier(os.path.join(OUT, "characters", "soldier_leader.glb"), leader=True)
    sizes["characters/stickman_hero.glb"] = make_stickman(os.path.join(OUT, "characters", "stickman_hero.glb"), "Hero", "StickmanHero")
    sizes["characters/stickman_enemy.glb"] = make_stickman(os.path.join(OUT, "characters", "stickman_enemy.glb"), "Enemy", "StickmanEnemy")
    for name, spec in RIFLES.items():
        g = Gltf()
        g.node("Rifle", None, None, g.mesh("Rifle", rifle_part(spec), False))
        sizes["rifles/%s.glb" % name] = g.write(os.path.join(OUT, "rifles", name + ".glb"))
    sizes["weapons/proto_rifle.glb"] = make_proto_rifle(os.path.join(OUT, "weapons", "proto_rifle.glb"))
    for name, part in props().items():
        sizes["props/%s.glb" % name] = single(os.path.join(OUT, "props", name + ".glb"), name, part)
    for k in sorted(sizes):
        print("%-36s %6d bytes" % (k, sizes[k]))


if __name__ == "__main__":
    main()
