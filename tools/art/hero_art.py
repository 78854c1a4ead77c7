#!/usr/bin/env python3
"""Writes the hero's template and everything it carries: the sword and its slash, the light ball with its
aura and muzzle flash, the blast and its glow, the shield bubble and its break, the hit flash, the shadow
wisps and the death burst (sprites, particles, animations, templates).

The hero template (assets/Resources/Prefabs/Heroes/Orvalen.json) is built here in full, so the hero's
contact boxes, layers and references are read in one place. Every contact box is no larger than what is
drawn for it. Run it after a change and commit the JSON it writes; `--check` exits 1 when a file is stale."""
import json
import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import hero_poses  # noqa: E402

ASSETS = pathlib.Path(__file__).resolve().parents[2] / "assets"
LIGHT = "#dff9ff"     # the light ball's core
LIGHT_EDGE = "#6fd6ff"
GOLD = "#ffcf7d"      # the blast
GOLD_DEEP = "#ff9a4a"
SHIELD = "#8fe3ff"
SHADOW = "#2a1840"
HERO_LAYER, PROJECTILE_LAYER = 8, 14
stale = []


def write(rel, doc):
    path = ASSETS / rel
    text = json.dumps(doc, indent=1) + "\n"
    if "--check" in sys.argv:
        if not path.exists() or path.read_text() != text:
            stale.append(str(path))
        return
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text)


def r3(v):
    return round(v, 3)


def arc(inner, outer, start, end, steps=14):
    """A crescent between two radii, from angle `start` to `end` (degrees), tapered at both tips."""
    pts_out, pts_in = [], []
    for i in range(steps + 1):
        t = i / steps
        a = math.radians(start + (end - start) * t)
        taper = math.sin(math.pi * t) ** 0.6
        r_in = outer - (outer - inner) * taper
        pts_out.append([r3(outer * math.cos(a)), r3(outer * math.sin(a))])
        pts_in.append([r3(r_in * math.cos(a)), r3(r_in * math.sin(a))])
    return pts_out + pts_in[::-1]


def ring(inner, outer, fill, steps=36):
    """An annulus as quads round the circle (a polygon may not wind round a hole)."""
    shapes = []
    for i in range(steps):
        a0, a1 = 2 * math.pi * i / steps, 2 * math.pi * (i + 1.05) / steps  # a sliver of overlap hides seams
        pts = [[r3(r * math.cos(a)), r3(r * math.sin(a))] for r, a in ((outer, a0), (outer, a1), (inner, a1), (inner, a0))]
        shapes.append({"type": "polygon", "points": pts, "fill": fill})
    return shapes


def star(points, outer, inner):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.pi / 2 + math.pi * i / points
        pts.append([r3(r * math.cos(a)), r3(r * math.sin(a))])
    return pts


