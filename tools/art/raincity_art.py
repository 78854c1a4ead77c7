#!/usr/bin/env python3
"""Writes Rain City's sprites (assets/sprites/raincity/), its tinted running effects and its rain.

A city at night in the rain: three rows of towers against a low blue-green sky, lit windows and a few
neon signs, wet streets with a cold shine on their edges and a lamp post for each checkpoint. Run it
after a change and commit the JSON it writes."""
import random

import art_kit as kit

FOLDER = kit.ASSETS / "sprites" / "raincity"
C = {
    "sky_high": "#070b18", "sky_mid": "#16263d", "horizon": "#3c6275", "moon": "#d9f1ff",
    "far": "#22344c", "mid": "#142238", "near": "#0a1222", "ground": "#05080f",
    "rim": "#7fe0ff", "window": "#ffd98a", "neon_a": "#ff4fa8", "neon_b": "#52f0e0",
    "lamp_off": "#2a3442", "lamp_on": "#bff6ff",
}


def towers(rng, base, widths, heights, color, windows=0.0, window_color=None, neon=0, antennas=0.0):
    """A tiling row of towers: a base band, boxes of random width and height, some lit windows."""
    shapes = [kit.rect(0, (kit.BOTTOM + base) / 2, kit.TILE, base - kit.BOTTOM, color)]
    x = -kit.HALF + 0.3
    while True:
        w = rng.uniform(*widths)
        if x + w > kit.HALF - 0.3:
            break
        h = rng.uniform(*heights)
        top = base + h
        shapes.append(kit.rect(x + w / 2, (base + top) / 2, w, h + 0.02, color))
        if rng.random() < antennas:
            shapes.append(kit.rect(x + w * rng.uniform(0.3, 0.7), top + 0.35, 0.06, 0.7, color))
        if rng.random() < 0.3:  # a stepped crown
            shapes.append(kit.rect(x + w / 2, top + 0.15, w * 0.6, 0.32, color))
        if windows and window_color:
            cols = max(1, int(w / 0.32))
            rows = max(1, int(h / 0.42))
            for cx in range(cols):
                for cy in range(rows):
                    if rng.random() < windows:
                        wx = x + (cx + 0.5) * w / cols
                        wy = base + 0.3 + cy * 0.42
                        if wy < top - 0.25:
                            alpha = rng.choice(["55", "80", "b0"])
                            shapes.append(kit.rect(wx, wy, 0.12, 0.16, window_color + alpha))
        if neon and rng.random() < neon:
            colour = rng.choice([C["neon_a"], C["neon_b"]])
            shapes.append({"type": "roundedRect", "center": [kit.r2(x + w / 2), kit.r2(base + h * 0.6)],
                           "size": [kit.r2(min(w * 0.7, 1.1)), 0.28], "radius": 0.06, "fill": colour,
                           "glow": {"width": 0.35, "color": colour + "60"}})
        x += w + rng.uniform(0.05, 0.5)
    return shapes


def near(rng):
    shapes = towers(rng, -3.9, (1.4, 3.0), (0.2, 1.2), C["near"])
    # street lamps between the low roofs, and streaks of rain in front of everything behind
    for x in kit.spread(rng, 3, margin=1.0, gap=5):
        shapes.append(kit.rect(x, -2.4, 0.09, 3.0, C["near"]))
        shapes.append(kit.rect(x + 0.25, -0.95, 0.55, 0.08, C["near"]))
        shapes.append(kit.ellipse(x + 0.5, -1.05, 0.12, 0.07, "#fff2c8",
                                  glow={"width": 0.8, "color": "#ffe6a040"}))
    for _ in range(70):
        x = rng.uniform(-kit.HALF + 0.3, kit.HALF - 0.3)
        y = rng.uniform(-4.8, 5.0)
        length = rng.uniform(0.35, 0.8)
        shapes.append(kit.rect(x, y, 0.025, length, "#a8d8ff30", rotation=-12))
    return shapes


def main():
    orb = [kit.circle(0, 0, 0.8, {"type": "radial", "inner": "#f4fbff", "outer": C["moon"]},
                      glow={"width": 3.2, "color": "#9fd3ff40"}),
           # clouds drifting across the moon
           kit.ellipse(-0.2, -0.3, 0.9, 0.12, "#1a2c4490"), kit.ellipse(0.35, 0.22, 0.7, 0.09, "#1a2c4470")]
    kit.sky(FOLDER, [C["horizon"], C["sky_mid"], C["sky_high"]], orb)
    kit.layer(FOLDER, "far_towers", towers(random.Random(11), -1.6, (0.6, 1.4), (1.0, 4.6), C["far"],
                                           windows=0.16, window_color=C["window"], antennas=0.3))
    kit.layer(FOLDER, "mid_towers", towers(random.Random(12), -2.7, (1.0, 2.2), (0.8, 3.6), C["mid"],
                                           windows=0.22, window_color=C["window"], neon=0.35, antennas=0.2))
    kit.layer(FOLDER, "near_street", near(random.Random(13)))
    puddles = [kit.ellipse(x, 0.01, w, 0.035, "#7fe0ff55") for x, w in ((-1.0, 0.35), (0.2, 0.2), (1.1, 0.3))]
    kit.ground(FOLDER, C["ground"], C["rim"], puddles)
    post = [kit.rect(0, 1.1, 0.14, 2.2, C["near"]), kit.rect(0.25, 2.15, 0.55, 0.09, C["near"]),
            kit.rect(0, 0.05, 0.34, 0.1, C["near"])]
    kit.checkpoint(FOLDER, post, (0.5, 1.92), (0.34, 0.3), C["lamp_off"], "#ffffff", C["lamp_on"])
    frame = [kit.rect(-1.45, 1.9, 0.45, 3.8, "#0b1322"), kit.rect(1.45, 1.9, 0.45, 3.8, "#0b1322"),
             kit.rect(0, 4.05, 3.4, 0.5, "#0b1322"),
             {"type": "roundedRect", "center": [0, 4.7], "size": [2.4, 0.5], "radius": 0.12,
              "fill": C["neon_b"], "glow": {"width": 0.5, "color": C["neon_b"] + "70"}}]
    kit.goal(FOLDER, frame, "#f4ffff", C["neon_b"])
    kit.effects("raincity", dust="#9cc6de", puff="#bfe6ff", burst="#9fe3ff")
    kit.weather("raincity", {
        "duration": 1, "looping": True, "emissionRate": 140, "lifetime": [0.55, 0.8],
        "startSpeed": [17, 21], "startSize": [0.05, 0.08], "startColor": "#b8dcff",
        "gravity": [0, -6], "shape": {"type": "cone", "angle": 4, "direction": 258, "radius": 13},
        "colorOverLife": [{"t": 0, "color": "#ffffff00"}, {"t": 0.15, "color": "#ffffff90"},
                          {"t": 1, "color": "#ffffff40"}],
        "space": "world", "maxParticles": 160})
    kit.foes(FOLDER, {"#0c0713": C["ground"]})
    print("wrote", FOLDER)


if __name__ == "__main__":
    main()
