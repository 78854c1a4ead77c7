#!/usr/bin/env python3
"""Writes assets/scenes/Pause.json: the pause overlay loaded over a level. The level stays visible
behind a dimmed veil; the buttons are large enough for a thumb at phone size and use the level's type
and palette. Usage: tools/levels/pause.py [--check]  (--check: fail if the file differs)."""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import level_kit as kit  # noqa: E402
from level_kit import rect, ref  # noqa: E402

P = kit.FOREST


def button(name, label, operation, y, primary=False):
    return {"name": name, "components": [
        rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, y], [560, 130]),
        {"type": "Image", "color": P["accent"] if primary else "#ffffff26", "cornerRadius": 65},
        {"type": "Button", "onClick": [{"target": ref("manager"), "component": "PauseManager", "operation": operation}]}],
        "children": [{"name": name + "Label", "components": [
            rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
            {"type": "Text", "text": label, "fontSize": 56, "bold": True,
             "color": P["ground"] if primary else P["text"]}]}]}


def build():
    canvas = {"name": "PauseCanvas", "components": [{"type": "Canvas", "sortOrder": 30}], "children": [
        # the veil takes every touch, so nothing of the level underneath reacts
        {"name": "Dim", "components": [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                                       {"type": "Image", "color": "#0d0814b3", "raycastTarget": True}]},
        {"id": "buttons", "name": "ButtonsPanel", "components": [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0])],
         "children": [
            {"name": "PausedTitle", "components": [
                rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 330], [1200, 140]),
                {"type": "Text", "text": "Paused", "fontSize": 110, "bold": True, "color": P["text"]}]},
            button("ResumeButton", "RESUME", "Resume", 150, primary=True),
            button("RestartButton", "RESTART", "Restart", 0),
            button("SettingsButton", "SETTINGS", "Settings", -150),
            button("MenuButton", "MAIN MENU", "BackToMenu", -300)]},
        {"id": "countdown", "name": "CountdownText", "active": False, "components": [
            rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [800, 300]),
            {"type": "Text", "text": "3.0", "fontSize": 220, "bold": True, "color": P["accent"]}]}]}
    manager = {"id": "manager", "name": "PauseManager", "components": [
        {"type": "PauseManager", "buttonsPanel": ref("buttons"), "countdownText": ref("countdown", "Text")}]}
    return {"name": "Pause", "objects": [canvas, manager]}


def main():
    kit.write_scene("Pause", build(), sys.argv)


if __name__ == "__main__":
    main()
