#!/usr/bin/env python3
"""Writes the shy mandrake of the Forgotten Library: its sprites, its animation, its three seeds (the
templates the boss drops), the burst of its death and its sounds.

A small root creature in the library's silhouette style: a dark bulb of a body on little root legs, a
tuft of leaves with a golden rim, and glowing eyes. Hidden, only the tuft and two calm golden eyes show
over the floor, with a soft pulsing ring around them: it can be struck. Shown, it stands up with wide
red eyes and a shrieking mouth and runs; hits then do nothing. Every contact box is no larger than what
is drawn (sizes in the comments). Run it after a change and commit the JSON it writes; with --check it
writes nothing and exits 1 when a file is stale."""
import sys

import art_kit as kit

SPRITES = kit.ASSETS / "sprites" / "library"
RES = kit.ASSETS / "Resources"
C = {
    "body": "#140b07", "body_edge": "#f0c070", "leaf": "#0f1a0c", "leaf_edge": "#c8e07a",
    "calm": "#ffd27a", "wild": "#ff5a3c", "wild_hot": "#ffe0a0", "mark": "#ffe6a8",
    "thorn": "#1a0f08", "thorn_tip": "#ff7a4a", "seed": "#8a5a2a", "seed_glow": "#ffc870",
}
TRANSITION_ANY = "any"


def sprite(name, shapes):
    kit.write(SPRITES / f"{name}.json", {"pivot": [0, 0], "shapes": shapes})


def leaves():
    """The tuft on the head, around (0, 0.38): three leaves and a sprig."""
    edge = {"width": 0.07, "color": C["leaf_edge"] + "a0"}
    return [kit.poly([(0, 0.3), (-0.34, 0.62), (-0.42, 0.86), (-0.16, 0.7), (0.02, 0.36)], C["leaf"], edge),
            kit.poly([(0, 0.3), (0.3, 0.66), (0.44, 0.82), (0.36, 0.58), (0.05, 0.32)], C["leaf"], edge),
            kit.poly([(-0.04, 0.32), (-0.06, 0.78), (0.02, 1.0), (0.08, 0.74), (0.04, 0.32)], C["leaf"], edge)]


def art():
    glow = {"width": 0.09, "color": C["body_edge"] + "70"}
    # The body: a bulb 0.7 wide from the feet (y -0.5) to the crown (y 0.36), two root legs, stubby
    # arms. The boss's contact box is 0.7 x 0.85 around it.
    sprite("mandrake_body", [
        kit.poly([(-0.14, -0.2), (-0.26, -0.42), (-0.34, -0.5), (-0.18, -0.46), (-0.04, -0.24)], C["body"], glow),
        kit.poly([(0.14, -0.2), (0.24, -0.42), (0.34, -0.5), (0.2, -0.46), (0.04, -0.24)], C["body"], glow),
        kit.poly([(-0.3, 0.02), (-0.5, -0.08), (-0.54, -0.16), (-0.42, -0.12), (-0.28, -0.06)], C["body"], glow),
        kit.poly([(0.3, 0.02), (0.5, -0.08), (0.54, -0.16), (0.42, -0.12), (0.28, -0.06)], C["body"], glow),
        kit.ellipse(0, 0.02, 0.34, 0.36, C["body"], glow),
        kit.poly([(-0.12, -0.3), (0, -0.38), (0.12, -0.3), (0, -0.26)], C["body"]),
    ] + leaves())
    # Hidden: only the crown and the tuft over the floor (the hidden box is the same 0.7 x 0.85, most
    # of it under the floor line where the roots are).
    sprite("mandrake_hidden", [kit.ellipse(0, -0.32, 0.34, 0.2, C["body"], glow)] + [
        dict(s, points=[[x, round(y - 0.62, 3)] for x, y in s["points"]]) for s in leaves()])
    sprite("mandrake_eyes_calm", [
        kit.ellipse(-0.12, 0, 0.07, 0.035, C["calm"], {"width": 0.12, "color": C["calm"] + "90"}),
        kit.ellipse(0.12, 0, 0.07, 0.035, C["calm"], {"width": 0.12, "color": C["calm"] + "90"})])
    sprite("mandrake_eyes_wild", [
        kit.circle(-0.13, 0.02, 0.075, {"type": "radial", "inner": C["wild_hot"], "outer": C["wild"]},
                   {"width": 0.16, "color": C["wild"] + "a0"}),
        kit.circle(0.13, 0.02, 0.075, {"type": "radial", "inner": C["wild_hot"], "outer": C["wild"]},
                   {"width": 0.16, "color": C["wild"] + "a0"}),
        # the shrieking mouth
        kit.ellipse(0, -0.16, 0.07, 0.09, "#050202", {"width": 0.05, "color": C["wild"] + "70"})])
    # The ring that says "strike me": drawn on the floor around the hidden mandrake, pulsing.
    sprite("mandrake_mark", [kit.ellipse(0, 0, 0.6, 0.14, C["mark"] + "00", {"width": 0.14, "color": C["mark"] + "90"})])
    # Seeds: a glowing pod, then what sprouts from it (pivot at the floor).
    sprite("mandrake_seed", [kit.ellipse(0, 0, 0.13, 0.17, {"type": "radial", "inner": C["seed_glow"], "outer": C["seed"]},
                                         {"width": 0.16, "color": C["seed_glow"] + "90"})])
    sprite("mandrake_sprout_a", thorns([(-0.3, 0.55), (0, 0.7), (0.3, 0.55)], 0.16))      # 0.9 x 0.7
    sprite("mandrake_sprout_b", thorns([(-0.85, 0.45), (-0.5, 0.58), (-0.15, 0.5), (0.2, 0.6), (0.55, 0.48),
                                        (0.85, 0.42)], 0.15))                               # 2.0 x 0.6
    sprite("mandrake_sprout_c", thorns([(-0.16, 0.9), (0, 1.3), (0.16, 0.95)], 0.14)      # 0.6 x 1.3
           + [kit.circle(0, 1.25, 0.12, C["thorn"], {"width": 0.1, "color": C["thorn_tip"] + "a0"})])


