#!/usr/bin/env python3
"""Writes the Factory's sprites (assets/sprites/factory/), its tinted running effects and its smoke.

A works at dusk under a smog of orange: smokestacks far off, pipes and great gears nearer, girders in
front, steel floors with a hazard-amber edge and a warning beacon for each checkpoint. Run it after a
change and commit the JSON it writes."""
import random

import art_kit as kit

FOLDER = kit.ASSETS / "sprites" / "factory"
C = {
    "sky_high": "#120d0b", "sky_mid": "#3a2418", "horizon": "#a2552a", "furnace": "#ffb060",
    "far": "#3c2b24", "mid": "#261b16", "near": "#120d0a", "ground": "#0a0806",
    "rim": "#ffb040", "smoke": "#8a7a70", "beacon_off": "#3a2c20", "beacon_on": "#ffc040",
    # the landmarks: between the mid layer and the near one in depth and in tone, the towers further off
    "mark": "#1d1511", "mark_edge": "#ff8a3048", "mark_far": "#2e211b", "steam": "#c8b4a4",
    "screen": "#5fe0c8",
}


def far(rng):
    shapes = [kit.hills(rng, -1.8, 0.1, 1.6, C["far"])]
    for x in kit.spread(rng, 5, margin=1.0, gap=2.8):
        h = rng.uniform(2.5, 5.0)
        w = rng.uniform(0.45, 0.75)
        shapes.append(kit.poly([(x - w * 0.6, -1.8), (x - w / 2, -1.8 + h), (x + w / 2, -1.8 + h), (x + w * 0.6, -1.8)], C["far"]))
        shapes.append(kit.rect(x, -1.8 + h - 0.3, w * 1.15, 0.12, C["far"]))
        for k in range(4):  # a plume of smoke drifting right
            shapes.append(kit.circle(x + 0.3 + k * 0.45, -1.8 + h + 0.4 + k * 0.35, 0.3 + k * 0.12, C["smoke"] + "1c"))
    # a long works hall with a saw-tooth roof
    x0, x1 = rng.uniform(-6, -3), rng.uniform(2, 5)
    shapes.append(kit.rect((x0 + x1) / 2, -1.2, x1 - x0, 1.4, C["far"]))
    x = x0
    while x < x1 - 0.8:
        shapes.append(kit.poly([(x, -0.5), (x, 0.3), (x + 0.9, -0.5)], C["far"]))
        x += 0.9
    return shapes


def mid(rng):
    shapes = [kit.rect(0, -4.0, kit.TILE, 2.8, C["mid"])]
    # big gears, half sunk behind the works
    for x in kit.spread(rng, 3, margin=2.5, gap=5.0):
        shapes += kit.gear(x, rng.uniform(-2.2, -0.8), rng.uniform(1.1, 1.8), rng.randint(10, 14), C["mid"], hole=C["sky_mid"])
    # pipes running across with joints and a few bends up
    for y in (-2.4, -1.2):
        shapes.append(kit.rect(0, y, kit.TILE, 0.32, C["mid"]))
        for x in kit.spread(rng, 6, margin=0.4, gap=2.0):
            shapes.append(kit.rect(x, y, 0.22, 0.5, C["mid"]))
    for x in kit.spread(rng, 3, margin=1.0, gap=4.0):
        top = rng.uniform(1.0, 3.2)
        shapes.append(kit.rect(x, (top - 2.4) / 2, 0.3, top + 2.4, C["mid"]))
        shapes.append(kit.rect(x + 0.35, top, 1.0, 0.3, C["mid"]))
        shapes.append(kit.circle(x + 0.75, top + 0.3, 0.15, "#ffffff00"))
    return shapes


def near(rng):
    shapes = [kit.rect(0, -4.6, kit.TILE, 1.6, C["near"])]
    # girders: two posts with a truss between them
    for x in kit.spread(rng, 2, margin=2.5, gap=7.0):
        w = 3.6
        shapes += [kit.rect(x - w / 2, -0.8, 0.32, 8.0, C["near"]), kit.rect(x + w / 2, -0.8, 0.32, 8.0, C["near"]),
                   kit.rect(x, 2.6, w + 0.6, 0.28, C["near"]), kit.rect(x, 1.2, w, 0.2, C["near"])]
        for k in range(4):
            xa = x - w / 2 + k * w / 4
            shapes.append(kit.poly([(xa, 1.2), (xa + 0.12, 1.2), (xa + w / 4 + 0.12, 2.6), (xa + w / 4, 2.6)], C["near"]))
    # a hook hanging from a chain
    hx = rng.uniform(-8, -5)
    shapes += [kit.rect(hx, 3.3, 0.05, 4.2, C["near"]), kit.rect(hx, 1.2, 0.3, 0.25, C["near"]),
               kit.poly([(hx - 0.05, 1.1), (hx + 0.06, 1.1), (hx + 0.06, 0.7), (hx - 0.25, 0.72), (hx - 0.22, 0.84),
                         (hx - 0.05, 0.82)], C["near"])]
    return shapes


