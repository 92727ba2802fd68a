"""The two scenes: scene 0 (the loading screen) and scene 1 (the game).

Scene 1's roots, in creation order: the main camera first (components that look for it when
they are created find it), the virtual cameras, the skies, the managers, the interface, the
roster of characters, the levels, the painting tools, the effects and the billboard's place."""

from assets import PAINTERS, animator_path
from interface import ACHIEVEMENT_LIST, canvas, loading_canvas
from levels import LEVELS, SEEK_TUTORIAL_POSITION, arena_paths, level_path, levels_root, tutorial_refs
from scene_kit import BOT_LAYER, OVERHEAD_LAYER, PLAYER_LAYER, comp, mesh, obj, place
from store_screens import STORE_BALANCE, gift_managers, world_roller
from templates import LOOKS, ROOM_HALF, SPOT_FILES, SPOT_TYPES

ALL_LAYERS = 0xFFFFFFFF
# While painting, the bots and what floats over heads and spots step out of the close-up picture.
PAINT_LAYERS = ALL_LAYERS & ~(1 << BOT_LAYER) & ~(1 << OVERHEAD_LAYER)

COUNTDOWN_DIGIT = "Canvas/InGame/Countdown/Digit"
CLOCK = "Canvas/InGame/Clock"
JOYSTICK = "Canvas/InGame/Joystick"
PLAYER = "PlayerManager/Player"

# Roster: the player and five bots, placed around the roster object (moved by spawn overrides).
BOT_OFFSETS = [(-3, -1), (3, -1), (0, -3), (-4, -2.5), (4, -2.5)]
ROSTER_POSITION = [0, 0, 4.5]


def main_camera():
    return obj("Main Camera", [
        comp("Camera", fieldOfView=55, nearClipPlane=0.2, farClipPlane=400, clearColor="#8EC5F0"),
        comp("CameraBrain", blendTime=0.6),
        comp("Tweener", playInStart=False, tweenType="ShakePosition", value=[0.25, 0.25, 0], tweenDuration=0.3),
    ], [
        # The winning screen's confetti, in front of the view wherever the camera is.
        obj("Confetti", [comp("ParticleEffect", playOnAwake=True, looping=False, duration=2, burstCount=120,
                              emissionRate=0, startLifetime=2.5, startSpeed=5, startSize=0.12,
                              startColor="#FFD43B", coneAngle=35, maxParticles=200)], active=False,
            position=[0, -2.5, 6], rotation=[-90, 0, 0]),
    ], tag="MainCamera", position=[0, 14, 16], rotation=[50, 180, 0])


def virtual_cameras():
    def vcam(name, priority, offset, look=f"{PLAYER}/LookTarget", active=True):
        return obj(name, [comp("VirtualCamera", priority=priority, follow=PLAYER, lookAt=look, followOffset=offset)],
                   active=active)
    return obj("Cameras", children=[
        vcam("StartCam", 40, [0, 2.4, 5.6], look=f"{PLAYER}/StartLookTarget"),
        vcam("RunCam", 20, [0, 13, 9.5]),
        vcam("PaintCam", 10, [0, 1.3, 3.4]),
        vcam("BedCam", 50, [0, 3.6, 1.4], look=f"{PLAYER}/BedLookTarget", active=False),
        vcam("SeekerCam", 60, [0, 5, 7], active=False),
    ])


def environment():
    def sky(name, material, active):
        return obj(name, mesh("meshes/sky_dome.obj", material, cast_shadows=False), active=active)
    return obj("Environment", [comp("SkyboxSelector", skyBox1="Environment/SkyDay", skyBox2="Environment/SkySunset",
                                    skyBox3="Environment/SkyNight", skyBox1Preview="textures/skies/day.png",
                                    skyBox2Preview="textures/skies/sunset.png",
                                    skyBox3Preview="textures/skies/night.png",
                                    currentSkyBoxImage="Canvas/StartScreen/Progression/CurrentSky",
                                    nextSkyBoxImage="Canvas/StartScreen/Progression/NextSky")], [
        sky("SkyDay", "materials/sky_day.json", True),
        sky("SkySunset", "materials/sky_sunset.json", False),
        sky("SkyNight", "materials/sky_night.json", False),
    ])


