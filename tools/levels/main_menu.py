#!/usr/bin/env python3
"""Writes assets/scenes/MainMenu.json: the main menu. The title "Orvalen" stands over the forest's
dusk silhouettes, which drift slowly at three depths under floating motes of light, with the menu
theme playing. The main panel holds the play, shop (daily reward while it is ready) and settings
buttons and, in the corners, the games service's screens, the quick guide and the rate button. The
world selection is a panel of this scene: the essence total and one card per world of the level
catalogue in the world's colours, with its bests and a lock until the total reaches its requirement.
Also here: the daily-reward pop-up (online and offline contents), the quick guide for both control
layouts and the loading screen. Usage: tools/levels/main_menu.py [--check]."""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import level_kit as kit  # noqa: E402
from level_kit import rect, ref, visual  # noqa: E402
from loading_screen import loading_screen  # noqa: E402

P = kit.FOREST
SCENES = pathlib.Path(__file__).resolve().parents[2] / "assets" / "scenes"
FULL = ([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0])
MIXER = "Audio/MainMixer"

# Each world's card: its name (from the kit) and colours (card, the silhouette band, the light of its essences).
WORLDS = {
    "forest": (kit.TITLES["forest"], "#5a2b52", "#261833", "#ffcf7d"),
    "raincity": (kit.TITLES["raincity"], "#24405e", "#12213a", "#8fd3ff"),
    "graveyard": (kit.TITLES["graveyard"], "#3d4a45", "#1c2422", "#b8f0c8"),
    "library": (kit.TITLES["library"], "#5b4024", "#2a1c10", "#ffd59a"),
    "factory": (kit.TITLES["factory"], "#5e2c20", "#2a120c", "#ff9a5c"),
    "prison": (kit.TITLES["prison"], "#34344a", "#17172a", "#d0c8ff"),
}


def label(name, text, size, color=P["text"], bold=False, r=None, align=None, wrap=False):
    t = {"type": "Text", "text": text, "fontSize": size, "color": color}
    if bold:
        t["bold"] = True
    if wrap:
        t["wrap"] = True
    if align:
        t["alignment"] = align
    return {"name": name, "components": [r or rect(*FULL), t]}


def button(name, text, target, component, operation, r, primary=False, size=56, argument=None, children=(), face=None):
    action = {"target": ref(target), "component": component, "operation": operation}
    if argument is not None:
        action["argument"] = argument
    face = face or (P["accent"] if primary else "#150d1fcc")
    kids = [label(name + "Label", text, size, P["ground"] if primary else P["text"], bold=True)] if text else []
    return {"name": name, "components": [
        r, {"type": "Image", "color": face, "cornerRadius": min(r["sizeDelta"]) / 2},
        {"type": "Button", "onClick": [action]}], "children": kids + list(children)}


def centre(x, y, w, h):
    return rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [x, y], [w, h])


def background():
    """World-space scenery: the sky and sun hang on the camera, three silhouette layers drift."""
    camera = {"name": "MenuCamera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
              "components": [{"type": "Camera", "backgroundColor": P["sky_top"]}],
              "children": [visual("Sky", "sprites/forest/sky", layer="Background", order=-100),
                           visual("Sun", "sprites/forest/sun", position=(4.2, -1.2), layer="Background", order=-95),
                           visual("Stars", "sprites/stars", layer="Background", order=-98)]}
    layers = []
    for name, path, speed, order, y in [("FarHills", "sprites/forest/far_hills", 0.15, -80, 0),
                                        ("MidPines", "sprites/forest/mid_pines", 0.35, -70, 0),
                                        ("NearPines", "sprites/forest/near_pines", 0.7, -60, -0.4)]:
        tiles = [visual(f"{name}{i}", path, position=(x, y), layer="Background", order=order)
                 for i, x in enumerate((-19.2, 0, 19.2, 38.4))]
        layers.append({"name": name, "components": [{"type": "MenuParallax", "speed": speed, "tileWidth": 19.2}],
                       "children": tiles})
    motes = {"name": "LightMotes", "transform": {"position": [0, -1.5, 0]}, "components": [
        {"type": "ParticleSystem", "def": "particles/menu_motes.json", "playOnAwake": True,
         "sortingLayerName": "Background", "sortingOrder": -50}]}
    # the ground's lit rim runs between the main buttons and the corner ones, which stand on the ground
    ground = {"name": "MenuGround", "transform": {"position": [0, -4.55, 0]}, "children": [
        visual("GroundFill", "sprites/forest/ground_fill", position=(0, 0), scale=(60, 2.2), order=0),
        visual("GroundRim", "sprites/forest/ground_rim", position=(0, 1.1), scale=(60, 1), order=1)]}
    return [camera] + layers + [motes, ground]