# ---- landmarks: one set piece at each of 5, 25, 50, 75 and 95% of the run (tools/levels/factory.py) ----
# Each sprite's origin is the piece's foot on the ground line; below it the near layer's band and the
# ground hide what is drawn (down to -1.9), so no piece shows inside a pit. Nothing of them sits low
# and flat like a ledge, nothing glows red like a foe's warning, and their light is kept off the
# running line's hazards: they are the backdrop, the course stays in front.
def furnace():
    """A blast furnace throwing orange light out of its mouth, sheds at its sides, a stack above."""
    m = C["mark"]
    s = [kit.poly([(-7.6, -1.9), (-7.6, 3.0), (-5.8, 4.0), (-3.0, 4.0), (-3.0, -1.9)], m),
         kit.poly([(3.0, -1.9), (3.0, 3.4), (5.0, 4.5), (7.2, 3.4), (7.2, -1.9)], m),
         kit.bar(-5.2, 4.0, -2.4, 5.4, 0.5, m), kit.bar(4.0, 4.3, 2.4, 5.0, 0.35, m)]
    # the furnace: a tapering tower in iron bands, its crown and a stack that leaves the view
    s.append(kit.poly([(-3.1, -1.9), (-3.1, 1.2), (-2.4, 6.3), (2.4, 6.3), (3.1, 1.2), (3.1, -1.9)], m))
    for y, w in ((2.6, 5.8), (4.4, 5.3)):
        s.append(kit.rect(0, y, w, 0.22, C["near"]))
    s += [kit.rect(0, 6.5, 5.6, 0.45, m), kit.poly([(-1.0, 6.6), (-0.75, 10.0), (0.75, 10.0), (1.0, 6.6)], m)]
    # the glow catches the crown's underside and the tower's edges
    s += [kit.rect(0, 6.27, 4.8, 0.06, C["mark_edge"]), kit.bar(-3.08, 1.2, -2.42, 6.2, 0.06, C["mark_edge"]),
          kit.bar(3.08, 1.2, 2.42, 6.2, 0.06, C["mark_edge"])]
    # light thrown out over the floor in front of the mouth, then the mouth behind its grate
    s.append(kit.ellipse(0, 0.2, 5.5, 1.0, {"type": "radial", "inner": "#ff9a4050", "outer": "#ff9a4000"}))
    s.append(kit.poly(kit.arch(0, 0.7, 1.25, 2.4), {"type": "radial", "inner": "#fff4d0", "outer": "#ff7a1e",
                                                 "center": [0, 1.2], "radius": 2.2},
                      glow={"width": 1.8, "color": "#ff8a3060"}))
    s.append(kit.rect(0, 0.62, 3.0, 0.18, m))
    for x in (-0.75, -0.25, 0.25, 0.75):
        s.append(kit.rect(x, 2.05, 0.09, 2.7, m))
    return s


def flywheel_house():
    """An engine house of tall lit windows: the light the great wheel turns in front of."""
    m = C["mark"]
    s = [kit.poly([(-7.4, -1.9), (-7.4, 7.6), (0, 9.4), (7.4, 7.6), (7.4, -1.9)], m)]
    for cx in (-4.3, 0, 4.3):
        s.append(kit.poly(kit.arch(cx, 0.8, 1.3, 5.4), {"type": "linear", "from": "#7a3a1c", "to": "#d98a48", "angle": 90},
                          glow={"width": 0.5, "color": "#ff9a5030"}))
        for k in (-1, 1):
            s.append(kit.rect(cx + 0.45 * k, 3.9, 0.07, 6.2, m))
        for y in (2.2, 3.8, 5.4):
            s.append(kit.rect(cx, y, 2.6, 0.07, m))
    # the stand: two legs up to the axle's bearing
    s += [kit.bar(-2.4, -1.9, -0.2, 3.6, 0.45, C["near"]), kit.bar(2.4, -1.9, 0.2, 3.6, 0.45, C["near"]),
          kit.rect(0, 3.6, 1.1, 0.8, C["near"])]
    return s


