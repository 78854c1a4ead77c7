"""The witch's fight on the City of Rain's last stretch (world_course hands it the WORLD's "boss").

The witch rides with the camera, waiting inactive (tools/art/witch_art.py draws her and writes her
template, her bullets and the six bullet sets). Trigger areas across the course give her the steps of
her script as the hero runs into them: "active" (she appears), "show" (she rises and swoops once),
then the bullet sets A to F, one every `spacing` units. Each set takes about 2.2 game seconds to pass
the hero, and her swoop after it brings her within his sword's reach; she has to be home before the
next set, so sets lie 40 units (4 game seconds) apart. A death in the fight continues at the last
checkpoint, before the stretch, and the reloaded level holds her inactive with her five hit points."""

import level_kit as kit

PATTERNS = ["bulletA", "bulletB", "bulletC", "bulletD", "bulletE", "bulletF"]
SOUNDS = ["witch_attack", "witch_hurt", "witch_death"]


def activator(level, x, word):
    level.objects.append({
        "id": level.next_id("witchPattern"), "name": "WitchPatternActivator", "layer": kit.LAYERS["Pickup"],
        "transform": {"position": [x, 0, 0]},
        "components": [level._still_body(), {"type": "BoxCollider2D", "size": [2, 14], "isTrigger": True},
                       {"type": "WitchPatternActivator", "witch": {"ref": "witch", "component": "Witch"},
                        "patternName": word}]})


def add_fight(level, world, boss):
    start, end = boss["start"], boss["end"]
    spacing = boss.get("spacing", 40)
    first = start + boss.get("first", 44)
    level.camera_children.append({"template": "Prefabs/Enemies/Witch", "id": "witch", "name": "Witch",
                                  "active": False})
    activator(level, start, "active")
    activator(level, start + 4, "show")
    for i, word in enumerate(PATTERNS):
        x = first + i * spacing
        if x > end:
            raise ValueError(f"{world['id']}: the witch's {word} at {x} lies past the fight's end {end}")
        activator(level, x, word)
    level.local_sounds(SOUNDS)