def mask_data():
    """Every character's checker mask and its seven double-colour templates."""
    return [{"characterId": i, "maskChecker": f"textures/masks/checker_{look}.png",
             "maskData": [{"objectType": t, "doubleColor": f"textures/masks/template_{look}_{SPOT_FILES[t]}.png"}
                          for t in SPOT_TYPES]}
            for i, look in enumerate(LOOKS)]


ACHIEVEMENTS = [
    ("Paint5Times", "First coat", "Finish painting 5 times", 50, 5),
    ("Paint20Times", "Busy brush", "Finish painting 20 times", 150, 20),
    ("Paint75Times", "Master painter", "Finish painting 75 times", 500, 75),
    ("Complete5Levels", "Hidden talent", "Win 5 levels as a hider", 100, 5),
    ("Complete15Levels", "Invisible", "Win 15 levels as a hider", 300, 15),
    ("Complete40Levels", "Ghost", "Win 40 levels as a hider", 800, 40),
    ("Earn3Stars5Times", "Star hider", "Earn three stars 5 times", 200, 5),
    ("Earn3Stars10Times", "Superstar", "Earn three stars 10 times", 400, 10),
]


def managers():
    levels = [level_path(i + 1) for i in range(len(LEVELS))]
    in_game = "Canvas/InGame"
    win = "Canvas/WinScreen/Window"
    return obj("Managers", children=[
        obj("LevelManager", [comp("LevelManager", levels=levels, seekTutLevel=level_path(SEEK_TUTORIAL_POSITION),
                                  levelText=["Canvas/StartScreen/LevelLabel", f"{in_game}/LevelLabel"],
                                  levelProgression="Canvas/StartScreen/Progression")]),
        obj("GameStartManager", [comp("GameStartManager", cam="Cameras/StartCam", timer=CLOCK)]),
        obj("UIManager", [
            comp("UIManager", startScreen="Canvas/StartScreen", inGameScreen=in_game,
                 tutorialScreen="Canvas/TutorialVideo", winningScreen="Canvas/WinScreen",
                 coinsCollected=f"{win}/Coins/Amount", noThanksButtonWinScreen=f"{win}/NoThanks",
                 failScreen="Canvas/FailScreen", unHideButton=f"{in_game}/UnhideButton",
                 doneButton=f"{in_game}/DoneButton", warningScreen=f"{in_game}/Warning",
                 ConfettiFX="Main Camera/Confetti", currency="Canvas/Currency",
                 reviveScreen=f"{in_game}/ReviveScreen", winningMessage=f"{win}/Message",
                 seekModePopup="Canvas/SeekModePopup"),
            # The winning screen's message line is refreshed by this animator's event.
            comp("Animator", controller=animator_path("winning_message")),
        ]),
        obj("GoalManager", [comp("GoalManager", coinsText=f"{in_game}/GoalBar", killCountText=f"{in_game}/KillCount",
                                 paintWarGoal=f"{in_game}/PaintWarGoal", fill=f"{in_game}/GoalBar/Fill",
                                 star1=f"{in_game}/GoalBar/Marks/Mark1/Star",
                                 star2=f"{in_game}/GoalBar/Marks/Mark2/Star",
                                 star3=f"{in_game}/GoalBar/Marks/Mark3/Star", runCam="Cameras/RunCam")]),
        obj("Mask", [comp("Mask", objectData=mask_data())]),
        obj("TextureUtils", [comp("TextureUtils")]),
        obj("CurrencyManager", [comp("CurrencyManager", coins=["Canvas/Currency/Amount", STORE_BALANCE],
                                     coinImage="Canvas/Currency/CoinIcon")]),
        obj("AchievementManager", [comp("AchievementManager", database={"achievements": [
            {"id": i, "title": t, "description": d, "reward": r, "goal": g} for i, t, d, r, g in ACHIEVEMENTS]},
            achievementNotificationController="Canvas/AchievementPopup",
            achievementItemTemplate="Canvas/Templates/AchievementRow",
            exclamationMark="Canvas/StartScreen/Trophy/Exclamation",
            scrollViewContent=ACHIEVEMENT_LIST)]),
        obj("AdsManagerVexa", [comp("AdsManagerVexa", nextButton=f"{win}/Next", rvButton=f"{win}/DoubleCoins",
                                    noThanksButton=f"{win}/NoThanks", shopRVButton="Canvas/StartScreen/FreeCoins")]),
        obj("AudioManager", [
            comp("AudioSource", clip="sounds/spray_loop.wav", loop=True, playOnAwake=False, volume=0.7),
            comp("AudioManager", spraySFX="sounds/spray_loop.wav", coinSFX="sounds/coin_pickup.wav"),
        ]),
        obj("Toast", [comp("Toast", panel="Canvas/Toast", label="Canvas/Toast/Label", seconds=2.5)]),
        obj("Settings", [
            comp("AudioSource", clip="sounds/music_loop.wav", loop=True, playOnAwake=False, volume=0.35),
            comp("PlayerSettings", music="Managers/Settings", soundLabel="Canvas/Settings/Window/Sound/Label",
                 musicLabel="Canvas/Settings/Window/Music/Label",
                 vibrationLabel="Canvas/Settings/Window/Vibration/Label"),
        ]),
        obj("Tutorial", [comp("Tutorial", goalBar=f"{in_game}/GoalBar", hideTutVideo="Canvas/TutorialVideo",
                              goalTut="Canvas/GoalTutorial", canTurnworldSpaceTut2On=True, **tutorial_refs()),
                         comp("Animator", controller=animator_path("tutorial_hints"))]),
        obj("PaintInput", [comp("RaycastThroughMouse", layer=1 << PLAYER_LAYER, painter="Tools/Painter",
                                roller=f"{in_game}/PaintTools/Roller")]),
        obj("SceneLoader", [comp("LoadSceneAction", scene=0)]),
        obj("GameModeManager", [comp("GameModeManager")]),
        obj("RewardManager", [comp("RewardManager", smallReward="Managers/RewardTemplates/SmallReward",
                                   bigReward="Managers/RewardTemplates/BigReward")]),
        obj("CoinFlyingEffect", [comp("CoinFlyingEffect", destination="Canvas/Currency/CoinIcon",
                                      coinTemplate="Managers/RewardTemplates/SmallReward",
                                      coinFX="Effects/CoinBurst")]),
        *gift_managers(),
        obj("RewardTemplates", children=[
            place("templates/gold.json", name="SmallReward", components=[{"type": "Gold", "value": 5}]),
            place("templates/gold.json", name="BigReward", components=[{"type": "Gold", "value": 15}],
                  scale=[1.4, 1.4, 1.4]),
        ], active=False),
    ])


