"""The level cycle: fourteen level objects under the scene's "Levels" root.

Every level is placed from the room template (templates.room): a 20 x 20 m room around the origin
with its own navigation mesh; the placement adds the level's spots, coins, pickups and puddles.
Only one level is active at a time, so they all stand in the same place. Spots face +z, towards
the cameras, in three rows: walls against the back, cars and beds in the middle, the small spots
in front.

Two paint wars and two bonus levels stand among the hide-and-seek levels. A paint war's floor is
its arena: a paintable surface over the whole room with the colour counter of the three
painters. A bonus level has no spots: gold on the floor, on two ledges that only their lifts
reach and in a walled pen that only a portal reaches, and a spin and a freeze pickup.
"""

from assets import ARENA_COLOR, COLOR_SETS, PAINTERS, material_path
from scene_kit import (PAINTING_SIDE, SHADOW, above_banner, comp, full_rect, image, label, landscape_rect, obj,
                       place, rect, ui)
from templates import LEDGE_SIZE, LIFT_DECK, LIFT_RISE, SPOT_FILES, bob_forever, portal, spot_material

BUCKETS = [f"Canvas/InGame/PaintTools/Buckets/Bucket{i + 1}" for i in range(4)]

# Spot slots per row: (x, z) of the spot's origin, alternating sides. A level's spots take the
# slots of their row in order, mirrored in x when the level says so.
# The inner slots come first, so a level's first spots stand in the running view at the start.
ROWS = {
    "back": [(-6, -9.35), (6, -9.35), (0, -9.35)],
    "middle": [(-2.5, -5.5), (2.5, -5.5), (-7, -5.5), (7, -5.5)],
    "front": [(-2.5, -1.5), (2.5, -1.5), (-7.5, -1.5), (7.5, -1.5)],
}
ROW_OF = {"Wall": "back", "DiagonalWall": "back", "Car": "middle", "Bed": "middle",
          "Toilet": "front", "Chair": "front", "Footrest": "front"}

S, D = "SingleColor", "DoubleColor"

# position -> what the level holds. kind: the hide tutorial (position 1), the seek tutorial
# (position 4, played at infiniteLevel 3 with seek mode), a hide-and-seek level, a paint war or
# a bonus level. Spots: (type, pattern[, reward]); `at` places them by hand instead of in the
# rows; gold: (x, z[, height]).
LEVELS = [
    # The tutorial's hints point at its first two spots, both in view beside the start and clear
    # of the seeker straight ahead: the chair a second's run away, then the wall in the same
    # single colour, which hides the painted player on entry and fills the two-coin bar.
    dict(kind="hide tutorial", set="purple_orange", timer=60,
         spots=[("Chair", S), ("Wall", S), ("Toilet", D)], at=[(-3.5, 1.5), (3.5, -3.5), (0, -7)],
         gold=[(-4, 5.5), (4, 5.5)]),
    dict(kind="hide and seek", set="orange_blue", timer=60,
         spots=[("Wall", S), ("Car", D), ("Footrest", D), ("Chair", S)],
         gold=[(-5, 2), (0, -2.5), (5, 2)], spin=[(-8, 7)]),
    dict(kind="hide and seek", set="green_pink", timer=60, mirror=True,
         spots=[("DiagonalWall", D), ("Wall", S), ("Bed", D), ("Toilet", S)],
         gold=[(-4, -2.5), (4, -2.5)], puddles=[(-6, 3)], freeze=[(8, -2.5)]),
    dict(kind="seek tutorial", set="yellow_purple", timer=60,
         spots=[("Wall", S), ("Car", S), ("Chair", D), ("Footrest", D)],
         gold=[(0, 2)], radar=[(-5, 2.5)], speed=[(5, 2.5)]),
    dict(kind="hide and seek", set="blue_yellow", timer=55, spawn=(-4, 0, 6),
         spots=[("DiagonalWall", S, "big"), ("Bed", S), ("Car", D), ("Chair", D), ("Footrest", S, "small")],
         gold=[(-8, 2), (0, 3), (8, 2)], spin=[(6, 7)]),
    dict(kind="hide and seek", set="black_green", timer=55, mirror=True,
         spots=[("Wall", D), ("DiagonalWall", S), ("Car", S), ("Toilet", D), ("Footrest", S), ("Chair", D)],
         gold=[(-3, -2.5), (3, -2.5)], puddles=[(5, 4)], freeze=[(-8, 7)]),
    dict(kind="paint war", set="orange_blue", timer=40,
         gold=[(-7, 7), (7, 7), (0, -7)], pillars=[(-4.5, -3), (4.5, -3)]),
    dict(kind="hide and seek", set="purple_orange", timer=50, spawn=(4, 0, 6),
         spots=[("Wall", D, "big"), ("DiagonalWall", D), ("Bed", D), ("Car", S), ("Toilet", S, "small")],
         gold=[(-6, 3), (-1, -2.5), (6, 3)], pillars=[(0, -7.2)]),
    dict(kind="bonus", set="green_pink", timer=40, ledge_z=-6.5, portal_from=(0, -2.5),
         gold=[(0, 1.5), (-3, 3), (3, 3), (-6, 5), (6, 5)], spin=[(7.5, 7.5)], freeze=[(-7.5, 7.5)]),
    dict(kind="hide and seek", set="orange_blue", timer=50, mirror=True,
         spots=[("Wall", D), ("Bed", S), ("Chair", S), ("Footrest", D), ("Toilet", D)],
         gold=[(-5, 3), (5, 3)], puddles=[(0, 3.2)], spin=[(8, 7)], portals=[(-8.5, -2.5), (8.5, -2.5)]),
    dict(kind="hide and seek", set="green_pink", timer=50, spawn=(0, 0, 7.5),
         spots=[("DiagonalWall", S), ("Wall", D, "big"), ("Car", D), ("Bed", D), ("Chair", D),
                ("Footrest", S)],
         gold=[(-8, 3), (8, 3)], freeze=[(0, 3)]),
    dict(kind="paint war", set="purple_orange", timer=45,
         gold=[(-8, -8), (8, -8), (0, 8)], pillars=[(-5, 2), (5, 2), (0, -5)]),
    dict(kind="hide and seek", set="blue_yellow", timer=45, mirror=True,
         spots=[("Wall", S), ("DiagonalWall", D, "small"), ("Car", S), ("Bed", D), ("Toilet", D), ("Chair", S),
                ("Footrest", D, "big")],
         gold=[(-4, 3), (4, 3), (0, -2.6)], puddles=[(-8, 3)], spin=[(8, 7)], freeze=[(-8, 7)],
         pillars=[(-4.75, -7.2), (4.75, -7.2)]),
    dict(kind="bonus", set="blue_yellow", timer=45, ledge_z=-5.5, portal_from=(-7.5, 1),
         gold=[(-2, 1), (2, 1), (0, 7), (-5, 7), (5, 7), (7.5, 1)], spin=[(-7.5, 7.5)], freeze=[(7.5, -1)]),
]
SEEK_TUTORIAL_POSITION = 4
REWARDS = {"small": 5, "big": 15}  # coins of a spot's reward gold