def thorns(tips, half):
    """Thorny stalks from the floor to each (x, height) tip, with a hot glint at each tip."""
    shapes = []
    for x, h in tips:
        shapes.append(kit.poly([(x - half, 0), (x - 0.02, h), (x + 0.02, h), (x + half, 0)],
                               {"type": "linear", "from": C["thorn"], "to": "#5a2418", "angle": 90},
                               {"width": 0.07, "color": C["leaf_edge"] + "80"}))
        shapes.append(kit.poly([(x - 0.05, h - 0.14), (x, h), (x + 0.05, h - 0.14)], C["thorn_tip"],
                               {"width": 0.1, "color": C["thorn_tip"] + "90"}))
    return shapes


def particles():
    kit.write(kit.ASSETS / "particles" / "mandrake_burst.json", {
        "duration": 0.4, "looping": False, "emissionRate": 0, "bursts": [{"time": 0, "count": 48}],
        "lifetime": [0.5, 1.2], "startSpeed": [1.5, 6.5], "startSize": [0.06, 0.22], "startColor": C["leaf_edge"],
        "gravity": [0, -3], "shape": {"type": "circle", "radius": 0.3},
        "colorOverLife": [{"t": 0, "color": "#fff6d0ff"}, {"t": 0.35, "color": "#c8e07ae0"},
                          {"t": 0.75, "color": "#f0c07090"}, {"t": 1, "color": "#3a241800"}],
        "sizeOverLife": [{"t": 0, "value": 1.2}, {"t": 1, "value": 0.3}], "space": "world", "maxParticles": 56})
    kit.write(kit.ASSETS / "particles" / "mandrake_sprout.json", {
        "duration": 0.2, "looping": False, "emissionRate": 0, "bursts": [{"time": 0, "count": 14}],
        "lifetime": [0.2, 0.45], "startSpeed": [1.0, 3.0], "startSize": [0.05, 0.12], "startColor": C["seed_glow"],
        "gravity": [0, -4], "shape": {"type": "circle", "radius": 0.15},
        "colorOverLife": [{"t": 0, "color": "#ffffffff"}, {"t": 1, "color": "#c8e07a00"}],
        "space": "world", "maxParticles": 16})


def key(path, prop, keys, interpolation=None):
    curve = {"path": path, "property": prop, "keys": [{"time": t, "value": v} for t, v in keys]}
    if interpolation:
        curve["interpolation"] = interpolation
    return curve


def step(path, prop, value):
    return key(path, prop, [(0, value)], "constant")