def painter(name):
    """The floor brush of a paint war's painter, in its colour, reaching every arena; the other
    characters keep theirs switched off."""
    color = dict(PAINTERS).get(name)
    if color is None:
        return {}
    return {"FloorBrush": {"active": True, "components": [
        {"type": "PaintSphere", "color": color, "targets": arena_paths()}]}}


def roster():
    bots = [f"PlayerManager/Bot{i + 1}" for i in range(len(BOT_OFFSETS))]
    player = place("templates/player.json", name="Player", components=[
        {"type": "PlayerMode", "runModeVC": "Cameras/RunCam", "bedVC": "Cameras/BedCam", "cam": "Main Camera",
         "tools": "Tools", "toolsUI": "Canvas/InGame/PaintTools", "joyStick": JOYSTICK, "joystickMovement": PLAYER,
         "sprayButton": "Canvas/InGame/PaintTools/SprayButton", "doneButton": "Canvas/InGame/DoneButton",
         "unhideButton": "Canvas/InGame/UnhideButton", "progressBar": "Canvas/InGame/HidingProgress",
         "paintMask": PAINT_LAYERS, "normalMask": ALL_LAYERS},
        {"type": "JoystickMovement", "joyStick": JOYSTICK},
        {"type": "Seeker", "counterText": COUNTDOWN_DIGIT, "joyStick": JOYSTICK, "playerSeekerCam": "Cameras/SeekerCam",
         "timer": CLOCK},
    ], overrides=painter("Player"))
    bot_objects = [place("templates/bot.json", name=f"Bot{i + 1}", position=[x, 0, z], components=[
        {"type": "Seeker_Bot", "counterText": COUNTDOWN_DIGIT, "timer": CLOCK}], overrides=painter(f"Bot{i + 1}"))
        for i, (x, z) in enumerate(BOT_OFFSETS)]
    return obj("PlayerManager",
               [comp("PlayerManager", allHiders=bots, joystickMovement=PLAYER, cam="Cameras/StartCam")],
               [player] + bot_objects, position=ROSTER_POSITION)


