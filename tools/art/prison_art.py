#!/usr/bin/env python3
"""Writes the Prison's sprites (assets/sprites/prison/), its tinted running effects and its embers.

A fortress prison at night: high walls and watchtowers far off, cell walls with barred windows and
torches nearer, iron bars and chains in front, cold stone floors and a wall torch for each
checkpoint. Run it after a change and commit the JSON it writes."""
import random

import art_kit as kit

FOLDER = kit.ASSETS / "sprites" / "prison"
C = {
    "sky_high": "#07080d", "sky_mid": "#161925", "horizon": "#343a50", "moon": "#cfd8ff",
    "far": "#262a38", "mid": "#1a1c27", "near": "#0b0c12", "ground": "#07070b",
    "rim": "#9fb0d8", "torch": "#ff9a40", "torch_off": "#2a2626", "torch_on": "#ffb050",
    # the landmarks: between the mid layer and the near one in depth and in tone
    "mark": "#13141c", "mark_lit": "#1d1f2b", "moon_edge": "#9fb0d850", "window": "#ffb860",
    "flood": "#5fd8c8",
}


def torch(x, y, color):
    return [kit.rect(x, y - 0.2, 0.1, 0.4, color),
            kit.ellipse(x, y + 0.12, 0.1, 0.18, "#ffd890", glow={"width": 0.9, "color": C["torch"] + "50"})]


def far(rng):
    shapes = [kit.rect(0, -2.6, kit.TILE, 5.6, C["far"])]
    x = -kit.HALF
    while x < kit.HALF:  # crenellations along the top of the wall, a gap at each edge so tiles join
        shapes.append(kit.rect(x + 0.4, 0.35, 0.4, 0.3, C["far"]))
        x += 0.8
    for x in (-5.2, 4.6):  # watchtowers with a lit slit
        shapes += [kit.rect(x, 0.9, 1.6, 3.2, C["far"]), kit.poly([(x - 1.0, 2.5), (x, 3.6), (x + 1.0, 2.5)], C["far"]),
                   kit.rect(x, 1.4, 0.14, 0.5, "#ffc07060", glow={"width": 0.3, "color": "#ffc07030"})]
    return shapes


def mid(rng):
    shapes = [kit.rect(0, -2.9, kit.TILE, 5.0, C["mid"])]
    # courses of stone blocks, just darker lines
    for row in range(6):
        y = -4.6 + row * 0.75
        shapes.append(kit.rect(0, y, kit.TILE, 0.04, "#0f1018"))
    # barred windows with a little moonlight behind them, and torches between
    for x in (-6.4, 0, 6.4):
        shapes.append(kit.rect(x, -1.4, 1.3, 1.3, "#5060903a"))
        for k in range(4):
            shapes.append(kit.rect(x - 0.48 + k * 0.32, -1.4, 0.07, 1.3, C["mid"]))
        shapes.append(kit.rect(x, -1.4, 1.3, 0.07, C["mid"]))
    for x in (-3.2, 3.2, 9.2):
        shapes += torch(x, -1.3, C["mid"])
    return shapes


def near(rng):
    shapes = [kit.rect(0, -4.6, kit.TILE, 1.6, C["near"])]
    # a row of cell bars on part of the tile, a pillar, hanging chains
    x0 = rng.uniform(-8.5, -6)
    shapes.append(kit.rect(x0 + 2.0, 3.2, 4.3, 0.22, C["near"]))
    shapes.append(kit.rect(x0 + 2.0, -3.7, 4.3, 0.22, C["near"]))
    for k in range(11):
        shapes.append(kit.rect(x0 + k * 0.4, -0.25, 0.09, 7.0, C["near"]))
    px = rng.uniform(2, 4)
    shapes += [kit.rect(px, 0, 1.1, 10.8, C["near"]), kit.rect(px, -3.7, 1.5, 0.4, C["near"]),
               kit.rect(px, 3.6, 1.5, 0.4, C["near"])]
    for cx in (rng.uniform(5.5, 7), rng.uniform(7.5, 8.6)):
        length = rng.uniform(2.0, 3.5)
        for k in range(int(length / 0.24)):
            y = 5.4 - k * 0.24
            shapes.append(kit.ellipse(cx, y, 0.06 if k % 2 else 0.1, 0.12, C["near"]))
    return shapes


