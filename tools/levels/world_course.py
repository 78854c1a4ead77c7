"""Builds a world's level from its course data, for every world.

A world script (tools/levels/<world>.py) lists its ground pieces, checkpoints, essences and goal, and
names its art; this module turns that into the level scene with level_kit and writes it (with
--check: fails when the file is out of date). It also hangs the world's weather (rain, mist, drifting
pages, smoke, embers) on the camera, where it stays in view for the whole run.

The hero's jump, which every course is measured against: the hero runs at 10 units a second and a jump
sets its upward speed to 15 against a gravity of 3.5 x 9.81, so one jump rises 3.28 units and, on the
flat, lands 8.7 units on; the second jump, taken at the top of the first, reaches about 13 units past a
pit's edge. A careful player (and the autopilot) jumps about 2 units before an edge, so a pit of 7
clears with one jump and wider ones need the second; the courses keep pits at 11 or less, and keep
the pits off a ledge or a raised step to ones a single jump clears (a second jump from up there would
carry the hero above the view)."""
import importlib
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import level_kit as kit  # noqa: E402

GROUND = -3.5  # top of the ordinary ground; a pit's death area sits below it
LEDGE_DEPTH = 2.0  # a piece no deeper than this floats (a ledge); deeper ones are the ground itself
MARKS = (5, 25, 50, 75, 95)  # the progress (the HUD's percent) at which each world shows a landmark


def top_at(pieces, x):
    """The top of the ground piece under x (the first that spans it)."""
    for piece in pieces:
        if piece[0] <= x <= piece[1]:
            return piece[2]
    raise ValueError(f"nothing to stand on at x {x}")


def check_course(world):
    """Refuses a course that cannot be played as written: pieces out of order or overlapping, a
    checkpoint or the goal over a pit, a wrong number of essences, or a pit no double jump clears."""
    pieces = world["pieces"]
    for a, b in zip(pieces, pieces[1:]):
        if b[0] < a[1]:
            raise ValueError(f"{world['id']}: ground pieces {a} and {b} overlap")
        # a floating ledge sits inside the pit; measure the pit around it
        if b[0] - a[1] > 11:
            raise ValueError(f"{world['id']}: the pit from {a[1]} to {b[0]} is wider than a double jump clears")
    for x in world["checkpoints"] + [world["goal"]]:
        top_at(pieces, x)
    if len(world["essences"]) != 10:
        raise ValueError(f"{world['id']}: a level holds 10 light essences, not {len(world['essences'])}")
    boss = world.get("boss")
    if boss:
        if not max(world["checkpoints"]) < boss["start"] < boss["end"] < world["goal"]:
            raise ValueError(f"{world['id']}: the boss's stretch {boss['start']}..{boss['end']} must lie after the "
                             f"last checkpoint and before the goal")
        for x in (boss["start"], boss["end"]):
            top_at(pieces, x)


def mark_view(world, at):
    """The camera's x when the HUD shows `at` percent: the progress runs from the spawn to the goal,
    and the camera keeps the lead over the hero it has at the spawn (the level's camera starts at x 0)."""
    spawn_x = world.get("spawn", (-5, 0))[0]
    hero_x = spawn_x + at / 100 * (world["goal"] - spawn_x)
    return hero_x - spawn_x


def check_landmarks(world):
    """A world with landmarks has one at each of MARKS, and every piece fixed in the world that
    reaches down to the ground does so on solid ground (the background shows through a pit, and a
    pillar seen in the gap would hide the hole)."""
    marks = world.get("landmarks")
    if marks is None:
        return
    if sorted(at for at, _, _ in marks) != list(MARKS):
        raise ValueError(f"{world['id']}: landmarks at {sorted(at for at, _, _ in marks)}, not at {list(MARKS)}")
    for at, name, pieces in marks:
        view = mark_view(world, at)
        for stem, parallax, dx, _y, *rest in pieces:
            for x0, x1 in (rest[0] if rest else {}).get("stands", []):
                if parallax:
                    raise ValueError(f"{world['id']}: {name}'s {stem} moves against the ground and cannot stand on it")
                a, b = view + dx + x0, view + dx + x1
                if not any(p[0] <= a and b <= p[1] for p in world["pieces"]):
                    raise ValueError(f"{world['id']}: {name}'s {stem} stands over a pit ({a:.1f} to {b:.1f})")


