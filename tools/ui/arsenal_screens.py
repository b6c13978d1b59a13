"""The arsenal's part of content/scenes/Main.json: the arsenal screen (weapon and parts
lists, the action panels, the stat rows, the showcase picture), the weak-weapon popup, and
the weapon showcase stand with its camera.

make_main_screens.py calls build() with itself as `h` (its layout helpers) and replaces
the root objects named in ROOTS with what build() returns.
"""

ARSENAL = 21
ROOTS = ("Arsenal Canvas", "Weapon Showcase")

# The showcase stands far below every level; its camera sees only this layer.
SHOWCASE_LAYER = 20
SHOWCASE_POS = [0, -1000, 0]

WEAPONS = [(1, "CxAuto"), (2, "SkylerS2"), (3, "K210Css"), (4, "DsrM50"), (10000, "Shadow1"), (10001, "Shadow2"),
           (10002, "Shadow3"), (10003, "Shadow4"), (10004, "Shadow5"), (10005, "Shadow6"), (10006, "Shadow7")]
PARTS = [(1, "BARREL"), (2, "CARTRIDGES"), (3, "BODY"), (4, "BUTT"), (5, "SCOPE"), (6, "AMMO")]
# The stand also holds the rifle the tutorial lends, which the list does not sell.
SHOWCASE_ONLY = [(20000, "Offer1")]
STATS = [(1, "DAMAGE"), (2, "RELOAD"), (4, "STABILITY"), (5, "RANGE"), (6, "ZOOM"), (7, "MAGAZINE")]
STROKES = 5  # level slots per part: the longest part has five levels

SIDE_W = 660  # the right-hand panel
GAP = 40


def _sel(h, name, oid, size, frame_color, tag=None, tag_color=None):
    """The highlight looks of a list item: Selected (frame), Applied (tag), Both."""
    w, hh = size
    looks = []
    frame = lambda n: h.obj(n, [h.FILL(), h.image("rounded_frame", frame_color, kind=1)])
    tag_obj = lambda n: h.label(n, tag, h.at((0.5, 0), (0, 16), (w - 16, 30)), 22, tag_color)
    looks.append(h.obj(name + " Selected", [h.FILL()], [frame(name + " Selected Frame")], oid=oid + "Sel1", active=False))
    looks.append(h.obj(name + " Applied", [h.FILL()], [tag_obj(name + " Applied Tag")], oid=oid + "Sel2", active=False))
    looks.append(h.obj(name + " Both", [h.FILL()], [frame(name + " Both Frame"), tag_obj(name + " Both Tag")], oid=oid + "Sel3",
                       active=False))
    datas = [{"SelectionState": s, "SelectionObject": h.ref(oid + "Sel%d" % s)} for s in (1, 2, 3)]
    return looks, datas


def weapon_item(h, i, value, key):
    oid = "arsW" + key
    col, row = i % 6, i // 6
    size = (178, 116)
    r = h.at((0, 1), (size[0] / 2 + col * (size[0] + 10), -size[1] / 2 - row * (size[1] + 12)), size)
    looks, datas = _sel(h, "Arsenal Weapon " + key, oid, size, h.ACCENT, "IN HAND", h.GREEN)
    kids = [
        h.label("Arsenal Weapon " + key + " Name", key, h.at((0.5, 1), (0, -30), (size[0] - 12, 40)), 26, h.WHITE, oid=oid + "Name"),
        h.obj("Arsenal Weapon " + key + " Owned", [h.at((0.5, 0.5), (0, -8), (40, 40)), h.image("circle", [0.3, 0.72, 0.35, 0.9])],
              oid=oid + "Owned"),
        h.obj("Arsenal Weapon " + key + " Lock", [h.at((0.5, 0.5), (0, -8), (40, 40)), h.image("lock", h.MUTED)], oid=oid + "Lock"),
    ] + looks
    return h.obj("Arsenal Weapon " + key, [r, h.image("rounded", [1, 1, 1, 0.08], ray=True, kind=1), {"type": "Button", "fields": {}},
                                           {"type": "ObjectContext", "fields": {"installers": []}},
                                           {"type": "UiArsenalWeaponInstaller", "fields": {"_weaponType": value}},
                                           {"type": "UiArsenalWeaponView", "fields": {
                                               "_button": h.ref(oid), "_name": h.ref(oid + "Name"), "_boughtImage": h.ref(oid + "Owned"),
                                               "_lockImage": h.ref(oid + "Lock"), "_weaponDatas": datas}}], kids, oid=oid)


