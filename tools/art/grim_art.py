#!/usr/bin/env python3
"""Writes Grim's art for the Silent Graveyard: the hooded reaper and his scythe, his corpse, the
tombstones that burst from the ground, the glowing slash wave with its trail, the giant shade that
leaps across the sky, their particles, the slash-wave template and the four animation controllers.

Grim faces left, toward the hero. Everything is in the graveyard's silhouette style: near-black
shapes lit by the world's ghostly green (#a6e8b0). Run it after a change and commit what it writes;
the level itself is tools/levels/grim_fight.py."""
import json
import pathlib
import sys

import art_kit as kit

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "levels"))
from level_kit import LAYERS  # noqa: E402

SPRITES = kit.ASSETS / "sprites" / "graveyard"
ANIMS = kit.ASSETS / "Resources" / "Animations"
PREFABS = kit.ASSETS / "Resources" / "Prefabs" / "Bosses"
PARTICLES = kit.ASSETS / "particles"

ROBE = "#07060c"
ROBE_EDGE = "#14121f"
GLOW = "#a6e8b0"
HOT = "#e8fff0"
STONE = "#1a1d26"
STONE_DARK = "#101219"

# The wave's contact box, and the drawn crescent it sits inside (also used by the level script).
WAVE_BOX = (0.5, 1.0)


def sprite(name, shapes):
    kit.write(SPRITES / f"{name}.json", {"pivot": [0, 0], "shapes": shapes})


def robe_shapes():
    """The reaper from the hem (y -1.6) to the hood's peak (y 1.55), facing left."""
    hem = []
    # a tattered hem: points hanging down between the robe's two lower corners
    x = 0.95
    i = 0
    while x > -0.85:
        hem.append((x, -1.35 - (0.25 if i % 2 == 0 else 0.0) - 0.04 * (i % 3)))
        x -= 0.22
        i += 1
    robe = [(-0.35, 1.1), (-0.05, 1.55), (0.35, 1.35), (0.6, 0.85), (0.75, 0.1), (0.95, -1.3)] + hem + \
           [(-0.85, -1.3), (-0.7, -0.2), (-0.62, 0.55)]
    sleeve = [(-0.45, 0.55), (-1.05, 0.15), (-1.15, -0.05), (-0.95, -0.1), (-0.5, 0.1)]
    return [
        kit.poly(robe, {"type": "linear", "from": ROBE, "to": ROBE_EDGE, "angle": 90},
                 glow={"width": 0.16, "color": GLOW + "38"}),
        kit.poly(sleeve, ROBE, glow={"width": 0.08, "color": GLOW + "30"}),
        kit.circle(-1.1, -0.05, 0.1, "#1c1a26"),  # the bony hand on the shaft
        # the hood's dark opening and the two eyes burning in it
        kit.ellipse(-0.28, 0.95, 0.3, 0.36, "#000000"),
        kit.circle(-0.38, 0.98, 0.055, HOT, glow={"width": 0.22, "color": GLOW + "c0"}),
        kit.circle(-0.18, 0.98, 0.05, HOT, glow={"width": 0.2, "color": GLOW + "c0"}),
        # a rope belt with a glowing charm
        kit.rect(0.02, -0.05, 1.2, 0.06, "#1e1c2a", rotation=-4),
        kit.circle(-0.3, -0.2, 0.07, GLOW, glow={"width": 0.2, "color": GLOW + "90"}),
    ]


def scythe_shapes():
    """The scythe, turned about the hand (its origin): the shaft runs up and down through the hand
    and the blade curves left from its top."""
    blade_outer = [(0.0, 1.95), (-0.5, 2.05), (-1.1, 1.9), (-1.6, 1.5), (-1.85, 1.05)]
    blade_inner = [(-1.55, 1.3), (-1.05, 1.62), (-0.5, 1.72), (0.0, 1.7)]
    return [
        kit.rect(0, 0.35, 0.1, 3.4, "#24202c", glow={"width": 0.06, "color": GLOW + "30"}),
        kit.poly(blade_outer + blade_inner, {"type": "linear", "from": "#2c3a34", "to": HOT, "angle": 180},
                 glow={"width": 0.22, "color": GLOW + "90"}),
        kit.circle(0, 1.85, 0.09, "#24202c"),
    ]


