#!/usr/bin/env python3
"""Lays out the game's screens in content/scenes/Main.json: the mission map and its
briefing, the "CONTRACT TO KILL" briefing, the win, fail, pause and bullet-camera screens, the scope
overlay, and the HUD's counters and buttons beside the zoom widgets already there.

Run from the repository root: python3 tools/ui/make_main_screens.py
It owns the root objects "Scope Canvas" and "Screens Canvas", the HUD children whose
names start with "HUD ", and (through arsenal_screens.py) "Arsenal Canvas" and "Weapon
Showcase"; running it again replaces exactly those, so other objects of the
scene (cameras, input, the veil) are left as they are.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import arsenal_screens  # noqa: E402  (the arsenal's own section)

SCENE = os.path.join("content", "scenes", "Main.json")

# Screen states and element ids, as the game numbers them.
MAP, GAMEPLAY, PAUSE, MENU, WIN, FAIL = 1, 2, 3, 4, 11, 12
BULLET_TRACKING = 31

WHITE = [1, 1, 1, 1]
INK = [0.06, 0.07, 0.08, 1]
PANEL = [0.07, 0.08, 0.09, 0.88]
ACCENT = [0.93, 0.55, 0.12, 1]
GREEN = [0.3, 0.72, 0.35, 1]
RED = [0.8, 0.18, 0.14, 1]
MUTED = [0.75, 0.77, 0.78, 1]
GOLD = [1.0, 0.82, 0.3, 1]


def rect(amin, amax, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
                                                "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def at(anchor, pos, size, pivot=(0.5, 0.5)):
    return rect(anchor, anchor, pos, size, pivot)


FILL = lambda: rect((0, 0), (1, 1))


def image(sprite="", color=WHITE, ray=False, kind=None, **extra):
    f = {"color": color, "sprite": sprite, "raycastTarget": ray}
    if kind is not None:
        f["type"] = kind
    f.update(extra)
    return {"type": "Image", "fields": f}


def text(content, size=36, color=WHITE, align=4):
    return {"type": "Text", "fields": {"text": content, "fontSize": size, "color": color, "alignment": align}}


def obj(name, components, children=None, oid=None, active=True):
    o = {"name": name}
    if oid:
        o["id"] = oid
    if not active:
        o["active"] = False
    o["components"] = components
    if children:
        o["children"] = children
    return o


def ref(oid):
    return {"id": oid}


def label(name, content, r, size=36, color=WHITE, align=4, oid=None, active=True):
    # Left- and right-aligned texts grow from the point they are placed at.
    if align in (0, 3, 6):
        r["fields"]["pivot"] = [0, 0.5]
    elif align in (2, 5, 8):
        r["fields"]["pivot"] = [1, 0.5]
    return obj(name, [r, text(content, size, color, align)], oid=oid, active=active)


def button(name, oid, r, caption, color=ACCENT, size=44, sprite="rounded", caption_color=INK):
    return obj(name, [r, image(sprite, color, ray=True, kind=1 if sprite == "rounded" else None), {"type": "Button", "fields": {"interactable": True}}],
               [label(name + " Label", caption, FILL(), size, caption_color)], oid=oid)


def safe(name, children):
    return obj(name, [FILL(), {"type": "SafeArea", "fields": {}}], children)


def canvas(name, order, children):
    return obj(name, [{"type": "Canvas", "fields": {"referenceResolution": [1920, 1080], "matchWidthOrHeight": 1, "sortingOrder": order}},
                      FILL()], children)


def elem(states, extra_type="UiElem", extra_fields=None, group=None):
    f = {"id": 0, "states": states}
    if group:
        f["canvasGroup"] = ref(group)
    if extra_fields:
        f.update(extra_fields)
    return {"type": extra_type, "fields": f}


# --- Scope overlay ---------------------------------------------------------------
def scope_canvas():
    # The eyepiece is a square of the screen's height in the middle; black panels reach out
    # from its sides past any screen width. The lens itself is clear: the zoomed camera
    # shows through it.
    black = [0, 0, 0, 1]
    flat = obj("Scope", [at((0.5, 0.5), (0, 0), (1080, 1080)), image("scope_1", WHITE)], [
        obj("Scope Surround Left", [rect((0, 0), (0, 1), (0, 0), (3000, 0), (1, 0.5)), image("white", black)]),
        obj("Scope Surround Right", [rect((1, 0), (1, 1), (0, 0), (3000, 0), (0, 0.5)), image("white", black)]),
    ], oid="scopeFlat")
    handles = []
    for i, tint in enumerate([[0.35, 0.35, 0.37, 1], [0.25, 0.3, 0.4, 1], [0.2, 0.45, 0.25, 1]]):
        handles.append(obj("Scope Handle %d" % i, [at((1, 0.5), (-40, 0), (70, 300)), image("rounded", tint, kind=1)], oid="scopeHandle%d" % i,
                           active=False))
    scope3d = obj("Scope 3D", [FILL()], [
        obj("Scope 3D Image", [at((0.5, 0.5), (0, 0), (1080, 1080)), image("scope3d_1", WHITE)], [
            obj("Scope 3D Surround Left", [rect((0, 0), (0, 1), (0, 0), (3000, 0), (1, 0.5)), image("white", black)]),
            obj("Scope 3D Surround Right", [rect((1, 0), (1, 1), (0, 0), (3000, 0), (0, 0.5)), image("white", black)]),
        ] + handles, oid="scope3dImage"),
        obj("Zoom Scale 3D", [at((0.5, 0.5), (420, 0), (24, 520)), image("rounded", [1, 1, 1, 0.35], kind=1)], [
            obj("Zoom Scale Indicator", [at((0.5, 0), (0, 0), (60, 14)), image("white", ACCENT)], oid="zoomIndicator"),
        ], oid="zoomScale3d"),
        label("Zoom Text 3D", "1X", at((0.5, 0.5), (420, 310), (160, 60)), 44, WHITE, oid="zoomText3d"),
        obj("Scope Handle Touch Area", [at((0.5, 0.5), (470, 0), (260, 760)), {"type": "Touchable", "fields": {"text": ""}},
                                        {"type": "UiScopeHandle", "fields": {}}], oid="scopeSensor"),
    ], oid="scope3d", active=False)
    overlay = obj("Scope Overlay", [FILL(), {"type": "CanvasGroup", "fields": {"alpha": 0, "interactable": True, "blocksRaycasts": False}},
                                    {"type": "UiScopeView", "fields": {
                                        "_canvasGroup": ref("scopeOverlay"), "_scope": ref("scopeFlat"), "_scopeImage": ref("scopeFlat"),
                                        "_scope3DImage": ref("scope3dImage"),
                                        "_scope3DHandles": [ref("scopeHandle0"), ref("scopeHandle1"), ref("scopeHandle2")],
                                        "_scope_3D": ref("scope3d"), "_zoomScale_3D": ref("zoomScale3d"), "_zoomScaleIndicator": ref("zoomIndicator"),
                                        "_zoomText": ref("zoomText3d"), "_sensor": ref("scopeSensor"), "_scopeHandleIndex": 0}}],
                  [flat, scope3d, recovery_circle()], oid="scopeOverlay")
    return canvas("Scope Canvas", 5, [aim_screen(), overlay])


# --- HUD counters and buttons, beside the zoom widgets ------------------------------
def hud_children():
    pause = button("HUD Pause Button", "hudPause", at((0, 1), (170, -90), (120, 120)), "II", [0.1, 0.1, 0.12, 0.7], 48, caption_color=WHITE)
    hp = obj("HUD Health", [at((0, 1), (380, -90), (240, 96)), image("rounded", [0.05, 0.05, 0.06, 0.55], kind=1)], [
        obj("HUD Health Icon", [at((0, 0.5), (48, 0), (56, 56)), image("circle", RED)]),
        label("HUD Health Value", "100", at((0, 0.5), (150, 0), (140, 80)), 48, WHITE, 3, oid="hudHpValue"),
    ])
    hp[ "components"].append({"type": "UiHeroHpView", "fields": {"_value": ref("hudHpValue")}})
    bullets = obj("HUD Bullets", [at((1, 1), (-280, -90), (260, 96)), image("rounded", [0.05, 0.05, 0.06, 0.55], kind=1)], [
        obj("HUD Bullets Normal", [FILL()], [
            obj("HUD Bullet Icon", [at((0, 0.5), (50, 0), (40, 72)), image("bullet", GOLD)]),
            label("HUD Bullets Count", "05", at((0, 0.5), (160, 0), (140, 80)), 56, WHITE, 3, oid="hudBulletsCount"),
        ], oid="hudBulletsNormal"),
        obj("HUD Bullets Reload", [FILL()], [
            obj("HUD Reload Fill", [at((0, 0.5), (50, 0), (64, 64)), image("circle", ACCENT, kind=2, fillMethod=2, fillAmount=0, fillOrigin=2)], oid="hudReloadFill"),
            label("HUD Reload Label", "RELOAD", at((0, 0.5), (165, 0), (170, 80)), 36, ACCENT, 3),
        ], oid="hudBulletsReload", active=False),
        obj("HUD Bullets M16", [FILL()], [
            obj("HUD M16 Icon", [at((0, 0.5), (50, 0), (40, 72)), image("bullet", GOLD)]),
            label("HUD M16 Count", "x30", at((0, 0.5), (160, 0), (140, 80)), 56, WHITE, 3, oid="hudM16Count"),
        ], oid="hudBulletsM16", active=False),
        obj("HUD Bullets M16 Reload", [FILL()], [
            obj("HUD M16 Reload Fill", [at((0, 0.5), (50, 0), (64, 64)), image("circle", ACCENT, kind=2, fillMethod=2, fillAmount=0, fillOrigin=2)],
                oid="hudReloadFillM16"),
            label("HUD M16 Reload Label", "RELOAD", at((0, 0.5), (165, 0), (170, 80)), 36, ACCENT, 3),
        ], oid="hudBulletsM16Reload", active=False),
    ])
    bullets["components"].append({"type": "UiBulletsView", "fields": {
        "_parentNormal": ref("hudBulletsNormal"), "_bulletsCount": ref("hudBulletsCount"), "_parentReload": ref("hudBulletsReload"),
        "_parentM16Reload": ref("hudBulletsM16Reload"), "_reloadFill": ref("hudReloadFill"), "_reloadFillM16": ref("hudReloadFillM16"),
        "_parentM16": ref("hudBulletsM16"), "_bulletsM16Count": ref("hudM16Count")}})
    thermal = button("HUD Thermal Button", "hudThermal", at((1, 0), (-300, 760), (160, 160)), "IR", [0.1, 0.3, 0.15, 0.7], 48, "circle", WHITE)
    thermal["active"] = False
    blood = obj("HUD Blood", [FILL(), image("blood_vignette", [1, 1, 1, 0])], oid="hudBlood")
    return [blood, pause, hp, bullets, thermal, goal_panel()]


def hud_view_fields():
    return {"_fireButton": ref("fireButton"), "_thermalButton": ref("hudThermal"), "_pauseButton": ref("hudPause"), "_zoomText": ref("hudZoomText"),
            "_thermalOn": "aim_control_thermal", "_thermalOff": "aim_control", "_blood": ref("hudBlood"), "_fireButtonGlow": ref("fireButtonGlow")}


# --- Screens ----------------------------------------------------------------------
def mission_info(name, oid, state, r, headline, start_caption, goal_id, big):
    """A briefing panel with its own scope (controller, view, the screen it serves)."""
    p = oid
    w, h = r["fields"]["sizeDelta"]
    children = [
        label(name + " Headline", headline, at((0.5, 1), (0, -56), (w - 60, 70)), 58 if big else 52, ACCENT, oid=p + "Headline"),
        obj(name + " Picture", [at((0.5, 1), (0, -260), (w - 60, (w - 60) * 9 / 16 * 0.62)), image("mission_01", WHITE, preserveAspect=False)],
            oid=p + "Image"),
        obj(name + " Goal", [at((0.5, 1), (0, -470), (w - 60, 150)), image("rounded", [1, 1, 1, 0.06], kind=1)], [
            obj(name + " Goal Portrait", [at((0, 0.5), (75, 0), (128, 128)), image("goal_01", WHITE)], oid=goal_id + "Avatar"),
            label(name + " Goal Caption", "TARGET", at((0, 0.5), (160, 28), (300, 40)), 28, MUTED, 3),
            label(name + " Goal Text", "", at((0, 0.5), (160, -18), (w - 260, 56)), 38, WHITE, 3, oid=goal_id + "Text"),
        ], oid=goal_id),
        label(name + " Info", "", at((0.5, 1), (0, -580), (w - 60, 50)), 32, MUTED, oid=p + "Info"),
        obj(name + " Reward", [at((0.5, 0), (0, 200), (w - 60, 80)), image("rounded", [1, 1, 1, 0.06], kind=1)], [
            label(name + " Reward Caption", "REWARD", at((0, 0.5), (30, 0), (220, 60)), 32, MUTED, 3),
            obj(name + " Coin", [at((1, 0.5), (-260, 0), (52, 52)), image("coin", GOLD)]),
            label(name + " Reward Value", "0", at((1, 0.5), (-30, 0), (200, 60)), 44, GOLD, 5, oid=p + "Reward"),
        ]),
        button(name + " Start Button", p + "Start", at((0.5, 0), (0, 90), (w - 120, 110)), start_caption, GREEN if big else ACCENT, 52),
    ]
    goal_view = {"type": "UiMapGoalView", "fields": {"_missionGoalText": ref(goal_id + "Text"), "_avatar": ref(goal_id + "Avatar")}}
    children[2]["components"].append(goal_view)
    children[2]["children"][0]["components"].append(portrait_framing(goal_id + "Avatar"))
    return obj(name, [r, image("rounded", PANEL, ray=True, kind=1),
                      {"type": "ObjectContext", "fields": {"installers": []}},
                      {"type": "UiMissionInfoInstaller", "fields": {"_uiState": state}},
                      {"type": "UiMissionInfoView", "fields": {"_levelNumber": ref(p + "Headline"), "_levelInfo": ref(p + "Info"),
                                                               "_startButton": ref(p + "Start"), "_reward": ref(p + "Reward"),
                                                               "_levelImage": ref(p + "Image")}}], children, oid=p)


def map_screen():
    pins = map_markers()
    target = obj("Map Target Pin", [at((0.33, 0.52), (0, 0), (150, 150)), image("ring", RED)], [
        obj("Map Target Dot", [at((0.5, 0.5), (0, 0), (44, 44)), image("circle", RED)]),
        obj("Map Target Cross", [at((0.5, 0.5), (0, 0), (150, 150)), image("reticle_cross", [1, 1, 1, 0.8])]),
    ])
    special = obj("Map Special Panel", [at((1, 0.5), (-360, 0), (620, 820)), image("rounded", PANEL, ray=True, kind=1)], [
        label("Map Special Name", "", at((0.5, 1), (0, -60), (560, 70)), 56, ACCENT, oid="mapModeName"),
        obj("Map Special Picture", [at((0.5, 1), (0, -250), (200, 200)), image("mode_wanted", WHITE)], oid="mapModeImage"),
        label("Map Special Info", "", at((0.5, 0.5), (0, -40), (560, 60)), 30, WHITE, oid="mapModeInfo"),
        obj("Map Special Lock", [at((0.5, 0), (0, 140), (80, 80)), image("lock", MUTED)]),
        label("Map Special Lock Text", "", at((0.5, 0), (0, 60), (560, 60)), 36, MUTED, oid="mapLockInfo"),
    ], oid="mapSpecial", active=False)
    main = mission_info("Map Mission", "mapMission", MAP, at((1, 0.5), (-360, 0), (620, 860)), "MISSION 1", "START", "mapGoal", False)
    arsenal_btn = button("Map Arsenal Button", "mapArsenal", at((0, 0), (200, 90), (300, 110)), "ARSENAL", [0.85, 0.85, 0.82, 1], 44)
    arsenal = obj("Map Arsenal", [FILL()], [arsenal_btn], oid="mapArsenalObject", active=False)
    money = obj("Money", [at((0, 1), (210, -70), (340, 84)), image("rounded", [0.05, 0.05, 0.06, 0.7], kind=1),
                          elem([MAP, MENU, WIN], "UiMoneyHud", {"_moneyText": ref("moneyText")})], [
        obj("Money Coin", [at((0, 0.5), (46, 0), (52, 52)), image("coin", GOLD)]),
        label("Money Text", "0", at((1, 0.5), (-24, 0), (250, 70)), 44, WHITE, 5, oid="moneyText"),
    ], active=False)
    title = label("Map Title", "OPERATIONS MAP", at((0, 1), (600, -70), (520, 70)), 44, [1, 1, 1, 0.9], 3)
    content = safe("Map Safe", [target] + pins + [title, money, main, special, arsenal])
    return obj("Map Screen", [FILL(), elem([MAP]),
                              {"type": "UiMapView", "fields": {"_goArsenalButton": ref("mapArsenal"), "_goArsenalObject": ref("mapArsenalObject"),
                                                               "_mainMissionPanel": ref("mapMission"), "_specialMissionPanel": ref("mapSpecial"),
                                                               "_modeName": ref("mapModeName"), "_specialLevelInfo": ref("mapModeInfo"),
                                                               "_lockInfo": ref("mapLockInfo"), "_missionImage": ref("mapModeImage")}}], [
        obj("Map Terrain", [FILL(), image("map_terrain", WHITE)]),
        obj("Map Shade Top", [rect((0, 1), (1, 1), (0, 0), (0, 150), (0.5, 1)), image("white", [0, 0, 0, 0.45])]),
        content,
    ], active=False)


def menu_screen():
    panel = mission_info("Briefing", "menuMission", MENU, at((0.5, 0.5), (0, 0), (760, 960)), "CONTRACT TO KILL", "START MISSION", "menuGoal", True)
    return obj("Briefing Screen", [FILL(), elem([MENU])], [
        obj("Briefing Shade", [FILL(), image("white", [0.02, 0.02, 0.03, 0.72], ray=True)]),
        safe("Briefing Safe", [panel]),
    ], active=False)


def win_screen():
    rows = []
    for i, (caption, oid, color) in enumerate([("MISSION REWARD", "winReward", WHITE), ("HEADSHOT BONUS", "winHeadshots", WHITE),
                                                ("TOTAL", "winTotal", GOLD)]):
        y = -330 - i * 96
        rows.append(obj("Win Row %d" % i, [at((0.5, 1), (0, y), (700, 84)), image("rounded", [1, 1, 1, 0.06 if i < 2 else 0.12], kind=1)], [
            label("Win Row Caption %d" % i, caption, at((0, 0.5), (30, 0), (360, 60)), 34, MUTED, 3),
            label("Win Row Value %d" % i, "0", at((1, 0.5), (-30, 0), (300, 60)), 48 if i == 2 else 42, color, 5, oid=oid),
        ]))
    panel = obj("Win Panel", [at((0.5, 0.5), (0, 0), (780, 980)), image("rounded", PANEL, ray=True, kind=1)], [
        obj("Win Banner", [at((0.5, 1), (0, -70), (700, 96)), image("rounded", GREEN, kind=1)], [
            label("Win Title", "MISSION COMPLETE", FILL(), 54, WHITE)]),
        obj("Win Picture", [at((0.5, 1), (0, -200), (700, 140)), image("mission_01", WHITE)], oid="winImage"),
    ] + rows + [
        obj("Win Unlock Row", [at((0.5, 0), (0, 250), (700, 130)), image("rounded", [1, 1, 1, 0.06], kind=1)], [
            obj("Win Unlock", [at((0, 0.5), (85, 0), (110, 110)), image("unlock_optics", WHITE)], oid="winUnlockIcon"),
            label("Win Unlock Caption", "NEXT UNLOCK", at((0, 0.5), (170, 0), (400, 60)), 34, MUTED, 3),
        ]),
        button("Win Next Button", "winNext", at((0.5, 0), (0, 75), (520, 110)), "NEXT", ACCENT, 52),
    ])
    return obj("Win Screen", [FILL(), {"type": "CanvasGroup", "fields": {}},
                              elem([WIN], "UiWinScreen", {"_nextButton": ref("winNext"), "_levelRewardText": ref("winReward"),
                                                         "_totalText": ref("winTotal"), "_headshotsBonusText": ref("winHeadshots"),
                                                         "_nextUnlockIcon": ref("winUnlockIcon"), "_levelImage": ref("winImage")}, group="winScreen")], [
        obj("Win Shade", [FILL(), image("white", [0.02, 0.03, 0.02, 0.7], ray=True)]),
        safe("Win Safe", [panel]),
    ], oid="winScreen", active=False)


def fail_screen():
    def layout(name, oid, hint, active):
        kids = [
            button(name + " Restart", oid + "Restart", at((0.5, 0), (0, 200), (520, 120)), "RESTART", ACCENT, 56),
            button(name + " Home", oid + "Home", at((0.5, 0), (0, 70), (320, 90)), "HOME", [0.85, 0.85, 0.82, 1], 40),
        ]
        if hint:
            kids.append(obj(name + " Hint", [at((0.5, 1), (0, -330), (700, 220)), image("rounded", [1, 1, 1, 0.06], kind=1)], [
                obj(name + " Hint Icon", [at((0, 0.5), (90, 0), (120, 120)), image("unlock_gun", WHITE)]),
                label(name + " Hint Title", "TIP", at((0, 1), (170, -40), (300, 50)), 34, ACCENT, 3),
                label(name + " Hint Text", "A stronger rifle makes\nhard contracts easier.\nVisit the arsenal.", at((0, 0.5), (170, -20), (500, 140)), 30,
                      WHITE, 3),
            ]))
        return obj(name, [FILL()], kids, oid=oid, active=active)

    panel = obj("Fail Panel", [at((0.5, 0.5), (0, 0), (780, 900)), image("rounded", PANEL, ray=True, kind=1)], [
        obj("Fail Banner", [at((0.5, 1), (0, -70), (700, 96)), image("rounded", RED, kind=1)], [
            label("Fail Title", "CONTRACT FAILED", FILL(), 54, WHITE)]),
        label("Fail Text", "", at((0.5, 1), (0, -180), (700, 70)), 40, WHITE, oid="failText"),
        obj("Fail Skull", [at((0.5, 0.5), (0, 40), (200, 200)), image("skull", [1, 1, 1, 0.85])], oid="failSkull"),
        layout("Fail Default", "failDefault", False, True),
        layout("Fail With Hint", "failHint", True, False),
    ])
    # The skull shares the middle with the hint; the hint layout hides it.
    panel["children"][4]["children"].insert(0, obj("Fail Hint Backdrop", [at((0.5, 0.5), (0, 40), (10, 10)), image("white", [0, 0, 0, 0])]))
    return obj("Fail Screen", [FILL(), elem([FAIL]),
                               {"type": "UiFailView", "fields": {"_failText": ref("failText"),
                                                                 "_restartButtons": [ref("failDefaultRestart"), ref("failHintRestart")],
                                                                 "_homeButton": ref("failDefaultHome"), "_stateDefault": ref("failDefault"),
                                                                 "_stateWithHint": ref("failHint")}}], [
        obj("Fail Shade", [FILL(), image("white", [0.05, 0.01, 0.01, 0.72], ray=True)]),
        safe("Fail Safe", [panel]),
    ], active=False)


def pause_screen():
    panel = obj("Pause Panel", [at((0.5, 0.5), (0, 0), (640, 560)), image("rounded", PANEL, ray=True, kind=1)], [
        label("Pause Title", "PAUSED", at((0.5, 1), (0, -80), (560, 90)), 64, WHITE),
        button("Pause Resume", "pauseResume", at((0.5, 0), (0, 260), (480, 120)), "RESUME", GREEN, 56),
        button("Pause Home", "pauseHome", at((0.5, 0), (0, 110), (480, 100)), "HOME", [0.85, 0.85, 0.82, 1], 44),
    ])
    return obj("Pause Screen", [FILL(), elem([PAUSE], "UiPause", {"_homeButton": ref("pauseHome"), "_resumeButton": ref("pauseResume")})], [
        obj("Pause Shade", [FILL(), image("white", [0, 0, 0, 0.6], ray=True)]),
        safe("Pause Safe", [panel]),
    ], active=False)

# --- HUD goal, crosshair, fire button, recovery circle, mode markers, unlock windows ---
UNLOCK, ARSENAL = 22, 21
NEW_GUN_WINDOW = 4
AIM_SCREEN = 3


def goal_panel():
    """The level's first goal at the top of the HUD: portrait, text, kill counter, check."""
    view = {"type": "UiGameplayGoalView", "fields": {"_goalText": ref("hudGoalText"), "_countText": ref("hudGoalCount"),
                                                     "_avatar": ref("hudGoalAvatar"), "_avatarMask": ref("hudGoalMask"),
                                                     "_background": ref("hudGoalBack"), "_checkIcon": ref("hudGoalCheck"),
                                                     "_shadingColor": [0.35, 0.35, 0.35, 1]}}
    return obj("HUD Goal", [at((0.5, 1), (0, -90), (620, 110)), image("rounded", [0.05, 0.05, 0.06, 0.55], kind=1), view], [
        obj("HUD Goal Portrait Back", [at((0, 0.5), (62, 0), (96, 96)), image("circle", [0, 0, 0, 0.5])], oid="hudGoalBack"),
        obj("HUD Goal Portrait", [at((0, 0.5), (62, 0), (88, 88)), image("goal_hud_01", WHITE)], oid="hudGoalAvatar"),
        obj("HUD Goal Portrait Ring", [at((0, 0.5), (62, 0), (100, 100)), image("ring", ACCENT)], oid="hudGoalMask"),
        obj("HUD Goal Check", [at((0, 0.5), (96, -30), (44, 44)), image("circle", GREEN)], [
            label("HUD Goal Check Mark", "OK", FILL(), 22, WHITE)], oid="hudGoalCheck", active=False),
        label("HUD Goal Caption", "TARGET", at((0, 0.5), (128, 24), (300, 36)), 26, MUTED, 3),
        label("HUD Goal Text", "", at((0, 0.5), (128, -16), (360, 48)), 34, WHITE, 3, oid="hudGoalText"),
        label("HUD Goal Count", "0/1", at((1, 0.5), (-24, 0), (120, 60)), 44, GOLD, 5, oid="hudGoalCount"),
    ], oid="hudGoal")


