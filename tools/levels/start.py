#!/usr/bin/env python3
"""Writes assets/scenes/Start.json: the first scene of the game. It holds the objects that live for
the whole run (the player record, the games-service adapter and the store's adapters) and the start-scene manager, which
gives the preferences their first values, applies the music and sound switches and loads the main
menu. Usage: tools/levels/start.py [--check]  (--check: fail if the file differs)."""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import level_kit as kit  # noqa: E402


def build():
    return {"objects": [
        {"id": "playerData", "name": "PlayerData", "components": [
            {"type": "PlayerData", "barrier": 0, "heart": 0, "worldsData": []}]},
        {"id": "games", "name": "GooglePlayGameScript", "components": [{"type": "GooglePlayGameScript"}]},
        # the store's adapters: the shared rewarded video and the purchases, for every scene of the run
        {"id": "store", "name": "StoreServices", "components": [{"type": "AdmobManager"}, {"type": "IAPManager"}]},
        {"name": "StartSceneManager", "components": [
            {"type": "StartSceneManager", "audioMixer": "Audio/MainMixer"}]}]}


def main():
    kit.write_scene("Start", build(), sys.argv)


if __name__ == "__main__":
    main()