def controller():
    """Hidden (the default) → "Show" → show, then run; "Hide" → hide, then hidden; "Dead" → dead.
    Colliders: the solid "Roots" (friction) holds it where it hides, the frictionless "Feet" carries it
    while it runs; the clips switch them. A run that no hide area ends calls RunAndHide itself after
    20 seconds, so the mandrake never runs off for good (the level's hide areas come well before)."""
    shown_pose = [step("Body", "active", True), step("Hidden", "active", False), step("EyesCalm", "active", False),
                  step("EyesWild", "active", True), step("Mark", "active", False),
                  step("Roots", "BoxCollider2D.enabled", False), step("Feet", "BoxCollider2D.enabled", True)]
    run = [key("Body", "rotation", [(0, -8), (0.14, 8), (0.28, -8)]),
           key("Body", "position.y", [(0, 0), (0.07, 0.08), (0.14, 0), (0.21, 0.08), (0.28, 0)]),
           key("EyesWild", "position.y", [(0, 0.1), (0.07, 0.18), (0.14, 0.1), (0.21, 0.18), (0.28, 0.1)])]
    states = [
        # few curves: it waits here from the start of the level, and every curve costs every frame
        {"name": "hidden", "loop": True, "clip": {"length": 1.6, "curves": [
            key("Hidden", "rotation", [(0, -3), (0.8, 3), (1.6, -3)]),
            key("Mark", "scale.x", [(0, 0.85), (0.8, 1.15), (1.6, 0.85)]),
            key("Mark", "scale.y", [(0, 0.85), (0.8, 1.15), (1.6, 0.85)])]}},
        # it bursts out of the floor with a shriek
        {"name": "show", "loop": False, "clip": {"length": 0.22, "curves": shown_pose + [
            key("Body", "scale.y", [(0, 0.3), (0.12, 1.2), (0.22, 1)]),
            key("Body", "scale.x", [(0, 1.3), (0.12, 0.9), (0.22, 1)]),
            key("Body", "position.y", [(0, -0.3), (0.12, 0.04), (0.22, 0)]), step("Body", "rotation", 0),
            key("EyesWild", "position.y", [(0, -0.2), (0.12, 0.16), (0.22, 0.1)])],
            "events": [{"time": 0, "operation": "PlaySound", "argument": "mandrake_shriek"}]}},
        # (show, which always comes first, set the shown pose; the stride keys only what moves)
        {"name": "run", "loop": True, "clip": {"length": 0.28, "curves": run}},
        # one stride that starts a hide run, then back to running
        {"name": "flee", "loop": False, "clip": {"length": 0.28, "curves": run,
                                                  "events": [{"time": 0, "operation": "RunAndHide"}]}},
        # it dives back into the floor
        {"name": "hide", "loop": False, "clip": {"length": 0.3, "curves": [
            step("Roots", "BoxCollider2D.enabled", True), step("Feet", "BoxCollider2D.enabled", False),
            step("Hidden", "active", False), step("EyesCalm", "active", False), step("Mark", "active", False),
            key("Body", "scale.y", [(0, 1), (0.1, 1.15), (0.3, 0.2)]),
            key("Body", "position.y", [(0, 0), (0.3, -0.4)]),
            key("EyesWild", "position.y", [(0, 0.1), (0.3, -0.35)])]}},
        # back under the floor: the hidden pose, set once on the way to the waiting loop
        {"name": "rest", "loop": False, "clip": {"length": 0.05, "curves": [
            step("Body", "active", False), step("EyesWild", "active", False), step("Hidden", "active", True),
            step("EyesCalm", "active", True), step("Mark", "active", True)]}},
        # shaken, it pales and bursts into leaves and light; the game slows as it goes
        {"name": "dead", "loop": False, "clip": {"length": 0.8, "curves": [
            step("Body", "active", True), step("Hidden", "active", False), step("EyesCalm", "active", False),
            step("Mark", "active", False), step("Roots", "BoxCollider2D.enabled", True),
            step("Feet", "BoxCollider2D.enabled", False), step("EyesWild", "active", True),
            step("Body", "position.y", 0), step("EyesWild", "position.y", 0.1),
            key("Body", "rotation", [(0, -14), (0.06, 14), (0.12, -14), (0.18, 14), (0.24, -10), (0.3, 0)]),
            key("Body", "scale.y", [(0, 1.2), (0.3, 1.1), (0.42, 0)]),
            key("Body", "scale.x", [(0, 0.9), (0.3, 1.1), (0.42, 0)]),
            key("EyesWild", "scale.x", [(0, 1.4), (0.3, 1.4), (0.42, 0)]),
            key("EyesWild", "scale.y", [(0, 1.4), (0.3, 1.4), (0.42, 0)]),
            key("DeathBurst", "active", [(0, False), (0.36, True)], "constant")],
            "events": [{"time": 0, "operation": "PlaySound", "argument": "mandrake_death"},
                       {"time": 0.05, "operation": "BossDeath"}]}},
    ]
    doc = {"parameters": [{"name": n, "type": "trigger"} for n in ("Show", "Hide", "Dead")],
           "defaultState": "hidden", "states": states,
           "transitions": [
               {"from": TRANSITION_ANY, "to": "dead", "conditions": [{"parameter": "Dead"}]},
               {"from": TRANSITION_ANY, "to": "show", "conditions": [{"parameter": "Show"}]},
               {"from": TRANSITION_ANY, "to": "hide", "conditions": [{"parameter": "Hide"}]},
               {"from": "show", "to": "run", "exitTime": 1},
               {"from": "run", "to": "flee", "exitTime": 72},  # 72 strides of 0.28 s: about 20 s
               {"from": "flee", "to": "run", "exitTime": 1},
               {"from": "hide", "to": "rest", "exitTime": 1},
               {"from": "rest", "to": "hidden", "exitTime": 1}]}
    kit.write(RES / "Animations" / "ShyMandrake.controller.json", doc)