def aim_screen():
    """The crosshair at the screen's very centre (the scope's aim point), in gameplay only.
    Not inside a safe area: a notch must not move it off the line of fire."""
    aim = obj("Aim", [at((0.5, 0.5), (0, 0), (128, 128)), image("aim", WHITE),
                      {"type": "UiButtonPulsator", "fields": {"_playOnAwake": False, "_scale": 1.18, "_duration": 0.55}},
                      {"type": "UiAimView", "fields": {"_image": ref("aim"), "_aimPulsator": ref("aim"), "_control": False}}], oid="aim")
    return obj("Aim Screen", [FILL(), elem([GAMEPLAY], extra_fields={"id": AIM_SCREEN})], [aim], active=False)


def recovery_circle():
    """Low in the lens, clear of the posts: the ring that fills while the rifle recovers."""
    return obj("Scope Recovery", [at((0.5, 0.5), (300, -300), (84, 84))], [
        obj("Scope Recovery Track", [FILL(), image("ring", [1, 1, 1, 0.12])]),
        obj("Scope Recovery Circle", [FILL(), image("ring", WHITE, kind=2, fillMethod=2, fillAmount=0, fillOrigin=2),
                                      {"type": "UiScopeCircleView", "fields": {"_completeColor": [0.45, 0.9, 0.4, 1], "_disappearDur": 0.35,
                                                                               "_circle": ref("scopeCircle")}}], oid="scopeCircle"),
    ])