def slash_arc_shapes():
    """The smear of light the blade leaves during a swing (shown for a moment by the animations)."""
    outer = [(-2.2, 1.6), (-2.6, 0.6), (-2.6, -0.6), (-2.2, -1.6)]
    inner = [(-1.9, -1.1), (-2.15, -0.3), (-2.15, 0.3), (-1.9, 1.1)]
    return [kit.poly(outer + inner, {"type": "linear", "from": GLOW + "00", "to": HOT + "d0", "angle": 180},
                     glow={"width": 0.3, "color": GLOW + "60"})]


def wave_shapes():
    """A crescent of light 0.7 wide and 1.5 high opening to the right (it flies left): brighter than
    anything else on screen, so it reads at once. Its contact box (WAVE_BOX) sits inside it."""
    outer = [(0.25, 0.75), (-0.22, 0.55), (-0.45, 0.0), (-0.22, -0.55), (0.25, -0.75)]
    inner = [(0.08, -0.45), (-0.14, 0.0), (0.08, 0.45)]
    return [
        kit.poly(outer + inner, {"type": "linear", "from": HOT, "to": GLOW, "angle": 0},
                 glow={"width": 0.35, "color": GLOW + "b0"}),
        kit.ellipse(-0.2, 0, 0.09, 0.4, "#ffffff", glow={"width": 0.18, "color": "#ffffff80"}),
    ]


def tombstone_shapes(color=STONE, lit=True):
    """A headstone 0.9 wide and 1.3 high standing on y 0, with a carved cross and a crack. A stone that
    hurts is rimmed in the world's green and its cross and crack glow, so it reads as a hazard against
    the dark stones behind the path."""
    line = GLOW if lit else STONE_DARK
    glow = {"width": 0.12, "color": GLOW + "b0"} if lit else None
    crack = [(0.25, 1.2), (0.18, 0.95), (0.28, 0.7), (0.22, 0.55), (0.26, 0.7), (0.2, 0.95)]
    shapes = [kit.rect(0, 0.5, 0.9, 1.0, color), kit.ellipse(0, 1.0, 0.45, 0.32, color),
              kit.rect(0, 0.75, 0.08, 0.5, line, glow=glow), kit.rect(0, 0.85, 0.3, 0.08, line, glow=glow),
              kit.poly(crack, line, glow=glow)]
    if lit:
        shapes.insert(0, kit.rect(0, 0.5, 1.0, 1.05, "#2a3a34", glow={"width": 0.2, "color": GLOW + "60"}))
        shapes.insert(1, kit.ellipse(0, 1.0, 0.5, 0.37, "#2a3a34"))
    return shapes


def corpse_shapes():
    """Grim fallen to his knees, hood bowed, the scythe dropped beside him: about 1.9 wide, 1.7 high
    over y 0 (the ground)."""
    robe = [(-0.2, 1.55), (0.25, 1.6), (0.55, 1.2), (0.85, 0.5), (0.95, 0.0), (-0.9, 0.0), (-0.75, 0.35),
            (-0.5, 0.95)]
    return [
        kit.rect(-0.2, 0.06, 2.4, 0.1, "#24202c", rotation=3),  # the fallen shaft
        kit.poly([(-1.3, 0.1), (-1.6, 0.5), (-1.75, 0.12)], "#9fb8aa", glow={"width": 0.12, "color": GLOW + "60"}),
        kit.poly(robe, {"type": "linear", "from": ROBE, "to": ROBE_EDGE, "angle": 90},
                 glow={"width": 0.14, "color": GLOW + "40"}),
        kit.ellipse(-0.35, 1.15, 0.25, 0.28, "#000000"),
        kit.circle(-0.42, 1.1, 0.04, GLOW, glow={"width": 0.12, "color": GLOW + "80"}),
        kit.poly([(-0.6, 0.7), (-1.05, 0.1), (-0.85, 0.05), (-0.45, 0.5)], ROBE),
    ]


