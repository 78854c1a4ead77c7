#!/usr/bin/env python3
"""Writes assets/scenes/Settings.json: the settings overlay, loaded over the main menu or the pause
overlay. A rounded panel in the forest palette holds the music and sound switches, the control-layout
switch whose label names the arrangement, the privacy button and the close button; all large enough
for a thumb. Usage: tools/levels/settings.py [--check]  (--check: fail if the file differs)."""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import level_kit as kit  # noqa: E402
from level_kit import rect, ref  # noqa: E402

P = kit.FOREST
FULL = ([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0])


def centre(x, y, w, h):
    return rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [x, y], [w, h])


def text(name, value, size, color, r, bold=False, align=None):
    t = {"type": "Text", "text": value, "fontSize": size, "color": color}
    if bold:
        t["bold"] = True
    if align:
        t["alignment"] = align
    return {"name": name, "components": [r, t]}


def switch(oid, name, caption, operation, y):
    """A caption and an on/off switch: the lit half (the toggle's graphic) shows while it is on."""
    return {"name": name + "Row", "components": [centre(0, y, 900, 130)], "children": [
        text(name + "Caption", caption, 56, P["text"], rect([0, 0], [0.5, 1], [0, 0.5], [20, 0], [0, 0]), bold=True,
             align="left"),
        {"id": oid, "name": name + "Button", "components": [
            rect([1, 0.5], [1, 0.5], [1, 0.5], [-10, 0], [300, 116]),
            {"type": "Image", "color": "#0d0814", "cornerRadius": 58},
            {"type": "Toggle", "isOn": True, "graphic": ref(oid + "On"), "onValueChanged": [
                {"target": ref("manager"), "component": "SettingsManager", "operation": operation}]}], "children": [
            text(name + "Off", "OFF", 44, "#a89cb8", rect([0.5, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), bold=True),
            {"name": name + "OffKnob", "components": [
                rect([0, 0.5], [0, 0.5], [0, 0.5], [12, 0], [92, 92]),
                {"type": "Image", "color": "#5a4a6e", "cornerRadius": 46, "raycastTarget": False}]},
            {"id": oid + "On", "name": name + "On", "components": [
                rect(*FULL), {"type": "Image", "color": P["accent"], "cornerRadius": 58, "raycastTarget": False}],
             "children": [
                text(name + "OnLabel", "ON", 44, P["ground"], rect([0, 0], [0.5, 1], [0.5, 0.5], [0, 0], [0, 0]), bold=True),
                {"name": name + "Knob", "components": [
                    rect([1, 0.5], [1, 0.5], [1, 0.5], [-12, 0], [92, 92]),
                    {"type": "Image", "color": P["text"], "cornerRadius": 46, "raycastTarget": False}]}]}]}]}


def volume(y):
    """The master volume: a rounded track that fills to the value, with a knob on it."""
    return {"name": "VolumeRow", "components": [centre(0, y, 900, 130)], "children": [
        text("VolumeCaption", "VOLUME", 56, P["text"], rect([0, 0], [0.4, 1], [0, 0.5], [20, 0], [0, 0]), bold=True,
             align="left"),
        {"id": "volume", "name": "VolumeSlider", "components": [
            rect([1, 0.5], [1, 0.5], [1, 0.5], [-40, 0], [460, 90]),
            {"type": "Slider", "minValue": -40, "maxValue": 0, "value": 0,
             "fillRect": ref("volumeFill", "RectTransform"), "handleRect": ref("volumeKnob", "RectTransform"),
             "onValueChanged": [
                 {"target": ref("manager"), "component": "SettingsManager", "operation": "SetMasterVolume"}]}],
         "children": [
            {"name": "VolumeTrack", "components": [
                rect([0, 0.5], [1, 0.5], [0.5, 0.5], [0, 0], [0, 28]),
                {"type": "Image", "color": "#0d0814", "cornerRadius": 14, "raycastTarget": False}], "children": [
                {"id": "volumeFill", "name": "VolumeFill", "components": [
                    rect([0, 0], [1, 1], [0, 0.5], [0, 0], [0, 0]),
                    {"type": "Image", "color": P["accent"], "cornerRadius": 14, "raycastTarget": False}]}]},
            {"id": "volumeKnob", "name": "VolumeKnob", "components": [
                rect([1, 0.5], [1, 0.5], [0.5, 0.5], [0, 0], [80, 80]),
                {"type": "Image", "color": "#fff1de", "cornerRadius": 40, "raycastTarget": False}]}]}]}


def build():
    control = {"name": "ControlRow", "components": [centre(0, -208, 900, 130)], "children": [
        text("ControlCaption", "CONTROLS", 56, P["text"], rect([0, 0], [0.4, 1], [0, 0.5], [20, 0], [0, 0]), bold=True,
             align="left"),
        {"id": "control", "name": "ControlButton", "components": [
            rect([1, 0.5], [1, 0.5], [1, 0.5], [-10, 0], [500, 116]),
            {"type": "Image", "color": "#0d0814", "cornerRadius": 58},
            {"type": "Toggle", "isOn": True, "onValueChanged": [
                {"target": ref("manager"), "component": "SettingsManager", "operation": "SetControl"}]}], "children": [
            {"id": "controlText", "name": "ControlText", "components": [
                rect(*FULL), {"type": "Text", "text": "JUMP | ACTION", "fontSize": 46, "bold": True,
                              "color": P["accent"]}]}]}]}
    canvas = {"name": "SettingsCanvas", "components": [{"type": "Canvas", "sortOrder": 40}], "children": [
        {"name": "Dim", "components": [rect(*FULL), {"type": "Image", "color": "#0d0814c8", "raycastTarget": True}]},
        {"name": "Panel", "components": [centre(0, 0, 1100, 1020), {"type": "Image", "color": P["far"], "cornerRadius": 60}],
         "children": [
            {"name": "PanelGlow", "components": [rect([0, 1], [1, 1], [0.5, 1], [0, -22], [-160, 8]),
                                                 {"type": "Image", "color": P["edge"], "cornerRadius": 5,
                                                  "raycastTarget": False}]},
            text("SettingsTitle", "Settings", 96, P["accent"], centre(0, 408, 900, 130), bold=True),
            switch("music", "Music", "MUSIC", "TurnOnMusic", 292),
            switch("sound", "Sound", "SOUND", "TurnOnSound", 167),
            switch("ghost", "Ghost", "GHOST RUN", "TurnOnGhost", 42),
            volume(-83),
            control,
            text("ControlHint", "left button | right button", 34, "#a89cb8", centre(190, -290, 500, 50)),
            {"name": "PrivacyButton", "components": [
                centre(-230, -410, 420, 110), {"type": "Image", "color": "#150d1fcc", "cornerRadius": 55},
                {"type": "Button", "onClick": [
                    {"target": ref("manager"), "component": "SettingsManager", "operation": "OpenPrivacy"}]}],
             "children": [text("PrivacyLabel", "PRIVACY", 48, P["text"], rect(*FULL), bold=True)]},
            {"name": "CloseButton", "components": [
                centre(230, -410, 420, 110), {"type": "Image", "color": P["accent"], "cornerRadius": 55},
                {"type": "Button", "onClick": [
                    {"target": ref("manager"), "component": "SettingsManager", "operation": "CloseSettingsMenu"}]}],
             "children": [text("CloseLabel", "DONE", 48, P["ground"], rect(*FULL), bold=True)]}]}]}
    manager = {"id": "manager", "name": "SettingsManager", "components": [
        {"type": "SettingsManager", "audioMixer": "Audio/MainMixer", "musicButton": ref("music"),
         "soundButton": ref("sound"), "ghostButton": ref("ghost"), "controlButton": ref("control"), "controlText": ref("controlText", "Text"),
         "masterSlider": ref("volume", "Slider")}]}
    return {"name": "Settings", "objects": [canvas, manager]}


def main():
    kit.write_scene("Settings", build(), sys.argv)


if __name__ == "__main__":
    main()
