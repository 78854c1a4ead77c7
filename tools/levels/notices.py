#!/usr/bin/env python3
"""Writes the notice and reward pop-up templates under assets/Resources/Prefabs/UI/ in the forest
palette: "Notice" (a rounded banner near the top of the screen that the notice procedure fills in and
removes after 2.5 s) and the three reward pop-ups (a dimmed screen with a rounded panel, a title, the
reward, and a close button that calls ClosePopUp, also pressed by the back key). Usage: tools/levels/notices.py [--check]."""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import level_kit as kit  # noqa: E402
from level_kit import rect, ref  # noqa: E402

P = kit.FOREST
OUT = pathlib.Path(__file__).resolve().parents[2] / "assets/Resources/Prefabs/UI"


def notice():
    return {"id": "notice", "name": "Notice", "components": [
        rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 320], [1240, 130]),
        {"type": "Image", "color": "#150d1fe6", "cornerRadius": 65, "raycastTarget": False},
        {"type": "Notice", "noticeText": ref("noticeText", "Text")}], "children": [
        {"name": "NoticeRim", "components": [
            rect([0, 0], [1, 0], [0.5, 0], [0, 0], [-120, 6]),
            {"type": "Image", "color": P["edge"], "cornerRadius": 3, "raycastTarget": False}]},
        {"id": "noticeText", "name": "NoticeText", "components": [
            rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-80, 0]),
            {"type": "Text", "text": "", "fontSize": 46, "color": P["text"], "wrap": True}]}]}


def popup(name, title, lines, icon):
    """A reward pop-up: `icon` is a list of (label, colour, icon sprite) badges shown side by side."""
    badges = []
    step = 420
    x0 = -(len(icon) - 1) * step / 2
    for i, (label, colour, sprite) in enumerate(icon):
        badges.append({"name": f"Reward{i + 1}", "components": [
            rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [x0 + i * step, 10], [400, 150]),
            {"type": "Image", "color": colour, "cornerRadius": 40, "raycastTarget": False}], "children": [
            {"name": f"Reward{i + 1}Icon", "components": [
                rect([0, 0.5], [0, 0.5], [0.5, 0.5], [66, 0], [80, 80]),
                {"type": "Image", "sprite": f"sprites/ui/{sprite}", "color": P["ground"], "raycastTarget": False}]},
            {"name": f"Reward{i + 1}Label", "components": [
                rect([0, 0], [1, 1], [0.5, 0.5], [50, 0], [-120, 0]),
                {"type": "Text", "text": label, "fontSize": 40, "bold": True, "color": P["ground"]}]}]})
    return {"id": "popup", "name": name, "components": [
        rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
        # the veil takes every touch, so the screen under the pop-up waits until it is closed
        {"type": "Image", "color": "#0d0814b3", "raycastTarget": True},
        {"type": "GetItemPopup"},
        # a canvas of its own inside the one it is put on: the keys and gamepad reach only its button while
        # it shows (not the menu's, the shop's or the game-over overlay's behind it)
        {"type": "Canvas"}], "children": [
        {"name": "Panel", "components": [
            rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [980, 680]),
            {"type": "Image", "color": P["far"], "cornerRadius": 60, "raycastTarget": True}], "children": [
            {"name": "PanelGlow", "components": [
                rect([0, 1], [1, 1], [0.5, 1], [0, -22], [-160, 8]),
                {"type": "Image", "color": P["edge"], "cornerRadius": 5, "raycastTarget": False}]},
            {"name": "Title", "components": [
                rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -50], [860, 110]),
                {"type": "Text", "text": title, "fontSize": 80, "bold": True, "color": P["accent"]}]},
            {"name": "Text", "components": [
                rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -160], [860, 110]),
                {"type": "Text", "text": lines, "fontSize": 42, "color": P["text"], "wrap": True}]},
            {"name": "Rewards", "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, -20], [860, 170])],
             "children": badges},
            # the back key presses it: the press closes the pop-up and no screen under it hears it
            {"name": "CloseButton", "components": [
                rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 50], [460, 120]),
                {"type": "Image", "color": P["accent"], "cornerRadius": 60},
                {"type": "Button", "onClick": [
                    {"target": ref("popup"), "component": "GetItemPopup", "operation": "ClosePopUp"}]},
                {"type": "CancelControl"}], "children": [
                {"name": "CloseLabel", "components": [
                    rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                    {"type": "Text", "text": "OK", "fontSize": 56, "bold": True, "color": P["ground"]}]}]}]}]}


SHIELD = ("+5 SHIELDS", "#9fd4ff", "shield")
HEART = ("+5 HEARTS", "#ff9a9a", "heart")

TEMPLATES = {
    "Notice": notice(),
    "AdsDailyRewardPopUp": popup("AdsDailyRewardPopUp", "Daily reward", "Thanks for watching! Come back tomorrow.",
                                 [SHIELD, HEART]),
    "AdsShieldRewardPopUp": popup("AdsShieldRewardPopUp", "Shields earned", "A shield takes one hit for you.", [SHIELD]),
    "AdsHeartRewardPopUp": popup("AdsHeartRewardPopUp", "Hearts earned", "A heart lets you go on from a checkpoint.",
                                 [HEART]),
}


def main():
    kit.write_files([(OUT / f"{name}.json", doc) for name, doc in TEMPLATES.items()], sys.argv)


if __name__ == "__main__":
    main()