def main_panel():
    shop_children = [
        {"id": "dailyIcon", "name": "DailyRewardIcon", "components": [rect(*FULL)], "children": [
            {"name": "DailyGlow", "components": [rect(*FULL), {"type": "Image", "color": P["edge"], "cornerRadius": 65,
                                                               "raycastTarget": False}]},
            label("DailyLabel", "DAILY REWARD", 46, P["ground"], bold=True)]}]
    shop = button("ShopButton", None, "manager", "MainMenuManager", "OpenShop", centre(-250, -225, 440, 130),
                  children=[{"id": "shopText", "name": "ShopText", "components": [
                      rect(*FULL), {"type": "Text", "text": "SHOP", "fontSize": 56, "bold": True, "color": P["text"]}]}]
                  + shop_children)
    corner = lambda x_anchor, x, w: rect([x_anchor, 0], [x_anchor, 0], [x_anchor, 0], [x, 36], [w, 110])  # noqa: E731
    return {"id": "uiPanel", "name": "MainPanel", "components": [rect(*FULL)], "children": [
        # the drawn title (tools/art/ui_art.py): its box has the sprite's proportions, 7.2 x 2
        {"name": "Title", "components": [centre(0, 320, 1296, 360),
                                         {"type": "Image", "sprite": "sprites/ui/title", "raycastTarget": False}]},
        label("Subtitle", "a small light against the dusk", 46, P["text"], r=centre(0, 140, 1200, 70)),
        button("PlayButton", "PLAY", "manager", "MainMenuManager", "OpenLevelSelection", centre(0, -55, 640, 170),
               primary=True, size=80),
        shop,
        button("SettingsButton", "SETTINGS", "manager", "MainMenuManager", "OpenSettings", centre(250, -225, 440, 130)),
        button("AchievementsButton", "ACHIEVEMENTS", "manager", "MainMenuManager", "ShowAchievementUI",
               corner(0, 50, 420), size=40),
        button("LeaderboardButton", "LEADERBOARD", "manager", "MainMenuManager", "ShowLeaderboards",
               corner(0, 500, 400), size=40),
        button("GuideButton", "GUIDE", "quickGuide", "QuickGuideButton", "ShowGuidePanel", corner(1, -350, 260), size=40),
        button("RateButton", "RATE", "manager", "RateApp", "RateAppButton", corner(1, -50, 260), size=40),
        # over RATE for a moment after it is pressed (RateApp.thanks): the store page opens outside the game
        {"id": "rateThanks", "name": "RateThanks", "active": False, "components": [
            rect([1, 0], [1, 0], [1, 0], [-50, 160], [420, 90]),
            {"type": "Image", "color": P["far"], "cornerRadius": 55, "raycastTarget": False}], "children": [
            label("RateThanksLabel", "\u2665 Thanks for rating!", 32, P["accent"], bold=True,
                  r=rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-40, 0]))]}]}


def lock_icon(y, x=0):
    return {"name": "LockIcon", "components": [centre(x, y, 120, 130)], "children": [
        {"name": "Shackle", "components": [centre(0, 30, 84, 100),
                                           {"type": "Image", "color": "#d8cfe0", "cornerRadius": 42, "raycastTarget": False}]},
        {"name": "ShackleHole", "components": [centre(0, 26, 52, 80),
                                               {"type": "Image", "color": "#120b1a", "cornerRadius": 26, "raycastTarget": False}]},
        {"name": "Body", "components": [centre(0, -22, 120, 88),
                                        {"type": "Image", "color": "#d8cfe0", "cornerRadius": 18, "raycastTarget": False}]},
        {"name": "Keyhole", "components": [centre(0, -18, 18, 36),
                                           {"type": "Image", "color": "#120b1a", "cornerRadius": 9, "raycastTarget": False}]}]}


