"""The scene's own small assets: flat-colour materials and the animator controllers of the
characters and the interface. They live beside the templates that use them
(content/templates/materials/, content/templates/animators/); the generated art of
content/materials/ and content/textures/ stays untouched."""

# Colour sets of content/README.md: entry 0 is the single colour, entry 1 the primary.
COLOR_SETS = {
    "purple_orange": ["#8E44AD", "#F39C12", "#FFFFFF", "#27AE60"],
    "orange_blue": ["#F39C12", "#3478E6", "#FFFFFF", "#EC4899"],
    "green_pink": ["#27AE60", "#EC4899", "#FFFFFF", "#F1C40F"],
    "yellow_purple": ["#F1C40F", "#8E44AD", "#FFFFFF", "#3478E6"],
    "blue_yellow": ["#3478E6", "#F1C40F", "#FFFFFF", "#222222"],
    "black_green": ["#222222", "#27AE60", "#FFFFFF", "#F39C12"],
}

# The paint war's painters: the colour object names the arena's counter knows, and the colour
# each lays on the floor (also its chip on the goal display). Far apart from one another and from
# the bare arena, so the counter's tolerance never confuses two of them.
PAINTERS = [("Player", "#2F80ED"), ("Bot1", "#EC4899"), ("Bot2", "#F39C12")]
ARENA_COLOR = "#E4E8EE"

MATERIAL_DIR = "templates/materials"
ANIMATOR_DIR = "templates/animators"


def material_path(name):
    return f"{MATERIAL_DIR}/{name}.json"


def animator_path(name):
    return f"{ANIMATOR_DIR}/{name}.json"


def _material(name, color, shader="lit"):
    return {"name": name, "color": color, "shader": shader}


def materials():
    """File name -> material."""
    out = {
        "marker_yellow": _material("Marker yellow", "#FFD43B", "unlit"),
        "marker_red": _material("Marker red", "#FF3B3B", "unlit"),
        "cutout": _material("Spot cut-out", "#FFFFFF70", "transparent"),
        "ice": _material("Ice", "#A8E6FFA0", "transparent"),
        "radar": _material("Radar", "#FF4D4D50", "transparent"),
        "player_ring": _material("Player ring", "#3DDC84A0", "transparent"),
        "portal": _material("Portal", "#7A5CFFB0", "transparent"),
        "pickup_spin": _material("Spin pickup", "#C05CFF"),
        "pickup_freeze": _material("Freeze pickup", "#4CC9FF"),
        "pickup_radar": _material("Radar pickup", "#FF7A00"),
        "pickup_speed": _material("Speed pickup", "#3DDC84"),
        # White, so the arena shows its paint as laid.
        "arena": _material("Arena", "#FFFFFF"),
        "ledge": _material("Ledge", "#9AA5B8"),
        "lift": _material("Lift", "#FFC83D"),
    }
    for set_name, colors in COLOR_SETS.items():
        out[f"puddle_{set_name}"] = _material(f"Puddle {set_name}", colors[0])
    return out


def _track(path=".", position=None, rotation=None, scale=None):
    t = {"path": path}
    if position:
        t["position"] = position
    if rotation:
        t["rotation"] = rotation
    if scale:
        t["scale"] = scale
    return t


def _clip(name, tracks, loop=False):
    return {"name": name, "loop": loop, "tracks": tracks}


def _any(to, trigger=None, duration=0.1):
    return {"to": to, "trigger": trigger or to, "duration": duration}


# The pose triggers of the hiding spots (HidingSpot.pose), each a state of the hider look.
POSES = {
    "Stand": None,
    "Sit": _clip("Sit", [_track(position=[[0, 0, -0.22, 0.05]], rotation=[[0, -8, 0, 0]])]),
    "Crouch": _clip("Crouch", [_track(position=[[0, 0, -0.05, 0]], scale=[[0, 1, 0.78, 1]])]),
    "Lie": _clip("Lie", [_track(rotation=[[0, -90, 0, 0]])]),
}