def level_path(position):
    return f"Levels/Level{position}"


def spot_layout(level):
    """The level's spots with the (x, z) of the slot each takes."""
    if "at" in level:
        return [(spot, x, z) for spot, (x, z) in zip(level["spots"], level["at"])]
    used = {row: 0 for row in ROWS}
    out = []
    for spot in level.get("spots", []):
        row = ROW_OF[spot[0]]
        x, z = ROWS[row][used[row]]
        used[row] += 1
        out.append((spot, -x if level.get("mirror") else x, z))
    return out


def _spots(position, level):
    out = []
    for i, (spot, x, z) in enumerate(spot_layout(level)):
        spot_type, pattern = spot[0], spot[1]
        fields = {"type": "HidingSpot", "pattern": pattern}
        if len(spot) > 2:
            fields["reward"] = f"{level_path(position)}/Rewards/{spot[2].capitalize()}Reward"
        out.append(place(
            f"templates/spot_{SPOT_FILES[spot_type]}.json", name=f"Spot{i + 1}_{spot_type}", position=[x, 0, z],
            components=[fields],
            overrides={"Model": {"components": [
                {"type": "MeshRenderer", "material": spot_material(spot_type, level["set"], pattern)}]}}))
    return out


def _pickups(level):
    out = []
    for key, template, name in [("spin", "spin_pickup", "SpinPickup"), ("freeze", "freeze_pickup", "FreezePickup"),
                                ("radar", "radar_pickup", "RadarPickup"), ("speed", "speed_pickup", "SpeedPickup")]:
        for i, (x, z) in enumerate(level.get(key, [])):
            out.append(place(f"templates/{template}.json", name=f"{name}{i + 1}", position=[x, 0, z]))
    # A puddle repaints the character in the level's single colour, all over.
    surface = {"components": [{"type": "MeshRenderer", "material": material_path(f"puddle_{level['set']}")}]}
    for i, (x, z) in enumerate(level.get("puddles", [])):
        out.append(place("templates/puddle.json", name=f"Puddle{i + 1}", position=[x, 0, z], components=[
            {"type": "Puddle", "colorTex": f"textures/masks/single_{level['set']}.png"}], overrides={
            "Surface": surface}))
    return out