def flywheel():
    """The wheel itself (turned by its animation about its axle, the sprite's origin)."""
    d = C["near"]
    s = kit.ring(0, 0, 3.4, 3.0, d)
    for k in range(8):
        a = k * kit.math.pi / 4
        s.append(kit.bar(0, 0, 3.1 * kit.math.cos(a), 3.1 * kit.math.sin(a), 0.26, d))
    s += [kit.circle(0, 0, 0.7, d), kit.circle(0, 0, 0.2, "#ff9a5060")]
    return s


SPACING = 2.4  # between the conveyor's hooks; the chain moves one spacing a loop


def conveyor_hall():
    m = C["mark"]
    s = [kit.rect(0, 8.0, 16.0, 0.28, m), kit.rect(0, 8.9, 16.0, 0.3, m)]
    for k in range(13):  # the truss the hooks' rail hangs from
        x = -7.2 + k * 1.2
        s.append(kit.bar(x, 8.0, x + 1.2, 8.9, 0.1, m))
    return s


def conveyor_hooks():
    """Hooks on trolleys along the rail, each with a crate: identical, so a loop's jump back of one
    spacing does not show."""
    d = C["near"]
    s = []
    for k in range(6):
        x = -7.2 + k * SPACING
        s += [kit.rect(x, 7.78, 0.5, 0.2, d), kit.rect(x, 7.2, 0.05, 1.1, d),
              kit.poly([(x - 0.05, 6.7), (x + 0.05, 6.7), (x + 0.05, 6.45), (x - 0.2, 6.5), (x - 0.18, 6.6), (x - 0.05, 6.58)], d),
              kit.bar(x - 0.05, 6.55, x - 0.38, 6.2, 0.04, d), kit.bar(x - 0.05, 6.55, x + 0.28, 6.2, 0.04, d),
              kit.rect(x - 0.05, 5.9, 0.75, 0.62, d), kit.circle(x, 7.78, 0.05, "#ffc04090")]
    return s


def conveyor_ends():
    """The hall's end towers, drawn over the hooks so each comes out of one and goes into the other,
    and floodlights under the truss."""
    m = C["mark"]
    s = []
    for x in (-7.1, 7.1):
        s += [kit.rect(x, 3.6, 1.8, 11.0, m), kit.rect(x, 1.5, 1.9, 0.15, C["near"]), kit.rect(x, 5.2, 1.9, 0.15, C["near"])]
    for x in (-3.6, 0, 3.6):
        s.append(kit.poly([(x - 0.3, 7.8), (x + 0.3, 7.8), (x + 2.4, -0.2), (x - 2.4, -0.2)],
                          {"type": "linear", "from": "#ffc87000", "to": "#ffc87030", "angle": 90}))
        s.append(kit.ellipse(x, 7.8, 0.35, 0.12, "#ffe8b0", glow={"width": 0.4, "color": "#ffc87050"}))
    return s


def cooling_tower(cx, base, waist, top, height):
    """A cooling tower's curved profile, lit along the side that faces the furnace sky."""
    yw = height * 0.7
    left, right = [], []
    for i in range(13):
        y = -1.9 + (height + 1.9) * i / 12
        if y < yw:
            w = waist + (base - waist) * ((yw - y) / (yw + 1.9)) ** 2
        else:
            w = waist + (top - waist) * ((y - yw) / (height - yw)) ** 2
        left.append((cx - w, y))
        right.append((cx + w, y))
    # dark against the smog, their edges lit by the works' glow
    body = kit.poly(left + right[::-1], {"type": "linear", "from": "#0e0a08", "to": "#231914", "angle": 90})
    rim = kit.poly(left + [(x + 0.16, y) for x, y in left[::-1]], "#e0803080")
    shade = kit.poly([(cx + 0.2 * (cx - x), y) for x, y in left] + right[::-1], "#1a120e70")  # the far side
    return [body, shade, rim, kit.rect(cx, height - 0.3, 2 * top * 0.98, 0.14, "#1a120e90")]


TOWERS = ((-5.0, 2.8, 1.8, 2.1, 6.6), (0.8, 3.3, 2.1, 2.45, 7.6), (6.4, 2.5, 1.6, 1.85, 5.8))  # x, base, waist, top, height


