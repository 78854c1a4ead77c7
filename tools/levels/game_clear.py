#!/usr/bin/env python3
"""Writes assets/scenes/GameClear.json: the level-clear overlay loaded over a level when the hero
reaches the goal. The level stays visible behind a dimmed veil; the run's progress and essences sit
under the title, and the buttons are large enough for a thumb at phone size, in the level's type and
palette. Usage: tools/levels/game_clear.py [--check]  (--check: fail if the file differs)."""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import level_kit as kit  # noqa: E402
from level_kit import rect, ref  # noqa: E402

P = kit.FOREST


def button(name, label, operation, y, primary=False, id=None):
    b = {"name": name, "components": [
        rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, y], [560, 130]),
        {"type": "Image", "color": P["accent"] if primary else "#ffffff26", "cornerRadius": 65},
        {"type": "Button", "onClick": [{"target": ref("manager"), "component": "GameClearManager", "operation": operation}]}],
        "children": [{"name": name + "Label", "components": [
            rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
            {"type": "Text", "text": label, "fontSize": 56, "bold": True,
             "color": P["ground"] if primary else P["text"]}]}]}
    if id:
        b["id"] = id
    return b


def stat(name, label, id, x, value):
    """One figure of the run: a small caption over a large number."""
    return {"name": name, "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [x, 190], [420, 170])], "children": [
        {"name": name + "Caption", "components": [
            rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 50]),
            {"type": "Text", "text": label, "fontSize": 38, "color": P["accent"]}]},
        {"id": id, "name": name + "Value", "components": [
            rect([0, 0], [1, 0], [0.5, 0], [0, 0], [0, 120]),
            {"type": "Text", "text": value, "fontSize": 96, "bold": True, "color": P["text"]}]}]}


def build():
    canvas = {"name": "GameClearCanvas", "components": [{"type": "Canvas", "sortOrder": 40}], "children": [
        # the veil takes every touch, so nothing of the level underneath reacts
        {"name": "Dim", "components": [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                                       {"type": "Image", "color": "#0d0814b3", "raycastTarget": True}]},
        {"name": "ClearTitle", "components": [
            rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 380], [1400, 140]),
            {"type": "Text", "text": "Level clear", "fontSize": 110, "bold": True, "color": P["text"]}]},
        stat("RunProgress", "PROGRESS", "progress", -240, "0%"),
        stat("RunEssences", "LIGHT ESSENCES", "essences", 240, "0/10"),
        button("NextLevelButton", "NEXT LEVEL", "NextLevel", 0, primary=True, id="next"),
        button("RestartButton", "RESTART", "Restart", -150),
        button("MenuButton", "MAIN MENU", "BackToMenu", -300)]}
    manager = {"id": "manager", "name": "GameClearManager", "components": [
        {"type": "GameClearManager", "progressText": ref("progress", "Text"), "lightText": ref("essences", "Text"),
         "nextLevelButton": ref("next")}]}
    return {"name": "GameClear", "objects": [canvas, manager]}


def main():
    kit.write_scene("GameClear", build(), sys.argv)


if __name__ == "__main__":
    main()