def _portals(position, level):
    pair = level.get("portals", [])
    if level["kind"] == "bonus":
        pair = [level["portal_from"], (0, (PEN_FRONT - 10) / 2)]
    if not pair:
        return []
    root = f"{level_path(position)}/Portals"
    (ax, az), (bx, bz) = pair
    return [obj("Portals", children=[
        dict(portal("PortalA", f"{root}/PortalB"), position=[ax, 0, az]),
        dict(portal("PortalB", f"{root}/PortalA"), position=[bx, 0, bz]),
    ])]


def _coins(level):
    def spot(g):
        return [g[0], g[2] if len(g) > 2 else 0, g[1]]
    return obj("Coins", [comp("Coins")], [place("templates/gold.json", name=f"Gold{i + 1}", position=spot(g))
                                          for i, g in enumerate(level["gold"] + _bonus_gold(level))])


def _arena(position):
    """The paint war's floor: a 20 x 20 m paintable surface just over the floor tiles, with the
    colour counter of the three painters over it (PaintWarColorCounter finds it in the level)."""
    path = f"{level_path(position)}/Arena"
    return obj("Arena", [
        comp("MeshFilter", mesh="primitive:plane"),
        comp("MeshRenderer", material=material_path("arena"), castShadows=False),
        comp("PaintableTexture", width=512, height=512, clearColor=ARENA_COLOR),
        comp("ColorCounter", textures=[path], entries=[{"name": n, "color": c} for n, c in PAINTERS],
             tolerance=0.1, interval=0.25),
    ], position=[0, 0.02, 0], scale=[2, 1, 2])


def arena_paths():
    """Every paint war's arena: what the painters' brushes reach."""
    return [f"{level_path(i + 1)}/Arena" for i, level in enumerate(LEVELS) if level["kind"] == "paint war"]


# A bonus level's course: a ledge each side against the back with its lift towards the middle,
# and between them a walled pen against the back wall holding the arrival portal.
LEDGE_X = 6.5
PEN_HALF = 2.05  # inner half width; the pen reaches from the back wall to z = PEN_FRONT
PEN_FRONT = -5.15


def _ledge_gold_x():
    """Three coins in a row across a ledge's top, picked up walking off the lift."""
    return [LEDGE_X - 0.9, LEDGE_X, LEDGE_X + 0.9]


def _bonus_gold(level):
    if level["kind"] != "bonus":
        return []
    z = level["ledge_z"]
    top = LEDGE_SIZE[1]
    on_ledges = [(side * x, z, top) for side in (-1, 1) for x in _ledge_gold_x()]
    in_pen = [(-1.3, -8.9), (1.3, -8.9)]
    return on_ledges + in_pen


def _bonus_course(position, level):
    z = level["ledge_z"]
    lift_x = LEDGE_X - LEDGE_SIZE[0] / 2 - LIFT_DECK[0] / 2  # the deck's edge against the ledge's
    out = []
    for side, name in ((-1, "Left"), (1, "Right")):
        out.append(place("templates/ledge.json", name=f"Ledge{name}", position=[side * LEDGE_X, 0, z]))
        x = side * lift_x
        out.append(place("templates/lift.json", name=f"Lift{name}", position=[x, 0, z],
                         components=[{"type": "Trigger", "target": [x, LIFT_RISE, z]}]))
    wall_z = (PEN_FRONT - 10) / 2 + 0.15
    out.append(obj("Pen", children=[
        place("templates/wall.json", name="Front", position=[0, 0, PEN_FRONT - 0.15]),
        place("templates/wall.json", name="Left", position=[-PEN_HALF - 0.15, 0, wall_z], rotation=[0, 90, 0]),
        place("templates/wall.json", name="Right", position=[PEN_HALF + 0.15, 0, wall_z], rotation=[0, 90, 0]),
    ]))
    return out


def _rewards(level):
    """The reward templates the level's spots clone when left with their coin uncollected: kept
    under an inactive holder, so the copies (placed at the scene's root) are active."""
    needed = sorted({spot[2] for spot in level.get("spots", []) if len(spot) > 2})
    if not needed:
        return []
    return [obj("Rewards", children=[
        place("templates/gold.json", name=f"{kind.capitalize()}Reward", components=[
            {"type": "Gold", "value": REWARDS[kind]}], scale=[1.4, 1.4, 1.4] if kind == "big" else [1, 1, 1])
        for kind in needed], active=False)]


