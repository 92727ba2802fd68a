"""The template files of content/templates/: hiding spots, level pieces, pickups and the
characters. References inside a template are paths from its own root; the scene's placements
fill in the references that reach outside (the interface, the cameras)."""

from assets import animator_path, material_path
from scene_kit import BOT_LAYER, OVERHEAD_LAYER, PLAYER_LAYER, comp, mesh, obj, place
from store_screens import seeker_looks

ROOM_HALF = 10  # a level's walls stand at +-10: the bots wander between -9 and 9
LOOKS = ["bean", "slim", "chunky"]  # character ids 0, 1, 2
LOOK_SIZES = [[0.96, 1.76], [0.74, 1.81], [1.24, 1.65]]  # each mesh's width and height
PAINT_SLAB = 0.05  # depth of the box the painting ray stops at, across the body's middle

# The seven spots in the game's object-type order.
SPOT_TYPES = ["Wall", "Toilet", "Car", "Chair", "Footrest", "Bed", "DiagonalWall"]
SPOT_FILES = {
    "Wall": "wall", "Toilet": "toilet", "Car": "car", "Chair": "chair",
    "Footrest": "footrest", "Bed": "bed", "DiagonalWall": "diagonal_wall",
}

# Per spot type: the pose trigger, where the hider stands (relative to the spot, which faces +z
# like the characters), where bots walk to (in front, off the spot's navigation cut-out), the
# trigger volume (centre, size) and the height of the coin icon. The two walls are solid slabs
# (`solid`: the box of the mesh): a player running at one stops against its face, in the trigger
# that spans the wall's whole width, instead of passing into the wall and out of the trigger.
SPOT_SHAPES = {
    "Wall": dict(pose="Stand", pos=[0, 0, 0.45], center=[0, 0, 1.15], box=([0, 1, 0.95], [3.0, 2, 1.5]), coin=3.1,
                 solid=[3.0, 2.6, 0.3]),
    "DiagonalWall": dict(pose="Stand", pos=[0, 0, 0.45], center=[0, 0, 1.15], box=([0, 1, 0.95], [2.4, 2, 1.5]),
                         coin=3.5, solid=[2.4, 3.0, 0.3]),
    "Toilet": dict(pose="Sit", pos=[0, 0, 0.05], center=[0, 0, 1.1], box=([0, 1, 0.55], [1.6, 2, 1.8]), coin=2.3),
    "Chair": dict(pose="Sit", pos=[0, 0, 0.0], center=[0, 0, 0.95], box=([0, 1, 0.45], [1.6, 2, 1.8]), coin=2.3),
    "Car": dict(pose="Stand", pos=[0, 0, 1.9], center=[0, 0, 2.55], box=([0, 1, 2.2], [2.2, 2, 1.6]), coin=2.2),
    "Footrest": dict(pose="Crouch", pos=[0, 0, 0.55], center=[0, 0, 1.25], box=([0, 1, 0.85], [1.6, 2, 1.6]),
                     coin=2.2),
    # The bed's coin floats past the headboard: the bed camera looks down on the lying body, and
    # over the bed the coin would hide the head being painted.
    "Bed": dict(pose="Lie", pos=[0, 0.78, 0.85], center=[0, 0, 1.75], box=([0, 1, 1.2], [1.6, 2, 2.4]), coin=2.0,
                coin_z=-0.9, bed_cam=True),
}


def spin_forever(seconds=2.0):
    """A Tweener that turns its object about y without end (coins, pickups)."""
    return comp("Tweener", tweenType="Rotate", value=[0, 360, 0], rotateMode="beyond_360", tweenDuration=seconds,
                setLoops=True, loopCount=-1, ease="linear")


def bob_forever(height=0.3, seconds=0.6):
    """A Tweener that moves its object up and back down without end (hint markers)."""
    return comp("Tweener", tweenType="Move", value=[0, height, 0], tweenDuration=seconds, setLoops=True,
                loopCount=-1, loopType="yoyo", ease="in_out_sine")