def part_item(h, i, value, caption):
    oid = "arsP%d" % value
    size = (182, 236)
    r = h.at((0, 0.5), (size[0] / 2 + i * (size[0] + 12), 0), size)
    looks, datas = _sel(h, "Arsenal Part " + caption.title(), oid, size, h.ACCENT, "ADVISED", h.GOLD)
    strip = []
    slot_w = 26
    x0 = -(STROKES * slot_w + (STROKES - 1) * 6) / 2 + slot_w / 2
    for k in range(STROKES):
        at = h.at((0.5, 0.5), (x0 + k * (slot_w + 6), -20), (slot_w, 12))
        strip.append(h.obj("Slot %d" % k, [at, h.image("rounded", [1, 1, 1, 0.15], kind=1)], oid=oid + "Slot%d" % k))
        strip.append(h.obj("White %d" % k, [h.at((0.5, 0.5), (x0 + k * (slot_w + 6), -20), (slot_w, 12)), h.image("rounded", h.WHITE, kind=1)],
                           oid=oid + "White%d" % k, active=False))
        green = h.obj("Green %d" % k, [h.at((0.5, 0.5), (x0 + k * (slot_w + 6), -20), (slot_w, 12)), h.image("rounded", h.GREEN, kind=1),
                                       {"type": "GreenStrokeTween", "fields": {"_duration": 0.55, "_image": h.ref(oid + "Green%d" % k)}}],
                      oid=oid + "Green%d" % k, active=False)
        strip.append(green)
    name = "Arsenal Part " + caption.title()
    kids = [h.label(name + " Name", caption, h.at((0.5, 1), (0, -42), (size[0] - 10, 44)), 28, h.WHITE),
            h.label(name + " Level Caption", "LEVEL", h.at((0.5, 0.5), (0, 16), (size[0] - 10, 30)), 22, h.MUTED),
            h.obj(name + " Strip", [h.FILL()], strip),
            h.obj(name + " Glow", [h.FILL(), {"type": "RawImage", "fields": {"textureName": "glow_band", "color": [1, 1, 1, 1], "raycastTarget": False}}],
                  oid=oid + "Glow")] + looks
    return h.obj(name, [r, h.image("rounded", [1, 1, 1, 0.08], ray=True, kind=1), {"type": "Button", "fields": {}},
                        {"type": "ObjectContext", "fields": {"installers": []}},
                        {"type": "UiArsenalPartInstaller", "fields": {"_partType": value}},
                        {"type": "UiArsenalPartView", "fields": {
                            "_button": h.ref(oid), "_whiteStrokes": [h.ref(oid + "White%d" % k) for k in range(STROKES)],
                            "_greenStrokes": [h.ref(oid + "Green%d" % k) for k in range(STROKES)],
                            "_slots": [h.ref(oid + "Slot%d" % k) for k in range(STROKES)], "_partDatas": datas,
                            "_glowFrom": -1, "_glowTo": 1, "_glowDur": 0.45, "_glowPlace": 0.05, "_scaleTo": 1.08, "_scaleDur": 0.12,
                            "_glow": h.ref(oid + "Glow")}}], kids, oid=oid)


