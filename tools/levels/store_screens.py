"""The screens around the store: the store with its three stores and the character list as four
tab pages, the gift screen after a won level, the winning screen's leaderboard, and the looks
that show the picked items on the player (the seeker's skin and weapon, the roller).

Item ids are list positions: id 0 of each list is owned from the start."""

from scene_kit import BANNER_ROOM, PLAYER_LAYER, WINDOW_MARGIN, above_banner, button, click, comp, full_rect, image, label, mesh, obj, rect, ui

PANEL = "textures/ui/panel.png"
COIN = "textures/ui/coin_icon.png"
GREEN, GREY, DARK, GOLD = "#2DBE6C", "#C9CED8", "#1C1828", "#FFC83D"

# (file under meshes/ and textures/ui/store/, name shown, price in coins)
SEEKER_SKINS = [("seeker", "OFFICER", 0), ("seeker_ranger", "RANGER", 250), ("seeker_ninja", "NINJA", 500),
                ("seeker_knight", "KNIGHT", 750), ("seeker_king", "KING", 1000), ("seeker_chef", "CHEF", 1500)]
WEAPONS = [("weapon_baton", "BATON", 0), ("weapon_bat", "BAT", 200), ("weapon_hammer", "HAMMER", 400),
           ("weapon_sword", "SWORD", 600), ("weapon_pan", "PAN", 800), ("weapon_axe", "AXE", 1200)]
ROLLERS = [("roller", "CLASSIC", 0), ("roller_sunny", "SUNNY", 150), ("roller_ocean", "OCEAN", 300),
           ("roller_forest", "FOREST", 450), ("roller_night", "NIGHT", 600), ("roller_royal", "ROYAL", 900)]
# The hider's looks (templates.LOOKS order): the level past which each unlocks.
CHARACTERS = [("look_bean", "BEAN", 0), ("look_slim", "SLIM", 3), ("look_chunky", "CHUNKY", 6)]

# (tab caption, page name, Store type or None for the character list, items)
PAGES = [("SKINS", "SeekerSkins", "SeekerSkin", SEEKER_SKINS), ("WEAPONS", "Weapons", "SeekerWeapon", WEAPONS),
         ("ROLLERS", "Rollers", "RollerSkin", ROLLERS), ("LOOKS", "Characters", None, CHARACTERS)]

STORE = "Canvas/Store"
STORE_WINDOW = f"{STORE}/Window"
STORE_BALANCE = f"{STORE_WINDOW}/Coins/Amount"
GIFT = "Canvas/GiftScreen"
GIFT_WINDOW = f"{GIFT}/Window"
GIFT_PICTURES = [f"textures/ui/gifts/gift_{i}.png" for i in range(8)]


def page_path(index):
    return f"{STORE_WINDOW}/Pages/{PAGES[index][1]}"


def tile_paths(index):
    return [f"{page_path(index)}/Tile{i}" for i in range(len(PAGES[index][3]))]


def store_tile_paths():
    """Every tile of the three stores (not the characters)."""
    return [p for i, page in enumerate(PAGES) if page[2] for p in tile_paths(i)]


def open_store(tab):
    return [click(STORE, "RectTransform", "set_active", True), click(STORE_WINDOW, "TabSelection", "TurnOnTabs", tab)]


# The store ----------------------------------------------------------------------------------