def spot_material(spot_type, color_set, pattern):
    kind = "double" if pattern == "DoubleColor" else "single"
    return f"materials/spot_{SPOT_FILES[spot_type]}_{color_set}_{kind}.json"


def spot_template(spot_type):
    s = SPOT_SHAPES[spot_type]
    box_center, box_size = s["box"]
    center = s["center"]
    solid = [comp("BoxCollider", center=[0, s["solid"][1] / 2, 0], size=s["solid"])] if "solid" in s else []
    return obj(
        f"Spot{spot_type}",
        [
            comp("HidingSpot", isEnabled=True, isBedCam=s.get("bed_cam", False), objectType=spot_type,
                 pattern="SingleColor", pose=s["pose"], pos=s["pos"], cutOut="CutOut", center="Center",
                 coinIcon="CoinIcon"),
            comp("BoxCollider", isTrigger=True, center=box_center, size=box_size),
        ],
        [
            obj("Model", mesh(f"meshes/spot_{SPOT_FILES[spot_type]}.obj",
                              spot_material(spot_type, "purple_orange", "SingleColor"))
                + solid + [comp("NavMeshSource", walkable=False)]),
            obj("Center", position=center),
            obj("CutOut", mesh("primitive:cylinder", material_path("cutout"), cast_shadows=False),
                position=[center[0], 0.02, center[2]], scale=[1.0, 0.01, 1.0]),
            obj("CoinIcon", mesh("meshes/coin.obj", "materials/coin.json")
                + [comp("Image", raycastTarget=False), spin_forever()], position=[0, s["coin"], s.get("coin_z", 0)],
                layer=OVERHEAD_LAYER),
        ],
    )


def floor_tile():
    """A 4 m square of floor. Its collider is a box whose top is the floor: the characters' sweeps
    against a box cost a fraction of those against the square's two triangles."""
    return obj("Floor", mesh("meshes/floor_tile.obj", "materials/floor.json", cast_shadows=False)
               + [comp("BoxCollider", center=[0, -0.25, 0], size=[4, 0.5, 4]),
                  comp("NavMeshSource", walkable=True)])


def wall_piece(name, mesh_name, size):
    """A solid wall the navigation mesh goes around; `size` is its box (x, y, z)."""
    return obj(name, mesh(f"meshes/{mesh_name}.obj", "materials/wall.json")
               + [comp("BoxCollider", center=[0, size[1] / 2, 0], size=size), comp("NavMeshSource", walkable=False)])


def glass_wall():
    """The front wall: stops the characters and cuts the navigation mesh, but draws nothing, so the
    cameras in front of the room see through it."""
    return obj("GlassWall", [comp("MeshFilter", mesh="meshes/wall_straight.obj"),
                             comp("BoxCollider", center=[0, 1.5, 0], size=[4, 3, 0.3]),
                             comp("NavMeshSource", walkable=False)])


def gold(value=1):
    """A gold pickup: the character's collision handler adds `value` to the level's coins."""
    return obj("Gold", [comp("Gold", value=value), comp("SphereCollider", isTrigger=True, center=[0, 0.8, 0],
                                                        radius=0.6)],
               [obj("Coin", mesh("meshes/coin.obj", "materials/coin.json") + [spin_forever(1.5)],
                    position=[0, 0.8, 0])],
               tag="Collectible")


def first_time_hint(key, message):
    return comp("FirstTimeHint", key=key, message=message, distance=3.5)


def power_up(name, marker, material, hint):
    """A pickup recognised by its marker component, saying what it does the first time one is met."""
    return obj(name, [comp(marker), comp("SphereCollider", isTrigger=True, center=[0, 0.9, 0], radius=0.7),
                      first_time_hint(f"HintSeen{name}", hint)],
               [obj("Orb", mesh("primitive:sphere", material_path(material)) + [spin_forever(1.2)],
                    position=[0, 0.9, 0], scale=[0.7, 0.7, 0.7])],
               tag="Collectible")


