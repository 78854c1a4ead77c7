#!/usr/bin/env python3
"""Writes assets/scenes/forest.json: the forest course, its heads-up display, scenery and sounds.

The course is easier to tune as a list of ground pieces than as hand-edited JSON; run this after a
change and commit both. Usage: tools/levels/forest.py [--check]  (--check: fail if the file differs)."""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import level_kit as kit  # noqa: E402

GROUND = -3.5  # top of the ordinary ground

# (start x, end x, top y[, depth]): the ground pieces, left to right; the spaces between them are the
# pits. A piece with a small depth floats (a ledge over a pit).
PIECES = [
    (-14, 40, GROUND), (45, 80, GROUND), (86, 110, GROUND), (110, 140, -1.5), (140, 210, GROUND),
    (217, 250, GROUND), (258, 266, -1.0, 1.2), (275, 330, GROUND), (330, 380, GROUND), (386, 420, -2.5),
    (428, 470, GROUND), (476, 520, GROUND), (520, 560, -1.5), (567, 610, -3.0), (616, 660, GROUND),
    (665, 730, GROUND),
]
CHECKPOINTS = [175, 340, 500]
# The ten light essences (centres): at chest height on the running line (hero centre 0.75 above the
# feet), at the top of the jumps over pits (a jump from the edge peaks about 4.4 units out, 3.3 up),
# on the two raised steps and on the ledge over the widest pit.
ESSENCES = [
    (20, -2.6), (42.7, 0.3), (82.6, 0.3), (125, -0.6), (212.9, 0.3),
    (264, -0.1), (300, -2.6), (422.8, 1.3), (540, -0.6), (612.7, 0.8),
]
# The opening stretch teaches the controls: (x of the trigger area, message).
TUTORIALS = [
    (4, "Tap or press Space to jump"),
    (48, "Jump again in the air to double jump"),
    (56, "Press Z or tap SLASH to strike a foe"),
    (150, "Lanterns are checkpoints: you go on from the last one passed"),
]
# Foes and hazards, placed well clear of the jumps over the pits so a careful run has room for each.
ROBOMBS = [64, 101, 104.5, 489, 641, 649, 681]
AMBUSH = (302, [311, 314, 317])  # (where the hero reveals them, the robombs it reveals)
SPIKES = [(159, 2), (355, 4), (584, 1)]  # (x, clumps of 1.5 units)
POWER_UPS = [(94, "lightball"), (287, "blast"), (349, "shadow")]  # at chest height on the running line
WATER = (183, 199)  # a shallow stream over the ground
BUBBLES = [(189, -2.2), (194, -1.8)]
GEAR = (204, 176)  # (where it rests, where the hero wakes it)
BOOK = (446, GROUND + 4.6, 433)  # (x, y, where the hero wakes it): its fires circle above a running hero
GOAL_X = 700
SPAWN = (-5, -2.7)


def build():
    level = kit.Level("forest", kit.TITLES["forest"], palette=kit.FOREST)
    level.spawn(*SPAWN)
    level.background("FarHills", "sprites/forest/far_hills", 0.9, -80)
    level.background("MidPines", "sprites/forest/mid_pines", 0.7, -70)
    level.background("NearPines", "sprites/forest/near_pines", 0.45, -60)
    for piece in PIECES:
        level.ground(*piece)
    for x in CHECKPOINTS:
        top = next(p[2] for p in PIECES if p[0] <= x <= p[1])
        level.checkpoint(x, top)
    for x, y in ESSENCES:
        level.light_essence(x, y)
    for x, text in TUTORIALS:
        level.tutorial(x, text)
    top_at = lambda x: next(p[2] for p in PIECES if p[0] <= x <= p[1])  # noqa: E731
    for (_, end, top, *_), (start, *_rest) in zip(PIECES, PIECES[1:]):
        if start > end:
            level.pit_hole(end, start, min(top, GROUND))
    for x in ROBOMBS:
        level.robomb(x, top_at(x))
    level.ambush(AMBUSH[0], [level.robomb(x, top_at(x), add=False) for x in AMBUSH[1]])
    for x, count in SPIKES:
        level.spikes(x, top_at(x), count)
    for x, power in POWER_UPS:
        level.power_up(x, top_at(x) + 0.9, power)
    level.water(WATER[0], WATER[1], top_at(WATER[0]))
    for x, y in BUBBLES:
        level.bubble(x, y)
    level.moving_gear(GEAR[0], top_at(GEAR[0]), GEAR[1])
    level.magic_book(*BOOK)
    level.local_sounds(["water_surface"])
    level.goal(GOAL_X, GROUND)
    level.music("audio/music_forest")
    return level.scene()


def main():
    out = pathlib.Path(__file__).resolve().parents[2] / "assets" / "scenes" / "forest.json"
    text = kit.dump(build())
    if "--check" in sys.argv:
        if out.read_text() != text:
            print(f"{out} is out of date: run {sys.argv[0]}", file=sys.stderr)
            return 1
        return 0
    out.write_text(text)
    print(f"wrote {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
