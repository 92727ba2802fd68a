"""The game scene's interface: one canvas (1080 x 1920 reference) with the start, in-game,
painting, tutorial, winning, failing, revive, seek-mode, warning and skin-unlock screens.

Object paths here are the ones the managers' fields name (see scene.py)."""

from assets import PAINTERS
from scene_kit import (BANNER_ROOM, PAINTING_SIDE, SHADOW, WINDOW_MARGIN, above_banner, button, click, comp,
                       full_rect, image, label, landscape_rect, rect, ui)
from store_screens import gift_screen, leaderboard, roller_picture, store_button, store_screen

PANEL = "textures/ui/panel.png"
ROUND = "textures/ui/button_round.png"
STAR = "textures/ui/star.png"
COIN = "textures/ui/coin_icon.png"
AD_BADGE = "textures/ui/ad_badge.png"

GREEN, ORANGE, BLUE, PURPLE, GREY, GOLD = "#2DBE6C", "#FF9F1C", "#3478E6", "#8E5CE6", "#7A8290", "#FFC83D"

# Listener targets.
GAME_START = "Managers/GameStartManager"
ADS = "Managers/AdsManagerVexa"
LEVELS = "Managers/LevelManager"
SCENE_LOADER = "Managers/SceneLoader"
UI_MANAGER = "Managers/UIManager"
TUTORIAL = "Managers/Tutorial"
PLAYER = "PlayerManager/Player"
AUDIO = "Managers/AudioManager"
PAINT_INPUT = "Managers/PaintInput"
UNHIDE_BUTTON = "Canvas/InGame/UnhideButton"

# The gift screen follows a won level (or the next level loads at once where no gift is shown).
NEXT_LEVEL = [click(LEVELS, "LevelManager", "OnLevelCompleted"),
              click("Managers/FillScreenManager", "FillScreenManager", "UpdateProgressOnLevelFinished")]
# The hide tutorial's hand at the buckets goes once a colour is picked (or painting is done).
HIDE_PAINT_HAND = click(TUTORIAL, "Tutorial", "TurnOnpaintButtonHandTut", False)
RELOAD = [click(SCENE_LOADER, "LoadSceneAction", "LoadScene")]
TOAST = "Managers/Toast"
# What a rewarded offer says when tapped while no video is ready (RVReady has locked it).
NO_VIDEO = [click(TOAST, "Toast", "Show", "No video is ready yet: try again in a moment")]


def backdrop(alpha="A0"):
    return ui("Backdrop", full_rect(), [image(None, "#0B0F1A" + alpha)])


def window(size, children, fit=False):
    """A window centred in the room above the banner; with `fit`, drawn smaller where it is taller
    than that room (a landscape window)."""
    fitting = [comp("ShrinkToFit", margin=WINDOW_MARGIN)] if fit else []
    return ui("Window", rect(size=size, pos=(0, BANNER_ROOM / 2)), [image(PANEL, "#FFFFFF")] + fitting, children)


def ad_badge(active=True):
    # On the control's corner, half outside it, so that it covers no part of the caption.
    return ui("AdBadge", rect((1, 1), (90, 52), (-15, 0)), [image(AD_BADGE, "#FFFFFF")],
              [label("Label", "AD", full_rect(), size=30, color="#1C1828")], active=active)


def rv_ready(path):
    """Fades a rewarded offer's ad badge and caption and locks its button while no rewarded ad is
    ready. The button's own tinted image is left out: the offer paints its images white, which the
    badge's gold sprite keeps."""
    return comp("RVReady", images=[f"{path}/AdBadge"], button=path, text=f"{path}/Label")


def currency():
    return ui("Currency", rect((1, 1), (330, 110), (-30, -40), pivot=(1, 1)), [image(PANEL, "#1C1828B0")], [
        ui("CoinIcon", rect((0, 0.5), (90, 90), (60, 0)), [image(COIN, raycast=False)]),
        label("Amount", "$0", rect((0, 0.5), (210, 90), (215, 0)), size=54, align="middleLeft"),
    ])