def dress_fire_button(controls):
    """The fire button takes its picture from the rifle and carries the tutorial's sweep."""
    def walk(o):
        if o["name"] == "Fire Button":
            o["components"] = [c for c in o["components"] if c["type"] != "UiFireButtonView"]
            o["components"].append({"type": "UiFireButtonView", "fields": {"_buttonImage": ref(o["id"])}})
            o["children"] = [c for c in o.get("children", []) if c["name"] != "Fire Button Glow"]
            o["children"].append(obj("Fire Button Glow", [FILL(), {"type": "RawImage", "fields": {
                "color": [1, 1, 1, 0.8], "raycastTarget": False, "textureName": "glow_sweep"}},
                {"type": "UiButtonGlow", "fields": {"_duration": 1.2, "_from": -1, "_to": 1, "_glow": ref("fireButtonGlow")}}],
                oid="fireButtonGlow", active=False))
        for c in o.get("children", []):
            walk(c)
    walk(controls)


def dress_zoom_out(o):
    """The 3D scope's zoom-out button reads as one: a dark disc with a minus and its word."""
    for comp in o["components"]:
        if comp["type"] == "Image":
            comp["fields"].update({"sprite": "circle", "color": [0.08, 0.09, 0.1, 0.7], "raycastTarget": True})
    o["children"] = [k for k in o.get("children", []) if not k["name"].startswith("HUD ")] + [
        obj("HUD Zoom Out Ring", [FILL(), image("ring", [1, 1, 1, 0.8])]),
        obj("HUD Zoom Out Minus", [at((0.5, 0.5), (0, 14), (64, 12)), image("white", WHITE)]),
        label("HUD Zoom Out Caption", "ZOOM OUT", at((0.5, 0.5), (0, -30), (150, 40)), 24, WHITE),
    ]


