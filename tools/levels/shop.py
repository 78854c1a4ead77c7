#!/usr/bin/env python3
"""Writes the store's screens in the forest palette:
- assets/scenes/Shop.json: the shop overlay (over the menu, a level or the game-over overlay). A dimmed
  veil, a rounded panel with the shield and heart counts at the top, and two columns: a free video for
  5 (covered while offline) and the three packs, each with the store's price on its right.
- assets/Resources/Prefabs/UI/OutOfShieldDialog.json: the out-of-shields dialog a level's HUD holds
  (hidden until the shield button opens it): watch a video for 5 shields or open the shop; offline, a
  line saying so.
Usage: tools/levels/shop.py [--check]  (--check: fail if a file differs)."""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import level_kit as kit  # noqa: E402
from level_kit import rect, ref  # noqa: E402

P = kit.FOREST
SHIELD = "#9fd4ff"
HEART = "#ff7a8a"
FILL = [0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]
TEMPLATE = pathlib.Path(__file__).resolve().parents[2] / "assets/Resources/Prefabs/UI/OutOfShieldDialog.json"


def label(name, text, size, color, bold=True, **kw):
    return {"name": name, "components": [rect(*FILL), {"type": "Text", "text": text, "fontSize": size,
                                                         "bold": bold, "color": color, **kw}]}


def call(target, component, operation):
    return {"type": "Button", "onClick": [{"target": ref(target), "component": component, "operation": operation}]}


def shop_button(name, operation, pos, size, color, children, extra=()):
    return {"name": name, "components": [
        rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], pos, size),
        {"type": "Image", "color": color, "cornerRadius": size[1] // 2},
        call("shop", "ShopManager", operation), *extra], "children": children}


def icon(name, sprite, x, size, anchor=0):
    """A shield or heart icon (tools/art/ui_art.py) `x` units in from its parent's left (or right) edge."""
    a = [anchor, 0.5]
    return {"name": name, "components": [rect(a, a, [0.5, 0.5], [x, 0], [size, size]),
                                         {"type": "Image", "sprite": f"sprites/ui/{sprite}", "raycastTarget": False}]}


def counter(name, caption, text_id, x, color, sprite):
    """What the player has: the icon, the caption and the figure, which swells with a "+N" rising beside
    it when a purchase or a video adds to it (GainFeedback)."""
    return {"name": name, "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [x, 210], [700, 100]),
                                         {"type": "Image", "color": "#00000040", "cornerRadius": 50},
                                         {"type": "GainFeedback", "counter": ref(text_id, "Text"),
                                          "gainText": ref(text_id + "Gain", "Text")}], "children": [
        icon(name + "Icon", sprite, 62, 72),
        {"name": name + "Caption", "components": [
            rect([0, 0], [0.6, 1], [0.5, 0.5], [90, 0], [-60, 0]),
            {"type": "Text", "text": caption, "fontSize": 44, "bold": True, "color": color, "alignment": "left"}]},
        {"id": text_id + "Gain", "name": name + "Gain", "components": [
            rect([1, 0.5], [1, 0.5], [1, 0.5], [-150, 0], [150, 70]),
            {"type": "Text", "text": "", "fontSize": 50, "bold": True, "color": color, "alignment": "right"}]},
        {"id": text_id, "name": name + "Text", "components": [
            rect([0.6, 0], [1, 1], [0.5, 0.5], [-30, 0], [0, 0]),
            {"type": "Text", "text": "0", "fontSize": 60, "bold": True, "color": P["text"], "alignment": "right"}]}]}


def free_video(kind, x, color, cover_id):
    cover = {"id": cover_id, "name": f"{kind}AdsInternet", "active": False, "components": [
        rect(*FILL), {"type": "Image", "color": "#150d1fe6", "cornerRadius": 55, "raycastTarget": True}],
        "children": [label(f"{kind}AdsInternetLabel", "OFFLINE", 44, P["text"])]}
    return shop_button(f"Free{kind}Button", f"WatchFree{kind}", [x, 90], [700, 110], color, [
        label(f"Free{kind}Label", f"WATCH VIDEO  +5", 46, P["ground"]), cover])


def pack(kind, count, product, x, y):
    op = f"Buy{count}{kind}"
    price_id = f"price_{product}"
    b = shop_button(f"{kind}Pack{count}", op, [x, y], [700, 110], "#ffffff1f", [
        icon(f"{kind}Pack{count}Icon", kind.lower(), 66, 64),
        {"name": f"{kind}Pack{count}Label", "components": [
            rect([0, 0], [0.6, 1], [0.5, 0.5], [120, 0], [-80, 0]),
            {"type": "Text", "text": f"{count} {kind}s", "fontSize": 46, "bold": True, "color": P["text"],
             "alignment": "left"}]},
        {"id": price_id, "name": f"{kind}Pack{count}Price", "components": [
            rect([0.55, 0], [1, 1], [0.5, 0.5], [-40, 0], [0, 0]),
            {"type": "Text", "text": "BUY", "fontSize": 46, "bold": True, "color": P["accent"], "alignment": "right"}]}],
        extra=[{"type": "ShopItem", "productID": product, "priceText": ref(price_id, "Text")}])
    if product == "shield_8":
        b["id"] = "firstPack"
    return b


def column(kind, x, color, cover_id):
    items = [free_video(kind, x, color, cover_id)]
    for i, count in enumerate((8, 30, 99)):
        items.append(pack(kind, count, f"{kind.lower()}_{count}", x, -40 - 130 * i))
    return items


