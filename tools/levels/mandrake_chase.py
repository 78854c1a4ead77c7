"""The shy mandrake's chase, the Forgotten Library's last stretch (world_course hands it the library's
WORLD["boss"] entry).

The mandrake waits hidden in the floor at boss["at"]; each counted hit makes it burst out and run
ahead (18 units a second, 10 once past boss["stop"]); the areas of boss["areas"] ((x, word): "a", "b",
"c" drop that seed where it runs, "hide" starts its 3-second hide run) stage the rest. It hides where
its hide run ends and its roots stop it, further on, where the hero catches up. Five counted hits.

It waits inactive until the hero enters the stretch at boss["start"] (an ObjectActivator), so it
costs nothing for the rest of the level. The floor of the stretch grips (friction 1) so that the roots stop the mandrake where it hides; the
hero's box has no friction, so it runs on the floor as on any other."""
import level_kit as kit

HALF_HEIGHT = 0.5  # the mandrake's feet reach 0.5 below its centre
SOUNDS = ["mandrake_shriek", "mandrake_seed", "mandrake_death"]
ART = "sprites/library"


def _visual(name, sprite, position=(0, 0), order=9, active=True):
    v = kit.visual(name, f"{ART}/{sprite}", position=position, order=order)
    if not active:
        v["active"] = False
    return v


def mandrake(x, top, stop_id):
    """The boss standing hidden on the floor at x: its hittable box (a trigger tagged "Boss", 0.7 x
    0.85 inside what is drawn), and on the dying-enemy layer, which touches only the floor, its
    frictionless feet for running and its roots (friction) for holding still."""
    feet = {"type": "BoxCollider2D", "size": [0.5, 1.0], "friction": 0}
    roots = {"type": "BoxCollider2D", "size": [0.5, 1.0], "friction": 1}
    return {
        "id": "mandrake", "name": "ShyMandrake", "tag": "Boss", "layer": kit.LAYERS["Enemy"],
        "transform": {"position": [x, top + HALF_HEIGHT, 0]},
        "components": [
            {"type": "Rigidbody2D", "gravityScale": 3, "freezeRotation": True, "interpolate": True},
            {"type": "BoxCollider2D", "size": [0.7, 0.85], "isTrigger": True},
            {"type": "ShyMandrake", "isHarm": False, "hideDelay": 3, "hp": 5,
             "bossStopPoint": kit.ref(stop_id), "seedSpawnPoint": kit.ref("mandrakeSeedPoint"),
             "mandrakeSeedA": "Prefabs/Bosses/MandrakeSeedA", "mandrakeSeedB": "Prefabs/Bosses/MandrakeSeedB",
             "mandrakeSeedC": "Prefabs/Bosses/MandrakeSeedC"},
            {"type": "AnimationSound"},
            {"type": "Animator", "controller": "Animations/ShyMandrake"}],
        "children": [
            {"name": "Feet", "layer": kit.LAYERS["DyingEnemy"], "components": [feet]},
            {"name": "Roots", "layer": kit.LAYERS["DyingEnemy"], "components": [roots]},
            _visual("Mark", "mandrake_mark", (0, -HALF_HEIGHT), order=7),
            _visual("Hidden", "mandrake_hidden", order=9),
            _visual("Body", "mandrake_body", order=9, active=False),
            _visual("EyesCalm", "mandrake_eyes_calm", (0, -0.36), order=10),
            _visual("EyesWild", "mandrake_eyes_wild", (0, 0.1), order=10, active=False),
            {"name": "DeathBurst", "active": False, "components": [
                {"type": "ParticleSystem", "def": "particles/mandrake_burst.json", "playOnAwake": True,
                 "sortingLayerName": "Default", "sortingOrder": 26}]},
            # seeds drop just behind its feet, onto the floor
            {"id": "mandrakeSeedPoint", "name": "SeedSpawnPoint", "transform": {"position": [-0.35, -HALF_HEIGHT, 0]}}]}


def attack_area(level, x, word):
    """An area across the course at x that acts on the mandrake running through it."""
    level.objects.append({
        "id": level.next_id("mandrakeArea"), "name": "ShyMandrakeAttackTrigger",
        "transform": {"position": [x, 0, 0]},
        "components": [{"type": "Rigidbody2D", "bodyType": "static"},
                       {"type": "BoxCollider2D", "size": [1, 14], "isTrigger": True},
                       {"type": "ShyMandrakeAttackTrigger", "triggerType": word}]})


def grip_floor(level, start, end):
    for obj in level.objects:
        if obj.get("name") != "Ground":
            continue
        cx = obj["transform"]["position"][0]
        box = next(c for c in obj["components"] if c["type"] == "BoxCollider2D")
        if cx - box["size"][0] / 2 < end and cx + box["size"][0] / 2 > start:
            box["friction"] = 1


def add_fight(level, world, boss):
    import world_course
    top = world_course.top_at(world["pieces"], boss["at"])
    for x, _ in boss["areas"]:
        if world_course.top_at(world["pieces"], x) != top:
            raise ValueError(f"{world['id']}: the chase runs on one floor; the area at {x} is off it")
    level.objects.append({"id": "mandrakeStop", "name": "BossStopPoint",
                          "transform": {"position": [boss["stop"], top, 0]}})
    # it waits out of the world (no body, no animation to advance) until the hero is on the stretch
    level.ambush(boss["start"], [mandrake(boss["at"], top, "mandrakeStop")])
    for x, word in boss["areas"]:
        attack_area(level, x, word)
    grip_floor(level, boss["start"], boss["end"])
    level.local_sounds(SOUNDS)
