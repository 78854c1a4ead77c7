#!/usr/bin/env python3
"""Writes the local services' own screens under assets/Resources/Prefabs/Services/ in the game's style
(the forest palette, rounded opaque panels over a veil that takes every touch, as the reward pop-ups):
"GamesServiceScreen" (the achievements and leaderboards list: a title, the rows' place, a CLOSE
button), "GamesServiceRow" (one identifier: its name and its state on a stripe) and
"RewardedVideoScreen" (the local video: a dusk "film" with its sun, a filling bar, the countdown and
SKIP/CLOSE). The code fills them in; every place and colour is here. Usage: tools/levels/services.py [--check]."""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import level_kit as kit  # noqa: E402
from level_kit import rect, ref  # noqa: E402

P = kit.FOREST
OUT = pathlib.Path(__file__).resolve().parents[2] / "assets/Resources/Prefabs/Services"
FULL = ([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0])


def text(name, value, size, color, r, bold=False, align=None, wrap=False, oid=None):
    t = {"type": "Text", "text": value, "fontSize": size, "color": color}
    if bold:
        t["bold"] = True
    if align:
        t["alignment"] = align
    if wrap:
        t["wrap"] = True
    o = {"name": name, "components": [r, t]}
    if oid:
        o["id"] = oid
    return o


def button(oid, name, caption, root, component, y, label_id=None):
    return {"id": oid, "name": name, "components": [
        rect([0.5, 0], [0.5, 0], [0.5, 0], [0, y], [420, 110]),
        {"type": "Image", "color": P["accent"], "cornerRadius": 55},
        {"type": "Button", "onClick": [{"target": ref(root), "component": component, "operation": "Close"}]}],
        "children": [text("Label", caption, 52, P["ground"], rect(*FULL), bold=True, oid=label_id)]}


def veil():
    # takes every touch, so nothing under the screen can be pressed while it shows
    return {"name": "Dim", "components": [rect(*FULL), {"type": "Image", "color": "#0d0814e6", "raycastTarget": True}]}


def games_screen():
    return {"id": "screen", "name": "GamesServiceScreen", "components": [
        {"type": "Canvas", "sortOrder": 1000},
        # a second press of the button that opened it must not close it at once
        {"type": "SubmitLockout", "seconds": 0.5},
        {"type": "GamesServiceScreen", "title": ref("title", "Text"), "rows": ref("rows"),
         "rowTemplate": "Prefabs/Services/GamesServiceRow"}], "children": [
        veil(),
        {"name": "Panel", "components": [
            rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [1400, 1010]),
            {"type": "Image", "color": P["far"], "cornerRadius": 60, "raycastTarget": True}], "children": [
            {"name": "PanelGlow", "components": [
                rect([0, 1], [1, 1], [0.5, 1], [0, -22], [-160, 8]),
                {"type": "Image", "color": P["edge"], "cornerRadius": 5, "raycastTarget": False}]},
            text("Title", "", 72, P["accent"], rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -40], [1200, 100]), bold=True,
                 oid="title"),
            # the rows go here, one under the other, each as tall as the row template
            {"id": "rows", "name": "Rows", "components": [rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -140], [1260, 720])]},
            button("close", "GamesServiceCloseButton", "CLOSE", "screen", "GamesServiceScreen", 22)]}]}


def games_row():
    return {"name": "GamesServiceRow", "components": [rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 48])], "children": [
        {"name": "Stripe", "components": [
            rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, -6]),
            {"type": "Image", "color": P["mid"], "cornerRadius": 21, "raycastTarget": False}]},
        text("Name", "", 32, P["text"], rect([0, 0], [0.72, 1], [0, 0.5], [30, 0], [-30, 0]), align="left"),
        text("State", "", 32, P["accent"], rect([0.72, 0], [1, 1], [1, 0.5], [-30, 0], [-30, 0]), bold=True,
             align="right")]}


def video_screen():
    cream = "#fff2de"
    return {"id": "screen", "name": "RewardedVideoScreen", "components": [
        {"type": "Canvas", "sortOrder": 1100},
        # the focus comes to SKIP as the video opens: a second press of WATCH (Enter, Space, A) skipped the
        # video at once and lost its reward; for half a second those keys press nothing here
        {"type": "SubmitLockout", "seconds": 0.5},
        {"type": "RewardedVideoScreen", "countdownText": ref("countdown", "Text"),
         "closeLabel": ref("closeLabel", "Text"), "progressBar": ref("bar", "RectTransform")}], "children": [
        {"name": "Dim", "components": [rect(*FULL), {"type": "Image", "color": "#000000", "raycastTarget": True}]},
        # the "video": a dusk sky with a glowing sun, drawn from plain shapes
        {"name": "VideoFrame", "components": [
            rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 60], [1500, 760]),
            {"type": "Image", "color": "#592b52", "cornerRadius": 36}], "children": [
            {"name": "VideoSun", "components": [
                rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 40], [300, 300]),
                {"type": "Image", "color": "#ffd9a0", "cornerRadius": 150}]},
            text("VideoTitle", "Rewarded video", 78, cream, rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 290], [1200, 110]),
                 bold=True),
            text("VideoHint", "Watch to the end to earn your reward", 44, cream,
                 rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, -200], [1300, 80]), wrap=True),
            {"name": "VideoProgress", "components": [
                rect([0.5, 0], [0.5, 0], [0.5, 0.5], [0, 60], [1300, 24]),
                {"type": "Image", "color": "#00000073", "cornerRadius": 12}], "children": [
                {"id": "bar", "name": "VideoProgressBar", "components": [
                    rect([0, 0], [0, 1], [0, 0.5], [0, 0], [0, 0]),
                    {"type": "Image", "color": P["accent"], "cornerRadius": 12}]}]}]},
        text("RewardedVideoCountdown", "", 52, cream, rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [-250, -420], [700, 90]),
             oid="countdown"),
        {"name": "RewardedVideoCloseButton", "components": [
            rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [420, -420], [340, 110]),
            {"type": "Image", "color": "#ffffff2e", "cornerRadius": 55},
            {"type": "Button", "onClick": [{"target": ref("screen"), "component": "RewardedVideoScreen",
                                            "operation": "Close"}]}], "children": [
            text("Label", "SKIP", 50, cream, rect(*FULL), bold=True, oid="closeLabel")]}]}


TEMPLATES = {
    "GamesServiceScreen": games_screen(),
    "GamesServiceRow": games_row(),
    "RewardedVideoScreen": video_screen(),
}


def main():
    check = "--check" in sys.argv
    stale = []
    OUT.mkdir(parents=True, exist_ok=True)
    for name, doc in TEMPLATES.items():
        out = OUT / f"{name}.json"
        text_ = kit.dump(doc)
        if check:
            if not out.exists() or out.read_text() != text_:
                stale.append(str(out))
        else:
            out.write_text(text_)
    if stale:
        print("out of date: " + ", ".join(stale) + f": run {sys.argv[0]}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