def world_card(index, world_id, scene, need):
    name, card, band, light = WORLDS[world_id]
    col, row = index % 3, index // 3
    x, y = (col - 1) * 560, 110 - row * 350
    built = (SCENES / f"{scene}.json").exists()
    item = f"item_{world_id}"
    lock_text = f"Collect {need} essences" if built else "Coming soon"
    return {"id": item, "name": f"World_{world_id}", "components": [
        centre(x, y, 520, 320),
        {"type": "Image", "color": card, "cornerRadius": 40},
        {"type": "Button", "disabledColor": "#ffffffff", "onClick": [
            {"target": ref("manager"), "component": "LoadScene", "operation": "LoadingScene", "argument": scene}]},
        {"type": "WorldSelectItem", "worldID": world_id, "progress": 0, "lightEssence": 0, "maxLightEssence": 10,
         "lightRequire": need, "sceneName": scene, "lockPanel": ref(item + "_lock"),
         "progressText": ref(item + "_progress", "Text"), "lightEssenceText": ref(item + "_light", "Text")}],
        "children": [
            # a small picture of the world (tools/art/ui_art.py), 16:9 as the sprite
            {"name": "Picture", "components": [rect([1, 1], [1, 1], [1, 1], [-24, -24], [192, 108]),
                                               {"type": "Image", "sprite": f"sprites/ui/world_{world_id}",
                                                "raycastTarget": False}]},
            {"name": "Band", "components": [rect([0, 0], [1, 0], [0.5, 0], [0, 0], [0, 110]),
                                            {"type": "Image", "color": band, "cornerRadius": 40, "raycastTarget": False}]},
            label("WorldNumber", f"WORLD {index + 1}", 30, light, r=rect([0, 1], [0, 1], [0, 1], [34, -34], [250, 40]),
                  align="left"),
            label("WorldName", name, 42, P["text"], bold=True, r=rect([0, 1], [1, 1], [0, 1], [34, -140], [-68, 64]),
                  align="left"),
            {"id": item + "_progress", "name": "ProgressText", "components": [
                rect([0, 0], [0, 0], [0, 0], [34, 16], [220, 80]),
                {"type": "Text", "text": "0%", "fontSize": 60, "bold": True, "color": P["text"], "alignment": "left"}]},
            {"name": "EssenceMark", "components": [rect([1, 0], [1, 0], [1, 0], [-206, 38], [34, 34]),
                                                   {"type": "Image", "color": light, "cornerRadius": 18,
                                                    "raycastTarget": False}]},
            {"id": item + "_light", "name": "LightEssenceText", "components": [
                rect([1, 0], [1, 0], [1, 0], [-34, 16], [160, 80]),
                {"type": "Text", "text": "0/10", "fontSize": 50, "bold": True, "color": light, "alignment": "right"}]},
            # a locked world still shows its picture, dimmed, beside the lock
            {"id": item + "_lock", "name": "LockPanel", "components": [
                rect(*FULL), {"type": "Image", "color": band, "cornerRadius": 40, "raycastTarget": False}],
             "children": [{"name": "LockedPicture", "components": [
                              rect([1, 1], [1, 1], [1, 1], [-24, -24], [192, 108]),
                              {"type": "Image", "sprite": f"sprites/ui/world_{world_id}", "color": "#ffffff59",
                               "raycastTarget": False}]},
                          lock_icon(55, -120),
                          label("LockName", name, 40, "#d8cfe0", bold=True, r=centre(0, -60, 500, 56)),
                          label("LockText", lock_text, 34, light, r=centre(0, -108, 500, 48))]}]}