def puddle():
    """A paint puddle: running through it repaints the character with its texture."""
    return obj(
        "Puddle",
        [comp("Puddle", colorTex="textures/masks/single_purple_orange.png", ps="Splash", rend="Surface"),
         comp("BoxCollider", isTrigger=True, center=[0, 0.5, 0], size=[1.8, 1, 1.8]),
         first_time_hint("HintSeenPuddle", "A paint puddle repaints you all over in its color")],
        [
            obj("Surface", mesh("primitive:cylinder", material_path("puddle_purple_orange"), cast_shadows=False),
                position=[0, 0.02, 0], scale=[1.8, 0.01, 1.8]),
            obj("Splash", [comp("ParticleEffect", playOnAwake=False, looping=False, duration=0.6, burstCount=24,
                                emissionRate=0, startLifetime=0.7, startSpeed=3, startSize=0.18, coneAngle=40,
                                maxParticles=64)], position=[0, 0.1, 0], rotation=[-90, 0, 0]),
        ],
        tag="Puddle",
    )


def portal(name, other):
    return obj(name, [comp("Portal", otherPortal=other), comp("BoxCollider", isTrigger=True, center=[0, 1, 0],
                                                              size=[1.2, 2, 1.2])],
               [obj("Ring", mesh("primitive:cylinder", material_path("portal"), cast_shadows=False),
                    position=[0, 0.03, 0], scale=[1.4, 0.02, 1.4])])


LEDGE_SIZE = [3, 2, 3]  # a bonus level's raised block: too high to step onto, reached by its lift
LIFT_DECK = [2, 0.2, 2]
LIFT_RISE = LEDGE_SIZE[1] - LIFT_DECK[1]  # the deck's top comes level with the ledge's


def ledge():
    """A solid block the characters cannot climb, its top at LEDGE_SIZE[1]."""
    return obj("Ledge", [comp("BoxCollider", center=[0, LEDGE_SIZE[1] / 2, 0], size=LEDGE_SIZE),
                         comp("NavMeshSource", walkable=False)],
               [obj("Model", mesh("primitive:cube", material_path("ledge")), position=[0, LEDGE_SIZE[1] / 2, 0],
                    scale=LEDGE_SIZE)])


def lift():
    """A moving platform: a deck the player steps onto at rest, which then rises LIFT_RISE and
    comes back (the Trigger; the placement sets its target, the lift's own position raised). The
    sensor sits over the deck's middle, narrower than the deck, so only a character standing on
    the deck is picked up, not one brushing past its edge. The platform comes before the Trigger:
    a player stepping on at rest is taken along before the ride begins."""
    return obj("Lift", [comp("MovingPlatform", trigger="."), comp("Trigger", tweenDuration=2.2),
                        comp("BoxCollider", isTrigger=True, center=[0, 1.2, 0], size=[0.8, 2, 0.8])],
               [obj("Deck", [comp("BoxCollider", center=[0, LIFT_DECK[1] / 2, 0], size=LIFT_DECK)],
                    [obj("Model", mesh("primitive:cube", material_path("lift")), position=[0, LIFT_DECK[1] / 2, 0],
                         scale=LIFT_DECK)])])


def floor_brush():
    """The paint a character lays on a paint war's arena while it runs (the scene sets the colour
    and the arenas it reaches, and switches it on for the three painters)."""
    return obj("FloorBrush", [comp("PaintSphere", radius=0.75, hardness=0.9, opacity=1, paintEveryFrame=True,
                                   strokeSpacing=0.1)], active=False)


def burst(name, color, count=20, speed=3.0, size=0.2, lifetime=0.8, active=True, play_on_awake=False, **header):
    return obj(name, [comp("ParticleEffect", playOnAwake=play_on_awake, looping=False, duration=lifetime,
                           burstCount=count, emissionRate=0, startLifetime=lifetime, startSpeed=speed,
                           startSize=size, startColor=color, coneAngle=60, maxParticles=count * 2)],
               active=active, **header)