def stat_row(h, i, value, caption):
    oid = "arsU%d" % value
    name = "Arsenal Stat " + caption.title()
    w, rh = SIDE_W - 60, 74
    bar_w = 420
    bar = lambda n, color, fid, **extra: h.obj(n, [h.rect((0, 0), (1, 1)), h.image("rounded", color, kind=3, fillAmount=0, **extra)], oid=fid)
    track = h.obj(name + " Bar", [h.at((0, 0), (10 + bar_w / 2, 16), (bar_w, 14), (0.5, 0.5))], [
        h.obj(name + " Track", [h.FILL(), h.image("rounded", [1, 1, 1, 0.12], kind=1)]),
        h.obj(name + " Increment", [h.FILL()], [
            bar(name + " Increment Fill", h.GREEN, oid + "Inc"),
            h.obj(name + " Green Marker", [h.at((0, 0.5), (0, 0), (4, 22)), h.image("white", h.GREEN)], oid=oid + "Green"),
        ], oid=oid + "IncObj", active=False),
        h.obj(name + " Decrement", [h.FILL()], [
            h.obj(name + " Decrement Fill", [h.at((0, 0.5), (0, 0), (bar_w, 14), (0, 0.5)), h.image("rounded", h.RED, kind=3, fillAmount=0)],
                  oid=oid + "Dec"),
            h.obj(name + " Red Marker", [h.at((0, 0.5), (0, 0), (4, 22)), h.image("white", h.RED)], oid=oid + "Red"),
            h.obj(name + " Red Main Marker", [h.at((0, 0.5), (0, 0), (4, 22)), h.image("white", [1, 0.6, 0.5, 1])], oid=oid + "RedMain"),
        ], oid=oid + "DecObj", active=False),
        bar(name + " Level Fill", [0.95, 0.95, 0.92, 1], oid + "Cur"),
        h.obj(name + " From", [h.at((0, 0.5), (0, 0), (2, 2))], oid=oid + "From"),
        h.obj(name + " To", [h.at((0, 0.5), (bar_w, 0), (2, 2))], oid=oid + "To"),
        h.obj(name + " Trail 1", [h.at((0, 0.5), (0, 0), (26, 26)), h.image("circle", [1, 0.95, 0.6, 0.95])], oid=oid + "Trail1"),
        h.obj(name + " Trail 2", [h.at((0, 0.5), (0, 0), (26, 26)), h.image("circle", [1, 0.95, 0.6, 0.95])], oid=oid + "Trail2"),
        h.obj(name + " Burst 1", [h.at((0, 0.5), (bar_w, 0), (54, 54)), h.image("ring", [1, 0.9, 0.5, 1])], oid=oid + "Burst1"),
        h.obj(name + " Burst 2", [h.at((0, 0.5), (bar_w, 0), (54, 54)), h.image("ring", [1, 0.9, 0.5, 1])], oid=oid + "Burst2"),
    ])
    comparisons = h.obj(name + " Requirement", [h.at((1, 0.5), (-80, -10), (150, 56))], [
        h.obj(name + " Requirement Normal", [h.FILL()], oid=oid + "Normal"),
        h.obj(name + " Requirement Warning", [h.at((0, 0.5), (18, 0), (32, 32)), h.image("circle", [1, 0.6, 0.1, 1])], [
            h.label(name + " Requirement Warning Mark", "!", h.FILL(), 26, h.INK)], oid=oid + "Warning", active=False),
        h.obj(name + " Requirement Met", [h.at((0, 0.5), (18, 0), (32, 32)), h.image("circle", h.GREEN)], [
            h.label(name + " Requirement Met Mark", "OK", h.FILL(), 16, h.WHITE)], oid=oid + "Complete", active=False),
        h.label(name + " Requirement Value", "0", h.at((0, 0.5), (44, 0), (100, 40)), 28, [1, 0.6, 0.1, 1], 3, oid=oid + "Proposed", active=False),
    ], oid=oid + "Comparisons", active=False)
    shake = h.obj(name + " Shake", [h.FILL()], [
        h.label(name + " Name", caption, h.at((0, 1), (10, -20), (220, 36)), 26, h.MUTED, 3, oid=oid + "Name"),
        h.obj(name + " Value", [h.at((0, 1), (bar_w + 10, -20), (280, 40), (1, 0.5)), h.text("", 28, h.WHITE, 5)], oid=oid + "Value"),
        track,
        comparisons,
    ], oid=oid + "Shake")
    warn_frame = h.obj(name + " Warn Frame", [h.FILL(), h.image("rounded", [1, 0.6, 0.1, 0.12], kind=1)], oid=oid + "WarnFrame", active=False)
    r = h.at((0.5, 1), (0, -110 - i * (rh + 4)), (w, rh))
    return h.obj(name, [r, {"type": "ObjectContext", "fields": {"installers": []}},
                        {"type": "UiUpgradeInstaller", "fields": {"_upgrade": value}},
                        {"type": "UiUpgradeView", "fields": {
                            "_name": h.ref(oid + "Name"), "_currentLevelText": h.ref(oid + "Value"),
                            "_curLevelFill": h.ref(oid + "Cur"), "_incrementFill": h.ref(oid + "Inc"), "_decrementFill": h.ref(oid + "Dec"),
                            "_increment": h.ref(oid + "IncObj"), "_decrement": h.ref(oid + "DecObj"), "_green": h.ref(oid + "Green"),
                            "_red": h.ref(oid + "Red"), "_redMain": h.ref(oid + "RedMain"), "_from": h.ref(oid + "From"), "_to": h.ref(oid + "To"),
                            "_normal": h.ref(oid + "Normal"), "_warning": h.ref(oid + "Warning"), "_proposedWarn": h.ref(oid + "WarnFrame"),
                            "_proposedComplete": h.ref(oid + "Complete"), "_comparisons": h.ref(oid + "Comparisons"),
                            "_proposedVal": h.ref(oid + "Proposed"), "_warnColor": [1, 0.6, 0.1, 1], "_completeColor": h.GREEN,
                            "_particleTrail1": h.ref(oid + "Trail1"), "_particleTrail2": h.ref(oid + "Trail2"),
                            "_particleExplo1": h.ref(oid + "Burst1"), "_particleExplo2": h.ref(oid + "Burst2"), "_shakePivot": h.ref(oid + "Shake"),
                            "_upgradeTweenDur": 0.35, "_tweenDelayMpl": 6, "_shakeTweenDur": 0.25, "_shakeTweenStrength": 5,
                            "_shakeTweenVibrato": 10, "_shakeTweenRandomness": 90}}], [warn_frame, shake], oid=oid)