def map_markers():
    """A row of game-mode markers over the terrain; only the main mode plays, the others
    open their locked panel. Each marker has a scope of its own."""
    modes = [(1, "MAIN", "mode_main"), (2, "WANTED", "mode_wanted"), (3, "ASSAULT", "mode_assault"), (4, "STANDOFF", "mode_standoff"),
             (5, "SPEC OPS", "mode_specops")]
    out = []
    for i, (mode, name, sprite) in enumerate(modes):
        oid = "mapMarker%d" % mode
        kids = [
            obj("Map Marker Idle %d" % mode, [FILL(), image("ring", [1, 1, 1, 0.35])], oid=oid + "Off"),
            obj("Map Marker Picked %d" % mode, [FILL()], [
                obj("Map Marker Picked Glow %d" % mode, [at((0.5, 0.5), (0, 0), (150, 150)), image("circle", [0.93, 0.55, 0.12, 0.3])]),
                obj("Map Marker Picked Ring %d" % mode, [FILL(), image("ring", ACCENT)]),
            ], oid=oid + "On", active=False),
            obj("Map Marker Icon %d" % mode, [at((0.5, 0.5), (0, 0), (84, 84)), image(sprite, WHITE)]),
            label("Map Marker Name %d" % mode, name, at((0.5, 0), (0, -26), (170, 40)), 26, WHITE),
        ]
        if mode != 1:
            kids.append(obj("Map Marker Lock %d" % mode, [at((1, 0), (-14, 14), (38, 38)), image("lock", WHITE)]))
        out.append(obj("Map Marker %d" % mode, [at((0, 0), (130 + i * 170, 300), (120, 120)), image("circle", [0.05, 0.06, 0.07, 0.75], ray=True),
                                                {"type": "Button", "fields": {"interactable": True}},
                                                {"type": "ObjectContext", "fields": {"installers": []}},
                                                {"type": "UiMapMarkerInstaller", "fields": {}},
                                                {"type": "UiMapMarkerView", "fields": {"_type": mode, "_active": ref(oid + "On"),
                                                                                       "_inactive": ref(oid + "Off"), "_button": ref(oid)}}],
                       kids, oid=oid))
    return out