# The three seeds: (sprite, contact box (w, h), clip name). Each box covers the lower part of its
# thorns, inside what is drawn.
SEEDS = {"A": ("mandrake_sprout_a", (0.6, 0.45)), "B": ("mandrake_sprout_b", (1.6, 0.35)),
         "C": ("mandrake_sprout_c", (0.36, 1.0))}
SPROUT_AT = 0.3  # game seconds from the drop to the thorns; they are harmless (and passable) until then


def seeds():
    for kind, (art, (w, h)) in SEEDS.items():
        clip = {"length": 0.5, "curves": [
            key("", "BoxCollider2D.enabled", [(0, False), (SPROUT_AT, True)], "constant"),
            key("Pod", "position.y", [(0, 0.9), (0.12, 0.1), (0.2, 0.18), (0.26, 0.12)]),
            key("Pod", "active", [(0, True), (SPROUT_AT, False)], "constant"),
            key("Thorns", "scale.y", [(0, 0), (SPROUT_AT - 0.04, 0), (SPROUT_AT + 0.08, 1.15), (0.5, 1)]),
            key("Thorns", "scale.x", [(0, 0), (SPROUT_AT - 0.04, 0.4), (SPROUT_AT + 0.08, 1), (0.5, 1)]),
            key("Sprout", "active", [(0, False), (SPROUT_AT - 0.04, True)], "constant")],
            "events": [{"time": SPROUT_AT - 0.04, "operation": "PlaySound", "argument": "mandrake_seed"}]}
        # then a state that keys nothing, so a grown seed costs no curves
        kit.write(RES / "Animations" / f"MandrakeSeed{kind}.controller.json", {
            "parameters": [], "defaultState": "sprout",
            "states": [{"name": "sprout", "loop": False, "clip": clip},
                       {"name": "grown", "loop": True, "clip": {"length": 1, "curves": []}}],
            "transitions": [{"from": "sprout", "to": "grown", "exitTime": 1}]})
        kit.write(RES / "Prefabs" / "Bosses" / f"MandrakeSeed{kind}.json", {
            "name": f"MandrakeSeed{kind}", "layer": 9,
            "components": [
                {"type": "Rigidbody2D", "bodyType": "static"},
                {"type": "BoxCollider2D", "size": [w, h], "offset": [0, round(h / 2, 3)], "isTrigger": True},
                {"type": "Spike"}, {"type": "MandrakeSeed", "lifeTime": 6}, {"type": "AnimationSound"},
                {"type": "Animator", "controller": f"Animations/MandrakeSeed{kind}"}],
            "children": [
                {"name": "Pod", "transform": {"position": [0, 0.9, 0]}, "components": [
                    {"type": "SpriteRenderer", "sprite": "sprites/library/mandrake_seed", "sortingOrder": 9}]},
                {"name": "Thorns", "transform": {"scale": [0, 0]}, "components": [
                    {"type": "SpriteRenderer", "sprite": f"sprites/library/{art}", "sortingOrder": 8}]},
                {"name": "Sprout", "active": False, "components": [
                    {"type": "ParticleSystem", "def": "particles/mandrake_sprout.json", "playOnAwake": True,
                     "sortingLayerName": "Default", "sortingOrder": 26}]}]})