def trail(name, color, **header):
    return obj(name, [comp("ParticleEffect", playOnAwake=False, looping=True, duration=1, emissionRate=30,
                           startLifetime=0.5, startSpeed=0.5, startSize=0.25, startColor=color, coneAngle=10,
                           maxParticles=40)], **header)


def health_bar(health, **header):
    """The health of a hider (a child of the character's root, which its references start from):
    the bar ("Bar", shown by the game), a world-space canvas 1.2 m wide turned to face the way the
    camera looks, and its fill. Header keys (the layer) go to the bar's objects, so the cameras
    that leave the character out leave its bar out too."""
    return obj("HealthBar", [comp("HealthBar", main="HealthBar/Bar", fill="HealthBar/Bar/Fill", health=health,
                                  maxHealth=health),
                             comp("HealthBarAlligner", canvas="HealthBar/Bar")],
               [obj("Bar", [comp("Canvas", renderMode="worldSpace", canvasSize=[120, 18], worldScale=0.01),
                            comp("Image", color="#1C1828C0", raycastTarget=False)],
                    [obj("Fill", [comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[-6, -6]),
                                  comp("Image", color="#3DDC84", imageType="filled", fillMethod="horizontal",
                                       fillAmount=1, raycastTarget=False)], **header)],
                    active=False, **header)],
               position=[0, 2.35, 0], **header)


def marker(name, material, scale=0.28, active=True, **header):
    return obj(name, mesh("primitive:sphere", material_path(material), cast_shadows=False)
               + [comp("LookAtCam")], active=active, scale=[scale, scale, scale], **header)




def player():
    """The player's character: hider, painting mode, pickups, movement and the seeker it becomes
    in seek mode. The placement sets the references into the interface and the cameras.

    The looks sit on the player's layer, each with a thin box across the middle of its mesh, as
    wide and high as the body: the painting ray stops inside the body under the finger in
    whatever pose (a lying body's box lies too), so the roller's half metre reaches its front and
    its back alike, and the controller's capsule (on the root, default layer) stays out of the
    ray's way. A box, not the mesh: the character's own trigger capsule overlaps it every step.

    Over the head, the health bar (2.26-2.44 m), the yellow arrow above it and the warning above
    that stand clear of one another."""
    skins = [
        obj(look.capitalize(),
            mesh(f"meshes/character_{look}.obj", f"materials/character_{look}.json")
            + [comp("PaintableTexture", width=256, height=256),
               comp("BoxCollider", center=[0, size[1] / 2, 0], size=[size[0], size[1], PAINT_SLAB]),
               comp("Animator", controller=animator_path("character"))],
            active=(i == 0), layer=PLAYER_LAYER)
        for i, (look, size) in enumerate(zip(LOOKS, LOOK_SIZES))
    ]
    return obj(
        "Player",
        [
            comp("CharacterController", center=[0, 0.9, 0], radius=0.45, height=1.8, stepOffset=0.3),
            comp("CapsuleCollider", isTrigger=True, center=[0, 1, 0], radius=0.5, height=2),
            comp("Hider", particles="DeathFX", trailFX="TrailFX", healthBar="HealthBar", currentRend="Main/Skins/Bean",
                 warningIcon="Warning", arrowIcon="Arrow", bloodFX="BloodFX",
                 characterSelection="Main/Skins"),
            comp("PlayerMode", arrowAbovePlayer="Arrow", hider=".", col="."),
            comp("CollosionHandlerPlayer", spinSFX="SpinFX", main="Main",
                 colorFullTexture="textures/characters/bean.png"),
            comp("JoystickMovement", enabled=False, characterSelection="Main/Skins", MoveSpeed=8, TurnSpeed=8),
            comp("Seeker", enabled=False, radar="Radar", arrowIcon="Arrow", seekerSkin="Main/SeekerSkin",
                 hiderSkin="Main/Skins", trailSFX="SeekerTrail", col="."),
        ],
        [
            obj("Main", children=[
                obj("Skins", [comp("CharacterSelection",
                                   characterSkins=[f"Main/Skins/{look.capitalize()}" for look in LOOKS])], skins,
                    layer=PLAYER_LAYER),
                seeker_looks(animator_path("seeker")),
            ], layer=PLAYER_LAYER),
            obj("LookTarget", position=[0, 1.1, 0]),
            obj("StartLookTarget", position=[0, 2.1, 0]),
            obj("BedLookTarget", position=[0, 0.3, -0.9]),  # the middle of a body lying in bed
            marker("Arrow", "marker_yellow", position=[0, 2.65, 0]),
            # A green ring on the floor marks the player among the bots, who wear the same look;
            # the painting camera leaves it out.
            obj("PlayerRing", mesh("primitive:cylinder", material_path("player_ring"), cast_shadows=False),
                position=[0, 0.04, 0], scale=[1.3, 0.01, 1.3], layer=OVERHEAD_LAYER),
            marker("Warning", "marker_red", active=False, position=[0, 3.0, 0]),
            health_bar(3, layer=OVERHEAD_LAYER),
            trail("TrailFX", "#FFFFFF", position=[0, 0.3, 0]),
            trail("SpinFX", "#C05CFF", position=[0, 1, 0]),
            trail("SeekerTrail", "#3DDC84", position=[0, 0.3, 0]),
            burst("BloodFX", "#D62828", position=[0, 1.2, 0]),
            burst("DeathFX", "#FFFFFF", count=40, active=False, play_on_awake=True, position=[0, 1, 0]),
            # The booster tweens the root's scale between 1 and 2; the flat disc is the child's shape.
            obj("Radar", children=[
                obj("Disc", mesh("primitive:cylinder", material_path("radar"), cast_shadows=False),
                    scale=[3, 0.01, 3]),
            ], active=False, position=[0, 0.05, 0]),
            floor_brush(),
        ],
        tag="Player",
    )