def tile(page, index, item, store_type):
    """One item: the frames (owned under picked under locked), its name and icon (the dimmed icon
    over it keeps a locked icon from being tapped), and the buy control or the in-use marker."""
    icon_file, name, cost = item
    path = f"{page_path(page)}/Tile{index}"
    icon = f"textures/ui/store/{icon_file}.png"
    x, y = (-310 + (index % 3) * 310, -(index // 3) * 560)
    kind = "StoreTile" if store_type else "StoreTileAutoUnlock"
    if store_type:
        buy = button("BuyButton", rect((0.5, 0), (250, 100), (0, 25), pivot=(0.5, 0)), None,
                     [click(page_path(page), "Store", "Buy", index)], color=DARK, children=[
                         ui("Coin", rect((0, 0.5), (64, 64), (42, 0)), [image(COIN, raycast=False)]),
                         label("Price", str(cost), rect((0, 0.5), (160, 90), (150, 0)), size=48, align="middleLeft"),
                     ])
    else:
        buy = ui("BuyButton", rect((0.5, 0), (250, 100), (0, 25), pivot=(0.5, 0)), [image(PANEL, "#7A8290")], [
            label("Price", f"Level {cost}", full_rect(), size=44)])
    return ui(f"Tile{index}", rect((0.5, 1), (290, 540), (x, y), pivot=(0.5, 1)), [
        comp(kind, id=index, cost=cost, costText=[f"{path}/BuyButton/Price"], pickedFrame=f"{path}/PickedFrame",
             ownedFrame=f"{path}/OwnedFrame", lockedFrame=f"{path}/LockedFrame", item=f"{path}/Item",
             itemDimmed=f"{path}/ItemDimmed", buyButton=f"{path}/BuyButton", pickedButton=f"{path}/PickedButton"),
    ], [
        ui("OwnedFrame", full_rect(), [image(PANEL, "#FFFFFF", raycast=False)], [
            label("Hint", "TAP TO USE", rect((0.5, 0), (250, 100), (0, 25), pivot=(0.5, 0)), size=36,
                  color="#5A6070")]),
        ui("PickedFrame", full_rect(), [image(PANEL, GREEN, raycast=False)], [
            ui("Inner", rect(anchor=(0, 0), anchor_max=(1, 1), size=(-24, -24)),
               [image(PANEL, "#FFFFFF", raycast=False)])], active=False),
        ui("LockedFrame", full_rect(), [image(PANEL, GREY, raycast=False)], active=False),
        label("Name", name, rect((0.5, 1), (270, 70), (0, -20), pivot=(0.5, 1)), size=40, color=DARK),
        ui("Item", rect((0.5, 1), (240, 240), (0, -100), pivot=(0.5, 1)),
           [image(icon), comp("Button", onClick=[])]),
        ui("ItemDimmed", rect((0.5, 1), (240, 240), (0, -100), pivot=(0.5, 1)), [image(icon, "#1C1828B0")],
           active=False),
        buy,
        ui("PickedButton", rect((0.5, 0), (250, 100), (0, 25), pivot=(0.5, 0)), [image(PANEL, GREEN, raycast=False)],
           [label("Label", "IN USE", full_rect(), size=44)], active=False),
    ])


def page(index):
    caption, name, store_type, items = PAGES[index]
    tiles = [f"{page_path(index)}/Tile{i}" for i in range(len(items))]
    if store_type:
        owner = comp("Store", storeType=store_type, storeTiles=tiles)
    else:
        owner = comp("StoreAutoUnlock", storeTiles=tiles)
    return ui(name, full_rect(), [owner], [tile(index, i, item, store_type) for i, item in enumerate(items)],
              active=index == 0)


def tabs():
    out = []
    for i, (caption, *_) in enumerate(PAGES):
        base = f"{STORE_WINDOW}/Tabs/Tab{i}"
        out.append(ui(f"Tab{i}", rect(size=(220, 100), pos=(-345 + i * 230, 0)), [
            image(PANEL, "#1C1828A0"), comp("Button", onClick=[click(STORE_WINDOW, "TabSelection", "TurnOnTabs", i)]),
        ], [
            ui("Selection", full_rect(), [image("textures/ui/store/tab.png", "#FFFFFF" if i == 0 else "#00000000",
                                                 raycast=False)]),
            label("Label", caption, full_rect(), size=34, color="#FFFFFF" if i == 0 else "#FFFFFF59"),
        ]))
    return out


def store_screen():
    return ui("Store", full_rect(), [], [
        ui("Backdrop", full_rect(), [image(None, "#0B0F1AC0")]),
        ui("Window", rect(size=(1000, 1560), pos=(0, BANNER_ROOM / 2)), [
            image(PANEL, "#F2F4F7"), comp("ShrinkToFit", margin=WINDOW_MARGIN),
            comp("TabSelection", tabs=[page_path(i) for i in range(len(PAGES))],
                 tabSelectionImage=[f"{STORE_WINDOW}/Tabs/Tab{i}/Selection" for i in range(len(PAGES))],
                 tabSelectionText=[f"{STORE_WINDOW}/Tabs/Tab{i}/Label" for i in range(len(PAGES))]),
        ], [
            label("Title", "STORE", rect((0.5, 1), (900, 110), (0, -25), pivot=(0.5, 1)), size=80, color=DARK),
            # The balance in the window itself: the backdrop dims the interface's own.
            ui("Coins", rect((1, 1), (250, 90), (-40, -35), pivot=(1, 1)), [image(PANEL, "#1C1828E0", raycast=False)], [
                ui("Icon", rect((0, 0.5), (64, 64), (44, 0)), [image(COIN, raycast=False)]),
                label("Amount", "$0", rect((0, 0.5), (170, 80), (160, 0)), size=44, align="middleLeft"),
            ]),
            ui("Tabs", rect((0.5, 1), (940, 100), (0, -190)), [], tabs()),
            ui("Pages", rect((0.5, 1), (940, 1120), (0, -270), pivot=(0.5, 1)), [],
               [page(i) for i in range(len(PAGES))]),
            button("Close", rect((0.5, 0), (420, 110), (0, 30), pivot=(0.5, 0)), "CLOSE",
                   [click(STORE, "RectTransform", "set_active", False)], color="#7A8290", caption_size=48),
        ]),
    ], active=False)


def store_button():
    """The start screen's way into the store; its mark shows while the coins buy something new."""
    path = "Canvas/StartScreen/StoreButton"
    return button("StoreButton", rect((0, 1), (180, 100), (180, -40), pivot=(0, 1)), "STORE", open_store(0),
                  color="#3478E6", caption_size=44,
                  components=[comp("StoreExclamation", storeTiles=store_tile_paths(), exclamationMark=f"{path}/Mark")],
                  children=[ui("Mark", rect((1, 1), (56, 56), (14, 14), pivot=(1, 1)),
                               [image("textures/ui/button_round.png", "#FF3B3B", raycast=False)],
                               [label("Label", "!", full_rect(), size=40)], active=False)])


# The gift screen ----------------------------------------------------------------------------


def gift_screen():
    picture = rect(size=(460, 460), pos=(0, 120))
    return ui("GiftScreen", full_rect(), [], [
        ui("Backdrop", full_rect(), [image(None, "#0B0F1AC0")]),
        ui("Window", rect(size=(900, 1200), pos=(0, BANNER_ROOM / 2)),
           [image(PANEL, "#F2F4F7"), comp("ShrinkToFit", margin=WINDOW_MARGIN)], [
            label("Title", "YOUR GIFT", rect((0.5, 1), (860, 130), (0, -40), pivot=(0.5, 1)), size=80, color=DARK),
            label("Text", "Every won level fills it a quarter", rect((0.5, 1), (860, 80), (0, -170), pivot=(0.5, 1)),
                  size=40, color="#5A6070", bold=False),
            ui("Rays", rect(size=(820, 820), pos=(0, 120)), [image("textures/ui/rays.png", GOLD, raycast=False)]),
            ui("Silhouette", picture, [image(GIFT_PICTURES[0], "#1C182899", raycast=False)]),
            ui("Ghost", picture, [image(GIFT_PICTURES[0], "#FFFFFF40", raycast=False)]),
            ui("Fill", picture, [image(GIFT_PICTURES[0], raycast=False, imageType="filled", fillMethod="vertical",
                                       fillAmount=0)]),
            label("Percentage", "0%", rect(size=(600, 130), pos=(0, -230)), size=100, color=DARK),
            button("Next", rect((0.5, 0), (520, 150), (0, 60), pivot=(0.5, 0)), "Next",
                   [click("Managers/SkinRVManager", "SkinRVManager", "OnClaimGiftButton")], color=GREEN,
                   caption_size=64),
        ]),
    ], active=False)


def gift_managers():
    return [
        obj("FillScreenManager", [comp("FillScreenManager", fillImage=f"{GIFT_WINDOW}/Fill",
                                       fillImage1=f"{GIFT_WINDOW}/Ghost", silhouetteImage=f"{GIFT_WINDOW}/Silhouette",
                                       raysBG=f"{GIFT_WINDOW}/Rays", percentageText=f"{GIFT_WINDOW}/Percentage",
                                       skins=GIFT_PICTURES, nextButtonText=f"{GIFT_WINDOW}/Next/Label",
                                       parent=GIFT)]),
        obj("SkinRVManager", [comp("SkinRVManager", storeScreen=STORE, tabs=STORE_WINDOW,
                                   stores=[page_path(i) for i, p in enumerate(PAGES) if p[2]])]),
    ]


# The leaderboard ----------------------------------------------------------------------------


def leaderboard(base):
    """Five rows under the winning screen's window, above the banner's room; `base` is the board's
    own path."""
    rows = []
    for i in range(5):
        row = f"Row{i}"
        rows.append(ui(row, rect((0.5, 1), (740, 54), (0, -12 - i * 58), pivot=(0.5, 1)), [], [
            ui("Highlight", full_rect(), [image(PANEL, "#FFFFFF30", raycast=False)], active=False),
            label("Rank", str(i + 1), rect((0, 0.5), (60, 54), (40, 0)), size=36, color="#FFFFFFA0"),
            label("Name", "", rect((0, 0.5), (380, 54), (270, 0)), size=38, align="middleLeft"),
            label("Time", "00:00", rect((1, 0.5), (200, 54), (-110, 0)), size=38),
        ]))
    return ui("Leaderboard", rect((0.5, 0), (780, 310), (0, above_banner(35)), pivot=(0.5, 0)), [
        image(PANEL, "#1C1828D0", raycast=False),
        comp("Leaderboard", nameTexts=[f"{base}/Row{i}/Name" for i in range(5)],
             scoreTexts=[f"{base}/Row{i}/Time" for i in range(5)],
             highLight=[f"{base}/Row{i}/Highlight" for i in range(5)]),
    ], rows)


# The looks on the player ---------------------------------------------------------------------


def weapon_hand(look_path):
    """The picked weapon in the seeker's right hand, one child per weapon."""
    path = f"{look_path}/Weapon"
    return obj("Weapon", [comp("SkinSelector", store="SeekerWeapon",
                               characterSkins=[f"{path}/{name.capitalize()}" for _, name, _ in WEAPONS])],
               [obj(name.capitalize(), mesh(f"meshes/{file}.obj", "materials/weapon.json"), active=i == 0,
                    layer=PLAYER_LAYER) for i, (file, name, _) in enumerate(WEAPONS)],
               position=[-0.5, 0.78, 0.06], rotation=[70, 0, 0], layer=PLAYER_LAYER)


def seeker_looks(seeker_controller):
    """The player seeker's looks (Main/SeekerSkin in the player template), each with its weapon."""
    base = "Main/SeekerSkin"
    looks = []
    for i, (file, name, _) in enumerate(SEEKER_SKINS):
        path = f"{base}/{name.capitalize()}"
        looks.append(obj(name.capitalize(), mesh(f"meshes/{file}.obj", "materials/seeker.json")
                         + [comp("Animator", controller=seeker_controller), comp("BloodFXPlayer")],
                         [weapon_hand(path)], active=i == 0, layer=PLAYER_LAYER))
    return obj("SeekerSkin", [comp("SkinSelector", store="SeekerSkin",
                                   characterSkins=[f"{base}/{n.capitalize()}" for _, n, _ in SEEKER_SKINS])],
               looks, active=False, layer=PLAYER_LAYER)


def world_roller(base):
    """The painting roller in the world (`base` is its path), one child per roller."""
    return obj("Roller", [comp("SkinSelector", store="RollerSkin",
                               characterSkins=[f"{base}/{name.capitalize()}" for _, name, _ in ROLLERS])],
               [obj(name.capitalize(), mesh(f"meshes/{file}.obj", "materials/roller.json", cast_shadows=False),
                    active=i == 0) for i, (file, name, _) in enumerate(ROLLERS)],
               position=[0, 0, 0.45], rotation=[-90, 0, 0], scale=[0.8, 0.8, 0.8])


def roller_picture(base):
    """The painting screen's roller (tinted by the buckets) with the picked roller's handle over it."""
    return ui("Roller", rect((0, 0), (150, 150), (0, 0)), [
        image("textures/ui/roller_icon.png", raycast=False),
        comp("RollerCustomization", roller=base, overlay=f"{base}/Overlay",
             rollerData=[{"roller": "textures/ui/roller_icon.png", "overlay": f"textures/ui/store/{file}_handle.png"}
                         for file, _, _ in ROLLERS]),
    ], [ui("Overlay", full_rect(), [image(f"textures/ui/store/{ROLLERS[0][0]}_handle.png", raycast=False)])])