def sprites():
    write("sprites/hero/sword.json", {"pivot": [0, 0], "shapes": [
        # hilt at the pivot, the blade pointing along +y
        {"type": "rect", "center": [0, 0.02], "size": [0.22, 0.05], "fill": "#3a2a40"},
        {"type": "polygon", "points": [[-0.045, 0.05], [0.045, 0.05], [0.03, 0.78], [0, 0.88], [-0.03, 0.78]],
         "fill": {"type": "linear", "from": "#7f8fb0", "to": "#f4fbff", "angle": 90},
         "glow": {"width": 0.07, "color": "#bfefff70"}},
        {"type": "rect", "center": [0, -0.08], "size": [0.05, 0.16], "fill": "#1a1020"}]})
    write("sprites/hero/slash_arc.json", {"pivot": [0, 0], "shapes": [
        {"type": "polygon", "points": arc(0.78, 1.22, 75, -80),
         "fill": {"type": "linear", "from": "#ffffff20", "to": "#f4fdffff", "angle": 0},
         "glow": {"width": 0.12, "color": "#9fe8ff80"}},
        {"type": "polygon", "points": arc(1.02, 1.2, 60, -65), "fill": "#ffffffd0"}]})
    write("sprites/hero/light_ball.json", {"pivot": [0, 0], "shapes": [
        {"type": "circle", "radius": 0.3, "fill": {"type": "radial", "inner": "#ffffff", "outer": LIGHT_EDGE},
         "glow": {"width": 0.42, "color": LIGHT_EDGE + "b0"}},
        {"type": "circle", "center": [0.06, 0.07], "radius": 0.1, "fill": "#ffffffe0"}]})
    write("sprites/hero/light_mote.json", {"pivot": [0, 0], "shapes": [
        {"type": "circle", "radius": 0.14, "fill": {"type": "radial", "inner": "#ffffff", "outer": LIGHT_EDGE},
         "glow": {"width": 0.24, "color": LIGHT_EDGE + "c0"}}]})
    write("sprites/hero/blast_disc.json", {"pivot": [0, 0], "shapes": [
        {"type": "circle", "radius": 2.4, "fill": {"type": "radial", "inner": GOLD + "00", "outer": GOLD + "38"},
         "glow": {"width": 0.3, "color": GOLD + "50"}}]})
    write("sprites/hero/blast_ring.json", {"pivot": [0, 0], "shapes":
          ring(2.05, 2.45, GOLD + "50") + ring(2.2, 2.36, "#fff3d0e0")})
    write("sprites/hero/shield_bubble.json", {"pivot": [0, 0], "shapes": [
        {"type": "circle", "radius": 1.05, "fill": {"type": "radial", "inner": SHIELD + "08", "outer": SHIELD + "70"},
         "glow": {"width": 0.14, "color": SHIELD + "90"}},
        {"type": "ellipse", "center": [-0.35, 0.45], "radii": [0.22, 0.12], "rotation": 35, "fill": "#ffffff70"}]})
    write("sprites/hero/shield_ring.json", {"pivot": [0, 0], "shapes":
          ring(0.9, 1.12, SHIELD + "60") + ring(0.96, 1.06, "#e6fbffd0")})
    write("sprites/hero/hit_flash.json", {"pivot": [0, 0], "shapes": [
        {"type": "polygon", "points": star(4, 0.5, 0.09), "fill": "#ffffff", "glow": {"width": 0.2, "color": "#ffe6b0c0"}},
        {"type": "circle", "radius": 0.12, "fill": "#fff6e0"}]})


def particles():
    def p(name, doc):
        write(f"particles/{name}.json", doc)
    fade = lambda c: [{"t": 0, "color": "#ffffffff"}, {"t": 1, "color": c}]
    p("hero_light_trail", {"duration": 1, "looping": True, "emissionRate": 70, "lifetime": [0.2, 0.35],
                           "startSpeed": [0.1, 0.5], "startSize": [0.14, 0.26], "startColor": LIGHT,
                           "gravity": [0, 0], "shape": {"type": "circle", "radius": 0.12},
                           "colorOverLife": fade(LIGHT_EDGE + "00"),
                           "sizeOverLife": [{"t": 0, "value": 1}, {"t": 1, "value": 0.2}], "space": "world",
                           "maxParticles": 60})
    p("hero_light_shoot", {"duration": 0.2, "looping": False, "emissionRate": 0, "bursts": [{"time": 0, "count": 16}],
                           "lifetime": [0.15, 0.35], "startSpeed": [2, 5], "startSize": [0.08, 0.16],
                           "startColor": LIGHT, "gravity": [0, 0],
                           "shape": {"type": "cone", "angle": 50, "direction": 0, "radius": 0.1},
                           "colorOverLife": fade(LIGHT_EDGE + "00"), "space": "world", "maxParticles": 20})
    p("hero_aura_sparkle", {"duration": 1, "looping": True, "emissionRate": 14, "lifetime": [0.4, 0.8],
                            "startSpeed": [0.1, 0.4], "startSize": [0.05, 0.1], "startColor": LIGHT,
                            "gravity": [0, 0.4], "shape": {"type": "circle", "radius": 0.6},
                            "colorOverLife": fade(LIGHT_EDGE + "00"), "space": "local", "maxParticles": 30})
    p("hero_blast_glow", {"duration": 1, "looping": True, "emissionRate": 22, "lifetime": [0.5, 0.9],
                          "startSpeed": [0.2, 0.6], "startSize": [0.08, 0.16], "startColor": GOLD,
                          "gravity": [0, 0.8], "shape": {"type": "circle", "radius": 0.55},
                          "colorOverLife": fade(GOLD_DEEP + "00"), "space": "local", "maxParticles": 40})
    p("hero_blast_burst", {"duration": 0.3, "looping": False, "emissionRate": 0, "bursts": [{"time": 0, "count": 40}],
                           "lifetime": [0.3, 0.6], "startSpeed": [3, 6], "startSize": [0.12, 0.24],
                           "startColor": "#fff3d0", "gravity": [0, 0], "shape": {"type": "circle", "radius": 0.3},
                           "colorOverLife": [{"t": 0, "color": "#ffffffff"}, {"t": 0.5, "color": GOLD + "c0"},
                                             {"t": 1, "color": GOLD_DEEP + "00"}],
                           "sizeOverLife": [{"t": 0, "value": 1}, {"t": 1, "value": 0.3}], "space": "local",
                           "maxParticles": 48})
    p("hero_shadow_wisps", {"duration": 1, "looping": True, "emissionRate": 48, "lifetime": [0.4, 0.8],
                            "startSpeed": [0.2, 0.7], "startSize": [0.2, 0.4], "startColor": "#b48cff",
                            "gravity": [0, 1.2], "shape": {"type": "circle", "radius": 0.45},
                            "colorOverLife": [{"t": 0, "color": "#ffffffb0"}, {"t": 1, "color": SHADOW + "00"}],
                            "sizeOverLife": [{"t": 0, "value": 0.6}, {"t": 0.4, "value": 1}, {"t": 1, "value": 0.3}],
                            "space": "world", "maxParticles": 60})
    p("hero_barrier_shards", {"duration": 0.2, "looping": False, "emissionRate": 0, "bursts": [{"time": 0, "count": 28}],
                              "lifetime": [0.5, 0.9], "startSpeed": [2.5, 5.5], "startSize": [0.08, 0.18],
                              "startColor": "#e6fbff", "gravity": [0, -6], "shape": {"type": "circle", "radius": 0.9},
                              "colorOverLife": fade(SHIELD + "00"), "space": "world", "maxParticles": 32})
    p("hero_hit_sparks", {"duration": 0.2, "looping": False, "emissionRate": 0, "bursts": [{"time": 0, "count": 12}],
                          "lifetime": [0.15, 0.35], "startSpeed": [2, 4.5], "startSize": [0.05, 0.11],
                          "startColor": "#fff0c8", "gravity": [0, -3], "shape": {"type": "point"},
                          "colorOverLife": fade("#ff9a4a00"), "space": "world", "maxParticles": 16})
    p("hero_death_burst", {"duration": 0.3, "looping": False, "emissionRate": 0,
                           "bursts": [{"time": 0, "count": 36}, {"time": 0.12, "count": 18}],
                           "lifetime": [0.5, 1.2], "startSpeed": [1.2, 4], "startSize": [0.1, 0.26],
                           "startColor": "#c9f3ff", "gravity": [0, 0.6], "shape": {"type": "circle", "radius": 0.4},
                           "colorOverLife": [{"t": 0, "color": "#ffffffff"}, {"t": 0.6, "color": "#a8ecffa0"},
                                             {"t": 1, "color": SHADOW + "00"}],
                           "sizeOverLife": [{"t": 0, "value": 1}, {"t": 1, "value": 0.2}], "space": "world",
                           "maxParticles": 60})


