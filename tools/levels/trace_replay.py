#!/usr/bin/env python3
"""Prints the hero's path through a level as its replay plays it: the top of every jump and, for each
light essence of the scene, how close the path came (and whether the hero's body touched its orb).

For placing essences where a careful run passes: run `orvalen make-replay <level>`, then this, then
move the essences onto the path. Usage: tools/levels/trace_replay.py <level> [orvalen binary [from x, to x]]"""
import json
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
HALF_W, HALF_H, ORB = 0.4, 0.75, 0.5  # the hero's box and the essence's trigger radius


def scenario(replay):
    lines = [f"load {replay['scene']}"]
    jumps = set(replay.get("jump", []))
    actions = set(replay.get("action", []))
    for frame in range(1, replay["frames"] + 1):
        if frame in jumps:
            lines.append("press jump")
        if frame in actions:
            lines.append("press action")
        lines.append("frames 1")
        lines.append("dump tag:Hero")
    return "\n".join(lines) + "\n"


def touches(px, py, ex, ey):
    dx = max(abs(px - ex) - HALF_W, 0)
    dy = max(abs(py - ey) - HALF_H, 0)
    return dx * dx + dy * dy <= ORB * ORB


def main():
    level = sys.argv[1]
    binary = sys.argv[2] if len(sys.argv) > 2 else str(ROOT / "build" / "release" / "orvalen")
    replay = json.loads((ROOT / "assets" / "replays" / f"{level}.json").read_text())
    scene = json.loads((ROOT / "assets" / "scenes" / f"{replay['scene']}.json").read_text())
    essences = [o["transform"]["position"][:2] for o in scene["objects"] if o.get("name") == "LightEssence"]
    with tempfile.TemporaryDirectory() as tmp:
        scn = pathlib.Path(tmp) / "trace.scn"
        scn.write_text(scenario(replay))
        run = subprocess.run([binary, "--headless", "--scenario", str(scn), "--data-dir", tmp],
                             capture_output=True, text=True)
    path = []
    for line in run.stdout.splitlines():
        if line.startswith("{") and '"Transform"' in line:
            p = json.loads(line)["Transform"]["position"]
            path.append((p[0], p[1]))
    if not path:
        print(run.stdout[-2000:], run.stderr[-2000:], file=sys.stderr)
        return 1
    print(f"{level}: {len(path)} frames, hero from x {path[0][0]:.1f} to {path[-1][0]:.1f}")
    tops = [path[i] for i in range(1, len(path) - 1) if path[i - 1][1] < path[i][1] >= path[i + 1][1]]
    print("tops of the jumps (hero centre):", ", ".join(f"({x:.1f}, {y:.2f})" for x, y in tops))
    if len(sys.argv) > 4:  # a stretch of the path, frame by frame: <level> <binary> <from x> <to x>
        lo, hi = float(sys.argv[3]), float(sys.argv[4])
        print(" ".join(f"({x:.1f},{y:.2f})" for x, y in path if lo <= x <= hi))
    missed = 0
    for ex, ey in essences:
        near = [(x, y) for x, y in path if abs(x - ex) < 0.6]
        hit = any(touches(x, y, ex, ey) for x, y in path)
        ys = f"{min(y for _, y in near):.2f}..{max(y for _, y in near):.2f}" if near else "never there"
        print(f"  essence ({ex}, {ey}): {'picked' if hit else 'MISSED'}; hero centre y at that x: {ys}")
        missed += not hit
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
