"""Grim's fight on the Silent Graveyard's last stretch, between its last checkpoint and the goal.

Grim hangs from the camera, ahead of the hero and up in the view, so he keeps pace with the run; the
pattern areas along the ground ask for his moves as the hero reaches them. His plunge raises the
tombstones on the path ahead (and the stones behind it) and shakes the camera; his slashes send
glowing waves along the ground (low: jump them) and at head height (high: jump higher, or let the
shield take it); the background's jump sends his giant shade over the moon; his final slash leaves him
fallen on the path ahead, where the hero strikes his corpse once to end him. A death in the fight
continues from the checkpoint before it, and the whole fight (a part of the scene) starts over.

Timing, at the hero's 10 units a game second: a wave leaves about 9.7 units ahead of the hero's
centre and closes at 14 units a second, so it is on screen 0.64 game seconds (0.67 real) before it
arrives; the first tombstone bursts up 11 units ahead of the hero, over a second away.

`fight` (the world's "boss" entry, docs/worlds.md): "start" and "end" of the stretch, "patterns"
[(x, word)], "tombstones" [x], "graves" [x] (the background stones), "corpse" (x, reveal x)."""
import sys
import pathlib

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "art"))
from grim_art import GRIM_Y, particle_child as particles  # noqa: E402

import level_kit as kit  # noqa: E402

ART = "sprites/graveyard"
SOUNDS = ["grim_slash", "grim_tombstone", "grim_dead", "grim_laugh"]
GRIM_X = 5.5  # Grim's place in the view, right of its centre (the hero runs 5 left of it)


def visual(name, path, position=(0, 0), layer="Default", order=0, active=True, scale=None):
    v = kit.visual(name, f"{ART}/{path}", position=position, layer=layer, order=order, scale=scale)
    if not active:
        v["active"] = False
    return v


def tombstone(level, x, top):
    """A stone buried under the path at x; "Active" bursts it up. Its area (the lower part of the stone
    drawn, switched on as it clears the ground) hurts as thorns do, and the blast breaks it."""
    i = level.next_id("tomb")
    return i, {
        "id": i, "name": "TombStone", "tag": "Obstracle", "layer": kit.LAYERS["Enemy"], "transform": {"position": [x, top, 0]},
        "components": [{"type": "Rigidbody2D", "bodyType": "static"},
                       {"type": "BoxCollider2D", "size": [0.7, 1.0], "offset": [0, 0.5], "isTrigger": True},
                       {"type": "Spike"},
                       {"type": "Animator", "controller": "Animations/GrimTombStone"}],
        "children": [visual("Stone", "grim_tombstone", position=(0, -1.7), order=-1),
                     particles("Burst", "grim_tomb_burst", 26, position=(0, 0.1), active=False)]}


def grave(level, x, top):
    """A background stone behind the path, rising with the tombstones; it touches nothing."""
    i = level.next_id("grave")
    return i, {
        "id": i, "name": "GraveRise", "transform": {"position": [x, top, 0]},
        "components": [{"type": "Animator", "controller": "Animations/GrimGraveRise"}],
        "children": [visual("Stone", "grim_grave_far", position=(0, -1.7), order=-2, scale=(0.65, 0.65)),
                     particles("Burst", "grim_tomb_burst", -1, position=(0, 0.1), active=False)]}


def corpse(x, top):
    """Grim fallen on the path: tagged "Boss" so every attack reaches it, harmless to touch, its area
    inside the figure drawn. Hidden until the reveal (his fall at the end of his final slash)."""
    return {
        "id": "grimCorpse", "name": "GrimCorpe", "tag": "Boss", "layer": kit.LAYERS["Enemy"], "transform": {"position": [x, top, 0]},
        "components": [{"type": "Rigidbody2D", "bodyType": "static"},
                       {"type": "BoxCollider2D", "size": [1.3, 1.5], "offset": [0, 0.75], "isTrigger": True},
                       {"type": "GrimCorpe", "grim": kit.ref("grim", "Grim"), "isHarm": False,
                        "hitParticle": "Prefabs/Effects/EnemyHit"},
                       {"type": "Animator", "controller": "Animations/GrimCorpe"}],
        "children": [visual("Body", "grim_corpse", order=18),
                     visual("Soul", "grim_soul", position=(-0.2, 2.3), order=19),
                     particles("Dust", "grim_collapse_dust", 26, position=(0, 0.2)),
                     particles("Burst", "grim_death_burst", 27, position=(0, 0.9), active=False),
                     visual("Flash", "grim_flash", position=(0, 0.9), order=28, active=False)]}