def curve(path, prop, keys, interpolation=None):
    c = {"path": path, "property": prop, "keys": [{"time": t, "value": v} for t, v in keys]}
    if interpolation:
        c["interpolation"] = interpolation
    return c


def animations():
    idle_angle = -150  # the blade held low behind the hero while running
    write("Resources/Animations/HeroSword.controller.json", {
        "parameters": [{"name": "Slash1", "type": "trigger"}],
        "defaultState": "idle",
        "states": [
            {"name": "idle", "clip": {"length": 1, "loop": True, "curves": [
                curve("Blade", "rotation", [(0, idle_angle)]),
                curve("AttackArea", "active", [(0, False)], "constant"),
                curve("SlashArc", "active", [(0, False)], "constant")]}},
            # the area is in play for the swing itself, 0.16 s; the arc lingers a little longer
            {"name": "slash", "clip": {"length": 0.26, "loop": False, "curves": [
                curve("Blade", "rotation", [(0, 80), (0.12, -95), (0.26, idle_angle)]),
                curve("AttackArea", "active", [(0, True), (0.16, False)], "constant"),
                curve("SlashArc", "active", [(0, True), (0.2, False)], "constant"),
                curve("SlashArc", "color", [(0, [1, 1, 1, 1]), (0.2, [1, 1, 1, 0])]),
                curve("SlashArc", "scale.x", [(0, 0.85), (0.1, 1.05)]),
                curve("SlashArc", "scale.y", [(0, 0.85), (0.1, 1.05)])]}}],
        "transitions": [
            {"from": "any", "to": "slash", "conditions": [{"parameter": "Slash1"}], "toSelf": True},
            {"from": "slash", "to": "idle", "exitTime": 1}]})
    write("Resources/Animations/HeroAura.controller.json", {
        "parameters": [], "defaultState": "spin",
        "states": [{"name": "spin", "clip": {"length": 1.2, "loop": True, "curves": [
            curve("Orbit", "rotation", [(0, 0), (1.2, -360)]),
            curve("Orbit", "scale.x", [(0, 1), (0.6, 1.08), (1.2, 1)]),
            curve("Orbit", "scale.y", [(0, 1), (0.6, 0.92), (1.2, 1)])]}}],
        "transitions": []})
    write("Resources/Animations/HeroBlast.controller.json", {
        "parameters": [], "defaultState": "burst",
        "states": [{"name": "burst", "clip": {"length": 2, "loop": False, "curves": [
            curve("Ring", "scale.x", [(0, 0.3), (0.22, 1), (2, 1.04)]),
            curve("Ring", "scale.y", [(0, 0.3), (0.22, 1), (2, 1.04)]),
            curve("Ring", "color", [(0, [1, 1, 1, 1]), (0.5, [1, 1, 1, 0.55]), (2, [1, 1, 1, 0])]),
            curve("Disc", "color", [(0, [1, 1, 1, 1]), (1.2, [1, 1, 1, 0.5]), (2, [1, 1, 1, 0])])]}}],
        "transitions": []})
    write("Resources/Animations/HeroBarrier.controller.json", {
        "parameters": [], "defaultState": "pulse",
        "states": [{"name": "pulse", "clip": {"length": 1.4, "loop": True, "curves": [
            curve("Bubble", "scale.x", [(0, 1), (0.7, 1.05), (1.4, 1)]),
            curve("Bubble", "scale.y", [(0, 1), (0.7, 1.05), (1.4, 1)]),
            curve("Bubble", "color", [(0, [1, 1, 1, 0.85]), (0.7, [1, 1, 1, 1]), (1.4, [1, 1, 1, 0.85])])]}}],
        "transitions": []})
    write("Resources/Animations/HeroRingBurst.controller.json", {
        "parameters": [], "defaultState": "burst",
        "states": [{"name": "burst", "clip": {"length": 0.45, "loop": False, "curves": [
            curve("Ring", "scale.x", [(0, 1), (0.45, 2.3)]),
            curve("Ring", "scale.y", [(0, 1), (0.45, 2.3)]),
            curve("Ring", "color", [(0, [1, 1, 1, 1]), (0.45, [1, 1, 1, 0])])]}}],
        "transitions": []})
    write("Resources/Animations/HeroHitFlash.controller.json", {
        "parameters": [], "defaultState": "flash",
        "states": [{"name": "flash", "clip": {"length": 0.3, "loop": False, "curves": [
            curve("Flash", "scale.x", [(0, 0.4), (0.06, 1), (0.3, 0.2)]),
            curve("Flash", "scale.y", [(0, 0.4), (0.06, 1), (0.3, 0.2)]),
            curve("Flash", "color", [(0, [1, 1, 1, 1]), (0.3, [1, 1, 1, 0])])]}}],
        "transitions": []})