def landmark_order(world, parallax):
    """Sorts a piece just in front of the nearest background layer that lies farther off than it (the
    layers' speeds are their parallax), or behind all of them when it is the farthest."""
    farther = [order for _, _, speed, order in world["layers"] if speed >= parallax]
    return max(farther) + 5 if farther else min(order for *_, order in world["layers"]) - 5


def add_landmarks(level, world):
    """The world's set pieces: WORLD "landmarks" lists (percent, name, pieces), each piece (sprite stem,
    parallax, x in the view, y[, {"stands": [(x0, x1)], "order": n, "scale": (sx, sy), "animation":
    controller}]), placed where the view shows it at x when the HUD reads that percent; an animated
    piece loops its controller on its picture (level_kit's landmark)."""
    for at, name, pieces in world.get("landmarks", []):
        view = mark_view(world, at)
        for i, (stem, parallax, dx, y, *rest) in enumerate(pieces):
            opts = rest[0] if rest else {}
            level.landmark(f"{name}{i}" if len(pieces) > 1 else name, f"sprites/{world['id']}/{stem}",
                           round(view + dx, 3), y, parallax, round(view, 3),
                           opts.get("order", landmark_order(world, parallax)), opts.get("scale"),
                           opts.get("animation"))


# ---- the foreground: pieces nearer than the path that pass in front of the hero now and then ---------
FOREGROUND_PARALLAX = -0.6  # they run against the camera: across the view 1.6 times as fast as the ground
LOOK_AHEAD = 12  # how far ahead of the hero a pit, a foe or an essence is one he is about to meet
WIDEST_VIEW = 12.6  # half the widest view the game shows (a 21:9 phone)


def sprite_bounds(path):
    """(x0, x1, y0, y1) around every shape of the sprite JSON at `path`, glows included."""
    xs, ys = [], []
    for shape in json.loads(path.read_text())["shapes"]:
        grow = shape.get("glow", {}).get("width", 0)
        if shape["type"] == "polygon":
            points = shape["points"]
        else:
            cx, cy = shape.get("center", [0, 0])
            if shape["type"] in ("circle", "ellipse"):
                rx, ry = shape.get("radii", [shape.get("radius", 0)] * 2)
            else:  # a rectangle, turned or not: its half diagonal each way
                rx = ry = (shape["size"][0] ** 2 + shape["size"][1] ** 2) ** 0.5 / 2
            points = [[cx - rx, cy - ry], [cx + rx, cy + ry]]
        xs += [x - grow for x, _ in points] + [x + grow for x, _ in points]
        ys += [y - grow for _, y in points] + [y + grow for _, y in points]
    return min(xs), max(xs), min(ys), max(ys)


def hazards(world):
    """What the hero must see coming, as (what, x0, x1, y0, y1): every pit with its edges, every foe
    and hazard (a rolling gear over the stretch it rolls, a spell book over its fires' circle), every
    power-up and every light essence."""
    pieces, foes = world["pieces"], world.get("foes", {})
    out = []
    for a, b in zip(pieces, pieces[1:]):
        if b[0] > a[1]:
            out.append((f"the pit at {a[1]}", a[1] - 1, b[0] + 1, -5.4, max(a[2], b[2]) + 0.6))
    robombs = foes.get("robombs", []) + (foes["ambush"][1] if "ambush" in foes else [])
    for x in robombs:
        out.append((f"the robomb at {x}", x - 0.6, x + 0.6, top_at(pieces, x), top_at(pieces, x) + 1.2))
    for x, count in foes.get("spikes", []):
        out.append((f"the thorns at {x}", x - 0.2, x + 1.5 * count + 0.2, top_at(pieces, x), top_at(pieces, x) + 0.9))
    for x, power in foes.get("power_ups", []):
        out.append((f"the {power} power-up at {x}", x - 0.6, x + 0.6, top_at(pieces, x) + 0.3, top_at(pieces, x) + 1.5))
    for x, wake in foes.get("gears", []):
        out.append((f"the gear at {x}", min(x, wake) - 6, x + 1, top_at(pieces, x), top_at(pieces, x) + 2))
    for x, height, _wake in foes.get("books", []):
        y = top_at(pieces, x) + height
        out.append((f"the spell book at {x}", x - 2.3, x + 2.3, y - 2.3, y + 2.3))
    for x, y in world["essences"]:
        out.append((f"the essence at {x}", x - 0.7, x + 0.7, y - 0.7, y + 0.7))
    return out