def level_selection():
    cards = [world_card(i, w, s, n) for i, (w, s, n) in enumerate(kit.CATALOGUE)]
    # a key or pad user starts on the first world's card: PLAY then Enter opens the forest, not BACK
    first = f"item_{kit.CATALOGUE[0][0]}"
    return {"id": "levelSelect", "name": "LevelSelectCanvas", "components": [
        {"type": "Canvas", "sortOrder": 20, "firstSelected": ref(first)},
        {"type": "LevelSelectionManager", "lightText": ref("lightText", "Text")}], "children": [
        {"name": "Dim", "components": [rect(*FULL), {"type": "Image", "color": "#0d0814b8", "raycastTarget": True}]},
        # the ground's lit rim would show between the lower cards: the floor hides it under the panel
        {"name": "Floor", "components": [rect([0, 0], [1, 0], [0.5, 0], [0, 0], [0, 240]),
                                         {"type": "Image", "color": "#0d0814f2", "raycastTarget": False}]},
        label("Header", "Choose a world", 84, P["text"], bold=True,
              r=rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -40], [1200, 120])),
        button("BackButton", "\u2039 BACK", "levelSelect", "LevelSelectionManager", "CloseLevelSelection",
               rect([0, 1], [0, 1], [0, 1], [50, -40], [280, 120]), size=44, face="#fff1de33"),
        {"name": "EssenceTotal", "components": [rect([1, 1], [1, 1], [1, 1], [-50, -40], [330, 120]),
                                                {"type": "Image", "color": "#fff1de1f", "cornerRadius": 60}],
         "children": [
            {"name": "EssenceIcon", "components": [rect([0, 0.5], [0, 0.5], [0, 0.5], [34, 0], [56, 56]),
                                                   {"type": "Image", "color": P["accent"], "cornerRadius": 28,
                                                    "raycastTarget": False}]},
            {"id": "lightText", "name": "LightText", "components": [
                rect([0, 0], [1, 1], [0.5, 0.5], [40, 0], [-110, 0]),
                {"type": "Text", "text": "0", "fontSize": 60, "bold": True, "color": P["text"]}]}]},
        {"name": "Worlds", "components": [rect(*FULL)], "children": cards}]}


def daily_popup():
    def content(oid, name, text, extra):
        return {"id": oid, "name": name, "components": [centre(0, -180, 900, 240)], "children": [
            {"name": name + "Text", "components": [centre(0, 60, 860, 110), {
                "type": "Text", "text": text, "fontSize": 40, "color": P["text"], "wrap": True}]}] + extra}
    online = content("dailyOnline", "DailyOnline", "Watch a short video for 5 more of each", [
        button("WatchButton", "WATCH VIDEO", "manager", "MainMenuManager", "WatchDailyAd", centre(0, -40, 520, 130),
               primary=True)])
    offline = content("dailyOffline", "DailyOffline", "You're offline: connect to watch a video for 5 more", [])
    badges = [{"name": n, "components": [centre(x, 30, 410, 150), {"type": "Image", "color": c, "cornerRadius": 40,
                                                                      "raycastTarget": False}],
               "children": [
                   {"name": n + "Icon", "components": [rect([0, 0.5], [0, 0.5], [0.5, 0.5], [66, 0], [80, 80]),
                                                       {"type": "Image", "sprite": f"sprites/ui/{icon}",
                                                        "color": P["ground"], "raycastTarget": False}]},
                   label(n + "Label", t, 40, P["ground"], bold=True, r=rect([0, 0], [1, 1], [0.5, 0.5], [50, 0], [-120, 0]))]}
              for n, t, x, c, icon in [("ShieldBadge", "+5 SHIELDS", -220, "#8fd3ff", "shield"),
                                       ("HeartBadge", "+5 HEARTS", 220, "#ff9fb0", "heart")]]
    return {"id": "dailyPopUp", "name": "DailyRewardPopUp", "components": [{"type": "Canvas", "sortOrder": 25}],
            "children": [
        {"name": "Dim", "components": [rect(*FULL), {"type": "Image", "color": "#0d0814c8", "raycastTarget": True}]},
        {"name": "Panel", "components": [centre(0, 20, 1060, 660), {"type": "Image", "color": P["far"], "cornerRadius": 60}],
         "children": [
            {"name": "PanelGlow", "components": [rect([0, 1], [1, 1], [0.5, 1], [0, -22], [-160, 8]),
                                                 {"type": "Image", "color": P["edge"], "cornerRadius": 5,
                                                  "raycastTarget": False}]},
            label("DailyTitle", "Daily reward", 84, P["accent"], bold=True, r=centre(0, 250, 900, 120)),
            label("DailySubtitle", "Your gifts for today", 42, P["text"], r=centre(0, 160, 900, 60)),
            *badges, online, offline,
            button("CloseDailyButton", "X", "manager", "MainMenuManager", "CloseDailyPopUp",
                   rect([1, 1], [1, 1], [1, 1], [-30, -46], [110, 110]), size=48)]}]}