def sprite(path, order, color=None):
    c = {"type": "SpriteRenderer", "sprite": path, "sortingLayerName": "Default", "sortingOrder": order}
    if color:
        c["color"] = color
    return c


def particle(defn, order, play=True):
    return {"type": "ParticleSystem", "def": f"particles/{defn}.json", "playOnAwake": play,
            "sortingLayerName": "Default", "sortingOrder": order}


def at(x, y):
    return {"position": [x, y, 0]}


def templates():
    heroes, effects = "Resources/Prefabs/Heroes/", "Resources/Prefabs/Effects/"
    # The light ball: a body that gravity leaves alone, its trigger inside the orb drawn (radius 0.3).
    write(heroes + "LightBall.json", {
        "name": "LightBall", "layer": PROJECTILE_LAYER, "components": [
            {"type": "Rigidbody2D", "bodyType": "dynamic", "gravityScale": 0, "freezeRotation": True, "isBullet": True},
            {"type": "CircleCollider2D", "radius": 0.3, "isTrigger": True},
            {"type": "ShadowBall", "shootParticle": "Prefabs/Effects/LightBallShoot"}],
        "children": [
            {"name": "Trail", "components": [particle("hero_light_trail", 23)]},
            {"name": "Orb", "components": [sprite("sprites/hero/light_ball", 24)]}]})
    write(heroes + "LightBallSurround.json", {
        "name": "LightBallSurround", "components": [{"type": "Animator", "controller": "Animations/HeroAura"},
                                                    particle("hero_aura_sparkle", 23)],
        "children": [{"name": "Orbit", "children": [
            {"name": "Mote", "transform": at(0.62, 0.1), "components": [sprite("sprites/hero/light_mote", 24)]},
            {"name": "Mote", "transform": at(-0.62, -0.1), "components": [sprite("sprites/hero/light_mote", 24)]}]}]})
    # The blast: its trigger (radius 2.4) is the disc drawn at once; the bright ring grows out to it.
    write(heroes + "PowerBlast.json", {
        "name": "PowerBlast", "layer": PROJECTILE_LAYER, "components": [
            {"type": "CircleCollider2D", "radius": 2.4, "isTrigger": True}, {"type": "PowerBlast"},
            {"type": "Animator", "controller": "Animations/HeroBlast"}],
        "children": [
            {"name": "Disc", "components": [sprite("sprites/hero/blast_disc", 18)]},
            {"name": "Ring", "components": [sprite("sprites/hero/blast_ring", 26)]},
            {"name": "Burst", "components": [particle("hero_blast_burst", 27)]}]})
    write(heroes + "PowerBlastGlow.json", {"name": "PowerBlastGlow", "components": [particle("hero_blast_glow", 23)]})
    write(heroes + "Barrier.json", {
        "name": "Barrier", "components": [{"type": "Animator", "controller": "Animations/HeroBarrier"}],
        "children": [{"name": "Bubble", "components": [sprite("sprites/hero/shield_bubble", 30)]}]})
    write(effects + "BarrierBreak.json", {"name": "BarrierBreak", "components": [particle("hero_barrier_shards", 31)]})
    write(effects + "BarrierBlast.json", {
        "name": "BarrierBlast", "components": [{"type": "Animator", "controller": "Animations/HeroRingBurst"}],
        "children": [{"name": "Ring", "components": [sprite("sprites/hero/shield_ring", 31)]}]})
    write(effects + "LightBallShoot.json", {"name": "LightBallShoot", "components": [particle("hero_light_shoot", 25)]})
    write(effects + "HeroHitFlash.json", {
        "name": "HeroHitFlash", "components": [{"type": "Animator", "controller": "Animations/HeroHitFlash"},
                                               particle("hero_hit_sparks", 32)],
        "children": [{"name": "Flash", "components": [sprite("sprites/hero/hit_flash", 33)]}]})


