"""Builds level scene documents: the objects every level needs (manager, checkpoint record, camera,
heads-up display, start control, sound players) and the pieces a course is made of."""
import json
import pathlib

ASSETS = pathlib.Path(__file__).resolve().parents[2] / "assets"

# Physics layers by name: assets/settings/physics.json is the one place that numbers them.
LAYERS = {layer["name"]: int(number)
          for number, layer in json.loads((ASSETS / "settings/physics.json").read_text())["layers"].items()}

FOREST = {
    "sky_top": "#1b1230", "sky_mid": "#5a2b52", "horizon": "#f2a36b", "sun": "#ffd9a0",
    "far": "#3a2447", "mid": "#261833", "near": "#150d1f", "ground": "#0d0814", "edge": "#ffb37a",
    "text": "#fff1de", "accent": "#ffcf7d",
}

# The level catalogue in play order, from assets/settings/levels.json, which the game reads too: (world
# id, scene, essences needed to open it), and each world's name as its level's heads-up display, the
# world cards and the loading screen show it. Each world holds 10 essences and each requirement is 7 per
# world before it, so a player who collects most of the essences on the way opens the next world. A
# world whose scene is not built yet stays locked on the world selection.
_LEVELS = json.loads((ASSETS / "settings/levels.json").read_text())["levels"]
CATALOGUE = [(level["levelId"], level["levelSceneName"], level["requireLightEssence"]) for level in _LEVELS]
TITLES = {level["levelId"]: level["title"] for level in _LEVELS}

SOUNDS = ["jump", "landing", "moving", "checkpoint", "slash", "hit", "light_pickup",
          "power_lightball", "power_blast", "dead", "barrier_break", "powerup_pickup"]


def dump(doc):
    return json.dumps(doc, indent=1) + "\n"


def write_files(files, argv):
    """Writes each (path, document) of `files` as JSON. With --check in argv nothing is written: every
    file that is missing or differs is named, and the run exits 1 (ctest's generated.<name> checks)."""
    import sys
    stale = []
    for out, doc in files:
        text = dump(doc)
        if "--check" in argv:
            if not out.exists() or out.read_text() != text:
                stale.append(out)
            continue
        out.parent.mkdir(parents=True, exist_ok=True)
        out.write_text(text)
        print(f"wrote {out}")
    for out in stale:
        print(f"{out} is out of date: run {argv[0]}", file=sys.stderr)
    if stale:
        sys.exit(1)


def write_scene(name, doc, argv):
    """Writes assets/scenes/<name>.json (with --check: exits 1 when the file is out of date)."""
    write_files([(ASSETS / "scenes" / f"{name}.json", doc)], argv)


def ref(i, component=None):
    r = {"ref": i}
    if component:
        r["component"] = component
    return r


def sprite(path, layer="Default", order=0, color=None, flip=False):
    c = {"type": "SpriteRenderer", "sprite": path, "sortingLayerName": layer, "sortingOrder": order}
    if color:
        c["color"] = color
    if flip:
        c["flipX"] = True
    return c


def visual(name, path, position=(0, 0), scale=None, **kw):
    t = {"position": [position[0], position[1], 0]}
    if scale:
        t["scale"] = [scale[0], scale[1]]
    return {"name": name, "transform": t, "components": [sprite(path, **kw)]}


def rect(anchor_min, anchor_max, pivot, pos, size):
    return {"type": "RectTransform", "anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": pivot,
            "anchoredPosition": pos, "sizeDelta": size}