def hint(h, name, oid, caption, color, pos):
    return h.obj(name, [h.at((0.5, 0), pos, (560, 50)), h.image("rounded", [0.05, 0.05, 0.06, 0.92], kind=1),
                        {"type": "AppearMoveUpTween", "fields": {"_images": [h.ref(oid), h.ref(oid + "Text")], "_fadeDuration": 0.18,
                                                                "_upDuration": 0.3, "_upOffset": 40, "_activeDuration": 1.3}}],
                 [h.label(name + " Text", caption, h.FILL(), 32, color, oid=oid + "Text")], oid=oid, active=False)


def glow(h, name, oid):
    return h.obj(name, [h.FILL(), {"type": "RawImage", "fields": {"textureName": "glow_band", "color": [1, 1, 1, 1], "raycastTarget": False}},
                        {"type": "UiButtonGlow", "fields": {"_duration": 1.4, "_from": -1, "_to": 1, "_glow": h.ref(oid)}}], oid=oid, active=False)


def price_row(h, name, oid, caption):
    return h.obj(name, [h.at((0.5, 0), (0, 250), (560, 70)), h.image("rounded", [1, 1, 1, 0.06], kind=1)], [
        h.label(name + " Caption", caption, h.at((0, 0.5), (24, 0), (240, 50)), 30, h.MUTED, 3),
        h.obj(name + " Coin", [h.at((1, 0.5), (-250, 0), (46, 46)), h.image("coin", h.GOLD)]),
        h.label(name + " Value", "0", h.at((1, 0.5), (-24, 0), (200, 56)), 40, h.WHITE, 5, oid=oid),
    ])