def hero():
    # The sword: the blade swings about the hilt; the attack area (layer 14, touching enemies) sits in
    # front inside the slash arc drawn (the arc spans x 0.15..1.37, y -1.1..1.2 about the sword).
    sword = {
        "id": "sword", "name": "Sword", "layer": HERO_LAYER, "transform": at(0.05, 0.05),
        "components": [{"type": "Animator", "controller": "Animations/HeroSword"}],
        "children": [
            {"id": "blade", "name": "Blade", "layer": HERO_LAYER, "transform": at(0.12, 0.0),
             "components": [sprite("sprites/hero/sword", 21)]},
            {"id": "arc", "name": "SlashArc", "layer": HERO_LAYER, "active": False, "transform": at(0.15, 0.0),
             "components": [sprite("sprites/hero/slash_arc", 22)]},
            {"id": "area", "name": "AttackArea", "layer": PROJECTILE_LAYER, "active": False,
             "components": [{"type": "BoxCollider2D", "size": [1.0, 1.7], "offset": [0.78, 0.05], "isTrigger": True},
                            {"type": "HeroAttackArea", "hitEffect": "Prefabs/Effects/HeroHitFlash",
                             "hitPosition": {"ref": "hitPoint"}}]},
            {"id": "hitPoint", "name": "HitPosition", "layer": HERO_LAYER, "transform": at(1.05, 0.1)}]}
    doc = {
        "id": "hero", "name": "Orvalen", "tag": "Hero", "layer": HERO_LAYER,
        "components": [
            {"type": "Rigidbody2D", "bodyType": "dynamic", "mass": 1, "gravityScale": 3.5, "freezeRotation": True,
             "interpolate": True},
            {"type": "BoxCollider2D", "size": [0.8, 1.5], "offset": [0, 0], "friction": 0},
            {"type": "HeroController", "feetPos": {"ref": "feet"},
             "sprites": [{"ref": "body", "component": "SpriteRenderer"}, {"ref": "blade", "component": "SpriteRenderer"},
                         {"ref": "arc", "component": "SpriteRenderer"}] +
                        [{"ref": f"scarf{i}", "component": "SpriteRenderer"} for i in range(SCARF_SEGMENTS)],
             "swordAnim": {"ref": "sword", "component": "Animator"},
             "lightBallPrefab": "Prefabs/Heroes/LightBall", "lightBallSurround": "Prefabs/Heroes/LightBallSurround",
             "powerBlast": "Prefabs/Heroes/PowerBlast", "powerBlastLightParticle": "Prefabs/Heroes/PowerBlastGlow",
             "shadowParticle": {"ref": "shadow", "component": "ParticleSystem"},
             "barrier": "Prefabs/Heroes/Barrier", "barrierBreakParticle": "Prefabs/Effects/BarrierBreak",
             "barrierBlast": "Prefabs/Effects/BarrierBlast"},
            {"type": "Animator", "controller": "Animations/Hero"},
            # the scarf's tails and the kill flash; drawn parts only (HeroMotion)
            {"type": "HeroMotion", "scarfAnchor": {"ref": "scarfKnot"},
             "scarf": [{"ref": f"scarf{i}"} for i in range(SCARF_SEGMENTS)], "segmentLength": SCARF_SEGMENT,
             "body": {"ref": "body", "component": "SpriteRenderer"}}],
        "children": [
            {"id": "body", "name": "Body", "layer": HERO_LAYER,
             "components": [sprite("sprites/hero/orvalen", 20)],
             "children": [{"id": "scarfKnot", "name": "ScarfAnchor", "layer": HERO_LAYER,
                           "transform": at(*NECKS["stand"])}]},
            # behind the figure; HeroMotion places each tail every frame
            {"name": "Scarf", "layer": HERO_LAYER, "children": [
                {"id": f"scarf{i}", "name": f"Tail{i}", "layer": HERO_LAYER,
                 "components": [sprite(f"sprites/hero/scarf{i}", 19)]} for i in range(SCARF_SEGMENTS)]},
            sword,
            {"id": "shadow", "name": "ShadowParticle", "layer": HERO_LAYER,
             "components": [particle("hero_shadow_wisps", 19, play=False)]},
            # shown by the death animation ("isDead")
            {"id": "deathBurst", "name": "DeathBurst", "layer": HERO_LAYER, "active": False,
             "components": [particle("hero_death_burst", 28)]},
            {"id": "feet", "name": "FeetPos", "layer": HERO_LAYER, "transform": at(0, -0.75)},
            {"id": "ground", "name": "GroundDetector", "layer": HERO_LAYER, "transform": at(0, -0.75),
             "components": [{"type": "BoxCollider2D", "size": [0.7, 0.16], "isTrigger": True},
                            {"type": "GroundDetector", "heroController": {"ref": "hero", "component": "HeroController"}}]}]}
    write("Resources/Prefabs/Heroes/Orvalen.json", doc)
    # The ghost of the world's best run: the hero's look without a body, drawn just behind him in a
    # pale blue that RunGhost fades further; it touches nothing.
    tint = "#ffffff"
    # The ghost's body: the hero's outline (written by forest_art.py) in pale moonlight, so it reads as
    # a shade against the dark ground where the hero is a silhouette.
    body, _ = hero_poses.sprite_doc(hero_poses.POSES["run1"])
    for shape in body["shapes"]:
        fill = shape["fill"]
        if fill == hero_poses.SILHOUETTE:
            shape["fill"] = "#d6ecff"
        elif fill == hero_poses.SCARF:
            shape["fill"] = "#9fc8ff"
        elif isinstance(fill, str) and fill == hero_poses.EYE:
            shape["fill"] = "#ffffff"
        if "glow" in shape:
            shape["glow"] = {"width": shape["glow"]["width"] * 1.5, "color": "#a8ecffb0"}
    write("sprites/hero/orvalen_ghost.json", body)
    # One unit square: the bars of the contact boxes the death's replay draws.
    write("sprites/hero/contact_edge.json", {"pivot": [0, 0], "shapes": [
        {"type": "rect", "center": [0, 0], "size": [1, 1], "fill": "#ffffff"}]})
    write("Resources/Prefabs/Heroes/OrvalenGhost.json", {
        "name": "OrvalenGhost", "children": [
            {"name": "Body", "components": [sprite("sprites/hero/orvalen_ghost", 17, tint)]},
            {"name": "Sword", "transform": at(0.05, 0.05), "children": [
                {"name": "Blade", "transform": at(0.12, 0.0), "components": [sprite("sprites/hero/sword", 16, tint)]}]},
            {"name": "SlashArc", "active": False, "transform": at(0.2, 0.05),
             "components": [sprite("sprites/hero/slash_arc", 16, tint)]}]})