def progression_strip():
    base = "Canvas/StartScreen/Progression"
    steps = []
    for i in range(4):
        x = -255 + i * 170
        steps.append(ui(f"Step{i + 1}", rect(size=(110, 110), pos=(x, 0)),
                        [comp("LevelProgressionStep", currentSelection=f"{base}/Step{i + 1}/Current",
                              clearedSelection=f"{base}/Step{i + 1}/Cleared")],
                        [ui("Dot", rect(size=(70, 70)), [image(ROUND, "#FFFFFF80", raycast=False)]),
                         ui("Current", rect(size=(110, 110)), [image(ROUND, GOLD, raycast=False)], active=False),
                         ui("Cleared", rect(size=(100, 100)), [image(STAR, raycast=False)], active=False)]))
    return ui("Progression", rect((0.5, 1), (940, 150), (0, -340)), [
        image(PANEL, "#1C1828A0"),
        comp("LevelProgression", levelProgressionStep=[f"{base}/Step{i + 1}" for i in range(4)],
             currentImage=f"{base}/CurrentSky", nextImage=f"{base}/NextSky",
             allTheObjects=["textures/skies/day.png", "textures/skies/sunset.png", "textures/skies/night.png"]),
    ], [
        ui("CurrentSky", rect((0, 0.5), (80, 120), (70, 0)), [image("textures/skies/day.png", raycast=False)]),
        *steps,
        ui("NextSky", rect((1, 0.5), (80, 120), (-70, 0)), [image("textures/skies/sunset.png", raycast=False)]),
    ])


def cross_promotion(base):
    """Another of our games, its video (its poster here) drawn by weight from
    settings/VideoList.json; a tap opens its store page."""
    path = f"{base}/CrossPromo"
    return ui("CrossPromo", rect((0, 0), (210, 330), (30, 470), pivot=(0, 0)),
              [image(PANEL, "#1C1828C0"), comp("Button"), comp("CPButton", _vp=f"{path}/Video")], [
                  ui("Video", rect(anchor=(0, 0), anchor_max=(1, 1), size=(-20, -70), pos=(0, 25)),
                     [comp("VideoPlayer", loop=True, playOnAwake=False)]),
                  label("Label", "MORE GAMES", rect((0.5, 0), (200, 50), (0, 8), pivot=(0.5, 0)), size=24),
              ])


def start_screen():
    base = "Canvas/StartScreen"
    buttons = f"{base}/StartButtons"
    seek = f"{buttons}/SeekButton"
    return ui("StartScreen", full_rect(), [], [
        label("LevelLabel", "Level 1", rect((0.5, 1), (600, 90), (0, -215)), size=64, outline=SHADOW),
        progression_strip(),
        label("Title", "BLEND IN", rect((0.5, 1), (1000, 120), (0, -470)), size=100, color="#FFFFFF", outline=SHADOW),
        ui("Hint", rect((0.5, 1), (900, 110), (0, -600)), [image(PANEL, "#1C1828A0", raycast=False)], [
            label("Label", "Hide in a spot and paint yourself\nin its colors", full_rect(), size=42, components=[
                comp("GameModeText", paintWar="Run over more floor than the bots\nbefore the clock runs out",
                     bonus="Grab the gold: ride the lifts\nand take the portal",
                     seekTutorial="You seek! Run into the hiders\nwho do not blend in")])]),
        ui("Trophy", rect((0, 1), (120, 120), (40, -40), pivot=(0, 1)),
           [image(STAR), comp("Button", onClick=[click("Canvas/Achievements", "RectTransform", "set_active", True)])], [
            ui("Exclamation", rect((1, 1), (56, 56), (8, 8), pivot=(1, 1)), [image(ROUND, "#FF3B3B", raycast=False)],
               [label("Label", "!", full_rect(), size=40)], active=False),
        ]),
        store_button(),
        button("SettingsButton", rect((0, 1), (120, 100), (380, -40), pivot=(0, 1)), "\u2699",
               [click("Canvas/Settings", "RectTransform", "set_active", True)], color=GREY, caption_size=70),
        button("FreeCoins", rect((1, 0), (210, 110), (-50, 520), pivot=(1, 0)), "+75", [click(ADS, "AdsManagerVexa",
               "GetFreeCoinsRV")], color=ORANGE, caption_size=48,
               components=[rv_ready(f"{base}/FreeCoins")], children=[ad_badge()], refused=NO_VIDEO),
        cross_promotion(base),
        button("SpeedBoost", rect((0.5, 0), (560, 110), (0, 360)), "SPEED BOOST", [click(ADS, "AdsManagerVexa",
               "GetSpeedBoostRV")], color=PURPLE, caption_size=54,
               components=[rv_ready(f"{base}/SpeedBoost")], children=[ad_badge()], refused=NO_VIDEO),
        # The rows from the top (trophy, store, settings and coins; the level, the strip, the
        # title, the hint) and from the bottom leave the middle to the character, and a
        # landscape window's shorter canvas (1080 units) still holds both.
        ui("StartButtons", rect((0.5, 0), (1000, 160), (0, above_banner(80))),
           [comp("EnableButtonAfterLevels", seekButton=seek, seekButtonText=f"{seek}/Label",
                 hiderButton=f"{buttons}/HideButton", playButton=f"{buttons}/PlayButton",
                 seekLock=f"{seek}/Lock", seekRV=f"{seek}/AdBadge", rvPowerUpButton=f"{base}/SpeedBoost")],
           [
               button("HideButton", rect(size=(440, 160), pos=(-245, 0)), "HIDE",
                      [click(GAME_START, "GameStartManager", "StartGameplay")], color=GREEN, caption_size=80),
               button("SeekButton", rect(size=(440, 160), pos=(245, 0)), "SEEK",
                      [click(ADS, "AdsManagerVexa", "SeekmodeButton")], color=ORANGE, caption_size=80,
                      refused=[click(TOAST, "Toast", "Show", "Seek mode opens at level 5")],
                      # The start buttons show the badge while seek mode still costs an ad.
                      children=[ad_badge(active=False),
                                ui("Lock", rect((0, 1), (80, 80), (10, -10), pivot=(0, 1)),
                                   [image(ROUND, "#1C1828C0", raycast=False)],
                                   [label("Label", "\u2716", full_rect(), size=44)], active=False)]),
               button("PlayButton", rect(size=(600, 160)), "PLAY",
                      [click(GAME_START, "GameStartManager", "StartGameplay")], color=GREEN, caption_size=80,
                      active=False),
           ]),
    ])