def grim(stones, graves):
    """Grim himself, a child of the camera: his figure (robe, scythe with its glint, the swing's arc,
    a wisping aura), the point his waves leave from, and the AnimationSound his animations play through."""
    figure = {"name": "Figure", "children": [
        particles("Aura", "grim_aura", 14, position=(0.1, -0.3)),
        visual("Robe", "grim_robe", order=16),
        {"name": "Scythe", "transform": {"position": [-1.1, -0.05, 0], "rotation": 8},
         "components": [kit.sprite(f"{ART}/grim_scythe", order=17)],
         "children": [visual("Glint", "grim_glint", position=(-1.0, 1.95), order=18, active=False)]},
        visual("Arc", "grim_slash_arc", position=(-0.2, 0), order=15, active=False)]}
    return {
        "id": "grim", "name": "Grim", "transform": {"position": [GRIM_X, GRIM_Y, 0]},
        "components": [
            {"type": "Grim", "invisible": True,
             "tombStones": [kit.ref(s, "Animator") for s in stones],
             "backgrounds": [kit.ref(g, "Animator") for g in graves],
             "slashPoint": kit.ref("grimSlashPoint"), "slashWave": "Prefabs/Bosses/GrimSlashWave", "waveSpeed": -4},
            {"type": "Animator", "controller": "Animations/Grim"},
            {"type": "AnimationSound"}],
        "children": [figure, {"id": "grimSlashPoint", "name": "SlashPoint", "transform": {"position": [-0.8, 0, 0]}}]}


def shade():
    """The giant shade, a child of the camera behind the far hills, below the view until it leaps."""
    return {"id": "grimShade", "name": "GrimBackground",
            "components": [{"type": "Animator", "controller": "Animations/GrimBackground"}],
            "children": [visual("Shade", "grim_shade", position=(6, -11), layer="Background", order=-90)]}


def add_fight(level, world, fight):
    """Stages the fight on `level` (a level_kit.Level): the tombstones, background stones, pattern areas
    and the hidden corpse on the course; Grim and his shade on the camera; his sounds in the level's
    own table."""
    import world_course

    def top_at(x):
        return world_course.top_at(world["pieces"], x)

    for x, _ in fight["patterns"]:
        if not fight["start"] <= x <= fight["end"]:
            raise ValueError(f"Grim's pattern area at {x} lies outside the fight's stretch")
    stones = [tombstone(level, x, top_at(x)) for x in fight["tombstones"]]
    graves = [grave(level, x, top_at(x)) for x in fight["graves"]]
    # The fight's animated pieces wait switched off until the hero reaches the stretch (out of sight
    # there): a dozen animators and areas working through every frame of the run would cost more than
    # the fight itself.
    ground = {"id": "grimGround", "name": "GrimFightGround", "children": [o for _, o in stones + graves]}
    for x, word in fight["patterns"]:
        component = {"type": "GrimPattern", "pattern": word, "grim": kit.ref("grim", "Grim")}
        if word == "grimBG":
            component["grimBackgroundAnim"] = kit.ref("grimShade", "Animator")
        ground["children"].append({
            "id": level.next_id("grimPattern"), "name": "GrimPattern", "layer": kit.LAYERS["Pickup"], "transform": {"position": [x, 0, 0]},
            "components": [{"type": "Rigidbody2D", "bodyType": "static"},
                           {"type": "BoxCollider2D", "size": [2, 14], "isTrigger": True}, component]})
    view = {"id": "grimView", "name": "GrimFightView", "children": [shade(), grim([i for i, _ in stones],
                                                                              [i for i, _ in graves])]}
    level.objects.append(ground)
    for group in ("grimGround", "grimView"):
        level.objects.append({
            "id": level.next_id("grimWake"), "name": "ObjectActivator", "layer": kit.LAYERS["Pickup"],
            "transform": {"position": [fight["start"], 0, 0]},
            "components": [{"type": "Rigidbody2D", "bodyType": "static"},
                           {"type": "BoxCollider2D", "size": [2, 14], "isTrigger": True},
                           {"type": "ObjectActivator", "objectSet": kit.ref(group)}]})
    x, reveal = fight["corpse"]
    level.ambush(reveal, [corpse(x, top_at(x))])
    level.local_sounds(SOUNDS, volume=0.9)  # played by his animations through AnimationSound
    level.camera_children.append(view)