def soul_shapes():
    """The flame of his soul flickering over the corpse: the sign that one strike will end him."""
    return [kit.ellipse(0, 0, 0.28, 0.42, {"type": "radial", "inner": "#ffffff", "outer": GLOW + "60"},
                        glow={"width": 0.7, "color": GLOW + "70"}),
            kit.poly([(-0.18, 0.15), (0.0, 0.75), (0.16, 0.12)], HOT + "c0")]


def shade_shapes():
    """The giant shade of Grim that leaps across the sky: a hood and shoulders 9 units high."""
    body = [(-3.2, -4.5), (-2.6, 0.5), (-1.6, 2.6), (-0.3, 4.4), (1.1, 3.9), (2.2, 2.2), (3.0, -0.5), (3.6, -4.5)]
    return [kit.poly(body, "#12111bd8"),
            kit.ellipse(-0.9, 2.6, 0.9, 1.0, "#05050a"),
            kit.circle(-1.25, 2.6, 0.14, "#d8ffe0c0", glow={"width": 0.6, "color": GLOW + "70"}),
            kit.circle(-0.65, 2.6, 0.13, "#d8ffe0c0", glow={"width": 0.6, "color": GLOW + "70"})]


def flash_shapes():
    return [kit.circle(0, 0, 1.0, {"type": "radial", "inner": "#ffffffe0", "outer": GLOW + "00"})]


def particles():
    kit.write(PARTICLES / "grim_wave_trail.json", {
        "duration": 1, "looping": True, "emissionRate": 45, "lifetime": [0.25, 0.45],
        "startSpeed": [0.1, 0.5], "startSize": [0.1, 0.22], "startColor": GLOW,
        "gravity": [0, 0.2], "shape": {"type": "circle", "radius": 0.35},
        "colorOverLife": [{"t": 0, "color": "#ffffffd0"}, {"t": 1, "color": "#ffffff00"}],
        "sizeOverLife": [{"t": 0, "value": 1.0}, {"t": 1, "value": 0.3}],
        "space": "world", "maxParticles": 30})
    kit.write(PARTICLES / "grim_tomb_burst.json", {
        "duration": 0.3, "looping": False, "emissionRate": 0, "bursts": [{"time": 0, "count": 22}],
        "lifetime": [0.35, 0.8], "startSpeed": [1.5, 4.0], "startSize": [0.08, 0.22], "startColor": "#5a6058",
        "gravity": [0, -6], "shape": {"type": "cone", "angle": 70, "direction": 90, "radius": 0.4},
        "colorOverLife": [{"t": 0, "color": "#ffffffff"}, {"t": 1, "color": "#ffffff00"}],
        "sizeOverLife": [{"t": 0, "value": 1.0}, {"t": 1, "value": 0.5}],
        "space": "world", "maxParticles": 26})
    kit.write(PARTICLES / "grim_aura.json", {
        "duration": 1, "looping": True, "emissionRate": 14, "lifetime": [0.8, 1.4],
        "startSpeed": [0.2, 0.6], "startSize": [0.15, 0.35], "startColor": GLOW,
        "gravity": [0, 0.6], "shape": {"type": "circle", "radius": 0.8},
        "colorOverLife": [{"t": 0, "color": "#ffffff00"}, {"t": 0.3, "color": "#ffffff60"}, {"t": 1, "color": "#ffffff00"}],
        "sizeOverLife": [{"t": 0, "value": 0.6}, {"t": 1, "value": 1.4}],
        "space": "world", "maxParticles": 30})
    kit.write(PARTICLES / "grim_death_burst.json", {
        "duration": 0.4, "looping": False, "emissionRate": 0, "bursts": [{"time": 0, "count": 70}],
        "lifetime": [0.6, 1.6], "startSpeed": [2.0, 8.0], "startSize": [0.1, 0.4], "startColor": GLOW,
        "gravity": [0, 1.5], "shape": {"type": "circle", "radius": 0.6},
        "colorOverLife": [{"t": 0, "color": "#ffffffff"}, {"t": 0.4, "color": "#b8ffc8c0"}, {"t": 1, "color": "#1b1e2900"}],
        "sizeOverLife": [{"t": 0, "value": 0.8}, {"t": 0.5, "value": 1.4}, {"t": 1, "value": 0.4}],
        "space": "world", "maxParticles": 80})
    kit.write(PARTICLES / "grim_collapse_dust.json", {
        "duration": 0.3, "looping": False, "emissionRate": 0, "bursts": [{"time": 0, "count": 26}],
        "lifetime": [0.4, 0.9], "startSpeed": [1.0, 3.5], "startSize": [0.12, 0.3], "startColor": "#7a8a80",
        "gravity": [0, -2], "shape": {"type": "cone", "angle": 160, "direction": 90, "radius": 0.8},
        "colorOverLife": [{"t": 0, "color": "#ffffffc0"}, {"t": 1, "color": "#ffffff00"}],
        "sizeOverLife": [{"t": 0, "value": 1.0}, {"t": 1, "value": 1.6}],
        "space": "world", "maxParticles": 30})