def check_foreground(world, folder):
    """Refuses a foreground piece that, at any point of the run, covers a pit, a foe, a power-up or an
    essence lying ahead of the hero: the camera is swept over the whole course (a tenth of a unit at a
    time), the piece placed where it is drawn there, and its box held against each thing that the hero
    meets within LOOK_AHEAD."""
    lead = -world.get("spawn", (-5, 0))[0]  # the camera's lead over the hero
    things = hazards(world)
    start, end = mark_view(world, 0), mark_view(world, 100)
    for stem, at, y in world.get("foreground", []):
        bx0, bx1, by0, by1 = sprite_bounds(folder / f"{stem}.json")
        for step in range(int((end - start) * 10) + 1):
            camera = start + step / 10
            x = at + (camera - at) * FOREGROUND_PARALLAX
            x0, x1 = x + bx0, x + bx1
            if x1 < camera - WIDEST_VIEW or x0 > camera + WIDEST_VIEW:
                continue
            hero = camera - lead
            for what, t0, t1, u0, u1 in things:
                if t1 < hero - 0.5 or t0 > hero + LOOK_AHEAD:
                    continue
                if x0 < t1 and t0 < x1 and y + by0 < u1 and u0 < y + by1:
                    raise ValueError(f"{world['id']}: the foreground {stem} passing at {at} covers {what} "
                                     f"when the hero is at {hero:.1f}")


def add_foreground(level, world):
    """WORLD "foreground" lists (sprite stem, the camera's x where the piece passes the middle of the
    view, y): each a Landmark on the foreground layer, in front of the hero."""
    for i, (stem, at, y) in enumerate(world.get("foreground", [])):
        level.landmark(f"Foreground{i}", f"sprites/{world['id']}/{stem}", at, y, FOREGROUND_PARALLAX, at, 0,
                       layer="Foreground")


def add_boss(level, world):
    """A world's boss fight: its WORLD entry "boss" names the module (tools/levels/<module>.py) whose
    add_fight(level, world, boss) stages it on the stretch from boss["start"] to boss["end"], between
    the last checkpoint and the goal, so a death in the fight continues at that checkpoint."""
    boss = world.get("boss")
    if boss:
        importlib.import_module(boss["module"]).add_fight(level, world, boss)


def add_foes(level, pieces, foes):
    """Places the world's foes, hazards and pickups (level_kit's methods), each on the ground under it:
    robombs [x], an ambush (where it is revealed, [robomb x]), spikes [(x, clumps)], power-ups
    [(x, power)] at chest height, a stream (start, end) with its bubbles [(x, y)], gears [(x, wake x)]
    and spell books [(x, height over the ground, wake x)]."""
    for x in foes.get("robombs", []):
        level.robomb(x, top_at(pieces, x))
    if "ambush" in foes:
        trigger, xs = foes["ambush"]
        level.ambush(trigger, [level.robomb(x, top_at(pieces, x), add=False) for x in xs])
    for x, count in foes.get("spikes", []):
        top_at(pieces, x + 1.5 * count)  # the whole row stands on one piece
        level.spikes(x, top_at(pieces, x), count)
    for x, power in foes.get("power_ups", []):
        level.power_up(x, top_at(pieces, x) + 0.9, power)
    if "water" in foes:
        start, end = foes["water"]
        top_at(pieces, end)
        level.water(start, end, top_at(pieces, start))
        level.local_sounds(["water_surface"])
    for x, y in foes.get("bubbles", []):
        level.bubble(x, y)
    for x, wake in foes.get("gears", []):
        level.moving_gear(x, top_at(pieces, x), wake)
    for x, height, wake in foes.get("books", []):
        level.magic_book(x, top_at(pieces, x) + height, wake)