def goal_bar():
    base = "Canvas/InGame/GoalBar"
    marks = []
    for i, x in enumerate([-117, 117, 350]):
        marks.append(ui(f"Mark{i + 1}", rect(size=(90, 90), pos=(x, 0)), [], [
            ui("Star", rect(size=(90, 90)), [image(STAR, raycast=False)])]))
    # Hidden until the goal of a hider's hide-and-seek level shows it: a paint war shows its own,
    # a bonus level none.
    return ui("GoalBar", rect((0.5, 1), (700, 56), (0, -200)), [
        comp("LegacyAnimation", clips="templates/animators/star_pop.json", clip="StarPop", playAutomatically=False),
    ], [
        ui("Back", full_rect(), [image(PANEL, "#1C1828A0", raycast=False)]),
        ui("Fill", rect(anchor=(0, 0), anchor_max=(1, 1), size=(-12, -12)),
           [image(PANEL, GOLD, raycast=False, imageType="filled", fillMethod="horizontal", fillAmount=0)]),
        ui("Marks", rect(size=(700, 90)), [comp("StarTweener", stars=[f"{base}/Marks/Mark{i + 1}" for i in range(3)],
                                                 starAnim=base)], marks),
    ], active=False)


def paint_war_goal():
    """The paint war's three shares, a chip in each painter's colour, and a star over whoever
    leads (the PaintWarColorCounter keeps them)."""
    base = "Canvas/InGame/PaintWarGoal"
    captions = {"Player": "YOU", "Bot1": "BOT 1", "Bot2": "BOT 2"}
    chips = []
    for i, (name, color) in enumerate(PAINTERS):
        chips.append(ui(name, rect(size=(280, 150), pos=(-310 + 310 * i, -10)), [image(PANEL, color, raycast=False)], [
            label("Name", captions[name], rect((0.5, 1), (260, 50), (0, -8), pivot=(0.5, 1)), size=36),
            label("Share", "0%", rect((0.5, 0), (260, 90), (0, 8), pivot=(0.5, 0)), size=76),
            ui("Lead", rect((0.5, 1), (84, 84), (0, 34)), [image(STAR, raycast=False)], active=False),
        ]))
    fields = {}
    for name, slot in (("Player", "player"), ("Bot1", "bot1"), ("Bot2", "bot2")):
        fields[f"{slot}Text"] = f"{base}/{name}/Share"
        fields[f"{slot}Lead"] = f"{base}/{name}/Lead"
    return ui("PaintWarGoal", rect((0.5, 1), (960, 200), (0, -270)), [comp("PaintWarColorCounter", **fields)], chips,
              active=False)


def match_meter():
    """How far the paint matches the spot: a bar filling to the matched share, green once it would
    pass, a mark at the 80 % the judgement asks for, and the percentage."""
    base = "Canvas/InGame/PaintTools/MatchMeter"
    return ui("MatchMeter", rect((0.5, 1), (700, 64), (0, -400)), [
        comp("MatchMeter", fill=f"{base}/Fill", label=f"{base}/Label", exposedColor=ORANGE, hiddenColor=GREEN),
        landscape_rect(*PAINTING_SIDE["meter"]), comp("IndicatorKeepOut"),
    ], [
        ui("Back", full_rect(), [image(PANEL, "#1C1828A0", raycast=False)]),
        ui("Fill", rect(anchor=(0, 0), anchor_max=(1, 1), size=(-12, -12)),
           [image(PANEL, ORANGE, raycast=False, imageType="filled", fillMethod="horizontal", fillAmount=0)]),
        # 80 % along the fill, which is inset 6 units each side.
        ui("Goal", rect(((6 + 0.8 * 688) / 700, 0.5), (6, 84)), [image(None, "#FFFFFF", raycast=False)]),
        label("Label", "0%", full_rect(), size=44),
    ])