def particle_child(name, doc, order, position=(0, 0), active=True):
    """A child object playing particles/<doc>.json once it is first active (the level script uses it too)."""
    o = {"name": name, "transform": {"position": [position[0], position[1], 0]}, "components": [
        {"type": "ParticleSystem", "def": f"particles/{doc}.json", "playOnAwake": True,
         "sortingLayerName": "Default", "sortingOrder": order}]}
    if not active:
        o["active"] = False
    return o


def wave_template():
    """The slash wave: a kinematic body (Grim gives it its speed), a trigger no larger than the crescent,
    and an Enemy that hurts the hero on contact. Untagged, so the sword and the light ball pass it."""
    kit.write(PREFABS / "GrimSlashWave.json", {
        "name": "GrimSlashWave", "layer": LAYERS["Enemy"],
        "components": [
            {"type": "Rigidbody2D", "bodyType": "kinematic"},
            {"type": "BoxCollider2D", "size": list(WAVE_BOX), "offset": [-0.1, 0], "isTrigger": True},
            {"type": "Enemy"},
            {"type": "SpriteRenderer", "sprite": "sprites/graveyard/grim_wave", "sortingLayerName": "Default",
             "sortingOrder": 24}],
        "children": [particle_child("Trail", "grim_wave_trail", 23, position=(0.2, 0))]})


def curve(path, prop, keys, interpolation=None):
    c = {"path": path, "property": prop, "keys": [{"time": t, "value": v} for t, v in keys]}
    if interpolation:
        c["interpolation"] = interpolation
    return c


def state(name, length, curves, loop=False, events=None):
    clip = {"length": length, "loop": loop, "curves": curves}
    if events:
        clip["events"] = events
    return {"name": name, "clip": clip}


def play(t, sound):
    return {"time": t, "operation": "PlaySound", "argument": sound}


def write_controller(name, doc):
    (ANIMS / f"{name}.controller.json").write_text(json.dumps(doc, indent=1) + "\n")


# Where Grim's slash waves leave, relative to Grim's object (which hangs from the camera at height
# GRIM_Y): a low wave skims the ground (jump it), a high one flies at head height (jump higher).
GRIM_Y = -0.3
GROUND_TOP = -3.5
LOW_WAVE = GROUND_TOP + 0.55 - GRIM_Y
HIGH_WAVE = GROUND_TOP + 1.75 - GRIM_Y


