#!/usr/bin/env python3
"""Writes assets/scenes/GameOver.json: the game-over overlay loaded over a level when the hero dies.
The level stays visible behind a dimmed veil; the run's progress and light essences sit under the
title, then large buttons in the level's type and palette: continue (with the heart count) only when a
checkpoint was passed, restart and main menu always. The out-of-hearts panel waits hidden; its buttons
(watch a video, the shop, close) belong to OutOfHeart, beside the manager.
Usage: tools/levels/game_over.py [--check]  (--check: fail if the file differs)."""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import level_kit as kit  # noqa: E402
from level_kit import rect, ref  # noqa: E402

P = kit.FOREST
HEART = "#ff7a8a"
FILL = [0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]


def label(name, text, size, color, **kw):
    return {"name": name, "components": [rect(*FILL), {"type": "Text", "text": text, "fontSize": size,
                                                         "bold": True, "color": color, **kw}]}


def button(name, text, operation, y, primary=False, width=620, height=140, object_id=None, children=()):
    b = {"name": name, "components": [
        rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, y], [width, height]),
        {"type": "Image", "color": P["accent"] if primary else "#ffffff26", "cornerRadius": height // 2},
        {"type": "Button", "onClick": [{"target": ref("manager"), "component": "GameOverManager", "operation": operation}]}],
        "children": [label(name + "Label", text, 58, P["ground"] if primary else P["text"])] + list(children)}
    if object_id:
        b["id"] = object_id
    return b


def stat(name, caption, text, x, text_id, color):
    return {"name": name, "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [x, 200], [420, 170])], "children": [
        {"id": text_id, "name": name + "Text" if name != "Progress" else "GameoverProgressText", "components": [
            rect([0, 0.3], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
            {"type": "Text", "text": text, "fontSize": 96, "bold": True, "color": color}]},
        {"name": name + "Caption", "components": [
            rect([0, 0], [1, 0.3], [0.5, 0.5], [0, 0], [0, 0]),
            {"type": "Text", "text": caption, "fontSize": 38, "color": P["text"]}]}]}


def continue_button(y):
    """CONTINUE with its price on its face, and beside it, as WATCH is on the other side, the hearts
    the player has. The button's image is white so the grey tint of "no heart left" reads as a plain
    dimming."""
    b = button("ContinueButton", "CONTINUE \u2665 1", "CheckPoint", y, width=720, height=150, object_id="continue")
    b["components"][1]["color"] = "#ffffff"
    b["children"][0]["components"][1]["color"] = P["ground"]
    have = {"name": "HeartCount", "components": [
        rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [-560, y], [300, 150]),
        {"type": "Image", "color": "#00000059", "cornerRadius": 75, "raycastTarget": False},
        # hearts bought or earned from the out-of-hearts dialog show as "+N" over the figure
        {"type": "GainFeedback", "counter": ref("hearts", "Text"), "gainText": ref("heartsGain", "Text")}], "children": [
        {"name": "HeartCaption", "components": [
            rect([0, 0.58], [1, 1], [0.5, 0.5], [0, -6], [0, 0]),
            {"type": "Text", "text": "YOU HAVE", "fontSize": 30, "color": P["text"]}]},
        {"name": "HeartIcon", "components": [rect([0.5, 0], [0.5, 0], [0.5, 0], [-52, 22], [64, 64]),
                                             {"type": "Image", "sprite": "sprites/ui/heart", "raycastTarget": False}]},
        {"id": "hearts", "name": "HeartText", "components": [
            rect([0.5, 0], [0.5, 0], [0, 0], [-8, 12], [130, 84]),
            {"type": "Text", "text": "0", "fontSize": 64, "bold": True, "color": P["text"], "alignment": "left"}]},
        {"id": "heartsGain", "name": "HeartGain", "components": [
            rect([0.5, 1], [0.5, 1], [0.5, 0], [0, 4], [200, 70]),
            {"type": "Text", "text": "", "fontSize": 54, "bold": True, "color": HEART}]}]}
    return [have, b]


def dialog_action(operation):
    """A button action of the out-of-hearts dialog's own controller, OutOfHeart."""
    return {"type": "Button", "onClick": [{"target": ref("manager"), "component": "OutOfHeart", "operation": operation}]}


def out_of_heart_panel():
    def panel_button(name, text, operation, x, primary):
        b = button(name, text, operation, -170, primary=primary, width=460, height=120)
        b["components"][0] = rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [x, -170], [460, 120])
        b["components"][2] = dialog_action(operation)
        b["children"][0]["components"][1]["fontSize"] = 50
        return b

    # a canvas of its own inside the overlay's, so the keys and gamepad stay on the dialog's buttons
    # while it is open (it is drawn in its place in the overlay, under a notice put on GameOverCanvas)
    return {"id": "outOfHeart", "name": "OutofHeartPanel", "active": False, "components": [
        rect(*FILL), {"type": "Image", "color": "#0d0814cc", "raycastTarget": True}, {"type": "Canvas"}], "children": [
        {"name": "OutofHeartBox", "components": [
            rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [1100, 640]),
            {"type": "Image", "color": P["mid"], "cornerRadius": 48}], "children": [
            {"name": "OutofHeartTitle", "components": [
                rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -50], [1000, 110]),
                {"type": "Text", "text": "Out of hearts", "fontSize": 80, "bold": True, "color": HEART}]},
            {"name": "OutofHeartIcon", "components": [
                rect([0.5, 1], [0.5, 1], [0.5, 0.5], [0, 0], [120, 120]),
                {"type": "Image", "sprite": "sprites/ui/heart", "raycastTarget": False}]},
            {"id": "online", "name": "Online", "components": [rect(*FILL)], "children": [
                {"name": "OnlineHint", "components": [
                    rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 40], [980, 140]),
                    {"type": "Text", "text": "Watch a video for 5 hearts, or visit the shop.", "fontSize": 44, "wrap": True,
                     "color": P["text"]}]},
                panel_button("WatchVideoButton", "WATCH VIDEO", "WatchAds", -250, True),
                panel_button("ShopButton", "SHOP", "OpenShop", 250, False)]},
            {"id": "offline", "name": "Offline", "active": False, "components": [rect(*FILL)], "children": [
                {"name": "OfflineHint", "components": [
                    rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [980, 200]),
                    {"type": "Text", "text": "You're offline. Connect to a network to get more hearts.",
                     "fontSize": 44, "color": P["text"], "wrap": True}]}]},
            {"name": "CloseOutofHeartButton", "components": [
                rect([1, 1], [1, 1], [0.5, 0.5], [-20, -20], [110, 110]),
                {"type": "Image", "color": "#ffffff26", "cornerRadius": 55}, dialog_action("ClosePanel")],
             "children": [label("CloseOutofHeartLabel", "X", 56, P["text"])]}]}]}