# Per spot type (the game's ObjectType order: wall, toilet, car, chair, footrest, bed, diagonal
# wall), the bands of the body, top first, that a two-colour pattern paints in the primary colour:
# the patterns cut the body at its judged quartiles (content/README.md).
PRIMARY_BANDS = ["1000", "1100", "0011", "0110", "0001", "0111", "1110"]


def target_picture():
    """A figure coloured as the spot wants the body, beside the body being painted."""
    base = "Canvas/InGame/PaintTools/Target"
    parts = [("Head", ROUND, (90, 90), (0, 165), 0), ("Chest", PANEL, (130, 70), (0, 85), 0),
             ("Waist", PANEL, (130, 70), (0, 15), 1), ("Hips", PANEL, (130, 70), (0, -55), 2),
             ("LegLeft", PANEL, (52, 120), (-36, -155), 3), ("LegRight", PANEL, (52, 120), (36, -155), 3)]
    return ui("Target", rect((0, 0.5), (220, 540), (150, 60)), [
        image(PANEL, "#1C1828A0", raycast=False), comp("IndicatorKeepOut"),
        comp("TargetPicture", parts=[f"{base}/{name}" for name, *_ in parts],
             partBands=[band for *_, band in parts], primaryBands=PRIMARY_BANDS),
    ], [label("Caption", "MATCH THIS", rect((0.5, 1), (210, 50), (0, -30)), size=30, outline=SHADOW)]
        + [ui(name, rect(size=size, pos=pos), [image(sprite, raycast=False)]) for name, sprite, size, pos, _ in parts])


def paint_tools():
    base = "Canvas/InGame/PaintTools"
    roller = f"{base}/Roller"
    buckets = []
    # A column at the right edge, where the buckets leave the whole body in view and in reach.
    for i, y in enumerate([330, 110, -110, -330]):
        path = f"{base}/Buckets/Bucket{i + 1}"
        buckets.append(ui(f"Bucket{i + 1}", rect(size=(190, 190), pos=(0, y)), [
            image(ROUND, "#FFFFFF"),
            comp("Button", onClick=[click(path, "ColorChanger", "ChangeColor"), HIDE_PAINT_HAND]),
            comp("ColorChanger", bucket=f"{path}/Icon", roller=[roller], paintSphere="Tools/Painter",
                 paintDecal="Tools/SprayCan"),
        ], [ui("Icon", rect(size=(140, 140)), [image("textures/ui/paint_bucket_icon.png", raycast=False)])],
            active=False))
    return ui("PaintTools", full_rect(), [], [
        # The hint stays readable over a bright floor (the bed camera looks down at it).
        ui("HintBack", rect((0.5, 1), (1000, 90), (0, -300)), [image(PANEL, "#1C1828A0", raycast=False),
                                                              landscape_rect(*PAINTING_SIDE["hint"]),
                                                              comp("IndicatorKeepOut")]),
        label("Hint", "Paint yourself like the spot", rect((0.5, 1), (1000, 90), (0, -300)), size=50,
              components=[comp("BlendInText"), landscape_rect(*PAINTING_SIDE["hint"])]),
        match_meter(),
        target_picture(),
        # The seeker's edge arrow keeps clear of the column, the picture, done, the hint and the meter.
        ui("Buckets", rect((1, 0.5), (200, 900), (-120, 0)), [comp("IndicatorKeepOut")], buckets),
        # The spray sounds exactly while the control is held.
        button("SprayButton", rect((1, 0), (220, 120), (-40, 700), pivot=(1, 0)), "SPRAY", [],
               on_press=[click(AUDIO, "AudioManager", "PlaySprayAudio")],
               on_release=[click(AUDIO, "AudioManager", "StopSprayAudio")], color=BLUE, caption_size=44),
        roller_picture(roller),
    ], active=False)


def revive_screen():
    path = "Canvas/InGame/ReviveScreen/Window/Watch"
    return ui("ReviveScreen", full_rect(), [comp("ReviveTimeout")], [
        backdrop(),
        window((860, 820), [
            label("Title", "REVIVE?", rect((0.5, 1), (800, 140), (0, -110)), size=90, color="#1C1828"),
            ui("Ring", rect(size=(230, 230), pos=(0, 90)), [image(ROUND, "#E3E6EC", raycast=False)], [
                ui("Fill", rect(size=(230, 230)), [image(ROUND, ORANGE, raycast=False, imageType="filled",
                                                         fillMethod="radial360", fillOrigin=2),
                                                   comp("TimerFill", fill="Canvas/InGame/ReviveScreen/Window/Ring/Fill",
                                                        time=5)]),
                label("Heart", "\u2665", full_rect(), size=110, color="#FF3B3B"),
            ]),
            button("Watch", rect((0.5, 0), (640, 150), (0, 230)), "REVIVE",
                   [click(ADS, "AdsManagerVexa", "GetReviveRV")], color=GREEN, caption_size=64,
                   components=[rv_ready(path)], children=[ad_badge()], refused=NO_VIDEO),
            button("NoThanks", rect((0.5, 0), (420, 100), (0, 90)), "No thanks",
                   [click(PLAYER, "Hider", "TryKilling")], color=GREY, caption_size=44),
        ]),
    ], active=False)