def side_panel(h):
    buy_btn = h.button("Arsenal Buy Button", "arsBuy", h.at((0.5, 0), (0, 110), (560, 120)), "BUY", h.GREEN, 56)
    buy_btn["children"].insert(0, glow(h, "Arsenal Buy Glow", "arsBuyGlow"))
    buy = h.obj("Arsenal Buy Panel", [h.FILL()], [price_row(h, "Arsenal Buy Price", "arsBuyPrice", "PRICE"), buy_btn], oid="arsBuyPanel",
                active=False)
    go_btn = h.button("Arsenal Go Upgrade Button", "arsGoUpgrade", h.at((0.5, 0), (0, 250), (560, 110)), "UPGRADES", h.ACCENT, 50)
    badge = h.obj("Arsenal Recommend Badge", [h.at((1, 1), (-14, -14), (56, 56)), {"type": "RecommendImproveView", "fields": {
        "_fadeTo": 0.45, "_duration": 0.55, "_count": h.ref("arsBadgeText"), "_image": h.ref("arsBadgeDot")}}], [
        h.obj("Arsenal Recommend Badge Dot", [h.FILL(), h.image("circle", [0.85, 0.2, 0.15, 1])], oid="arsBadgeDot"),
        h.label("Arsenal Recommend Badge Count", "0", h.FILL(), 30, h.WHITE, oid="arsBadgeText"),
    ], active=False)
    go_btn["children"].append(badge)
    equip = h.button("Arsenal Equip Button", "arsEquip", h.at((0.5, 0), (0, 110), (560, 110)), "EQUIP", [0.85, 0.85, 0.82, 1], 50)
    equip["children"][0]["id"] = "arsEquipText"
    play = h.button("Arsenal Play Button", "arsPlay", h.at((0.5, 0), (0, 110), (560, 110)), "PLAY", h.GREEN, 56)
    play["children"].insert(0, glow(h, "Arsenal Play Glow", "arsPlayGlow"))
    play["active"] = False
    go = h.obj("Arsenal Go Upgrade Panel", [h.FILL()], [go_btn, equip, play], oid="arsGoUpgradePanel", active=False)
    upgrade = h.obj("Arsenal Upgrade Panel", [h.FILL()], [
        price_row(h, "Arsenal Upgrade Price", "arsUpgradePrice", "NEXT LEVEL"),
        h.button("Arsenal Upgrade Button", "arsUpgrade", h.at((0.5, 0), (0, 110), (560, 120)), "UPGRADE", h.GREEN, 56),
        hint(h, "Arsenal Upgraded Hint", "arsUpgradedHint", "UPGRADED!", h.GREEN, (0, 330)),
    ], oid="arsUpgradePanel", active=False)
    start = h.obj("Arsenal Start Panel", [h.FILL()], [
        h.label("Arsenal Start Caption", "RIFLE READY FOR THE MISSION", h.at((0.5, 0), (0, 260), (580, 60)), 34, h.GREEN),
        h.button("Arsenal Start Button", "arsStart", h.at((0.5, 0), (0, 110), (560, 120)), "START", h.GREEN, 56),
    ], oid="arsStartPanel", active=False)
    stats = [stat_row(h, i, v, c) for i, (v, c) in enumerate(STATS)]
    header = h.label("Arsenal Stats Title", "RIFLE STATS", h.at((0.5, 1), (0, -50), (SIDE_W - 60, 50)), 34, h.WHITE)
    no_money = hint(h, "Arsenal No Money Hint", "arsNoMoney", "NOT ENOUGH MONEY", h.RED, (0, 330))
    return h.obj("Arsenal Side Panel", [h.at((1, 0.5), (-SIDE_W / 2 - GAP / 2, -50), (SIDE_W, 900)), h.image("rounded", h.PANEL, ray=True, kind=1)],
                 [header] + stats + [buy, go, upgrade, start, no_money])