def keycap(text, x, y, w=100):
    """A key as a keyboard shows it: a pale rim around a dark face, its name on it."""
    return {"name": f"Key{text}", "components": [centre(x, y, w, 84),
                                                 {"type": "Image", "color": "#d8cfe0", "cornerRadius": 16,
                                                  "raycastTarget": False}], "children": [
        {"name": "Face", "components": [rect([0, 0], [1, 1], [0.5, 0.5], [0, 4], [-10, -14]),
                                        {"type": "Image", "color": "#2a1f38", "cornerRadius": 12, "raycastTarget": False}],
         "children": [label("Name", text, 34, P["text"], bold=True)]}]}


# Gamepad face buttons in the colours pads print on them.
PAD = {"A": "#5fcf6e", "B": "#ef6b5f", "X": "#5f9bef", "Y": "#efc95f"}


def pad_button(letter, x, y):
    return {"name": f"Pad{letter}", "components": [centre(x, y, 84, 84),
                                                   {"type": "Image", "color": "#1c1528", "cornerRadius": 42,
                                                    "raycastTarget": False}], "children": [
        label("Letter", letter, 44, PAD[letter], bold=True)]}


def controls_row(keys, pad, y, x=0):
    """The keys of one action, then its gamepad button, with a small caption over each group."""
    widths = [150 if len(k) > 1 else 90 for k in keys]
    span = sum(widths) + 16 * (len(keys) - 1)
    left = x - (span + 60 + 84) / 2
    parts, at = [], left
    for k, w in zip(keys, widths):
        parts.append(keycap(k, at + w / 2, y, w))
        at += w + 16
    pad_x = left + span + 60 + 42
    parts.append(pad_button(pad, pad_x, y))
    parts.append(label("KeysCaption", "KEYBOARD", 24, "#a89cb8", r=centre(left + span / 2, y + 66, 320, 34)))
    parts.append(label("PadCaption", "GAMEPAD", 24, "#a89cb8", r=centre(pad_x, y + 66, 160, 34)))
    return parts