def bot():
    """A computer-controlled character: a hider that can become a seeker (its seeker is enabled
    by the level start or by a catch). It wears character 0's look."""
    return obj(
        "Bot",
        [
            comp("NavMeshAgent", speed=3.5, acceleration=10, angularSpeed=540, stoppingDistance=0, radius=0.35,
                 height=1.8),
            comp("CapsuleCollider", isTrigger=True, center=[0, 1, 0], radius=0.5, height=2),
            comp("OffScreenIndicatorTarget", enabled=False, color="#FF3B3B", icon="textures/ui/button_round.png"),
            comp("Hider_Bot", anim="HiderSkin", rend="HiderSkin", allRend=["HiderSkin"], agent=".",
                 indicatorTarget=".", freezeObj="Ice", warningIcon="Warning", bloodFX="BloodFX",
                 particleFX="DeathFX", blackTexture="textures/masks/single_black_green.png", healthBar="HealthBar"),
            comp("Seeker_Bot", enabled=False, seekerSkin="SeekerSkin", hiderSkin="HiderSkin", agent=".",
                 rend="SeekerSkin", indicatorTarget=".", radar="Radar", stunnedFX="StunFX", warning="Warning",
                 col=".", outlineMat="materials/seeker.json", speed=3.5),
            comp("BotMovement"),
            comp("BotHiderState"),
        ],
        [
            obj("HiderSkin", mesh("meshes/character_bean.obj", "materials/character_bean.json")
                + [comp("Animator", controller=animator_path("character"))], layer=BOT_LAYER),
            obj("SeekerSkin", mesh("meshes/seeker.obj", "materials/seeker.json")
                + [comp("Animator", controller=animator_path("seeker")), comp("BloodFXBot")], active=False,
                layer=BOT_LAYER),
            obj("Ice", mesh("primitive:capsule", material_path("ice"), cast_shadows=False), active=False,
                position=[0, 1, 0], scale=[1.3, 1.05, 1.3], layer=BOT_LAYER),
            marker("Warning", "marker_red", active=False, position=[0, 2.9, 0], layer=BOT_LAYER),
            health_bar(3, layer=BOT_LAYER),
            burst("BloodFX", "#D62828", position=[0, 1.2, 0], layer=BOT_LAYER),
            burst("DeathFX", "#FFFFFF", count=40, active=False, play_on_awake=True, position=[0, 1, 0],
                  layer=BOT_LAYER),
            burst("StunFX", "#FFD43B", count=12, position=[0, 2.3, 0], layer=BOT_LAYER),
            obj("Radar", mesh("primitive:cylinder", material_path("radar"), cast_shadows=False), active=False,
                position=[0, 0.05, 0], scale=[2, 0.01, 2], layer=BOT_LAYER),
            floor_brush(),
        ],
        tag="Player",
        layer=BOT_LAYER,
    )