def grim_controller():
    figure_still = [curve("Figure", "position.x", [(0, 0)]), curve("Figure", "rotation", [(0, 0)]),
                    curve("Figure", "active", [(0, True)])]
    hover = state("hover", 1.6, figure_still + [
        curve("Figure", "position.y", [(0, 0), (0.8, 0.22), (1.6, 0)]),
        curve("Figure/Scythe", "rotation", [(0, 8), (0.8, 2), (1.6, 8)]),
        curve("Figure/Arc", "active", [(0, False)])], loop=True)
    hidden = state("hidden", 1, [curve("Figure", "active", [(0, False)])], loop=True)
    # he bursts into view high up and springs back, gathering for the plunge
    jump_back = state("jumpBack", 0.55, [
        curve("Figure", "active", [(0, True)]),
        curve("Figure", "position.x", [(0, -1.5), (0.55, 1.6)]),
        curve("Figure", "position.y", [(0, 4.5), (0.3, 2.6), (0.55, 2.4)]),
        curve("Figure", "rotation", [(0, -20), (0.55, 12)]),
        curve("Figure/Scythe", "rotation", [(0, 8), (0.55, 45)])],
        events=[play(0.0, "grim_laugh")])
    # the plunge: he strikes the ground, the stones burst up and the camera shakes
    drop = state("drop", 0.75, [
        curve("Figure", "active", [(0, True)]),
        curve("Figure", "position.x", [(0, 1.6), (0.25, 0.6), (0.75, 0.6)]),
        curve("Figure", "position.y", [(0, 2.4), (0.25, -1.6), (0.5, -1.6), (0.75, 0)]),
        curve("Figure", "rotation", [(0, 12), (0.25, -8), (0.75, 0)]),
        curve("Figure/Scythe", "rotation", [(0, 45), (0.25, -95), (0.6, -95), (0.75, 8)]),
        curve("Figure/Arc", "active", [(0, False), (0.18, True), (0.34, False)])],
        events=[{"time": 0.25, "operation": "ActiveTombStone"}, play(0.25, "grim_tombstone")])
    # the warning before each slash: he rises, the scythe goes back and its blade flares
    showing = state("showing", 0.5, figure_still + [
        curve("Figure", "position.y", [(0, 0), (0.5, 0.45)]),
        curve("Figure/Scythe", "rotation", [(0, 8), (0.4, 60), (0.5, 62)]),
        curve("Figure/Scythe/Glint", "active", [(0, False), (0.2, True), (0.5, False)]),
        curve("Figure/Arc", "active", [(0, False)])])
    slash_down = state("slashDown", 0.6, figure_still + [
        curve("Figure", "position.y", [(0, 0.45), (0.15, -0.35), (0.6, 0)]),
        curve("Figure/Scythe", "rotation", [(0, 62), (0.15, -110), (0.45, -110), (0.6, 8)]),
        curve("Figure/Arc", "active", [(0, False), (0.06, True), (0.22, False)]),
        curve("SlashPoint", "position.y", [(0, LOW_WAVE)])],
        events=[{"time": 0.12, "operation": "SpawnWave"}, play(0.1, "grim_slash")])
    slash_up = state("slashUp", 0.6, figure_still + [
        curve("Figure", "position.y", [(0, 0.45), (0.08, -0.2), (0.2, 0.6), (0.6, 0)]),
        curve("Figure/Scythe", "rotation", [(0, 62), (0.08, -100), (0.2, 95), (0.45, 95), (0.6, 8)]),
        curve("Figure/Arc", "active", [(0, False), (0.1, True), (0.26, False)]),
        curve("SlashPoint", "position.y", [(0, HIGH_WAVE)])],
        events=[{"time": 0.16, "operation": "SpawnWave"}, play(0.14, "grim_slash")])
    # the final slash: a last low wave, then he breaks and falls to his knees on the path ahead, where
    # his corpse lies from then on
    end = state("end", 2.2, [
        curve("Figure", "active", [(0, True), (2.1, False)]),
        curve("Figure", "position.x", [(0, 0), (0.6, 0.3), (1.4, 0.3), (2.1, 1.5)]),
        curve("Figure", "position.y", [(0, 0), (0.6, 1.0), (0.8, -0.3), (1.4, -0.1), (2.1, -1.6)]),
        curve("Figure", "rotation", [(0, 0), (0.6, 6), (0.8, -6), (1.0, 4), (1.2, -4), (1.4, 3), (2.1, 25)]),
        curve("Figure/Scythe", "rotation", [(0, 8), (0.6, 75), (0.8, -110), (1.4, -110), (2.1, -150)]),
        curve("Figure/Scythe/Glint", "active", [(0, False), (0.3, True), (0.7, False)]),
        curve("Figure/Arc", "active", [(0, False), (0.7, True), (0.9, False)]),
        curve("SlashPoint", "position.y", [(0, LOW_WAVE)])],
        events=[{"time": 0.78, "operation": "SpawnWave"}, play(0.75, "grim_slash"), play(1.5, "grim_tombstone")])
    gone = state("gone", 1, [curve("Figure", "active", [(0, False)])], loop=True)
    dead = state("dead", 1, [curve("Figure", "active", [(0, False)])], events=[play(0, "grim_dead")])
    write_controller("Grim", {
        "parameters": [{"name": "invisible", "type": "trigger"}, {"name": "JumpBack", "type": "trigger"},
                       {"name": "Drop", "type": "bool"}, {"name": "Showing", "type": "trigger"},
                       {"name": "isSlashDown", "type": "bool"}, {"name": "isSlashUp", "type": "bool"},
                       {"name": "End", "type": "trigger"}, {"name": "Dead", "type": "trigger"}],
        "defaultState": "hover",
        "states": [hover, hidden, jump_back, drop, showing, slash_down, slash_up, end, gone, dead],
        # The three bools are never cleared: once he has slashed upward every later showing slashes
        # upward, so a level stages its low slashes before its high ones.
        "transitions": [
            {"from": "any", "to": "dead", "conditions": [{"parameter": "Dead"}]},
            {"from": "any", "to": "end", "conditions": [{"parameter": "End"}]},
            {"from": "any", "to": "showing", "conditions": [{"parameter": "Showing"}], "toSelf": True},
            {"from": "any", "to": "jumpBack", "conditions": [{"parameter": "JumpBack"}], "toSelf": True},
            {"from": "any", "to": "hidden", "conditions": [{"parameter": "invisible"}]},
            {"from": "jumpBack", "to": "drop", "exitTime": 1, "conditions": [{"parameter": "Drop", "equals": True}]},
            {"from": "jumpBack", "to": "hover", "exitTime": 1},
            {"from": "drop", "to": "hover", "exitTime": 1},
            {"from": "showing", "to": "slashUp", "exitTime": 1,
             "conditions": [{"parameter": "isSlashUp", "equals": True}]},
            {"from": "showing", "to": "slashDown", "exitTime": 1,
             "conditions": [{"parameter": "isSlashDown", "equals": True}]},
            {"from": "showing", "to": "hover", "exitTime": 1},
            {"from": "slashDown", "to": "hover", "exitTime": 1},
            {"from": "slashUp", "to": "hover", "exitTime": 1},
            {"from": "end", "to": "gone", "exitTime": 1}]})