NECKS = {}  # where each pose's neck is drawn: the scarf hangs from there


def poses():
    """The hero's figure in every pose of his animations (tools/art/hero_poses.py)."""
    for name, pose in hero_poses.POSES.items():
        doc, fig = hero_poses.sprite_doc(pose)
        NECKS[name] = (r3(fig["neck"][0] - 0.04), r3(fig["neck"][1] - 0.02))
        write(hero_poses.pose_path(name) + ".json", doc)


# The hero's body animation. Every state steps the drawn figure through poses ("sprite", with the scarf's
# knot "Body/ScarfAnchor" following the neck) and squashes or stretches it (scale of "Body", which carries
# no collider). The rotation of "Body" stays within +-MAX_BODY_TURN degrees everywhere but the death's
# topple: the double jump's turn is drawn in the poses, never by spinning the figure.
MAX_BODY_TURN = 20


def body_state(name, length, loop, frames, rotation=((0, 0),), sx=((0, 1),), sy=((0, 1),), y=((0, 0),), extra=()):
    """A state of the hero's animator: `frames` are (time, pose) steps."""
    sprite_keys = [{"time": t, "value": hero_poses.pose_path(p) + ".json"} for t, p in frames]
    anchor = lambda i: [{"time": t, "value": NECKS[p][i]} for t, p in frames]
    curves = [
        {"path": "Body", "property": "sprite", "keys": sprite_keys},
        {"path": "Body/ScarfAnchor", "property": "position.x", "interpolation": "constant", "keys": anchor(0)},
        {"path": "Body/ScarfAnchor", "property": "position.y", "interpolation": "constant", "keys": anchor(1)},
        curve("Body", "rotation", rotation), curve("Body", "scale.x", sx), curve("Body", "scale.y", sy),
        curve("Body", "position.y", y)] + list(extra)
    return {"name": name, "clip": {"length": length, "loop": loop, "curves": curves}}