def add_weather(scene, weather):
    """Hangs the world's looping particle system on the camera (the kit's camera carries sky and sun)."""
    if not weather:
        return
    for obj in scene["objects"]:
        if obj.get("name") == "GamePlayCamera":
            x, y = weather.get("offset", (0, 0))
            obj["children"].append({"name": "Weather", "transform": {"position": [x, y, 0]}, "components": [
                {"type": "ParticleSystem", "def": weather["def"], "playOnAwake": True,
                 "sortingLayerName": weather.get("layer", "Default"), "sortingOrder": weather.get("order", 26)}]})
            return
    raise ValueError("the level has no GamePlayCamera")


def place_orb(scene, position):
    """Moves the camera's sun sprite (a moon or a window in these worlds) to `position` in the view."""
    if not position:
        return
    for obj in scene["objects"]:
        if obj.get("name") == "GamePlayCamera":
            for child in obj["children"]:
                if child["name"] == "Sun":
                    child["transform"]["position"] = [position[0], position[1], 0]
                    return
    raise ValueError("the level's camera has no Sun")


def build(world):
    check_course(world)
    check_landmarks(world)
    check_foreground(world, kit.ASSETS / "sprites" / world["id"])
    wid = world["id"]
    cap = wid[0].upper() + wid[1:]
    level = kit.Level(wid, world["title"], palette=world["palette"], art=f"sprites/{wid}",
                      effects=f"Prefabs/Effects/{cap}")
    level.sky, level.sun = world.get("sky", ("sky", "sun"))
    level.spawn(*world.get("spawn", (-5, world["pieces"][0][2] + 0.8)))
    for name, stem, speed, order in world["layers"]:
        stems = [stem] if isinstance(stem, str) else stem
        level.background(name, [f"sprites/{wid}/{s}" for s in stems], speed, order)
    # haze and light that stay put in the view, sorted between the layers (WORLD "air": name, stem, order)
    for name, stem, order in world.get("air", []):
        level.camera_children.append(kit.visual(name, f"sprites/{wid}/{stem}", layer="Background", order=order))
    pieces = world["pieces"]
    add_landmarks(level, world)
    add_foreground(level, world)
    for piece in pieces:
        level.ground(*piece)
    for x in world["checkpoints"]:
        level.checkpoint(x, top_at(pieces, x))
    for x, y in world["essences"]:
        level.light_essence(x, y)
    for x, text in world.get("tutorials", []):
        level.tutorial(x, text)
    # every gap is a pit: falling into one ends the run
    for (_, end, top, *_), (start, *_rest) in zip(pieces, pieces[1:]):
        if start > end:
            level.pit_hole(end, start, min(top, GROUND))
    # and looks like one: the gaps between the pieces of deep ground (a ledge floats inside its pit)
    deep = [piece for piece in pieces if (piece[3] if len(piece) > 3 else 6.0) > LEDGE_DEPTH]
    for (_, end, top, *_), (start, _, far_top, *_) in zip(deep, deep[1:]):
        if start > end:
            level.pit(end, start, top, far_top)
    add_foes(level, pieces, world.get("foes", {}))
    add_boss(level, world)
    level.goal(world["goal"], top_at(pieces, world["goal"]))
    level.music(f"audio/music_{wid}")
    scene = level.scene()
    add_weather(scene, world.get("weather"))
    place_orb(scene, world.get("orb"))
    return scene


def main(world, argv):
    kit.write_scene(world["id"], build(world), argv)
    return 0