def tombstone_controller(name, harmful):
    """A tombstone (or a background stone) buried under the ground until "Active": it bursts up with a
    spray of earth. A stone that hurts has its area switched on as it clears the ground. The scene lays
    the stone out buried, so the waiting and the risen states key only the area (every curve costs its
    animator each frame, and a level holds ten of these)."""
    def area(keys):
        return [curve("", "BoxCollider2D.enabled", keys)] if harmful else []
    write_controller(name, {
        "parameters": [{"name": "Active", "type": "trigger"}],
        "defaultState": "buried",
        "states": [
            state("buried", 1, area([(0, False)]), loop=True),
            state("rise", 0.3, [curve("Stone", "position.y", [(0, -1.7), (0.16, 0.18), (0.3, 0)]),
                                curve("Stone", "rotation", [(0, 0), (0.16, -5), (0.3, 0)]),
                                curve("Burst", "active", [(0, True)])] + area([(0, False), (0.1, True)])),
            state("raised", 1, [], loop=True)],
        "transitions": [{"from": "buried", "to": "rise", "conditions": [{"parameter": "Active"}]},
                        {"from": "rise", "to": "raised", "exitTime": 1}]})


def corpse_controller():
    """The corpse: the soul flame pulses over it (strike now); struck, it bursts into light, the game
    slows for a moment (BossDeath) and it fades into the ground."""
    write_controller("GrimCorpe", {
        "parameters": [{"name": "Dead", "type": "trigger"}],
        "defaultState": "fallen",
        "states": [
            state("fallen", 0.4, [curve("Body", "scale.y", [(0, 0.6), (0.2, 1.08), (0.4, 1)]),
                                  curve("Soul", "scale.x", [(0, 0), (0.4, 1)]),
                                  curve("Soul", "scale.y", [(0, 0), (0.4, 1)])]),
            state("waiting", 1.0, [curve("Soul", "scale.x", [(0, 1), (0.5, 1.3), (1.0, 1)]),
                                   curve("Soul", "scale.y", [(0, 1), (0.5, 1.35), (1.0, 1)]),
                                   curve("Soul", "position.y", [(0, 2.3), (0.5, 2.45), (1.0, 2.3)])], loop=True),
            state("dead", 1.2, [
                curve("Burst", "active", [(0, True)]),
                curve("Flash", "active", [(0, True), (0.5, False)]),
                curve("Flash", "scale.x", [(0, 0.5), (0.25, 4.0), (0.5, 5.0)]),
                curve("Flash", "scale.y", [(0, 0.5), (0.25, 4.0), (0.5, 5.0)]),
                curve("Body", "scale.y", [(0, 1), (0.15, 1.15), (1.2, 0)]),
                curve("Body", "scale.x", [(0, 1), (0.15, 0.9), (1.2, 1.4)]),
                curve("Soul", "position.y", [(0, 2.3), (1.2, 7)]),
                curve("Soul", "scale.x", [(0, 1.3), (1.2, 0.2)]),
                curve("Soul", "scale.y", [(0, 1.3), (1.2, 2.0)])],
                events=[{"time": 0, "operation": "BossDeath"}]),
            state("gone", 1, [curve("Body", "scale.y", [(0, 0)]), curve("Soul", "active", [(0, False)])], loop=True)],
        "transitions": [{"from": "any", "to": "dead", "conditions": [{"parameter": "Dead"}]},
                        {"from": "fallen", "to": "waiting", "exitTime": 1},
                        {"from": "dead", "to": "gone", "exitTime": 1}]})