def tools():
    """The painting tools in the world, shown while painting: the roller's painter (moved to the
    point of the character under the finger, painting every frame while it is shown) and the
    spray can that follows the finger and sprays while it is held.

    The roller reaches 0.4 m round the point under the finger (0.8 m across, under half the body,
    so a stroke along a band's middle keeps off its neighbours), which the painting ray finds
    across the body's middle (templates.player), so it paints the front and the back together (the
    judgement counts the whole body, the camera sees its front): rubbed once over the body it
    covers all of it, and a spot's pattern, cut across the body by height, is painted band by
    band. Its picture stands in front of the body. The spray paints only the side facing the
    camera, for the details."""
    return obj("Tools", children=[
        obj("Painter", [comp("PaintSphere", color="#FFFFFF", radius=0.4, hardness=0.7, opacity=1,
                             layers=1 << PLAYER_LAYER, paintEveryFrame=True)],
            [world_roller("Tools/Painter/Roller")], active=False),
        obj("SprayCan", mesh("meshes/spray_can.obj", "materials/spray_can.json", cast_shadows=False)
            + [comp("PointSprayCanToMouse"),
               comp("PaintDecal", color="#FFFFFF", radius=0.12, hardness=0.4, opacity=0.6,
                    layers=1 << PLAYER_LAYER, depth=2)]),
    ], active=False)


def effects():
    return obj("Effects", children=[
        obj("CoinBurst", [comp("ParticleEffect", playOnAwake=False, looping=False, duration=0.6, burstCount=16,
                               emissionRate=0, startLifetime=0.6, startSpeed=4, startSize=0.2, startColor="#FFC83D",
                               coneAngle=50, maxParticles=32)], position=[0, 1, 6]),
    ])


def ad_billboard():
    """Where the billboard ad service puts its board: standing on the back wall of every level
    (they all stand in the same place), over the spots against it, turned to the cameras in
    front of the room and leaning back a little towards the running view above."""
    return obj("AdBillboard", position=[0, 4.2, -ROOM_HALF], rotation=[30, 180, 0])


def game_scene():
    return {"objects": [
        main_camera(),
        virtual_cameras(),
        environment(),
        obj("Feedback", [comp("Feedback")]),
        managers(),
        canvas(),
        roster(),
        levels_root(),
        tools(),
        effects(),
        ad_billboard(),
    ]}


def loading_scene():
    return {"objects": [
        obj("Main Camera", [comp("Camera", clearColor="#4C91E6")], tag="MainCamera", position=[0, 2, 6],
            rotation=[0, 180, 0]),
        loading_canvas(),
    ]}