def hero_animator():
    step = 0.05  # 8 poses a stride of 0.4 s: two steps of 2 units at the hero's 10 units a second
    run = [(k * step, f"run{k}") for k in range(hero_poses.RUN_FRAMES)]
    # the feet strike the ground at poses 1 and 5: a slight give there
    run_sx = [(0, 1), (0.05, 1.03), (0.1, 1), (0.25, 1.03), (0.3, 1), (0.4, 1)]
    run_sy = [(0, 1), (0.05, 0.965), (0.1, 1), (0.25, 0.965), (0.3, 1), (0.4, 1)]
    states = [
        body_state("idle", 1.6, True, [(0, "stand")], sx=[(0, 1), (0.8, 0.985), (1.6, 1)], sy=[(0, 1), (0.8, 1.03), (1.6, 1)]),
        body_state("run", 0.4, True, run, sx=run_sx, sy=run_sy),
        body_state("jump", 0.3, False, [(0, "jump0"), (0.1, "jump1")], rotation=[(0, -4), (0.3, 0)],
                   sx=[(0, 1.12), (0.08, 0.88), (0.3, 0.96)], sy=[(0, 0.86), (0.08, 1.14), (0.3, 1.04)]),
        # gather, tuck and turn (the streak of light goes round), open: a forward roll read in the
        # poses while the figure itself tilts by at most MAX_BODY_TURN
        body_state("doubleJump", 0.4, False,
                   [(0, "tuck0"), (0.05, "tuck1"), (0.12, "tuck2"), (0.2, "tuck3"), (0.29, "tuck4")],
                   rotation=[(0, 0), (0.1, -10), (0.18, -16), (0.28, -6), (0.4, 0)],
                   sx=[(0, 1.1), (0.12, 0.94), (0.3, 0.98), (0.4, 1)], sy=[(0, 0.9), (0.12, 1.05), (0.3, 1.02), (0.4, 1)]),
        body_state("fall", 0.24, True, [(0, "fall0"), (0.12, "fall1")], rotation=[(0, 3), (0.12, 5), (0.24, 3)],
                   sx=[(0, 0.96)], sy=[(0, 1.05)]),
        # the landing: a crouch that squashes and springs back into the stride
        body_state("land", 0.2, False, [(0, "land0"), (0.1, "run1")],
                   sx=[(0, 1.24), (0.09, 0.95), (0.2, 1)], sy=[(0, 0.74), (0.09, 1.06), (0.2, 1)],
                   y=[(0, -0.09), (0.09, 0), (0.2, 0)]),
        body_state("dead", 1.2, False, [(0, "hurt")], rotation=[(0, 0), (0.5, 90)], sy=[(0, 1), (0.5, 0.6)], extra=[
            curve("DeathBurst", "active", [(0, True)], "constant"),
            curve("Body", "color", [(0, [1, 1, 1, 1]), (0.5, [1, 1, 1, 1]), (1.2, [1, 1, 1, 0])]),
            curve("Sword", "active", [(0, False)], "constant")]),
        body_state("end", 0.6, False, [(0, "cheer")], sx=[(0, 1), (0.2, 0.92), (0.6, 1)], sy=[(0, 1), (0.2, 1.12), (0.6, 1)],
                   y=[(0, 0), (0.2, 0.15), (0.6, 0)]),
    ]
    params = [("isWalking", "bool", False), ("isGrounded", "bool", True), ("jump", "trigger", None),
              ("doubleJump", "trigger", None), ("velocityY", "float", 0), ("isJumping", "bool", False),
              ("isDead", "bool", False), ("Jump", "trigger", None), ("End", "trigger", None)]
    parameters = [{"name": n, "type": t} if d is None else {"name": n, "type": t, "default": d} for n, t, d in params]
    tr = lambda a, b, conds, exit_time=None: dict({"from": a, "to": b, "conditions": conds},
                                                  **({"exitTime": exit_time} if exit_time is not None else {}))
    is_ = lambda p, v: {"parameter": p, "equals": v}
    trig = lambda p: {"parameter": p}
    transitions = [
        tr("any", "dead", [is_("isDead", True)]), tr("any", "end", [trig("End")]),
        tr("idle", "run", [is_("isWalking", True)]), tr("run", "idle", [is_("isWalking", False)])]
    for src in ("idle", "run", "land"):
        transitions += [tr(src, "jump", [trig("jump")]), tr(src, "jump", [trig("Jump")])]
    for src in ("jump", "fall"):
        transitions += [tr(src, "doubleJump", [trig("doubleJump")]), tr(src, "doubleJump", [trig("Jump")])]
    falling = {"parameter": "velocityY", "less": 0}
    transitions += [
        tr("jump", "fall", [falling]), tr("jump", "land", [is_("isGrounded", True)], 1),
        tr("doubleJump", "fall", [falling], 1), tr("doubleJump", "land", [is_("isGrounded", True)], 1),
        tr("idle", "fall", [is_("isGrounded", False), {"parameter": "velocityY", "less": -1}]),
        tr("run", "fall", [is_("isGrounded", False), {"parameter": "velocityY", "less": -1}]),
        tr("fall", "land", [is_("isGrounded", True)]),
        tr("land", "run", [is_("isWalking", True)], 1), tr("land", "idle", [is_("isWalking", False)], 1)]
    write("Resources/Animations/Hero.controller.json",
          {"parameters": parameters, "defaultState": "idle", "states": states, "transitions": transitions})