def shade_controller():
    """The giant shade behind the hills: out of sight until "GrimJump", when it rises, leaps over the
    moon and sinks again."""
    write_controller("GrimBackground", {
        "parameters": [{"name": "GrimJump", "type": "trigger"}],
        "defaultState": "below",
        "states": [
            state("below", 1, [], loop=True),  # where the scene lays it out
            state("jump", 2.6, [curve("Shade", "position.x", [(0, 7), (0.9, 4), (1.7, -2), (2.6, -7)]),
                                curve("Shade", "position.y", [(0, -11), (0.9, -1.2), (1.3, 0.4), (1.7, -0.6), (2.6, -11)]),
                                curve("Shade", "rotation", [(0, 10), (1.3, 0), (2.6, -12)])]),
            # back below the view, where it waits keying nothing
            state("down", 0.01, [curve("Shade", "position.x", [(0, 6)]), curve("Shade", "position.y", [(0, -11)])])],
        "transitions": [{"from": "any", "to": "jump", "conditions": [{"parameter": "GrimJump"}], "toSelf": True},
                        {"from": "jump", "to": "down", "exitTime": 1},
                        {"from": "down", "to": "below", "exitTime": 1}]})


def sounds():
    """His slash (a whoosh with a ringing edge), the stones bursting up (a low thud and rubble) and his
    death (a falling wail into a bell), and a dry laugh as he appears."""
    audio = kit.ASSETS / "audio"
    kit.write(audio / "grim_slash.json", {
        "peak": 0.7, "seed": 71, "echo": {"delay": 0.09, "feedback": 0.25, "mix": 0.25},
        "layers": [
            {"wave": "noise", "length": 0.34, "lowpass": {"start": 1200, "end": 7000}, "highpass": {"start": 300, "end": 1800},
             "envelope": {"attack": 0.05, "decay": 0.12, "sustain": 0.3, "release": 0.15}},
            {"wave": "sine", "frequency": {"start": 1900, "end": 2600}, "volume": 0.25, "start": 0.08, "length": 0.4,
             "envelope": {"attack": 0.005, "decay": 0.15, "sustain": 0.15, "release": 0.2}},
            {"wave": "triangle", "frequency": {"start": 180, "end": 70, "curve": "exp"}, "volume": 0.35, "length": 0.22,
             "envelope": {"attack": 0.01, "decay": 0.1, "sustain": 0.2, "release": 0.08}}]})
    kit.write(audio / "grim_tombstone.json", {
        "peak": 0.8, "seed": 72, "echo": {"delay": 0.12, "feedback": 0.3, "mix": 0.3},
        "layers": [
            {"wave": "sine", "frequency": {"start": 90, "end": 38, "curve": "exp"}, "length": 0.6,
             "envelope": {"attack": 0.003, "decay": 0.25, "sustain": 0.3, "release": 0.3}},
            {"wave": "noise", "volume": 0.8, "length": 0.5, "lowpass": {"start": 1800, "end": 200}, "highpass": 40,
             "envelope": {"attack": 0.003, "decay": 0.15, "sustain": 0.35, "release": 0.3}},
            {"wave": "square", "frequency": {"start": 140, "end": 60}, "volume": 0.15, "start": 0.05, "length": 0.25,
             "lowpass": 700, "envelope": {"attack": 0.005, "decay": 0.1, "sustain": 0.2, "release": 0.1}}]})
    kit.write(audio / "grim_dead.json", {
        "peak": 0.75, "seed": 73, "echo": {"delay": 0.22, "feedback": 0.45, "mix": 0.4},
        "layers": [
            {"wave": "saw", "frequency": {"start": 620, "end": 140, "curve": "exp"}, "volume": 0.35, "length": 1.4,
             "lowpass": {"start": 2400, "end": 500}, "vibrato": {"rate": 6, "depth": 0.8},
             "envelope": {"attack": 0.03, "decay": 0.4, "sustain": 0.5, "release": 0.6}},
            {"wave": "sine", "frequency": 220, "volume": 0.5, "start": 0.3, "length": 1.6,
             "envelope": {"attack": 0.002, "decay": 0.6, "sustain": 0.2, "release": 0.9}},
            {"wave": "sine", "frequency": 331, "volume": 0.3, "start": 0.3, "length": 1.4,
             "envelope": {"attack": 0.002, "decay": 0.5, "sustain": 0.15, "release": 0.8}},
            {"wave": "noise", "volume": 0.5, "length": 0.3, "lowpass": {"start": 5000, "end": 800},
             "envelope": {"attack": 0.002, "decay": 0.1, "sustain": 0.2, "release": 0.15}}]})
    # a dry laugh as he appears: four short breaths falling in pitch
    laugh = []
    for i in range(4):
        f = 170 - 18 * i
        laugh.append({"wave": "saw", "frequency": {"start": f, "end": f * 0.8}, "volume": 0.8, "start": 0.17 * i,
                      "length": 0.13, "lowpass": 900,
                      "envelope": {"attack": 0.01, "decay": 0.05, "sustain": 0.4, "release": 0.05}})
        laugh.append({"wave": "noise", "volume": 0.25, "start": 0.17 * i, "length": 0.12, "lowpass": 1600,
                      "highpass": 300, "envelope": {"attack": 0.01, "decay": 0.04, "sustain": 0.3, "release": 0.05}})
    kit.write(audio / "grim_laugh.json", {"peak": 0.55, "seed": 74,
                                          "echo": {"delay": 0.18, "feedback": 0.4, "mix": 0.35}, "layers": laugh})

def main():
    sprite("grim_robe", robe_shapes())
    sprite("grim_scythe", scythe_shapes())
    sprite("grim_slash_arc", slash_arc_shapes())
    sprite("grim_glint", [kit.circle(0, 0, 0.12, "#ffffff", glow={"width": 0.5, "color": GLOW + "d0"}),
                          kit.rect(0, 0, 0.9, 0.04, "#ffffffc0"), kit.rect(0, 0, 0.04, 0.9, "#ffffffc0")])
    sprite("grim_wave", wave_shapes())
    sprite("grim_tombstone", tombstone_shapes())
    sprite("grim_grave_far", tombstone_shapes(color="#151822", lit=False))
    sprite("grim_corpse", corpse_shapes())
    sprite("grim_soul", soul_shapes())
    sprite("grim_shade", shade_shapes())
    sprite("grim_flash", flash_shapes())
    particles()
    wave_template()
    grim_controller()
    tombstone_controller("GrimTombStone", harmful=True)
    tombstone_controller("GrimGraveRise", harmful=False)
    corpse_controller()
    shade_controller()
    sounds()
    print("wrote Grim's sprites, particles, template, controllers and sounds")


if __name__ == "__main__":
    main()