def cooling_towers():
    s = []
    for t in TOWERS:
        s += cooling_tower(*t)
    return s


def steam(rng):
    """A cloud of steam from a tower's mouth (the origin), which its animation swells and fades."""
    s = []
    for k in range(7):
        s.append(kit.circle(rng.uniform(-0.9, 1.4) + k * 0.15, 0.3 + k * 0.32, 0.55 + k * 0.1, C["steam"] + "40"))
    return s


def control_room():
    m = C["mark"]
    s = []
    for x in (-2.8, -1.0, 1.0, 2.8):  # legs and their braces
        s.append(kit.rect(x, 0.8, 0.2, 5.4, m))
    for x0, x1 in ((-2.8, -1.0), (-1.0, 1.0), (1.0, 2.8)):
        s += [kit.bar(x0, 0.4, x1, 3.0, 0.08, m), kit.bar(x1, 0.4, x0, 3.0, 0.08, m)]
    for k in range(6):  # the stair up to the door
        s.append(kit.bar(-6.0 + k * 0.5, -0.2 + k * 0.6, -5.5 + k * 0.5, 0.4 + k * 0.6, 0.12, m))
    s += [kit.rect(-3.4, 3.3, 2.4, 0.14, m)]
    # the booth, its roof, an aerial
    s += [kit.rect(0, 5.0, 7.0, 3.4, m), kit.rect(0, 6.85, 7.6, 0.3, m), kit.rect(2.6, 7.8, 0.06, 1.8, m)]
    # the window of screens and dials in a cold light: the one other colour in the works
    s.append(kit.rect(0, 5.25, 6.0, 1.9, {"type": "linear", "from": "#0f3a36", "to": C["screen"], "angle": 90},
                      glow={"width": 0.5, "color": C["screen"] + "30"}))
    for k in range(5):
        cx = -2.4 + k * 1.2
        s += [kit.circle(cx, 5.55, 0.34, "#0d2624"), kit.circle(cx, 5.55, 0.27, "#d8fff2"),
              kit.bar(cx, 5.55, cx + 0.2 * (-1) ** k, 5.72, 0.05, "#0d2624")]
    s += [kit.rect(0, 4.5, 6.0, 0.4, m), kit.rect(-1.6, 4.95, 0.5, 0.55, m), kit.rect(1.5, 4.9, 0.45, 0.5, m)]
    for k in range(1, 3):
        s.append(kit.rect(-3.0 + k * 2.0, 5.25, 0.08, 1.9, m))
    # a great pressure gauge on its pipe, beside the booth
    s += [kit.rect(5.6, 0.6, 0.35, 5.0, m), kit.bar(5.6, 3.0, 3.5, 3.0, 0.3, m),
          kit.circle(5.6, 3.3, 1.05, m), kit.circle(5.6, 3.3, 0.88, {"type": "radial", "inner": "#fff6e0", "outer": "#e0b880"},
                                                   glow={"width": 0.5, "color": "#ffd09040"})]
    for k in range(9):
        a = kit.math.pi * (1.1 - k * 0.15)
        s.append(kit.bar(5.6 + 0.7 * kit.math.cos(a), 3.3 + 0.7 * kit.math.sin(a),
                         5.6 + 0.82 * kit.math.cos(a), 3.3 + 0.82 * kit.math.sin(a), 0.05, m))
    return s


def needle():
    """The gauge's needle about its pivot (the origin), swung by the piece's animation."""
    return [kit.bar(0, 0, 0, 0.72, 0.07, "#2a1810"), kit.circle(0, 0, 0.1, "#2a1810")]


def lamps():
    """The console's indicator lamps under the window, which the animation blinks."""
    return [kit.circle(-2.7 + k * 0.45, 4.55, 0.06, ("#9fffc0", "#ffd070")[k % 2],
                       glow={"width": 0.12, "color": "#9fffc060"}) for k in range(13)]