def floor_tiles():
    return [place("templates/floor_tile.json", name=f"Floor_{ix}_{iz}", position=[x, 0, z])
            for ix, x in enumerate(range(-8, 9, 4)) for iz, z in enumerate(range(-8, 9, 4))]


def apron():
    """Floor in front of the glass wall, seen by the cameras there; nobody walks on it."""
    return [obj(f"Apron_{ix}_{iz}", mesh("meshes/floor_tile.obj", "materials/floor.json", cast_shadows=False),
                position=[x, 0, z], scale=[2, 1, 2])
            for ix, x in enumerate(range(-12, 13, 8)) for iz, z in enumerate(range(14, 23, 8))]


def walls():
    out = []
    for i, c in enumerate(range(-8, 9, 4)):
        out.append(place("templates/wall.json", name=f"WallBack{i}", position=[c, 0, -ROOM_HALF]))
        out.append(place("templates/glass_wall.json", name=f"WallFront{i}", position=[c, 0, ROOM_HALF]))
        out.append(place("templates/wall.json", name=f"WallLeft{i}", position=[-ROOM_HALF, 0, c],
                         rotation=[0, 90, 0]))
        out.append(place("templates/wall.json", name=f"WallRight{i}", position=[ROOM_HALF, 0, c],
                         rotation=[0, 90, 0]))
    for i, (x, z) in enumerate([(-1, -1), (1, -1)]):
        out.append(place("templates/pillar.json", name=f"Corner{i}", position=[x * ROOM_HALF, 0, z * ROOM_HALF]))
    return out


def room():
    """The template every level is placed from: the floor, the apron and the walls, and on its root
    the level's components (the placement sets the Level's fields and adds the level's content)."""
    return obj("Room", [comp("Level"), comp("NavMeshSurface", agentRadius=0.35, voxelSize=0.2),
                        comp("HidingSpotHolder")], floor_tiles() + apron() + walls())


def templates():
    """File name under content/templates/ -> template."""
    out = {f"spot_{SPOT_FILES[t]}": spot_template(t) for t in SPOT_TYPES}
    out["room"] = room()
    out.update({
        "floor_tile": floor_tile(),
        "wall": wall_piece("Wall", "wall_straight", [4, 3, 0.3]),
        "glass_wall": glass_wall(),
        "pillar": wall_piece("Pillar", "wall_pillar", [0.5, 3.2, 0.5]),
        "gold": gold(),
        "spin_pickup": power_up("SpinPickup", "SpinPowerUp", "pickup_spin", "Spin ball: you spin faster for 10 s"),
        "freeze_pickup": power_up("FreezePickup", "FreezePowerUp", "pickup_freeze",
                                  "Freeze ball: the bots freeze for 10 s and come out of hiding"),
        "radar_pickup": power_up("RadarPickup", "RadarSizeBooster", "pickup_radar",
                                 "Radar ball: your radar grows for a while"),
        "speed_pickup": power_up("SpeedPickup", "SpeedBoost", "pickup_speed", "Speed ball: you run faster"),
        "puddle": puddle(),
        "ledge": ledge(),
        "lift": lift(),
        "player": player(),
        "bot": bot(),
    })
    return out