def showcase_area(h):
    # Left of the side panel, above the lists.
    area = h.rect((0, 0.33), (1, 0.9), (-(SIDE_W + GAP) / 2, 0), (-(SIDE_W + GAP * 2), 0))
    return h.obj("Arsenal Showcase", [area, h.image("rounded", [0.09, 0.1, 0.11, 0.9], kind=1)], [
        h.obj("Arsenal Weapon Picture", [h.rect((0, 0), (1, 1), (0, 0), (-16, -16)), {"type": "CameraImage", "fields": {
            "camera": h.ref("showcaseCameraRig"), "color": [1, 1, 1, 1]}}]),
        h.obj("Arsenal Rotator", [h.FILL(), h.image("", [0, 0, 0, 0], ray=True), {"type": "UiWeaponRotatorHandler", "fields": {}}]),
        h.label("Arsenal Weapon Name", "", h.at((0, 1), (30, -44), (600, 60)), 48, h.WHITE, 3, oid="arsWeaponName"),
        h.obj("Arsenal Weapon Owned", [h.at((1, 1), (-120, -44), (200, 48)), h.image("rounded", [0.3, 0.72, 0.35, 0.9], kind=1)], [
            h.label("Arsenal Weapon Owned Text", "OWNED", h.FILL(), 28, h.WHITE)], oid="arsOwned", active=False),
        h.obj("Arsenal Weapon Locked", [h.at((1, 1), (-120, -44), (200, 48)), h.image("rounded", [0.05, 0.05, 0.06, 0.85], kind=1)], [
            h.obj("Arsenal Weapon Locked Icon", [h.at((0, 0.5), (28, 0), (30, 30)), h.image("lock", h.MUTED)]),
            h.label("Arsenal Weapon Locked Text", "LOCKED", h.at((0, 0.5), (120, 0), (130, 40)), 28, h.MUTED)], oid="arsLocked", active=False),
        h.label("Arsenal Drag Hint", "DRAG TO TURN", h.at((0.5, 0), (0, 30), (400, 40)), 24, [1, 1, 1, 0.4]),
    ])


def lists_area(h):
    area = h.rect((0, 0), (1, 0.33), (-(SIDE_W + GAP) / 2, 0), (-(SIDE_W + GAP * 2), -GAP))
    weapons = h.obj("Arsenal Weapons", [h.FILL()], [weapon_item(h, i, v, k) for i, (v, k) in enumerate(WEAPONS)], oid="arsWeapons")
    content = h.obj("Arsenal Parts Content", [h.FILL()], [part_item(h, i, v, c) for i, (v, c) in enumerate(PARTS)], oid="arsPartsContent")
    parts = h.obj("Arsenal Parts", [h.FILL(), {"type": "ScrollRect", "fields": {"content": h.ref("arsPartsContent")}}, {"type": "Mask", "fields": {}}],
                  [content], oid="arsParts", active=False)
    return h.obj("Arsenal Lists", [area], [weapons, parts])


def weak_popup(h):
    rows = []
    for i in range(3):
        rows.append(h.obj("Weak Weapon Row %d" % i, [h.at((0.5, 1), (0, -220 - i * 80), (620, 70)), h.image("rounded", [1, 0.6, 0.1, 0.12], kind=1)], [
            h.obj("Weak Weapon Row Mark %d" % i, [h.at((0, 0.5), (40, 0), (36, 36)), h.image("circle", [1, 0.6, 0.1, 1])], [
                h.label("Weak Weapon Row Mark Text %d" % i, "!", h.FILL(), 28, h.INK)]),
            h.label("Weak Weapon Row Text %d" % i, "", h.at((0, 0.5), (80, 0), (520, 56)), 36, h.WHITE, 3, oid="weakRowText%d" % i),
        ], oid="weakRow%d" % i, active=False))
    panel = h.obj("Weak Weapon Panel", [h.at((0.5, 0.5), (0, 0), (760, 760)), h.image("rounded", h.PANEL, ray=True, kind=1)], [
        h.obj("Weak Weapon Banner", [h.at((0.5, 1), (0, -70), (680, 96)), h.image("rounded", [0.85, 0.45, 0.1, 1], kind=1)], [
            h.label("Weak Weapon Title", "YOUR RIFLE IS TOO WEAK", h.FILL(), 44, h.WHITE)]),
        h.label("Weak Weapon Caption", "THIS CONTRACT ASKS FOR", h.at((0.5, 1), (0, -160), (680, 50)), 30, h.MUTED),
    ] + rows + [
        h.button("Weak Weapon Improve Button", "weakImprove", h.at((0.5, 0), (0, 200), (560, 110)), "IMPROVE RIFLE", h.GREEN, 48),
        h.button("Weak Weapon Play Button", "weakPlay", h.at((0.5, 0), (-100, 70), (360, 90)), "PLAY ANYWAY", [0.85, 0.85, 0.82, 1], 38),
        h.button("Weak Weapon Exit Button", "weakExit", h.at((0.5, 0), (200, 70), (200, 90)), "CLOSE", [0.4, 0.4, 0.42, 1], 38, caption_color=h.WHITE),
    ])
    return h.obj("Weak Weapon Popup", [h.FILL(), {"type": "WeakWeaponPopupView", "fields": {
        "_exitButton": h.ref("weakExit"), "_playButton": h.ref("weakPlay"), "_improveButton": h.ref("weakImprove"),
        "_proposals": [{"Object": h.ref("weakRow%d" % i), "Text": h.ref("weakRowText%d" % i)} for i in range(3)]}}], [
        h.obj("Weak Weapon Shade", [h.FILL(), h.image("white", [0, 0, 0, 0.7], ray=True)]),
        h.safe("Weak Weapon Safe", [panel]),
    ], active=False)