def portrait_framing(image_id):
    # Every portrait we paint is framed alike, so no picture needs a preset yet.
    return {"type": "UiMapAvatarsPreserveAspect", "fields": {"_image": ref(image_id), "_transform": ref(image_id), "_presets": []}}


def unlock_screens():
    unlock_panel = obj("Unlock Panel", [at((0.5, 0.5), (0, 0), (760, 720)), image("rounded", PANEL, ray=True, kind=1)], [
        obj("Unlock Banner", [at((0.5, 1), (0, -70), (680, 96)), image("rounded", ACCENT, kind=1)], [
            label("Unlock Title", "NEW UNLOCK", FILL(), 54, INK)]),
        obj("Unlock Halo", [at((0.5, 0.5), (0, 40), (300, 300)), image("circle", [1, 0.82, 0.3, 0.12])]),
        obj("Unlock Ring", [at((0.5, 0.5), (0, 40), (300, 300)), image("ring", [1, 0.82, 0.3, 0.6])]),
        obj("Unlock Icon", [at((0.5, 0.5), (0, 40), (200, 200)), image("unlock_gun", WHITE)], oid="unlockIcon"),
        label("Unlock Header", "", at((0.5, 0), (0, 200), (680, 70)), 40, WHITE, oid="unlockHeader"),
        button("Unlock Get Button", "unlockGet", at((0.5, 0), (0, 80), (420, 110)), "GET", GREEN, 52),
    ])
    unlock = obj("Unlock Screen", [FILL(), {"type": "CanvasGroup", "fields": {}},
                                   elem([UNLOCK], "UiUnlock", {"_getButton": ref("unlockGet"), "_headerText": ref("unlockHeader"), "_icon": ref("unlockIcon")}, group="unlockScreen")], [
        obj("Unlock Shade", [FILL(), image("white", [0.02, 0.02, 0.03, 0.72], ray=True)]),
        safe("Unlock Safe", [unlock_panel]),
    ], oid="unlockScreen", active=False)
    gun_panel = obj("New Gun Panel", [at((0.5, 0.5), (0, 0), (700, 520)), image("rounded", PANEL, ray=True, kind=1)], [
        obj("New Gun Banner", [at((0.5, 1), (0, -70), (620, 96)), image("rounded", GOLD, kind=1)], [
            label("New Gun Title", "NEW RIFLE", FILL(), 54, INK)]),
        obj("New Gun Icon", [at((0.5, 0.5), (-200, 20), (120, 120)), image("unlock_gun", WHITE)]),
        label("New Gun Caption", "NOW IN YOUR ARSENAL", at((0, 0.5), (250, 50), (420, 40)), 28, MUTED, 3),
        label("New Gun Name", "", at((0, 0.5), (250, 0), (420, 60)), 48, WHITE, 3, oid="newGunName"),
        button("New Gun Equip Button", "newGunEquip", at((0.5, 0), (0, 80), (420, 110)), "EQUIP", GREEN, 52),
    ])
    # Shown by its identifier when a rifle is bought; any change of screen closes it.
    gun = obj("New Gun Window", [FILL(), elem([], "NewGunWindow", {"id": NEW_GUN_WINDOW, "autoOpen": False, "_equipButton": ref("newGunEquip"),
                                                                  "_name": ref("newGunName")})], [
        obj("New Gun Shade", [FILL(), image("white", [0, 0, 0, 0.6], ray=True)]),
        safe("New Gun Safe", [gun_panel]),
    ], active=False)
    return [unlock, gun]