def sounds():
    audio = kit.ASSETS / "audio"
    # a shrill, wavering cry that falls away, over a rustle of leaves
    kit.write(audio / "mandrake_shriek.json", {"peak": 0.55, "seed": 71,
        "echo": {"delay": 0.11, "feedback": 0.25, "mix": 0.2}, "layers": [
            {"wave": "saw", "frequency": {"start": 1250, "end": 1900, "curve": "exp"}, "length": 0.12, "volume": 0.5,
             "lowpass": 4200, "envelope": {"attack": 0.005, "decay": 0.04, "sustain": 0.7, "release": 0.03}},
            {"wave": "saw", "frequency": {"start": 1900, "end": 700, "curve": "exp"}, "start": 0.11, "length": 0.34,
             "volume": 0.5, "lowpass": 3600, "vibrato": {"rate": 14, "depth": 0.6},
             "envelope": {"attack": 0.01, "decay": 0.1, "sustain": 0.5, "release": 0.14}},
            {"wave": "square", "frequency": {"start": 620, "end": 940}, "length": 0.3, "volume": 0.15, "lowpass": 2500,
             "vibrato": {"rate": 9, "depth": 0.4}, "envelope": {"attack": 0.01, "decay": 0.1, "sustain": 0.4, "release": 0.1}},
            {"wave": "noise", "volume": 0.3, "length": 0.28, "highpass": 2500, "lowpass": 8000,
             "envelope": {"attack": 0.01, "decay": 0.1, "sustain": 0.2, "release": 0.12}}]})
    # a seed popping into the floor and thorns cracking out of it
    kit.write(audio / "mandrake_seed.json", {"peak": 0.5, "seed": 72, "layers": [
        {"wave": "sine", "frequency": {"start": 900, "end": 260, "curve": "exp"}, "length": 0.09,
         "envelope": {"attack": 0.002, "decay": 0.04, "sustain": 0.3, "release": 0.04}},
        {"wave": "noise", "volume": 0.5, "start": 0.03, "length": 0.16, "lowpass": {"start": 5000, "end": 1200},
         "highpass": 600, "envelope": {"attack": 0.002, "decay": 0.05, "sustain": 0.2, "release": 0.08}},
        {"wave": "triangle", "frequency": {"start": 180, "end": 120}, "start": 0.02, "length": 0.12, "volume": 0.4,
         "envelope": {"attack": 0.003, "decay": 0.05, "sustain": 0.2, "release": 0.05}}]})
    # its last cry sinking into a low, hollow burst, leaves scattering after
    kit.write(audio / "mandrake_death.json", {"peak": 0.65, "seed": 73,
        "echo": {"delay": 0.16, "feedback": 0.35, "mix": 0.28}, "layers": [
            {"wave": "saw", "frequency": {"start": 1600, "end": 240, "curve": "exp"}, "length": 0.6, "volume": 0.45,
             "lowpass": {"start": 4000, "end": 900}, "vibrato": {"rate": 11, "depth": 0.8},
             "envelope": {"attack": 0.005, "decay": 0.2, "sustain": 0.5, "release": 0.2}},
            {"wave": "sine", "frequency": {"start": 140, "end": 45}, "start": 0.3, "length": 0.5, "volume": 0.8,
             "envelope": {"attack": 0.004, "decay": 0.2, "sustain": 0.3, "release": 0.25}},
            {"wave": "noise", "volume": 0.55, "start": 0.3, "length": 0.6, "lowpass": {"start": 3000, "end": 400},
             "envelope": {"attack": 0.004, "decay": 0.2, "sustain": 0.25, "release": 0.3}},
            {"wave": "noise", "volume": 0.2, "start": 0.45, "length": 0.5, "highpass": 3500, "lowpass": 9000,
             "envelope": {"attack": 0.05, "decay": 0.15, "sustain": 0.2, "release": 0.25}}]})


def main():
    art()
    particles()
    controller()
    seeds()
    sounds()
    if kit.STALE:
        print("stale (run tools/art/mandrake_art.py):\n  " + "\n  ".join(kit.STALE), file=sys.stderr)
        return 1
    if "--check" not in sys.argv:
        print("wrote the shy mandrake under", SPRITES, "and", RES)
    return 0


if __name__ == "__main__":
    sys.exit(main())