def landmarks():
    for name, shapes in (("furnace", furnace()), ("flywheel_house", flywheel_house()), ("flywheel", flywheel()),
                         ("conveyor_hall", conveyor_hall()), ("conveyor_hooks", conveyor_hooks()),
                         ("conveyor_ends", conveyor_ends()), ("cooling_towers", cooling_towers()),
                         ("steam", steam(random.Random(44))), ("control_room", control_room()),
                         ("gauge_needle", needle()), ("control_lamps", lamps())):
        kit.layer(FOLDER, "mark_" + name, shapes)
    # the pieces' motion, each looped on its own picture (tools/levels/factory.py names them)
    kit.loop_controller("FactoryFlywheel", 18, [{"property": "rotation", "keys": [(0, 0), (18, -360)]}])
    kit.loop_controller("FactoryConveyor", 3, [{"property": "position.x", "keys": [(0, 0), (3, SPACING)]}])
    # two clouds a tower, half a cycle apart: each swells from the mouth and thins out as it rises
    for phase, (scale, alpha) in (("A", ([(0, 0.6), (5, 1.9)], [(0, 1), (5, 0)])),
                                  ("B", ([(0, 1.25), (2.5, 1.9), (2.5, 0.6), (5, 1.25)],
                                         [(0, 0.5), (2.5, 0), (2.5, 1), (5, 0.5)]))):
        kit.loop_controller(f"FactorySteam{phase}", 5, [
            {"property": "scale.x", "keys": scale}, {"property": "scale.y", "keys": scale},
            {"property": "color", "keys": [(t, [1, 1, 1, a]) for t, a in alpha]}])
    kit.loop_controller("FactoryGauge", 2, [
        {"property": "rotation", "keys": [(0, -34), (0.7, -22), (1.2, -40), (2, -34)]}])
    kit.loop_controller("FactoryLamps", 2, [
        {"property": "color", "keys": [(0, [1, 1, 1, 1]), (1.2, [1, 1, 1, 1]), (1.2, [1, 1, 1, 0.35]),
                                       (2, [1, 1, 1, 0.35])]}])


def main():
    orb = [kit.circle(0, 0, 1.3, {"type": "radial", "inner": "#fff0c8", "outer": C["furnace"]},
                      glow={"width": 3.4, "color": "#ff905040"}),
           kit.ellipse(-0.4, 0.2, 2.2, 0.22, "#3a2418b0"), kit.ellipse(0.6, -0.5, 1.9, 0.2, "#3a2418a0")]
    kit.sky(FOLDER, [C["horizon"], C["sky_mid"], C["sky_high"]], orb)
    kit.layer(FOLDER, "far_stacks", far(random.Random(41)))
    kit.layer(FOLDER, "mid_pipes", mid(random.Random(42)))
    kit.layer(FOLDER, "near_girders", near(random.Random(43)))
    bolts = [kit.circle(x, 0.04, 0.05, "#2a2018") for x in (-1.2, -0.4, 0.4, 1.2)]
    bolts += [kit.rect(x, 0.03, 0.26, 0.04, "#ffb04038", rotation=-20) for x in (-0.8, 0.0, 0.8)]
    kit.ground(FOLDER, C["ground"], C["rim"], bolts)
    post = [kit.rect(0, 1.0, 0.18, 2.0, C["near"]), kit.rect(0, 0.06, 0.5, 0.12, C["near"]),
            kit.rect(0.25, 2.05, 0.6, 0.12, C["near"])]
    kit.checkpoint(FOLDER, post, (0.5, 1.8), (0.32, 0.36), C["beacon_off"], "#fff8d8", C["beacon_on"])
    frame = [kit.rect(-1.5, 2.1, 0.5, 4.2, "#0c0806"), kit.rect(1.5, 2.1, 0.5, 4.2, "#0c0806"),
             kit.rect(0, 4.35, 3.5, 0.55, "#0c0806")]
    for k in range(6):  # hazard stripes across the lintel
        frame.append(kit.rect(-1.4 + k * 0.56, 4.35, 0.18, 0.5, C["rim"] + "90", rotation=35))
    kit.goal(FOLDER, frame, "#fffaf0", C["beacon_on"])
    kit.effects("factory", dust="#8a7868", puff="#c8b8a8", burst="#ffc070")
    kit.weather("factory", {
        "duration": 2, "looping": True, "emissionRate": 10, "lifetime": [1.5, 2.5],
        "startSpeed": [0.5, 1.5], "startSize": [0.04, 0.08], "startColor": "#ffc070",
        "gravity": [0, 0.8], "shape": {"type": "cone", "angle": 60, "direction": 100, "radius": 9},
        "colorOverLife": [{"t": 0, "color": "#ffffffe0"}, {"t": 1, "color": "#ff604000"}],
        "space": "local", "maxParticles": 40})
    kit.foes(FOLDER, {"#0c0713": C["ground"]})
    landmarks()
    print("wrote", FOLDER)


if __name__ == "__main__":
    main()