def in_game_screen():
    base = "Canvas/InGame"
    warning = comp("HiderWarning", warning=f"{base}/Warning", label=f"{base}/Warning/Label",
                   seekerCloseText="The seeker is close! Stay hidden until it walks away",
                   exposedText="Not matched: the seeker can see you! Unhide and find a spot",
                   caughtText="The seeker caught you!", closeDistance=4.5)
    return ui("InGame", full_rect(), [warning], [
        label("LevelLabel", "Level 1", rect((0, 1), (400, 70), (40, -60), pivot=(0, 1)), size=44, align="middleLeft",
              outline=SHADOW),
        ui("Clock", rect((0.5, 1), (280, 100), (0, -70)), [image(PANEL, "#1C1828B0", raycast=False),
                                                           comp("Timer", timerText=f"{base}/Clock/Label")],
           [label("Label", "01:00", full_rect(), size=64)], active=False),
        goal_bar(),
        label("KillCount", "0/5", rect((0.5, 1), (400, 110), (0, -200)), size=80, active=False, outline=SHADOW),
        paint_war_goal(),
        ui("HidingProgress", rect((0.5, 1), (420, 26), (0, -270)), [comp("HidingProgressbar",
                                                                        filler=f"{base}/HidingProgress/Filler")],
           [ui("Filler", full_rect(), [image(PANEL, GREEN, raycast=False, imageType="filled", fillAmount=0)])]),
        # High on the right, clear of the bars, the joystick (in landscape too) and the middle of
        # the view, where the spots near the start and the characters are.
        ui("Countdown", rect((0.5, 1), (220, 160), (380, -420)), [], [
            label("Digit", "3", full_rect(), size=140, color="#FFFFFF", outline=SHADOW)], active=False),
        # Above the done and unhide controls, clear of them.
        # In a landscape window the middle of the screen is the character's: the joystick goes
        # to the bottom left corner, under the thumb.
        ui("Joystick", rect((0.5, 0), (380, 380), (0, above_banner(345))),
           [image("textures/ui/joystick_background.png", "#FFFFFFB0"),
            landscape_rect((0, 0), (380, 380), (300, 300)),
            comp("FixedJoystick", handle=f"{base}/Joystick/Handle", handleRange=0.6)],
           [ui("Handle", rect(size=(170, 170)), [image("textures/ui/joystick_handle.png", raycast=False)])]),
        paint_tools(),
        button("DoneButton", rect((0.5, 0), (440, 150), (0, above_banner(75))), "DONE", [
            click(PLAYER, "PlayerMode", "TurnOffPaintingMode"),
            click(PAINT_INPUT, "RaycastThroughMouse", "DisablePainter"),
            click(AUDIO, "AudioManager", "StopSprayAudio"),
            HIDE_PAINT_HAND,
            click(TUTORIAL, "Animator", "set_trigger", "Done"),
        ], color=GREEN, caption_size=64, active=False,
            # In landscape the body fills the screen's height: done goes to the corner under the
            # picture, off the legs being painted.
            components=[comp("IndicatorKeepOut"), landscape_rect((0, 0), (440, 150), (300, above_banner(75)))]),
        # Used once per visit: it hides itself, faded out, until done (or a match on entry)
        # fades it in again.
        button("UnhideButton", rect((0.5, 0), (440, 150), (0, above_banner(75))), "UNHIDE", [
            click(PLAYER, "Hider", "GetOutOfPos"),
            click(UNHIDE_BUTTON, "CanvasGroup", "set_alpha", 0),
            click(UNHIDE_BUTTON, "RectTransform", "set_active", False),
        ], color=BLUE, caption_size=64, active=False, components=[comp("CanvasGroup", alpha=0)]),
        revive_screen(),
        # What the player hider cannot see for itself (HiderWarning fills the line).
        ui("Warning", rect((0.5, 0.5), (1000, 130), (0, 520)), [image(PANEL, "#1C1828C8", raycast=False),
                                                                  landscape_rect((0.5, 1), (1000, 130), (0, -330))], [
            label("Label", "The seeker is close!", rect(size=(960, 120)), size=46, color="#FF6B6B")], active=False),
    ], active=False)