def build():
    # a key or pad user starts on CONTINUE when there is one, else on the first button (RESTART); the
    # overlay comes up while the player may still be pressing jump, so for a moment Enter, Space and A
    # press nothing here (a jump pressed CONTINUE and spent a heart on an overlay not yet seen)
    canvas = {"id": "canvas", "name": "GameOverCanvas", "components": [
        {"type": "Canvas", "sortOrder": 30, "firstSelected": ref("continue")},
        {"type": "SubmitLockout", "seconds": 0.5}], "children": [
        # the veil takes every touch, so nothing of the level underneath reacts
        {"name": "Dim", "components": [rect(*FILL), {"type": "Image", "color": "#0d0814b3", "raycastTarget": True}]},
        {"name": "GameOverTitle", "components": [
            rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 360], [1200, 140]),
            {"type": "Text", "text": "Game over", "fontSize": 110, "bold": True, "color": P["text"]}]},
        stat("Progress", "PROGRESS", "0%", -240, "progress", P["accent"]),
        stat("LightEssences", "LIGHT ESSENCES", "0/10", 240, "essences", P["accent"]),
        {"id": "withCheckPoint", "name": "ButtonSetCheckPoint", "active": False, "components": [rect(*FILL)],
         "children": [*continue_button(40),
                      button("RestartButton", "RESTART", "Restart", -125, height=130),
                      button("MenuButton", "MAIN MENU", "BackToMenu", -265, height=130)]},
        {"id": "noCheckPoint", "name": "ButtonSetNoCheckPoint", "components": [rect(*FILL)], "children": [
            button("RestartButton", "RESTART", "Restart", 40, primary=True),
            button("MenuButton", "MAIN MENU", "BackToMenu", -125, height=130)]},
        # beside the button sets, for either: the last seconds before the death again (DeathReplay)
        {"id": "watch", "name": "WatchButton", "components": [
            rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [560, 40], [300, 150]),
            {"type": "Image", "color": "#ffffff26", "cornerRadius": 75},
            {"type": "Button", "onClick": [{"target": ref("manager"), "component": "DeathReplay", "operation": "Watch"}]}],
         "children": [label("WatchLabel", "WATCH", 58, P["text"])]},
        out_of_heart_panel()]}
    # Shown instead of the overlay while the replay plays: the level shows through, only a banner on top.
    replay = {"id": "replay", "name": "DeathReplayCanvas", "active": False,
              "components": [{"type": "Canvas", "sortOrder": 31}], "children": [
        {"name": "ReplayBanner", "components": [
            rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 190]), {"type": "Image", "color": "#0d0814f2"}], "children": [
            {"name": "ReplayTitle", "components": [
                rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -18], [1200, 70]),
                {"type": "Text", "text": "How you died", "fontSize": 48, "color": P["text"]}]},
            {"id": "killer", "name": "KillerText", "components": [
                rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 18], [1400, 90]),
                {"type": "Text", "text": "Killed", "fontSize": 72, "bold": True, "color": "#ff6b6b"}]},
            {"name": "ReplayBackButton", "components": [
                rect([0, 0.5], [0, 0.5], [0, 0.5], [40, 0], [260, 120]),
                {"type": "Image", "color": "#ffffff26", "cornerRadius": 60},
                {"type": "Button", "onClick": [{"target": ref("manager"), "component": "DeathReplay", "operation": "Stop"}]}],
             "children": [label("ReplayBackLabel", "BACK", 52, P["text"])]}]}]}
    manager = {"id": "manager", "name": "GameOverManager", "components": [
        {"type": "GameOverManager", "buttonSetNoCheckPoint": ref("noCheckPoint"),
         "buttonSetCheckPoint": ref("withCheckPoint"), "lightEssencesText": ref("essences", "Text"),
         "heartText": ref("hearts", "Text"), "checkPointButton": ref("continue", "Image"),
         "outOfHeart": ref("outOfHeart"), "online": ref("online"), "offline": ref("offline")},
        # after the manager, so on a back press the manager still sees the panel open and stays
        {"type": "OutOfHeart", "outOfHeart": ref("outOfHeart")},
        {"type": "DeathReplay", "overlay": ref("canvas"), "replayCanvas": ref("replay"),
         "killerText": ref("killer", "Text"), "watchButton": ref("watch"), "heroShade": "Prefabs/Heroes/OrvalenGhost"}]}
    return {"name": "GameOver", "objects": [canvas, replay, manager]}


def main():
    kit.write_scene("GameOver", build(), sys.argv)


if __name__ == "__main__":
    main()