def shop_scene():
    panel = {"name": "ShopPanel", "components": [
        rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 10], [1580, 780]),
        {"type": "Image", "color": P["mid"], "cornerRadius": 48, "raycastTarget": True}], "children": [
        {"name": "ShopGlow", "components": [
            rect([0, 1], [1, 1], [0.5, 1], [0, -14], [-420, 8]),
            {"type": "Image", "color": P["edge"], "cornerRadius": 4, "raycastTarget": False}]},
        {"name": "ShopTitle", "components": [
            rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 316], [900, 100]),
            {"type": "Text", "text": "Shop", "fontSize": 80, "bold": True, "color": P["accent"]}]},
        counter("ShieldCount", "SHIELDS", "shields", -390, SHIELD, "shield"),
        counter("HeartCount", "HEARTS", "hearts", 390, HEART, "heart"),
        *column("Shield", -390, SHIELD, "shieldCover"),
        *column("Heart", 390, HEART, "heartCover"),
        {"name": "CloseShopButton", "components": [
            rect([1, 1], [1, 1], [0.5, 0.5], [-75, -75], [110, 110]),
            {"type": "Image", "color": "#ffffff26", "cornerRadius": 55}, call("shop", "ShopManager", "CloseShop")],
         "children": [label("CloseShopLabel", "X", 56, P["text"])]}]}
    # a key or pad user starts on the smallest pack
    canvas = {"name": "ShopCanvas", "components": [{"type": "Canvas", "sortOrder": 40,
                                                    "firstSelected": ref("firstPack")}], "children": [
        # the veil takes every touch, so the screen under the shop waits until it closes
        {"name": "ShopDim", "components": [rect(*FILL), {"type": "Image", "color": "#0d0814a6", "raycastTarget": True}]},
        panel]}
    manager = {"id": "shop", "name": "ShopManager", "components": [
        {"type": "ShopManager", "shieldText": ref("shields", "Text"), "heartText": ref("hearts", "Text"),
         "shieldAdsInternet": ref("shieldCover"), "heartAdsInternet": ref("heartCover")}]}
    # A purchase adapter of the shop's own: it retries the store's initialisation when that failed.
    purchases = {"name": "IAPManager", "components": [{"type": "IAPManager"}]}
    return {"name": "Shop", "objects": [canvas, manager, purchases]}


def dialog_button(name, text, operation, x, primary):
    return {"name": name, "components": [
        rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [x, -150], [460, 120]),
        {"type": "Image", "color": P["accent"] if primary else "#ffffff26", "cornerRadius": 60},
        call("dialog", "OutOfShield", operation)],
        "children": [label(name + "Label", text, 50, P["ground"] if primary else P["text"])]}


def out_of_shield_dialog():
    panel = {"id": "panel", "name": "OutofShieldPanel", "active": False, "components": [
        rect(*FILL), {"type": "Image", "color": "#0d0814b3", "raycastTarget": True}], "children": [
        {"name": "OutofShieldBox", "components": [
            rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 40], [1100, 600]),
            {"type": "Image", "color": P["mid"], "cornerRadius": 48}], "children": [
            {"name": "OutofShieldTitle", "components": [
                rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -50], [1000, 110]),
                {"type": "Text", "text": "Out of shields", "fontSize": 80, "bold": True, "color": SHIELD}]},
            {"name": "OutofShieldIcon", "components": [
                rect([0.5, 1], [0.5, 1], [0.5, 0.5], [0, 0], [120, 120]),
                {"type": "Image", "sprite": "sprites/ui/shield", "raycastTarget": False}]},
            {"id": "online", "name": "Online", "components": [rect(*FILL)], "children": [
                {"name": "OnlineHint", "components": [
                    rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 30], [980, 140]),
                    {"type": "Text", "text": "Watch a video for 5 shields, or visit the shop.", "fontSize": 44, "wrap": True,
                     "color": P["text"]}]},
                dialog_button("WatchShieldVideoButton", "WATCH VIDEO", "WatchAds", -240, True),
                dialog_button("ShieldShopButton", "SHOP", "OpenShop", 240, False)]},
            {"id": "offline", "name": "Offline", "active": False, "components": [rect(*FILL)], "children": [
                {"name": "OfflineHint", "components": [
                    rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, -10], [980, 200]),
                    {"type": "Text", "text": "You're offline. Connect to a network to get more shields.",
                     "fontSize": 44, "color": P["text"], "wrap": True}]}]},
            {"name": "CloseOutofShieldButton", "components": [
                rect([1, 1], [1, 1], [0.5, 0.5], [-20, -20], [110, 110]),
                {"type": "Image", "color": "#ffffff26", "cornerRadius": 55}, call("dialog", "OutOfShield", "ClosePanel")],
             "children": [label("CloseOutofShieldLabel", "X", 56, P["text"])]}]}]}
    return {"id": "dialog", "name": "OutOfShieldDialog", "components": [
        rect(*FILL),
        {"type": "OutOfShield", "outOfShield": ref("panel"), "online": ref("online"), "offline": ref("offline")}],
        "children": [panel]}


def main():
    kit.write_files([(kit.ASSETS / "scenes" / "Shop.json", shop_scene()), (TEMPLATE, out_of_shield_dialog())], sys.argv)


if __name__ == "__main__":
    main()