def tutorial_video():
    return ui("TutorialVideo", full_rect(), [], [
        backdrop(),
        window((980, 1000), fit=True, children=[
            label("Title", "HOW TO HIDE", rect((0.5, 1), (860, 140), (0, -100)), size=84, color="#1C1828"),
            label("Steps", "1. Run into a hiding spot and let go\n\n2. Paint yourself in the spot's colors\n\n"
                  "3. Tap DONE, then UNHIDE to take\n    its coin", rect(size=(860, 520), pos=(0, 40)), size=42,
                  color="#1C1828", align="middleLeft", bold=False),
            # Closing the video starts the tutorial's seeker and keeps the goal bar hidden.
            button("Close", rect((0.5, 0), (520, 150), (0, 140)), "GOT IT", [
                click(UI_MANAGER, "UIManager", "TurnOffTutorial"),
                click(TUTORIAL, "Tutorial", "ToggleHideTutVideo", False),
            ], color=GREEN, caption_size=64),
        ]),
    ], active=False)


def goal_tutorial():
    return ui("GoalTutorial", full_rect(), [], [
        backdrop("80"),
        window((900, 720), [
            label("Title", "YOUR GOAL", rect((0.5, 1), (860, 130), (0, -90)), size=80, color="#1C1828"),
            label("Text", "Leave a spot while hidden to take its star coin.\nEvery star coin fills the bar.\n"
                  "Gold on the floor goes to your wallet.", rect(size=(820, 300), pos=(0, 30)), size=42,
                  color="#1C1828", bold=False),
            button("Close", rect((0.5, 0), (420, 140), (0, 110)), "OK",
                   [click(TUTORIAL, "Tutorial", "OnGoalTutClosed")], color=GREEN, caption_size=64),
        ]),
    ], active=False)


def win_screen():
    base = "Canvas/WinScreen/Window"
    stars = []
    for i, x in enumerate([-230, 0, 230]):
        y = 0 if i == 1 else -30
        stars.append(ui(f"Star{i + 1}", rect(size=(190, 190), pos=(x, y)), [image(STAR, raycast=False)]))
    dims = [ui(f"Dim{i + 1}", rect(size=(190, 190), pos=(x, 0 if i == 1 else -30)),
               [image(STAR, "#5A6070", raycast=False)]) for i, x in enumerate([-230, 0, 230])]
    # The leaderboard stands under the window in a portrait window and beside it in a landscape
    # one, where the window is drawn smaller to fit the room above the banner.
    win_window = window((940, 1040), [
            label("Title", "LEVEL COMPLETE!", rect((0.5, 1), (900, 140), (0, -100)), size=72, color="#1C1828"),
            label("Message", "", rect((0.5, 1), (900, 90), (0, -200)), size=44, color="#1C1828", bold=False),
            ui("Stars", rect((0.5, 1), (800, 240), (0, -380)),
               [comp("WinningScreenStars", dimmedIcons=[f"{base}/Stars/Dim{i + 1}" for i in range(3)],
                     starIcons=[f"{base}/Stars/Star{i + 1}" for i in range(3)])], stars + dims),
            label("CoinsCaption", "GOLD FOR YOUR WALLET", rect(size=(800, 50), pos=(0, -40)), size=36,
                  color="#5A6070"),
            ui("Coins", rect(size=(500, 130), pos=(0, -130)), [image(PANEL, "#1C182820", raycast=False)], [
                ui("Icon", rect((0, 0.5), (100, 100), (80, 0)), [image(COIN, raycast=False)]),
                label("Amount", "0", rect((0, 0.5), (300, 110), (290, 0)), size=80, color="#1C1828"),
            ]),
            button("DoubleCoins", rect((0.5, 0), (640, 150), (0, 250)), "x2 COINS",
                   [click(ADS, "AdsManagerVexa", "GetDoubleCoins")], color=ORANGE, caption_size=64,
                   components=[rv_ready(f"{base}/DoubleCoins")], children=[ad_badge()], refused=NO_VIDEO),
            button("NoThanks", rect((0.5, 0), (460, 110), (0, 110)), "No thanks",
                   [click(ADS, "AdsManagerVexa", "DeclineDoubleCoins")] + NEXT_LEVEL, color=GREY,
                   caption_size=46, active=False),
            button("Next", rect((0.5, 0), (520, 150), (0, 90)), "NEXT", NEXT_LEVEL, color=GREEN, caption_size=64,
                   active=False),
        ])
    win_window["components"].append(landscape_rect(pos=(-440, BANNER_ROOM / 2), size=(940, 1040), scale=0.86))
    board = leaderboard("Canvas/WinScreen/Leaderboard")
    board["components"].append(landscape_rect(pos=(500, BANNER_ROOM / 2), size=(780, 310)))
    return ui("WinScreen", full_rect(), [], [backdrop(), win_window, board], active=False)