SCARF_SEGMENTS, SCARF_SEGMENT = 5, 0.17


def scarf():
    """The scarf's tails: tapering strips, each from its root along +x, overlapping the next a little
    (a round root hides the joint); the last one forks."""
    widths = [0.15, 0.135, 0.118, 0.1, 0.085, 0.06]
    for i in range(SCARF_SEGMENTS):
        w0, w1 = widths[i] / 2, widths[i + 1] / 2
        length = SCARF_SEGMENT + 0.03
        if i == SCARF_SEGMENTS - 1:
            pts = [[0, -w0], [length * 0.8, -w1 * 1.4], [length + 0.06, -w1 * 2.2], [length * 0.72, 0],
                   [length + 0.05, w1 * 1.6], [length * 0.8, w1 * 1.3], [0, w0]]
        else:
            pts = [[0, -w0], [length, -w1], [length, w1], [0, w0]]
        write(f"sprites/hero/scarf{i}.json", {"pivot": [0, 0], "shapes": [
            {"type": "polygon", "points": [[r3(x), r3(y)] for x, y in pts], "fill": hero_poses.SCARF,
             "glow": {"width": 0.05, "color": hero_poses.SCARF + "70"}},
            {"type": "circle", "radius": r3(w0), "fill": hero_poses.SCARF}]})


def main():
    poses()
    hero_animator()
    scarf()
    sprites()
    particles()
    animations()
    templates()
    hero()
    if stale:
        print("out of date (run tools/art/hero_art.py):\n  " + "\n  ".join(stale), file=sys.stderr)
        sys.exit(1)
    if "--check" not in sys.argv:
        print("wrote the hero's template, effects, sprites, particles and animations under", ASSETS)


if __name__ == "__main__":
    main()