def arsenal_screen(h):
    money = h.obj("Arsenal Money", [h.at((1, 1), (-210, -70), (340, 84)), h.image("rounded", [0.05, 0.05, 0.06, 0.7], kind=1),
                                    h.elem([ARSENAL], "UiMoneyHud", {"_moneyText": h.ref("arsMoneyText")})], [
        h.obj("Arsenal Money Coin", [h.at((0, 0.5), (46, 0), (52, 52)), h.image("coin", h.GOLD)]),
        h.label("Arsenal Money Text", "0", h.at((1, 0.5), (-24, 0), (250, 70)), 44, h.WHITE, 5, oid="arsMoneyText"),
    ], active=False)
    top = [h.button("Arsenal Back Button", "arsBack", h.at((0, 1), (130, -70), (220, 96)), "BACK", [0.85, 0.85, 0.82, 1], 44),
           h.label("Arsenal Title", "ARSENAL", h.at((0, 1), (280, -70), (400, 80)), 56, h.WHITE, 3), money]
    safe = h.safe("Arsenal Safe", top + [showcase_area(h), lists_area(h), side_panel(h)])
    view = {"type": "UiArsenalView", "fields": {
        "_goUpgradeButton": h.ref("arsGoUpgrade"), "_upgradeButton": h.ref("arsUpgrade"), "_equipButton": h.ref("arsEquip"),
        "_buyButton": h.ref("arsBuy"), "_backButton": h.ref("arsBack"), "_startButton": h.ref("arsStart"), "_playButton": h.ref("arsPlay"),
        "_goUpgradePanel": h.ref("arsGoUpgradePanel"), "_upgradePanel": h.ref("arsUpgradePanel"), "_buyPanel": h.ref("arsBuyPanel"),
        "_startPanel": h.ref("arsStartPanel"), "_weapons": h.ref("arsWeapons"), "_parts": h.ref("arsParts"),
        "_buyPrice": h.ref("arsBuyPrice"), "_upgradePrice": h.ref("arsUpgradePrice"), "_weaponName": h.ref("arsWeaponName"),
        "_noMoneyTextColor": h.RED, "_defaultUpgradeTextColor": h.WHITE, "_defaultBuyTextColor": h.WHITE,
        "_weaponRender": h.ref("arsOwned"), "_weaponLocked": h.ref("arsLocked"),
        "_equipButtonImage": h.ref("arsEquip"), "_equipButtonText": h.ref("arsEquipText"), "_canEquipSprite": "rounded", "_equippedSprite": "rounded",
        "_canEquipColor": h.INK, "_equippedColor": [0.45, 0.45, 0.45, 1],
        "_notEnoughMoney": h.ref("arsNoMoney"), "_upgradedHint": h.ref("arsUpgradedHint"),
        "_playButtonGlow": h.ref("arsPlayGlow"), "_buyButtonGlow": h.ref("arsBuyGlow"), "_partsContentView": h.ref("arsParts")}}
    return h.obj("Arsenal Screen", [h.FILL(), h.elem([ARSENAL]), view], [
        h.obj("Arsenal Backdrop", [h.FILL(), h.image("white", [0.05, 0.06, 0.07, 1], ray=True)]),
        safe,
        weak_popup(h),
    ], active=False)