def guide_panel(oid, name, left, right):
    def half(anchor, title, text):
        # the button where the level draws it: the left one in the bottom corner, the right one up the
        # right edge (clear of the ground ahead of the hero)
        corner = [0, 0] if anchor == 0 else [1, 0.5]
        mock = {"name": "ButtonMock", "components": [
            rect(corner, corner, corner, [40, 40] if anchor == 0 else [-40, 0], [170, 170]),
            {"type": "Image", "color": "#ffffff2e", "cornerRadius": 85, "raycastTarget": False}], "children": [
            label("MockLabel", title, 34, P["text"], bold=True)]}
        keys, pad = CONTROLS[title]
        return {"name": title.title() + "Side", "components": [
            rect([anchor, 0], [anchor + 0.5, 1], [0.5, 0.5], [0, 66], [-60, -468]),
            {"type": "Image", "color": "#ffffff14", "cornerRadius": 50}], "children": [
            # from the top, so a wide phone's lower halves keep the same room
            label("Key", title, 92, P["accent"], bold=True, r=rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -16], [700, 120])),
            label("How", text, 40, P["text"], r=rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -136], [760, 60])),
            *controls_row(keys, pad, -50), mock]}
    texts = {"JUMP": "Jumps, and once more in the air", "SLASH": "Slashes, or uses a power"}
    # the shield: its keys, its pad button and the button under the pause button
    shield = {"name": "ShieldRow", "components": [
        rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 118], [1700, 130]),
        {"type": "Image", "color": "#ffffff14", "cornerRadius": 65}], "children": [
        {"name": "ShieldIcon", "components": [centre(-780, 0, 90, 90),
                                              {"type": "Image", "sprite": "sprites/ui/shield", "raycastTarget": False}]},
        label("ShieldKey", "SHIELD", 52, P["accent"], bold=True, r=centre(-610, 0, 220, 80), align="left"),
        label("ShieldHow", "takes one hit for you", 36, P["text"], r=centre(-290, 0, 380, 60), align="left"),
        *controls_row(["X", "K"], "Y", -6, x=130),
        {"name": "ShieldMock", "components": [centre(450, 0, 100, 100),
                                              {"type": "Image", "color": "#ffffff2e", "cornerRadius": 50,
                                               "raycastTarget": False}], "children": [
            {"name": "ShieldMockIcon", "components": [centre(0, 0, 70, 70),
                                                      {"type": "Image", "sprite": "sprites/ui/shield",
                                                       "raycastTarget": False}]}]},
        label("ShieldTouch", "or tap it under the pause button", 30, P["text"],
              r=centre(690, 0, 340, 90), align="left", wrap=True)]}
    return {"id": oid, "name": name, "active": False, "components": [
        rect(*FULL), {"type": "Image", "color": "#0d0814e6", "raycastTarget": True}], "children": [
        label("GuideTitle", "Quick guide", 80, P["text"], bold=True,
              r=rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -40], [1200, 110])),
        half(0, left, texts[left]), half(0.5, right, texts[right]), shield,
        label("GuideHint", "The hero runs by itself: collect the light, dodge the dark", 40, P["accent"],
              r=rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 14], [1500, 60])),
        button("CloseGuideButton", "GOT IT", "quickGuide", "QuickGuideButton", "CloseGuidePanel",
               rect([1, 1], [1, 1], [1, 1], [-50, -40], [300, 120]), primary=True, size=48)]}


# What each action answers to besides its touch button (README: Playing).
CONTROLS = {"JUMP": (["Space", "\u2191", "W"], "A"), "SLASH": (["Z", "J"], "X")}


def build():
    menu_canvas = {"name": "MenuCanvas", "components": [{"type": "Canvas", "sortOrder": 10}],
                   "children": [main_panel()]}
    guide = {"id": "quickGuide", "name": "QuickGuide", "components": [
        {"type": "Canvas", "sortOrder": 30},
        {"type": "QuickGuideButton", "guidePanelA": ref("guideA"), "guidePanelB": ref("guideB"),
         "startPanel": ref("uiPanel")}], "children": [
        guide_panel("guideA", "GuidePanelA", "JUMP", "SLASH"),
        guide_panel("guideB", "GuidePanelB", "SLASH", "JUMP")]}
    # the shared loading screen, with each world's name, on a canvas above everything else
    loading = {"name": "LoadingCanvas", "components": [{"type": "Canvas", "sortOrder": 50}], "children": [
        loading_screen([(scene, WORLDS[world][0]) for world, scene, _ in kit.CATALOGUE], object_id="loading")]}
    manager = {"id": "manager", "name": "MainMenuManager", "components": [
        {"type": "MainMenuManager", "uiPanel": ref("uiPanel"), "shopText": ref("shopText"),
         "dailyRewardIcon": ref("dailyIcon"), "dailyRewardPopUp": ref("dailyPopUp"),
         "dailyRewardPopUpOnline": ref("dailyOnline"), "dailyRewardPopUpOffline": ref("dailyOffline"),
         "levelSelectCanvas": ref("levelSelect")},
        {"type": "FirstTimeTutorial", "quickGuide": ref("quickGuide", "QuickGuideButton")},
        {"type": "RateApp", "thanks": ref("rateThanks")},
        {"type": "LoadScene", "loadingObj": ref("loading")},
        {"type": "AudioSource", "clip": "audio/music_menu", "volume": 0.7, "loop": True, "playOnAwake": True,
         "mixer": MIXER, "outputGroup": "Music"}]}
    objects = background() + [menu_canvas, level_selection(), daily_popup(), guide, loading, manager]
    return {"name": "MainMenu", "objects": objects}


def main():
    kit.write_scene("MainMenu", build(), sys.argv)


if __name__ == "__main__":
    main()