# ---- landmarks: one set piece at each of 5, 25, 50, 75 and 95% of the run (tools/levels/prison.py) ----
# Each sprite's origin is the piece's foot on the ground line; the near layer's band and the ground hide
# what lies below it (down to -1.9), so no piece shows inside a pit. Their light stays warm torchlight,
# cold moonlight or the flood's green: nothing glows red like a foe's warning, nothing lies low and flat
# like a ledge, and the searchlight only ever sweeps the sky above the walls.
def battlements(x0, x1, top, color, merlon=0.45):
    out = [kit.rect((x0 + x1) / 2, top - 0.2, x1 - x0, 0.4, color)]
    x = x0
    while x + merlon <= x1 + 1e-6:
        out.append(kit.rect(x + merlon / 2, top + 0.2, merlon, 0.4, color))
        x += merlon * 2
    return out


def gate():
    """The gatehouse: two towers and a great closed door crossed by chains, a padlock, two torches."""
    m, lit = C["mark"], C["mark_lit"]
    s = []
    for x in (-3.9, 3.9):
        s += [kit.rect(x, 2.6, 2.4, 9.0, m)] + battlements(x - 1.2, x + 1.2, 7.1, m)
        s.append(kit.rect(x, 4.6, 0.16, 0.7, "#ffc07050", glow={"width": 0.3, "color": "#ffc07030"}))
    s.append(kit.rect(0, 5.9, 5.6, 1.6, m))
    s.append(kit.poly(kit.arch(0, -1.9, 2.6, 3.4), lit))
    for x in (-1.95, -1.3, -0.65, 0.65, 1.3, 1.95):
        s.append(kit.rect(x, 1.2, 0.05, 5.6, m))
    s.append(kit.rect(0, 1.6, 0.12, 6.4, m))
    for y in (0.9, 2.9):  # iron bands and their studs
        s.append(kit.rect(0, y, 5.2, 0.16, m))
        s += [kit.circle(x * 0.55, y + 0.25, 0.05, "#2c2f40") for x in range(-4, 5)]
    s += kit.strand([(-2.4, 4.4), (0, 2.0), (2.4, -0.2)], 0.16, "#0a0b10")
    s += kit.strand([(2.4, 4.4), (0, 2.0), (-2.4, -0.2)], 0.16, "#0a0b10")
    s += [kit.rect(0, 1.75, 0.7, 0.6, "#0a0b10"), kit.ring(0, 2.12, 0.28, 0.16, "#0a0b10")[0]]
    for x in (-2.95, 2.95):
        s += torch(x, 2.3, m)
    return s


LAMP = 5.3  # the searchlight's height over the ground (tools/levels/prison.py places the beam there)


def watchtower():
    m = C["mark"]
    s = [kit.rect(0, 0.55, 15.0, 4.9, m)] + battlements(-7.5, 7.5, 3.0, m)  # the wall it stands in
    s.append(kit.rect(0, 3.03, 15.0, 0.05, C["moon_edge"]))
    s += [kit.poly([(-1.5, -1.9), (-1.1, LAMP - 0.6), (1.1, LAMP - 0.6), (1.5, -1.9)], m),
          kit.rect(0, LAMP - 0.7, 3.0, 0.3, m), kit.rect(0, LAMP + 0.65, 3.0, 0.2, m),
          kit.poly([(-1.8, LAMP + 0.7), (0, LAMP + 1.8), (1.8, LAMP + 0.7)], m)]
    for x in (-1.35, 1.35):
        s.append(kit.rect(x, LAMP, 0.14, 1.3, m))
    s.append(kit.rect(0, LAMP, 2.6, 1.2, {"type": "radial", "inner": "#fff8e0", "outer": "#c8d0ff60"},
                      glow={"width": 0.6, "color": "#e0e8ff40"}))
    s.append(kit.rect(0, LAMP, 0.5, 0.5, m))
    for y in (1.4, 3.3):  # slits lit from inside
        s.append(kit.rect(0.2, y, 0.14, 0.55, "#ffc07060", glow={"width": 0.25, "color": "#ffc07030"}))
    return s


def searchlight():
    """The searchlight's beam, pointing along x from the lamp (the origin); its animation sweeps it
    across the sky, always above the lamp."""
    return [kit.poly([(0, -0.15), (7.0, -1.1), (7.0, 1.1), (0, 0.15)],
                     {"type": "linear", "from": "#e8eeff48", "to": "#e8eeff00", "angle": 0})]