def showcase():
    """The stand: one model per rifle (only the selected one shown), and the camera that
    draws them into the arsenal's picture on a brain of its own channel."""
    def xform(pos=(0, 0, 0), rot=(0, 0, 0)):
        return {"position": list(pos), "rotation": list(rot)}

    models = []
    for value, key in WEAPONS + SHOWCASE_ONLY:
        oid = "show" + key
        points = []
        parts = []
        # Part points in the rifle's own space (barrel along +z, origin at the grip).
        for part, pos, dist, rot in [(1, (0, 0.05, 0.55), 0.95, (0, -95, 0)), (2, (0, -0.04, 0.12), 0.85, (0, -90, 0)),
                                     (3, (0, 0.04, 0.1), 1.0, (0, -90, 0)), (4, (0, 0.02, -0.25), 0.9, (0, -85, 0)),
                                     (5, (0, 0.13, 0.1), 0.8, (0, -90, 0)), (6, (0, -0.06, 0.1), 0.85, (0, -90, 5))]:
            pid = oid + "Part%d" % part
            points.append({"name": "Part Point %d" % part, "id": pid, "transform": xform((pos[0], pos[1] - 0.05, pos[2] - 0.2)),
                           "layer": SHOWCASE_LAYER, "components": []})
            parts.append({"Part": part, "Point": {"id": pid}, "CamDistance": dist, "Rotation": list(rot)})
        models.append({"name": "Showcase " + key, "id": oid, "active": False, "layer": SHOWCASE_LAYER,
                       "transform": xform(rot=(0, -90, 0)),
                       "components": [{"type": "UiWeaponRender", "fields": {"_type": value, "_parts": parts, "ProfileRot": [0, -90, 0]}}],
                       "children": [{"name": "Model", "layer": SHOWCASE_LAYER, "transform": xform((0, -0.05, -0.2)),
                                     "components": [{"type": "ModelInstance", "fields": {"model": "rifles/" + key}}]}] + points})
    camera = {"name": "Showcase Camera", "id": "showcaseCameraRig", "active": False, "layer": SHOWCASE_LAYER,
              "transform": xform((0, 0, -1.35)),
              "components": [{"type": "Camera", "fields": {
                  "fieldOfView": 30, "cullingMask": 1 << SHOWCASE_LAYER, "clear": 1, "backgroundColor": [0.09, 0.1, 0.11, 1], "depth": -10}},
                  {"type": "CameraBrain", "fields": {"blendTime": 0.35, "ignoreTimeScale": True, "channel": 1}},
                  {"type": "VirtualCamera", "fields": {"channel": 1, "priority": 10, "fieldOfView": 30, "body": 1,
                                                                            "cameraDistance": 1.35, "damping": [0.15, 0.15, 0.15]}}]}
    near = {"name": "Showcase Near", "id": "showcaseNear", "transform": xform((0, 0, -0.6)), "components": []}
    return {"name": "Weapon Showcase", "transform": xform(SHOWCASE_POS),
            "components": [{"type": "UiRenderActivator", "fields": {"_unlocks": [], "_camera": {"id": "showcaseCameraRig"},
                                                                   "_nearPos": {"id": "showcaseNear"}}}],
            "children": models + [camera, near]}


def build(h):
    # The new-gun window shown after a purchase is the screens' own, in "Screens Canvas".
    canvas = h.canvas("Arsenal Canvas", 7, [arsenal_screen(h)])
    return [canvas, showcase()]