class Level:
    def __init__(self, world_id, title, palette, art="sprites/forest", effects="Prefabs/Effects/Forest"):
        self.art = art
        self.effects = effects
        self.world_id = world_id
        # the camera's backdrop and sun in the art folder (a world may bake its sun's halo into its sky)
        self.sky, self.sun = "sky", "sun"
        self.title = title
        self.palette = palette
        self.objects = []
        self.backgrounds = []
        self.counter = 0
        self.music_clip = None
        self.tutorials = []
        self.camera_children = []  # objects that ride with the view (a boss, its bullets' anchors)
        self.local_table = None

    def next_id(self, prefix):
        self.counter += 1
        return f"{prefix}{self.counter}"

    def spawn(self, x, y):
        self.objects.append({"id": "spawn", "name": "HeroSpawnPoint", "transform": {"position": [x, y, 0]}})

    def ground(self, start, end, top, depth=6.0):
        width = end - start
        art = self.art
        children = [visual("Fill", art + "/ground_fill", scale=(width, depth), order=0),
                    visual("Rim", art + "/ground_rim", position=(0, depth / 2), scale=(width, 1), order=1)]
        # tufts of grass along the top, in front of the hero's feet
        x = -width / 2 + 1.5
        n = 0
        while x < width / 2 - 1.2:
            children.append(visual("Grass", art + "/grass", position=(round(x, 2), depth / 2), order=25,
                                   flip=(n % 2 == 1)))
            x += 2.7 + (n * 37 % 10) / 10
            n += 1
        self.objects.append({
            "id": self.next_id("ground"), "name": "Ground", "layer": LAYERS["Ground"],
            "transform": {"position": [(start + end) / 2, top - depth / 2, 0]},
            "components": [
                {"type": "Rigidbody2D", "bodyType": "static"},
                {"type": "BoxCollider2D", "size": [width, depth], "friction": 0},
            ],
            "children": children})

    def background(self, name, sprite_path, speed, order):
        """A parallax root of three tiles, placed at the camera's x when the hero spawns. `sprite_path`
        may list up to three tiles, which then take turns (each must join itself and the others)."""
        root = self.next_id("bg")
        self.backgrounds.append(root)
        paths = [sprite_path] if isinstance(sprite_path, str) else list(sprite_path)
        tiles = [visual(f"{name}{i}", paths[i % len(paths)], position=(x, 0), layer="Background", order=order)
                 for i, x in enumerate((-19.2, 0, 19.2))]
        self.objects.append({"id": root, "name": name, "components": [
            {"type": "ScrollingBackground", "paralaxSpeed": speed, "viewZone": 24}], "children": tiles})

    def landmark(self, name, sprite_path, x, y, parallax, anchor_x, order, scale=None, controller=None,
                 layer="Background"):
        """A set piece of the scenery (no collider, nothing that plays): `sprite_path` drawn at (x, y)
        when the camera is at `anchor_x`, following `parallax` of the camera's movement from there
        (0: fixed in the world). Always on the background layer, so it never hides the hero, a foe, a
        bullet or a pickup. A piece that moves (a wheel turning, steam rising, hooks along a rail) has
        its picture on a child "Art" whose looping animation `controller` moves it about the piece's
        place, so the animation and the parallax never set the same transform. A foreground piece (a
        trunk close to the eye) takes `layer` "Foreground": world_course checks that it covers nothing
        the hero is about to meet."""
        obj = visual(name, sprite_path, position=(x, y), scale=scale, layer=layer, order=order)
        if controller:
            art = {"name": "Art", "components": obj["components"] + [{"type": "Animator", "controller": controller}]}
            obj["components"], obj["children"] = [], [art]
        obj["components"].append({"type": "Landmark", "parallax": parallax, "anchorX": anchor_x})
        self.objects.append(obj)

    def checkpoint(self, x, top):
        point = self.next_id("heroPoint")
        art = self.art
        self.objects.append({
            "id": self.next_id("checkpoint"), "name": "CheckPoint", "layer": LAYERS["Pickup"],
            "transform": {"position": [x, top + 2, 0]},
            "components": [
                {"type": "BoxCollider2D", "size": [1, 5], "isTrigger": True},
                {"type": "CheckPoint", "heroPoint": ref(point)},
                {"type": "Animator", "controller": "Animations/CheckPoint"},
            ],
            "children": [
                {"id": point, "name": "HeroPoint", "transform": {"position": [0, -1.25, 0]}},
                visual("Post", art + "/lantern_post", position=(0, -2), order=5),
                visual("LanternOff", art + "/lantern_off", position=(0, -2), order=6),
                dict(visual("LanternOn", art + "/lantern_on", position=(0, -2), order=6), active=False),
            ]})

    def goal(self, x, top):
        self.objects.append({
            "id": "goal", "name": "Goal", "layer": LAYERS["Pickup"], "transform": {"position": [x, top + 2.5, 0]},
            "components": [{"type": "BoxCollider2D", "size": [1, 6], "isTrigger": True}, {"type": "Goal"}],
            "children": [
                visual("Gate", self.art + "/goal_gate", position=(0, -2.5), order=4),
                {"name": "GateSparkles", "transform": {"position": [0, -0.5, 0]}, "components": [
                    {"type": "ParticleSystem", "def": "particles/essence_sparkle.json", "playOnAwake": True,
                     "sortingLayerName": "Default", "sortingOrder": 6}]}]})

    def light_essence(self, x, y):
        """A light essence centred at (x, y): a pulsing orb whose trigger is no larger than the orb drawn."""
        self.objects.append({
            "id": self.next_id("essence"), "name": "LightEssence", "layer": LAYERS["Pickup"],
            "transform": {"position": [x, y, 0]},
            "components": [
                {"type": "CircleCollider2D", "radius": 0.5, "isTrigger": True},
                {"type": "LightEssence", "pickParticle": "Prefabs/Effects/LightEssencePick"},
                {"type": "Animator", "controller": "Animations/LightEssence"},
            ],
            "children": [visual("Orb", "sprites/light_orb", order=8)]})

    # ---- foes, hazards and pickups -------------------------------------------------------------
    # Still trigger areas sit on a static body: the physics world then skips them in its step, where a
    # bare trigger would get a moving body of its own that is checked every step.
    # Layers: enemies and spikes 9 (the hero touches them, its shadow form passes them), dying enemies
    # 10 (ground only), pits, water and bubbles 0 (every body touches them), pickups 12. Every contact
    # area is no larger than the sprite drawn (sizes in tools/art/forest_art.py).

    @staticmethod
    def _still_body():
        return {"type": "Rigidbody2D", "bodyType": "static"}

    def robomb(self, x, top, add=True):
        """A robomb standing on the ground at x: a trigger box 0.7 x 0.7 inside its 1-unit body, waddling
        (one curve only: a level holds many, and each curve costs every frame)."""
        obj = {
            "id": self.next_id("robomb"), "name": "Robomb", "tag": "Enemy", "layer": LAYERS["Enemy"],
            "transform": {"position": [x, top + 0.5, 0]},
            "components": [
                self._still_body(),
                {"type": "BoxCollider2D", "size": [0.7, 0.7], "isTrigger": True},
                {"type": "Robomb", "hitParticle": "Prefabs/Effects/RobombBurst"},
                {"type": "Animator", "controller": "Animations/Robomb"},
            ],
            "children": [visual("Body", self.art + "/robomb", order=9)]}
        if add:
            self.objects.append(obj)
        return obj

    def spikes(self, x, top, count=1):
        """`count` clumps of thorns from x on (1.5 units each); the area covers their lower part only."""
        width = 1.5 * count
        children = [visual("Thorns", self.art + "/spikes", position=(-width / 2 + 0.75 + 1.5 * i, 0), order=7)
                    for i in range(count)]
        self.objects.append({
            "id": self.next_id("spikes"), "name": "Spikes", "layer": LAYERS["Enemy"],
            "transform": {"position": [x + width / 2, top, 0]},
            "components": [self._still_body(),
                           {"type": "BoxCollider2D", "size": [width - 0.3, 0.4], "offset": [0, 0.2], "isTrigger": True},
                           {"type": "Spike"}],
            "children": children})

    def pit_hole(self, start, end, top):
        """The trigger area deep in the gap between two ground pieces: falling in is a death."""
        self.objects.append({
            "id": self.next_id("pit"), "name": "PitHole", "layer": LAYERS["Default"],
            "transform": {"position": [(start + end) / 2, top - 4.5, 0]},
            "components": [self._still_body(), {"type": "BoxCollider2D", "size": [end - start, 3], "isTrigger": True},
                           {"type": "PitHole"}]})

    def pit(self, start, end, near_top, far_top, depth=6.0):
        """The look of a pit in the ground from start to end: its depths behind the ground, lit at the
        mouth under the lower lip and falling off into black, and each lip marked (the near one's sprite,
        mirrored at the far lip). Only sprites: the death area is pit_hole's."""
        art = self.art
        width = end - start
        low = min(near_top, far_top)
        self.objects.append({
            "id": self.next_id("pitlook"), "name": "PitLook", "transform": {"position": [(start + end) / 2, low, 0]},
            "children": [visual("Depths", art + "/pit_depth", scale=(width, depth), order=-2),
                         visual("NearEdge", art + "/pit_edge", position=(-width / 2, near_top - low), order=2),
                         visual("FarEdge", art + "/pit_edge", position=(width / 2, far_top - low), order=2,
                                flip=True)]})

    def water(self, start, end, top, depth=0.6):
        """A shallow stream over the ground from start to end: splashes where bodies cross it."""
        width = end - start
        surface = self.next_id("waterSurface")
        self.objects.append({
            "id": self.next_id("water"), "name": "Water", "layer": LAYERS["Default"],
            "transform": {"position": [(start + end) / 2, top + depth / 2, 0]},
            "components": [self._still_body(), {"type": "BoxCollider2D", "size": [width, depth], "isTrigger": True},
                           {"type": "Water", "waterSurface": ref(surface),
                            "waterParticle": "Prefabs/Effects/WaterSplash"}],
            "children": [visual("Stream", self.art + "/water", scale=(width, depth), order=26),
                         dict(visual("WaterSurface", self.art + "/water_surface", position=(0, depth / 2),
                                     scale=(width, 1), order=27), id=surface)]})

    def bubble(self, x, y):
        self.objects.append({
            "id": self.next_id("bubble"), "name": "Bubble", "layer": LAYERS["Default"], "transform": {"position": [x, y, 0]},
            "components": [self._still_body(), {"type": "CircleCollider2D", "radius": 0.35, "isTrigger": True},
                           {"type": "Bubble"}],
            "children": [visual("Orb", self.art + "/bubble", order=8)]})

    def power_up(self, x, y, power):
        """A pickup giving "lightball", "blast" or "shadow"; its circle (0.4) sits inside the icon."""
        self.objects.append({
            "id": self.next_id("powerUp"), "name": "PowerUp", "layer": LAYERS["Pickup"], "transform": {"position": [x, y, 0]},
            "components": [self._still_body(), {"type": "CircleCollider2D", "radius": 0.4, "isTrigger": True},
                           {"type": "PowerUp", "powerUp": power},
                           {"type": "Animator", "controller": "Animations/LightEssence"}],
            "children": [visual("Orb", f"{self.art}/powerup_{power}", order=8)]})

    def detector(self, x, animator_id, height=14.0):
        """A HeroDetector across the course at x that sets "Active" on the animator of `animator_id`."""
        self.objects.append({
            "id": self.next_id("detector"), "name": "HeroDetector", "layer": LAYERS["Pickup"],
            "transform": {"position": [x, 0, 0]},
            "components": [self._still_body(), {"type": "BoxCollider2D", "size": [2, height], "isTrigger": True},
                           {"type": "HeroDetector", "anim": ref(animator_id, "Animator")}]})

    def moving_gear(self, x, top, wake_x):
        """A gear resting on the ground at x; the hero reaching wake_x sends it rolling at the hero."""
        gear = self.next_id("gear")
        self.objects.append({
            "id": gear, "name": "MovingGear", "tag": "Enemy", "layer": LAYERS["Enemy"],
            "transform": {"position": [x, top + 0.9, 0]},
            "components": [
                {"type": "Rigidbody2D", "gravityScale": 3, "freezeRotation": True},
                {"type": "CircleCollider2D", "radius": 0.7, "friction": 0},
                {"type": "Enemy", "hitParticle": "Prefabs/Effects/EnemyHit"},
                {"type": "MovingGear", "body": ref(gear, "Rigidbody2D")},
                {"type": "Animator", "controller": "Animations/MovingGear"},
            ],
            "children": [visual("Wheel", self.art + "/gear", order=9)]})
        self.detector(wake_x, gear)

    def magic_book(self, x, y, wake_x, fires=3, radius=1.8):
        """A spell book hovering at (x, y) whose fires circle it once the hero reaches wake_x. The fires
        are enemies (circle 0.22 inside the flame); their lowest point stays clear of a running hero."""
        book = self.next_id("book")
        group = self.next_id("fires")
        flames = []
        for i in range(fires):
            import math
            a = 2 * math.pi * i / fires
            flames.append({
                "id": self.next_id("fire"), "name": "MagicFire", "tag": "Enemy", "layer": LAYERS["Enemy"],
                "transform": {"position": [round(math.cos(a) * radius, 3), round(math.sin(a) * radius, 3), 0]},
                "components": [{"type": "CircleCollider2D", "radius": 0.22, "isTrigger": True},
                               {"type": "Enemy", "hitParticle": "Prefabs/Effects/EnemyHit"},
                               {"type": "MagicFire", "centerCircle": ref(book)}],
                "children": [visual("Flame", self.art + "/fire", order=10)]})
        self.objects.append({
            "id": book, "name": "MagicBook", "transform": {"position": [x, y, 0]},
            "components": [{"type": "MagicBook", "fires": ref(group)},
                           {"type": "Animator", "controller": "Animations/MagicBook"}],
            "children": [visual("Pages", self.art + "/book", order=9),
                         {"id": group, "name": "Fires", "children": flames}]})
        self.detector(wake_x, book)

    def ambush(self, trigger_x, objects):
        """`objects` hidden until the hero's body reaches trigger_x (an ObjectActivator)."""
        group = self.next_id("ambush")
        self.objects.append({"id": group, "name": "Ambush", "children": objects})
        self.objects.append({
            "id": self.next_id("activator"), "name": "ObjectActivator", "layer": LAYERS["Pickup"],
            "transform": {"position": [trigger_x, 0, 0]},
            "components": [self._still_body(), {"type": "BoxCollider2D", "size": [2, 14], "isTrigger": True},
                           {"type": "ObjectActivator", "objectSet": ref(group)}]})

    def local_sounds(self, names, volume=0.8):
        """The level's own sound player (the water's "water_surface", a boss's cries): one table, made
        where it is first asked for, to which later calls add their names."""
        if self.local_table is None:
            self.local_table = []
            self.objects.append({"name": "LocalAudioManager", "components": [
                {"type": "LocalAudioManager", "sounds": self.local_table}]})
        for n in names:
            if all(entry["name"] != n for entry in self.local_table):
                self.local_table.append({"name": n, "clip": f"audio/{n}", "volume": volume})

    def tutorial(self, x, text, width=2.0, height=14.0):
        """An invisible trigger area across the course at x: the hero running into it shows `text` on
        the level's tutorial label (added to the heads-up display with the first tutorial)."""
        self.tutorials.append(text)
        self.objects.append({
            "id": self.next_id("tutorial"), "name": "TutorialTrigger", "layer": LAYERS["Pickup"],
            "transform": {"position": [x, 0, 0]},
            "components": [{"type": "BoxCollider2D", "size": [width, height], "isTrigger": True},
                           {"type": "TutorialTrigger", "tutorialText": text}]})

    def _tutorial_label(self):
        # hidden until a trigger fires "Show"; the label stays active so the triggers can find it
        p = self.palette
        return {"id": "tutorialText", "name": "TutorialText", "components": [
            # a long hint wraps to two lines inside the pill rather than running past its ends
            rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -195], [1300, 150]),
            {"type": "Image", "color": "#150d1fcc", "cornerRadius": 60, "raycastTarget": False},
            {"type": "Text", "text": "", "fontSize": 48, "color": p["accent"], "bold": True, "wrap": True,
             "padding": 60},
            {"type": "Animator", "controller": "Animations/TutorialText"},
            {"type": "TutorialText"}]}

    def music(self, clip):
        self.music_clip = clip

    def _manager(self):
        return {"id": "manager", "name": "GamePlayManager", "components": [
            {"type": "GamePlayManager", "worldID": self.world_id, "mapName": self.title,
             "mapTitleText": ref("mapTitle", "Text"),
             "moveParticle": self.effects + "RunDust", "jumpParticle": self.effects + "JumpPuff",
             "landParticle": self.effects + "LandBurst",
             "parallaxBackgrounds": [ref(b) for b in self.backgrounds]},
            {"type": "ApplicationSet"}, {"type": "FallOutOfLevel"},
            {"type": "RunGhost", "ghostPrefab": "Prefabs/Heroes/OrvalenGhost",
             "bestMark": ref("bestMark", "RectTransform"), "progressFill": ref("progressFill", "RectTransform")}]}

    def _hud(self):
        p = self.palette
        text = p["text"]
        # the keys belong to the hero here: no focus moves over the HUD's buttons. The HUD scales with the
        # screen's height, as the view of the world does, so its buttons keep their place against the
        # ground at every width (the control buttons stay clear of the ground ahead of the hero).
        return {"id": "hud", "name": "HUD", "components": [
            {"type": "Canvas", "sortOrder": 10, "navigation": False, "matchWidthOrHeight": 1}],
                "children": [
            {"id": "mapTitle", "name": "MapTitle", "components": [
                rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -30], [900, 70]),
                {"type": "Text", "text": self.title, "fontSize": 46, "color": text, "bold": True}]},
            {"id": "progress", "name": "ProgressText", "components": [
                rect([0, 1], [0, 1], [0, 1], [40, -30], [300, 70]),
                {"type": "Text", "text": "0%", "fontSize": 52, "color": text, "alignment": "left", "bold": True}],
             # the run's progress as a bar under the figure; the mark stands at the world's best (RunGhost)
             "children": [{"name": "ProgressBar", "components": [
                 rect([0, 0], [0, 0], [0, 1], [0, -4], [300, 12]),
                 {"type": "Image", "color": "#00000066", "cornerRadius": 6, "raycastTarget": False}], "children": [
                 {"id": "progressFill", "name": "ProgressFill", "components": [
                     rect([0, 0], [0, 1], [0, 0.5], [0, 0], [0, 0]),
                     {"type": "Image", "color": p["accent"], "cornerRadius": 6, "raycastTarget": False}]},
                 {"id": "bestMark", "name": "BestProgressMark", "active": False, "components": [
                     rect([0, 0.5], [0, 0.5], [0.5, 0.5], [0, 0], [8, 30]),
                     {"type": "Image", "color": "#bcd8ff", "cornerRadius": 3, "raycastTarget": False}]}]}]},
            {"id": "essenceDetail", "name": "LightEssenceDetail", "components": [
                rect([0, 1], [0, 1], [0, 1], [40, -110], [300, 60])], "children": [
                {"name": "LightEssenceIcon", "components": [
                    rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [44, 44]),
                    {"type": "Image", "color": p["accent"], "cornerRadius": 22}]},
                {"id": "essenceText", "name": "LightEssenceText", "components": [
                    rect([0, 0.5], [0, 0.5], [0, 0.5], [60, 0], [200, 60]),
                    {"type": "Text", "text": "0", "fontSize": 44, "color": text, "alignment": "left"}]}]},
            {"id": "pause", "name": "PauseButton", "components": [
                rect([1, 1], [1, 1], [1, 1], [-40, -30], [110, 110]),
                {"type": "Image", "color": "#00000066", "cornerRadius": 30},
                {"type": "Button", "onClick": [
                    {"target": ref("manager"), "component": "GamePlayManager", "operation": "Pause"}]}],
             "children": [{"name": "PauseLabel", "components": [
                 rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                 {"type": "Text", "text": "II", "fontSize": 50, "color": text, "bold": True}]}]},
            self._controls(),
            {"id": "start", "name": "StartControl", "components": [
                rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                {"type": "Image", "color": "#0000004d"},
                {"type": "Button", "onClick": [
                    {"target": ref("start"), "component": "StartRunning", "operation": "StartGame"}]},
                {"type": "StartRunning", "pauseButton": ref("pause"), "mapTitle": ref("mapTitle"),
                 "progressText": ref("progress"), "lightEssenceDetail": ref("essenceDetail")},
                {"type": "PressToStart"}],
             "children": [
                {"name": "StartTitle", "components": [
                    rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 80], [1400, 140]),
                    {"type": "Text", "text": self.title, "fontSize": 96, "color": text, "bold": True}]},
                {"name": "StartHint", "components": [
                    rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, -60], [1400, 80]),
                    {"type": "Text", "text": "Tap or press Space to run", "fontSize": 48, "color": p["accent"]}]}]},
        ]}

    def _control_button(self, name, label, operation, left):
        """An on-screen control under a thumb. The left one sits in the bottom corner, behind the hero. The
        right one sits up the right edge, between the shield button and the highest ground a pit can open
        in (0.5 under the middle of the view): in the bottom corner it hid the ground where the next pit
        comes into view."""
        text = self.palette["text"]
        if left:
            place = rect([0, 0], [0, 0], [0, 0], [40, 40], [220, 220])
        else:
            place = rect([1, 0.5], [1, 0.5], [1, 0], [-40, 10], [200, 200])
        return {"name": name, "components": [
            place,
            {"type": "Image", "color": "#ffffff22", "cornerRadius": 110},
            {"type": "Button", "onClick": [
                {"target": ref("controls"), "component": "GamePlayController", "operation": operation}]}],
         "children": [{"name": name.replace("Button", "Label"), "components": [
             rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
             {"type": "Text", "text": label, "fontSize": 40, "color": text, "bold": True}]}]}

    def _controls(self):
        """The on-screen jump and action buttons in the two layouts of the settings; ControlSetting
        shows the stored one when the level starts (layout 0: jump left, layout 1: action left)."""
        full = rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0])
        layout_a = {"id": "controlA", "name": "ControlA", "components": [full], "children": [
            self._control_button("JumpButton", "JUMP", "JumpButton", True),
            self._control_button("ActionButton", "SLASH", "ActionButton", False)]}
        layout_b = {"id": "controlB", "name": "ControlB", "active": False, "components": [full], "children": [
            self._control_button("ActionButton", "SLASH", "ActionButton", True),
            self._control_button("JumpButton", "JUMP", "JumpButton", False)]}
        return {"id": "controls", "name": "Controls", "components": [
            rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), {"type": "GamePlayController"},
            {"type": "ControlSetting", "controlA": ref("controlA"), "controlB": ref("controlB")}],
            "children": [layout_a, layout_b]}

    def _shield_button(self):
        """The shield button under the pause button: the bubble icon, the count of shields owned, and the
        add-more sign shown when none are left. `ShieldButton` tints the icon and the count."""
        p = self.palette
        return {"id": "shieldButton", "name": "ShieldButton", "components": [
            rect([1, 1], [1, 1], [1, 1], [-40, -165], [140, 140]),
            {"type": "Image", "color": "#00000066", "cornerRadius": 70},
            {"type": "Button", "onClick": [
                {"target": ref("shieldButton"), "component": "ShieldButton", "operation": "ClickShield"}]},
            {"type": "ShieldButton", "pics": [ref("shieldIcon", "Image")],
             "shieldCountText": ref("shieldCount", "Text"), "addmore": ref("shieldAddMore")}],
            "children": [
                {"id": "shieldIcon", "name": "ShieldIcon", "components": [
                    rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 4], [104, 104]),
                    {"type": "Image", "sprite": "sprites/hero/shield_bubble", "raycastTarget": False}]},
                {"id": "shieldCount", "name": "ShieldCount", "components": [
                    rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 6], [120, 48]),
                    {"type": "Text", "text": "0", "fontSize": 38, "color": p["text"], "bold": True}]},
                {"id": "shieldAddMore", "name": "ShieldAddMore", "active": False, "components": [
                    rect([1, 1], [1, 1], [0.5, 0.5], [-14, -14], [52, 52]),
                    {"type": "Image", "color": p["accent"], "cornerRadius": 26, "raycastTarget": False}],
                 "children": [{"name": "ShieldAddMoreLabel", "components": [
                     rect([0, 0], [1, 1], [0.5, 0.5], [0, 2], [0, 0]),
                     {"type": "Text", "text": "+", "fontSize": 44, "color": p["near"], "bold": True}]}]}]}

    def _out_of_shield_dialog(self):
        """The out-of-shields dialog (store template), hidden in the HUD until the shield button opens it."""
        # a canvas of its own, so the keys and gamepad drive it over the HUD (whose keys are the hero's)
        return {"template": "Prefabs/UI/OutOfShieldDialog", "name": "OutOfShieldDialog", "components": [
            {"type": "Canvas", "sortOrder": 11},
            {"type": "OutOfShield", "shieldButton": ref("shieldButton", "ShieldButton")}]}

    def _sounds(self):
        table = [{"name": n, "clip": f"audio/{n}", "volume": 0.8} for n in SOUNDS]
        objects = [{"name": "AudioManager", "components": [{"type": "AudioManager", "sounds": table}]}]
        if self.music_clip:
            objects.append({"name": "BGMManager", "components": [
                {"type": "BGMManager", "music": {"name": "music", "clip": self.music_clip, "volume": 0.7, "loop": True}}]})
        return objects

    def scene(self):
        camera = {"id": "camera", "name": "GamePlayCamera", "tag": "MainCamera",
                  "transform": {"position": [0, 0, -10]},
                  "components": [{"type": "Camera", "backgroundColor": self.palette["sky_top"]},
                                 {"type": "CameraController"},
                                 {"type": "Animator", "controller": "Animations/CameraShake"}],
                  # the sky and the sun are too far away to move against the view
                  "children": [visual("Sky", f"{self.art}/{self.sky}", position=(0, 0), layer="Background", order=-100),
                               visual("Sun", f"{self.art}/{self.sun}", position=(3.6, -1.5), layer="Background", order=-95)]
                  + self.camera_children}
        record = {"id": "record", "name": "CheckPointData", "components": [{"type": "CheckPointData"}]}
        # the catalogue itself is read from assets/settings/levels.json when the level starts
        catalogue = {"name": "LevelList", "components": [{"type": "LevelList"}]}
        hud = self._hud()
        hud["children"].append(self._shield_button())
        if self.tutorials:
            hud["children"].append(self._tutorial_label())
        hud["children"].append(self._out_of_shield_dialog())
        objects = self._sounds() + [record, catalogue, camera] + self.objects + [hud, self._manager()]
        return {"name": self.world_id, "objects": objects}