def courtyard():
    """An open courtyard under the moon: an arcade behind, a gallows, a well and a dead tree."""
    m, edge = C["mark"], C["moon_edge"]
    s = [kit.rect(0, 0.6, 16.0, 5.0, m)]
    for cx in (-6.0, -3.0, 0.0, 3.0, 6.0):  # the arcade's openings, moonlit sky behind
        s.append(kit.poly(kit.arch(cx, 0.3, 1.0, 2.2), {"type": "linear", "from": "#222636", "to": "#3a4260", "angle": 90}))
    s.append(kit.rect(0, 3.12, 16.0, 0.05, edge))
    # the gallows on its platform, an empty noose
    s += [kit.rect(-4.6, 0.6, 3.2, 1.0, m), kit.rect(-5.6, 3.0, 0.28, 5.0, m), kit.rect(-4.4, 5.4, 2.8, 0.26, m),
          kit.bar(-5.6, 4.4, -4.8, 5.4, 0.14, m), kit.rect(-3.3, 4.8, 0.05, 1.1, m), kit.ring(-3.3, 4.0, 0.32, 0.24, m)[0],
          kit.ring(-3.3, 4.0, 0.32, 0.24, m)[1], kit.rect(-5.6, 5.43, 0.28, 0.05, edge)]
    for k in range(4):
        s.append(kit.rect(-3.3 + k * 0.32, 0.6, 0.3, 1.0 - k * 0.22, m))
    # the well: a round stone wall, a little roof, the winch and its bucket
    s += [kit.rect(4.2, 0.55, 2.0, 1.1, m), kit.ellipse(4.2, 1.1, 1.0, 0.18, m), kit.rect(3.35, 2.0, 0.14, 2.0, m),
          kit.rect(5.05, 2.0, 0.14, 2.0, m), kit.poly([(3.0, 2.9), (4.2, 3.7), (5.4, 2.9)], m),
          kit.rect(4.2, 2.5, 1.7, 0.08, m), kit.rect(4.2, 2.0, 0.03, 0.9, m), kit.rect(4.2, 1.45, 0.3, 0.28, m),
          kit.rect(4.2, 3.72, 0.5, 0.04, edge)]
    s += torch(3.35, 2.9, m)  # a lamp on the well's post
    s += kit.bare_tree(random.Random(54), 7.6, 0.0, 6.5, m, depth=4)
    return s


def cell_block():
    """A cell block of three tiers of barred windows, most lit, walkways along each tier."""
    m = C["mark"]
    s = [kit.rect(0, 3.0, 14.0, 9.8, m)] + battlements(-7.0, 7.0, 7.9, m)
    rng = random.Random(55)
    for tier, y in enumerate((1.2, 3.4, 5.6)):
        s.append(kit.rect(0, y - 0.75, 14.4, 0.14, "#0a0b10"))  # the walkway
        for k in range(24):
            s.append(kit.rect(-7.1 + k * 0.62, y - 0.45, 0.04, 0.55, "#0a0b10"))
        for k in range(7):
            x = -5.4 + k * 1.8
            lit = rng.random() < 0.7 and not (tier == 1 and k == 4)
            fill = {"type": "radial", "inner": "#ffd898", "outer": C["window"]} if lit else "#1a1c26"
            s.append(kit.rect(x, y + 0.25, 0.8, 0.95, fill, glow={"width": 0.35, "color": C["window"] + "40"} if lit else None))
            for b in range(3):
                s.append(kit.rect(x - 0.25 + b * 0.25, y + 0.25, 0.05, 0.95, m))
    return s


def flicker_window():
    """The one window whose light gutters (the animation fades it), in the cell block's middle tier."""
    return [kit.rect(0, 0, 0.8, 0.95, {"type": "radial", "inner": "#ffe0a8", "outer": C["window"]},
                     glow={"width": 0.35, "color": C["window"] + "40"})] + \
        [kit.rect(-0.25 + b * 0.25, 0, 0.05, 0.95, C["mark"]) for b in range(3)]


def dungeon():
    """The flooded dungeon: low vaults on squat pillars, cold green light coming up off the water."""
    m = C["mark"]
    s = [kit.rect(0, 2.4, 17.0, 8.6, m)]
    for cx in (-6.0, -2.0, 2.0, 6.0):
        s.append(kit.poly(kit.arch(cx, -1.9, 1.5, 2.6), {"type": "linear", "from": "#2a7a78", "to": "#0c1618", "angle": 90},
                          glow={"width": 0.4, "color": C["flood"] + "20"}))
        s.append(kit.rect(cx, 0.5, 3.0, 0.08, C["flood"] + "90"))  # the water's line, catching the light
        for k in (-0.6, 0.5):  # chains hanging in the vault
            for j in range(8):
                s.append(kit.ellipse(cx + k, 3.7 - j * 0.22, 0.05 if j % 2 else 0.08, 0.11, m))
    s.append(kit.rect(0, 4.1, 17.0, 0.1, C["moon_edge"]))
    return s