def fail_screen():
    base = "Canvas/FailScreen/Window"
    return ui("FailScreen", full_rect(), [comp(
        "FailScreenCause", title=f"{base}/Title", text=f"{base}/Text",
        caughtTitle="YOU WERE FOUND!",
        caughtText="The seeker saw you. Match the spot's colors, and unhide only when it is away.",
        timeUpTitle="TIME'S UP!",
        timeUpText="No star coin taken. Leave a spot while hidden to take its coin: each earns a star.",
        seekTimeUpTitle="TIME'S UP!",
        seekTimeUpText="Some hiders got away. Run into every hider before the clock ends.")], [
        backdrop(),
        window((900, 700), [
            # The cause's words (FailScreenCause); a paint war's own words follow them.
            label("Title", "YOU WERE FOUND!", rect((0.5, 1), (860, 140), (0, -110)), size=72, color="#1C1828",
                  components=[comp("GameModeText", paintWar="THE BOTS WON!")]),
            label("Text", "", rect(size=(820, 200), pos=(0, 40)), size=42, color="#1C1828", bold=False,
                  components=[comp("GameModeText", paintWar="Keep running to cover\nmore floor than the bots.")]),
            button("Retry", rect((0.5, 0), (520, 150), (0, 110)), "TRY AGAIN", RELOAD, color=GREEN, caption_size=64),
        ]),
    ], active=False)


def settings_screen():
    """Sound, music and vibration on or off (PlayerSettings keeps them in the save)."""
    base = "Canvas/Settings/Window"
    settings = "Managers/Settings"
    toggles = [button(name, rect((0.5, 1), (640, 130), (0, -230 - 160 * i)), name.upper(),
                      [click(settings, "PlayerSettings", f"Toggle{name}")], color=BLUE, caption_size=52)
               for i, name in enumerate(["Sound", "Music", "Vibration"])]
    return ui("Settings", full_rect(), [], [
        backdrop(),
        window((860, 900), [
            label("Title", "SETTINGS", rect((0.5, 1), (800, 130), (0, -100)), size=80, color="#1C1828"),
            *toggles,
            button("Close", rect((0.5, 0), (420, 120), (0, 90)), "CLOSE",
                   [click("Canvas/Settings", "RectTransform", "set_active", False)], color=GREEN, caption_size=52),
        ]),
    ], active=False)


def seek_mode_popup():
    watch = "Canvas/SeekModePopup/Window/Watch"
    return ui("SeekModePopup", full_rect(), [], [
        backdrop(),
        window((900, 760), [
            label("Title", "PLAY AS THE SEEKER", rect((0.5, 1), (860, 140), (0, -100)), size=64, color="#1C1828"),
            label("Text", "Watch a video to unlock seek mode for good.", rect(size=(820, 140), pos=(0, 60)), size=44,
                  color="#1C1828", bold=False),
            # The popup makes way for the ad, and for the seek mode the ad pays for.
            button("Watch", rect((0.5, 0), (600, 150), (0, 220)), "WATCH", [click(ADS, "AdsManagerVexa",
                   "GetSeekModeRV"), click("Canvas/SeekModePopup", "RectTransform", "set_active", False)],
                   color=ORANGE, caption_size=64, components=[rv_ready(watch)],
                   children=[ad_badge()], refused=NO_VIDEO),
            button("Close", rect((0.5, 0), (420, 100), (0, 80)), "Not now",
                   [click("Canvas/SeekModePopup", "RectTransform", "set_active", False)], color=GREY,
                   caption_size=44),
        ]),
    ], active=False)


ACHIEVEMENT_LIST = "Canvas/Achievements/Window/Viewport/List"


