"""The loading screen a scene's LoadScene shows while a level loads: the world's title over a dim veil,
and a rounded bar that fills with the load. Imported by the scene generators that start levels;
`loading_screen()` returns the object (inactive; give its id to LoadScene's loadingObj)."""
from level_kit import FOREST, rect, ref


def loading_screen(titles, palette=FOREST, object_id="loadingScreen"):
    """`titles`: [(scene, title)], the name shown for each scene that can load behind this screen."""
    p = palette
    return {"id": object_id, "name": "LoadingScreen", "active": False, "components": [
        rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
        # takes every touch: nothing under it may be pressed while the next scene loads
        {"type": "Image", "color": p["ground"], "raycastTarget": True},
        {"type": "LoadingScreen", "titles": [{"scene": s, "title": t} for s, t in titles],
         "titleText": ref(f"{object_id}Title", "Text"),
         "barFill": ref(f"{object_id}Fill", "RectTransform")}], "children": [
        {"name": "LoadingGlow", "components": [
            rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 60], [1500, 420]),
            {"type": "Image", "color": p["far"] + "80", "cornerRadius": 210, "raycastTarget": False}]},
        {"id": f"{object_id}Title", "name": "LoadingTitle", "components": [
            rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 90], [1500, 150]),
            {"type": "Text", "text": "", "fontSize": 104, "bold": True, "color": p["accent"]}]},
        {"name": "LoadingHint", "components": [
            rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, -20], [1200, 70]),
            {"type": "Text", "text": "Loading", "fontSize": 44, "color": p["text"]}]},
        {"name": "LoadingBar", "components": [
            rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, -130], [900, 36]),
            {"type": "Image", "color": p["mid"], "cornerRadius": 18, "raycastTarget": False}], "children": [
            {"id": f"{object_id}Fill", "name": "LoadingBarFill", "components": [
                # the right anchor follows the progress, 0 to 1
                rect([0, 0], [0, 1], [0, 0.5], [0, 0], [0, 0]),
                {"type": "Image", "color": p["edge"], "cornerRadius": 18, "raycastTarget": False}]}]}]}