def bullet_tracking_screen():
    # Bars over the top and bottom of the picture while the bullet camera runs; they start
    # flat and slide in when the screen shows.
    black = [0, 0, 0, 1]
    top = obj("Tracking Bar Top", [rect((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)), image("white", black)], oid="trackingBarTop")
    bottom = obj("Tracking Bar Bottom", [rect((0, 0), (1, 0), (0, 0), (0, 0), (0.5, 0)), image("white", black)], oid="trackingBarBottom")
    return obj("Bullet Tracking Screen", [FILL(), elem([BULLET_TRACKING], "UiBulletTracking", {
        "_topBar": ref("trackingBarTop"), "_bottomBar": ref("trackingBarBottom"), "_barHeight": 110, "_slideDuration": 0.25})],
        [top, bottom], active=False)


def main():
    with open(SCENE) as f:
        scene = json.load(f)
    objects = [o for o in scene["objects"] if o["name"] not in ("Scope Canvas", "Screens Canvas") + arsenal_screens.ROOTS]
    hud = None
    controls = None

    def find(o):
        nonlocal hud, controls
        if o["name"] == "Gameplay HUD":
            hud = o
        if o["name"] == "Gameplay Controls":
            controls = o
        for c in o.get("children", []):
            find(c)

    for o in objects:
        find(o)
    if hud is None or controls is None:
        sys.exit("Main.json has no Gameplay HUD or Gameplay Controls to add to")
    for panel in (hud, controls):
        if not any(c["type"] == "SafeArea" for c in panel["components"]):
            panel["components"].append({"type": "SafeArea", "fields": {}})
    hud["children"] = [c for c in hud.get("children", []) if not c["name"].startswith("HUD ")] + hud_children()
    # The fire button shows its picture.
    def dress(o):
        if o["name"] == "Fire Button":
            for c in o["components"]:
                if c["type"] == "Image":
                    c["fields"]["sprite"] = "fire_button"
                    c["fields"]["color"] = [1, 1, 1, 0.9]
                if c["type"] == "MobileButtonColor":
                    c["fields"]["_colorNone"] = [1, 1, 1, 0.9]
                    c["fields"]["_colorDown"] = [1, 0.75, 0.7, 1]
        for ch in o.get("children", []):
            dress(ch)
    dress(controls)
    dress_fire_button(controls)
    # The slider keeps clear of the right-hand auto-rotation strip.
    for c in hud.get("children", []):
        if c["name"] == "Zoom Slider":
            c["components"][0]["fields"]["anchoredPosition"] = [-126, 0]
            c["components"][0]["fields"]["sizeDelta"] = [70, 600]
            # The magnification rides on the slider, so it hides with it (the 3D scope shows its own).
            c["children"] = [k for k in c.get("children", []) if not k["name"].startswith("HUD ")] + [
                label("HUD Zoom Text", "1X", at((0.5, 1), (0, 50), (150, 60)), 44, WHITE, oid="hudZoomText")]
        if c["name"] == "Zoom Out Button":
            dress_zoom_out(c)
    view = next(c for c in hud["components"] if c["type"] == "UiGameplayView")
    view["fields"].update(hud_view_fields())
    objects.append(scope_canvas())
    objects.append(canvas("Screens Canvas", 8, [map_screen(), menu_screen(), pause_screen(), win_screen(), fail_screen(),
                                                 bullet_tracking_screen()] + unlock_screens()))
    objects += arsenal_screens.build(sys.modules[__name__])
    scene["objects"] = objects
    with open(SCENE, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
