#!/usr/bin/env python3
"""Holds the code to the written order of the game's rooms (docs/layers.md).

Reads the table of docs/layers.md ("| `game/<room>` | may include |") and fails, naming the file and
line, on an include of a game room that the including room's row does not name, on an engine file
that includes game or app code, on a game file that includes SDL, Box2D or OpenSSL, and on a game
module in CMakeLists.txt that links a room its row does not name. A room folder missing from the
table fails too: a new room is written down before it is used.

Run from the source root: python3 tools/check_layers.py [root]
"""
import pathlib
import re
import sys

ROW = re.compile(r"^\|\s*`game/(\w+)`\s*\|(.*)\|\s*$")
ROOM = re.compile(r"`game/(\w+)`")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
MODULE = re.compile(r"orvalen_module\(\s*(game_\w+)\s+src/game/(\w+)([^)]*)\)", re.S)
LIBRARIES = ("SDL", "box2d/", "openssl/")


def read_order(doc: pathlib.Path) -> dict[str, set[str]]:
    order: dict[str, set[str]] = {}
    for line in doc.read_text(encoding="utf-8").splitlines():
        m = ROW.match(line)
        if not m:
            continue
        room, allowed = m.group(1), m.group(2)
        order[room] = {"*"} if "every game room" in allowed else set(ROOM.findall(allowed))
    return order


def includes(path: pathlib.Path):
    for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
        m = INCLUDE.match(line)
        if m:
            yield number, m.group(1), m.group(2)


def sources(folder: pathlib.Path):
    return sorted(p for p in folder.rglob("*") if p.suffix in (".h", ".cpp") and p.is_file())


def check(root: pathlib.Path) -> list[str]:
    errors: list[str] = []
    doc = root / "docs/layers.md"
    order = read_order(doc)
    if not order:
        return [f"{doc}: no table of rooms found"]

    game = root / "src/game"
    for folder in sorted(p for p in game.iterdir() if p.is_dir()):
        room = folder.name
        if room not in order:
            errors.append(f"{folder}: the room game/{room} is not in the table of {doc.name}")
            continue
        allowed = order[room]
        for path in sources(folder):
            rel = path.relative_to(root)
            for number, kind, name in includes(path):
                if kind == "<" and name.startswith(LIBRARIES):
                    errors.append(f"{rel}:{number}: game code includes <{name}>; only the engine may")
                m = re.match(r"game/(\w+)/", name) if kind == '"' else None
                if m and m.group(1) != room and "*" not in allowed and m.group(1) not in allowed:
                    errors.append(f"{rel}:{number}: game/{room} may not include \"{name}\" "
                                  f"(game/{m.group(1)} is not below it in {doc.name})")
                if kind == '"' and name.startswith("app/"):
                    errors.append(f"{rel}:{number}: game code includes the app (\"{name}\")")

    for path in sources(root / "src/platform"):
        rel = path.relative_to(root)
        for number, kind, name in includes(path):
            if kind == '"' and name.startswith(("game/", "app/")):
                errors.append(f"{rel}:{number}: the engine includes \"{name}\"")

    cmake = root / "CMakeLists.txt"
    found = list(MODULE.finditer(cmake.read_text(encoding="utf-8")))
    modules = {m.group(1): m.group(2) for m in found}
    for m in found:
        module, room, links = m.groups()
        allowed = order.get(room, set())
        for linked in re.findall(r"\bgame_\w+", links):
            target = modules.get(linked)
            if target is None:
                errors.append(f"{cmake.name}: {module} links {linked}, which is no game module")
            elif "*" not in allowed and target not in allowed:
                errors.append(f"{cmake.name}: {module} links {linked} (game/{target} is not below game/{room})")
    return errors


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    errors = check(root)
    for e in errors:
        print(e)
    if errors:
        print(f"{len(errors)} break(s) of the order of docs/layers.md")
        return 1
    print("every game room includes only the rooms below it")
    return 0


if __name__ == "__main__":
    sys.exit(main())