def _tutorial_hints(position, level):
    """The hide tutorial's world hints over its first two spots, and its own interface (the hands
    and the touch marker), which shows only while this level is the one played."""
    hints = []
    for name, (_, x, z) in zip(["SpotMarker", "SpotMarker2"], spot_layout(level)):
        # While a hint is off screen (the second one, once the player has run about), an arrow
        # at the screen's edge points the way to it.
        hints.append(obj(name, [comp("OffScreenIndicatorTarget", color="#FFD43B",
                                     icon="textures/ui/button_round.png")], children=[
            obj("Arrow", [comp("MeshFilter", mesh="primitive:sphere"),
                          comp("MeshRenderer", material=material_path("marker_yellow"), castShadows=False),
                          bob_forever()], scale=[0.45, 0.45, 0.45])], active=False, position=[x, 3.4, z + 0.6]))
    marker = f"{level_path(position)}/TutorialCanvas/TapMarker"

    # The unhide hand points at the control from its right; its words stand over the joystick.
    unhide_hand = ui("UnhideHand", full_rect(), children=[
        label("Arrow", "\u25c0", rect((0.5, 0), (120, 120), (300, above_banner(75))), size=110, color="#FFD43B",
              outline=SHADOW),
        # In landscape, under the warning line at the top and the character in the middle.
        label("Text", "Tap UNHIDE to leave the spot with its coin", rect((0.5, 0), (900, 110), (0, above_banner(600))),
              size=42,
              outline=SHADOW, components=[landscape_rect((0.5, 0), (900, 110), (0, above_banner(265)))]),
    ], active=False)

    # The paint hand points at the first bucket of the painting screen's column, its words under
    # the match meter.
    paint_hand = ui("PaintHand", full_rect(), children=[
        label("Arrow", "\u25b6", rect((1, 0.5), (120, 120), (-285, 330)), size=110, color="#FFD43B", outline=SHADOW),
        label("Text", "Tap a color, then rub yourself with the roller", rect((0.5, 1), (1000, 80), (0, -500)),
              size=42, outline=SHADOW, components=[landscape_rect(*PAINTING_SIDE["tutorial hint"])]),
    ], active=False)
    canvas = obj("TutorialCanvas", [comp("Canvas", referenceResolution=[1080, 1920], sortOrder=5)], [
        paint_hand,
        unhide_hand,
        ui("TapMarker", rect((0, 0), (160, 160), (0, 0)),
           [comp("HandTapTween", hand=f"{marker}/Hand", circle=f"{marker}/Circle", handTweenDuration=0.15,
                 handTargetScale=[0.85, 0.85, 1], circleTweenDuration=0.25, circleTargetScale=[1.2, 1.2, 1],
                 handImages=[f"{marker}/Hand"])],
           [dict(ui("Circle", rect(size=(160, 160)), [image("textures/ui/button_round.png", "#FFFFFF60",
                                                            raycast=False)]), scale=[0, 0, 1]),
            ui("Hand", rect(size=(70, 70)), [image("textures/ui/button_round.png", "#FFD43B00", raycast=False)])]),
    ], layer=5)
    return [obj("Hints", children=hints), canvas]


GAME_MODES = {"hide tutorial": "HideAndSeek", "hide and seek": "HideAndSeek", "seek tutorial": "HideAndSeek",
              "paint war": "PaintWar", "bonus": "Bonus"}


def level_object(position, level):
    path = level_path(position)
    colors = COLOR_SETS[level["set"]]
    fields = dict(type="Level", colors=colors, singleColorMask=f"textures/masks/single_{level['set']}.png",
                  colorChangers=BUCKETS[:len(colors)], coins=f"{path}/Coins", timer=level["timer"],
                  gameMode=GAME_MODES[level["kind"]])
    if "spawn" in level:
        fields.update(overridePlayerSpawn=True, playerPosition=list(level["spawn"]))
    pillars = [place("templates/pillar.json", name=f"Pillar{i + 1}", position=[x, 0, z])
               for i, (x, z) in enumerate(level.get("pillars", []))]
    children = (pillars + _spots(position, level) + [_coins(level)] + _pickups(level) + _portals(position, level)
                + _rewards(level))
    if level["kind"] == "paint war":
        children.append(_arena(position))
    if level["kind"] == "bonus":
        children += _bonus_course(position, level)
    if level["kind"] == "hide tutorial":
        children += _tutorial_hints(position, level)
    return place("templates/room.json", name=f"Level{position}", active=False, components=[fields],
                 children=children)


def levels_root():
    return obj("Levels", children=[level_object(i + 1, level) for i, level in enumerate(LEVELS)])


def tutorial_refs():
    """Where the hide tutorial's hints are, for the Tutorial component."""
    base = level_path(1)
    return dict(hideWorldSpaceTut=f"{base}/Hints/SpotMarker", hideWorldSpaceTut2=f"{base}/Hints/SpotMarker2",
                paintButtonHandTut=f"{base}/TutorialCanvas/PaintHand",
                unHideHandTut=f"{base}/TutorialCanvas/UnhideHand")