def achievements():
    """The rows' list (built by the achievement manager), the row template and the pop-up."""
    row = "Canvas/Templates/AchievementRow"
    return [
        ui("Achievements", full_rect(), [], [
            backdrop(),
            # About five rows in view; the rest scroll up with a drag.
            window((960, 1120), fit=True, children=[
                label("Title", "ACHIEVEMENTS", rect((0.5, 1), (900, 140), (0, -90)), size=80, color="#1C1828"),
                ui("Viewport", rect((0.5, 1), (900, 800), (0, -170), pivot=(0.5, 1)),
                   [image(None, "#00000000"), comp("ScrollRect", content=ACHIEVEMENT_LIST)], [
                    ui("List", rect((0.5, 1), (900, 0), pivot=(0.5, 1)),
                       [comp("VerticalLayout", spacing=0, fitHeight=True)]),
                ]),
                button("Close", rect((0.5, 0), (420, 100), (0, 30), pivot=(0.5, 0)), "CLOSE",
                       [click("Canvas/Achievements", "RectTransform", "set_active", False)], color=GREY,
                       caption_size=44),
            ]),
        ], active=False),
        ui("Templates", full_rect(), [], [
            ui("AchievementRow", rect((0.5, 1), (880, 150), (0, -80)), [
                image(PANEL, "#F2F4F7"),
                comp("AchievementItemController", titleLabel=f"{row}/Title", descriptionLabel=f"{row}/Description",
                     progressSlider=f"{row}/Progress", claimButton=f"{row}/Claim", rewardText=f"{row}/Reward",
                     progressText=f"{row}/Progress/Label"),
            ], [
                label("Title", "", rect((0, 1), (560, 60), (30, -15), pivot=(0, 1)), size=40, color="#1C1828",
                      align="middleLeft"),
                label("Description", "", rect((0, 0), (560, 50), (30, 15), pivot=(0, 0)), size=32, color="#5A6070",
                      align="middleLeft", bold=False),
                ui("Progress", rect((1, 0), (200, 50), (-30, 18), pivot=(1, 0)),
                   [comp("Slider", minValue=0, maxValue=5, wholeNumbers=True)],
                   [label("Label", "0/5", full_rect(), size=36, color="#1C1828")]),
                label("Reward", "0", rect((1, 1), (150, 50), (-30, -15), pivot=(1, 1)), size=34, color="#E89B00"),
                # Under the reward, which stays in view beside it.
                button("Claim", rect((1, 0), (200, 76), (-30, 12), pivot=(1, 0)), "CLAIM",
                       [click(row, "AchievementItemController", "ClaimReward")], color=GREEN, caption_size=40,
                       active=False),
            ]),
        ], active=False),
        ui("AchievementPopup", rect((0.5, 1), (800, 150), (0, -420)), [
            image(PANEL, "#1C1828E0", raycast=False),
            comp("Animator", controller="templates/animators/notification.json", updateMode="unscaledTime"),
            comp("AchievementNotificationController", achievementTitleLabel="Canvas/AchievementPopup/Title"),
        ], [
            label("Caption", "Achievement unlocked", rect((0.5, 1), (760, 50), (0, -10), pivot=(0.5, 1)), size=32,
                  color=GOLD),
            label("Title", "", rect((0.5, 0), (760, 70), (0, 15), pivot=(0.5, 0)), size=48),
        ]),
    ]


def canvas():
    return {
        "name": "Canvas",
        "layer": 5,
        "components": [comp("Canvas", referenceResolution=[1080, 1920], matchWidthOrHeight=0.5)],
        "children": [
            start_screen(),
            in_game_screen(),
            currency(),
            tutorial_video(),
            goal_tutorial(),
            win_screen(),
            fail_screen(),
            seek_mode_popup(),
            settings_screen(),
            gift_screen(),
            *achievements(),
            store_screen(),
            # Where the audio-logo ad's logo shows (after an interstitial, so over the final
            # screens or the start screen): high on the right under the coins, clear of their
            # controls and texts in either orientation.
            ui("AudioLogoSlot", rect((1, 1), (130, 130), (-40, -170), pivot=(1, 1)),
               [comp("AudioLogoAnchor", _anchor="topRight")]),
            # Over every screen: why a tap did nothing.
            ui("Toast", rect(size=(940, 120), pos=(0, -250)), [image(PANEL, "#1C1828E0", raycast=False)],
               [label("Label", "", rect(size=(900, 110)), size=40)], active=False),
            label("FPS", "", rect((0, 0), (200, 40), (10, 10), pivot=(0, 0)), size=26, color="#FFFFFF80",
                  align="lowerLeft", bold=False, components=[comp("FPS", fpsText="Canvas/FPS")]),
        ],
    }


def loading_canvas():
    fill = "Canvas/Bar/Fill"
    return {
        "name": "Canvas",
        "layer": 5,
        "components": [comp("Canvas", referenceResolution=[1080, 1920])],
        "children": [
            ui("Background", full_rect(), [image(None, "#4C91E6")]),
            label("Title", "BLEND IN", rect(size=(1000, 220), pos=(0, 220)), size=160),
            label("Loading", "Loading...", rect(size=(800, 90), pos=(0, -140)), size=52),
            ui("Bar", rect(size=(760, 60), pos=(0, -240)), [image(PANEL, "#1C1828A0", raycast=False)], [
                ui("Fill", rect(anchor=(0, 0), anchor_max=(1, 1), size=(-14, -14)),
                   [image(PANEL, GOLD, raycast=False, imageType="filled", fillMethod="horizontal", fillAmount=0)]),
            ]),
            ui("Loader", rect(size=(10, 10)), [comp("LoadingScreen", progressFill=fill)]),
        ],
    }