def ripples():
    """Glints on the flood's surface, which the animation slides along under the vaults."""
    out = []
    for cx in (-6.0, -2.0, 2.0, 6.0):
        for k in range(3):
            out.append(kit.rect(cx - 0.9 + k * 0.9, 0.3 - k * 0.07, 0.45, 0.04, "#b8fff060"))
    return out


def landmarks():
    for name, shapes in (("gate", gate()), ("watchtower", watchtower()), ("searchlight", searchlight()),
                         ("courtyard", courtyard()), ("cell_block", cell_block()), ("cell_flicker", flicker_window()),
                         ("dungeon", dungeon()), ("ripples", ripples())):
        kit.layer(FOLDER, "mark_" + name, shapes)
    # the pieces' motion, each looped on its own picture (tools/levels/prison.py names them)
    kit.loop_controller("PrisonSearchlight", 9, [{"property": "rotation", "keys": [(0, 35), (4.5, 145), (9, 35)]}])
    kit.loop_controller("PrisonFlicker", 1.7, [{"property": "color", "keys": [
        (0, [1, 1, 1, 1]), (0.5, [1, 1, 1, 0.8]), (0.6, [1, 1, 1, 0.35]), (0.7, [1, 1, 1, 0.9]), (1.7, [1, 1, 1, 1])]}])
    kit.loop_controller("PrisonRipples", 2.4, [
        {"property": "position.x", "keys": [(0, -0.2), (1.2, 0.2), (2.4, -0.2)]},
        {"property": "color", "keys": [(0, [1, 1, 1, 1]), (1.2, [1, 1, 1, 0.5]), (2.4, [1, 1, 1, 1])]}])


def main():
    # the moon through a high barred window
    orb = [kit.circle(0, 0, 0.9, {"type": "radial", "inner": "#ffffff", "outer": C["moon"]},
                      glow={"width": 2.6, "color": "#9fb0ff40"})]
    for k in range(3):
        orb.append(kit.rect(-0.45 + k * 0.45, 0, 0.1, 2.2, C["sky_mid"]))
    orb.append(kit.rect(0, 0, 2.0, 0.1, C["sky_mid"]))
    kit.sky(FOLDER, [C["horizon"], C["sky_mid"], C["sky_high"]], orb)
    kit.layer(FOLDER, "far_walls", far(random.Random(51)))
    kit.layer(FOLDER, "mid_cells", mid(random.Random(52)))
    kit.layer(FOLDER, "near_bars", near(random.Random(53)))
    # flat pebbles, low and round, so nothing along the floor reads as a row of spikes
    rubble = [kit.ellipse(x, 0.015, w, 0.035, "#1c1f2c") for x, w in ((-1.1, 0.1), (-0.25, 0.07), (0.5, 0.12), (1.3, 0.08))]
    kit.ground(FOLDER, C["ground"], C["rim"], rubble)
    post = [kit.rect(0, 1.0, 0.2, 2.0, C["near"]), kit.rect(0.25, 1.55, 0.55, 0.1, C["near"]),
            kit.poly([(0.3, 1.6), (0.7, 1.6), (0.6, 1.4), (0.4, 1.4)], C["near"])]
    kit.checkpoint(FOLDER, post, (0.5, 1.85), (0.26, 0.42), C["torch_off"], "#fff4d0", C["torch_on"])
    frame = [kit.rect(-1.55, 2.2, 0.6, 4.4, "#09090e"), kit.rect(1.55, 2.2, 0.6, 4.4, "#09090e"),
             kit.rect(0, 4.6, 3.7, 0.6, "#09090e")]
    for k in range(5):  # the raised portcullis's teeth
        frame.append(kit.poly([(-1.0 + k * 0.5 - 0.06, 4.3), (-1.0 + k * 0.5, 3.95), (-1.0 + k * 0.5 + 0.06, 4.3)], "#09090e"))
    kit.goal(FOLDER, frame, "#f4f8ff", C["rim"])
    kit.effects("prison", dust="#8890a8", puff="#b8c0d8", burst="#c8d4ff")
    kit.weather("prison", {
        "duration": 2, "looping": True, "emissionRate": 7, "lifetime": [1.5, 2.8],
        "startSpeed": [0.4, 1.2], "startSize": [0.04, 0.07], "startColor": "#ffb060",
        "gravity": [0.2, 0.5], "shape": {"type": "cone", "angle": 80, "direction": 95, "radius": 9},
        "colorOverLife": [{"t": 0, "color": "#ffffffd0"}, {"t": 1, "color": "#ff503000"}],
        "space": "local", "maxParticles": 30})
    kit.foes(FOLDER, {"#0c0713": C["ground"]})
    landmarks()
    print("wrote", FOLDER)


if __name__ == "__main__":
    main()