def character_controller():
    """The hider look (player and bots): idle, run, hit, die, spin and the spot poses."""
    clips = [
        _clip("Idle", [_track(scale=[[0, 1, 1, 1], [0.8, 1, 1.02, 1], [1.6, 1, 1, 1]])], loop=True),
        _clip("Run", [_track(position=[[0, 0, 0, 0], [0.18, 0, 0.08, 0], [0.36, 0, 0, 0]],
                             rotation=[[0, 0, 0, 4], [0.18, 0, 0, -4], [0.36, 0, 0, 4]])], loop=True),
        _clip("Hit", [_track(rotation=[[0, 0, 0, 0], [0.1, -12, 0, 0], [0.3, 0, 0, 0]])]),
        _clip("Die", [_track(rotation=[[0, 0, 0, 0], [0.6, -90, 0, 0]], position=[[0, 0, 0, 0], [0.6, 0, 0.25, 0]])]),
        _clip("Spin", [_track(position=[[0, 0, 0, 0], [0.18, 0, 0.15, 0], [0.36, 0, 0, 0]])], loop=True),
    ] + [c for c in POSES.values() if c]
    states = [
        {"name": "Idle", "clip": "Idle"},
        {"name": "Run", "clip": "Run"},
        {"name": "Hit", "clip": "Hit", "transitions": [{"to": "Idle", "exitTime": 1, "duration": 0.1}]},
        {"name": "Die", "clip": "Die"},
        {"name": "Spin", "clip": "Spin"},
    ] + [{"name": name, **({"clip": name} if clip else {})} for name, clip in POSES.items()]
    any_state = [_any(s) for s in ["Idle", "Run", "Hit", "Die", "Spin"] + list(POSES)]
    return {"clips": clips, "defaultState": "Idle", "states": states, "anyState": any_state}


def seeker_controller():
    """The seeker look (bots and the player): counting, running, scanning and the hit, whose strike
    calls "Hit" on the look's blood relay."""
    clips = [
        _clip("Idle", [_track(scale=[[0, 1, 1, 1], [0.8, 1, 1.02, 1], [1.6, 1, 1, 1]])], loop=True),
        _clip("Run", [_track(position=[[0, 0, 0, 0], [0.2, 0, 0.1, 0], [0.4, 0, 0, 0]])], loop=True),
        _clip("Counting", [_track(rotation=[[0, 18, 0, 0]])]),
        _clip("Scan", [_track(rotation=[[0, 0, 0, 0], [0.5, 0, 35, 0], [1.5, 0, -35, 0], [2, 0, 0, 0]])], loop=True),
        _clip("Hit", [_track(rotation=[[0, 0, 0, 0], [0.12, 20, 0, 0], [0.4, 0, 0, 0]])]),
    ]
    states = [
        {"name": "Idle", "clip": "Idle"},
        {"name": "Run", "clip": "Run"},
        {"name": "Counting", "clip": "Counting"},
        {"name": "Scan", "clip": "Scan"},
        {"name": "Hit", "clip": "Hit", "events": [{"time": 0.12, "method": "Hit"}],
         "transitions": [{"to": "Idle", "exitTime": 1, "duration": 0.1}]},
    ]
    any_state = [_any(s) for s in ["Idle", "Run", "Counting", "Scan", "Hit"]]
    return {"clips": clips, "defaultState": "Idle", "states": states, "anyState": any_state}


def notification_controller():
    """The achievement pop-up: hidden until "Appear", then in, held and out again."""
    appear = [[0, 0, 0, 1], [0.2, 1.1, 1.1, 1], [0.3, 1, 1, 1], [2.3, 1, 1, 1], [2.6, 0, 0, 1]]
    return {
        "clips": [_clip("Hidden", [_track(scale=[[0, 0, 0, 1]])]), _clip("Appear", [_track(scale=appear)])],
        "defaultState": "Hidden",
        "states": [
            {"name": "Hidden", "clip": "Hidden"},
            {"name": "Appear", "clip": "Appear", "transitions": [{"to": "Hidden", "exitTime": 1}]},
        ],
        "anyState": [_any("Appear", duration=0)],
    }


def winning_message_controller():
    """Keeps the winning screen's message line up to date: ShowWinningMessage twice a second."""
    return {
        "defaultState": "Refresh",
        "states": [{"name": "Refresh", "length": 0.5, "loop": True,
                    "events": [{"time": 0.25, "method": "ShowWinningMessage"}]}],
    }


def tutorial_hints_controller():
    """The done tap's beat in the hide tutorial: "Done" leads, a moment later, to
    TurnOnUnhideButton (the hand at the leave-spot control)."""
    return {
        "defaultState": "Idle",
        "states": [
            {"name": "Idle", "length": 1, "loop": True},
            {"name": "DoneTapped", "length": 0.1, "events": [{"time": 0.05, "method": "TurnOnUnhideButton"}],
             "transitions": [{"to": "Idle", "exitTime": 1, "duration": 0}]},
        ],
        "anyState": [_any("DoneTapped", trigger="Done", duration=0)],
    }


def star_clips():
    """The goal strip's star pop (a LegacyAnimation clip)."""
    pop = [[0, 1, 1, 1], [0.12, 1.3, 1.3, 1], [0.3, 1, 1, 1]]
    return {"clips": [_clip("StarPop", [_track(scale=pop)])]}


def animators():
    return {
        "character": character_controller(),
        "seeker": seeker_controller(),
        "notification": notification_controller(),
        "winning_message": winning_message_controller(),
        "tutorial_hints": tutorial_hints_controller(),
        "star_pop": star_clips(),
    }
