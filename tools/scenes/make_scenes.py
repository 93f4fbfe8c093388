#!/usr/bin/env python3
# Writes the game's scene files from a compact layout description, so layouts stay easy to adjust.
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'scenes')


def rect(size=None, pos=None, amin=None, amax=None, pivot=None):
    r = {"type": "RectTransform"}
    if amin is not None:
        r["anchorMin"] = amin
    if amax is not None:
        r["anchorMax"] = amax
    if pivot is not None:
        r["pivot"] = pivot
    r["sizeDelta"] = size if size is not None else [0, 0]
    if pos is not None:
        r["anchoredPosition"] = pos
    return r


def stretch():
    return rect([0, 0], None, [0, 0], [1, 1])


def node(name, comps=None, children=None, active=True, **kw):
    n = {"name": name}
    if not active:
        n["active"] = False
    n.update(kw)
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n


def fix_image(c):
    # "type" names the component in data files, so the image's own type is "imageType".
    if c.pop("sliced", False):
        c["imageType"] = 1
    c.setdefault("raycastTarget", False)
    return c


def text(t, size=32, color="#FFFFFFFF", align=4, key=None, wrap=True):
    comps = [{"type": "Text", "text": t, "fontSize": size, "color": color, "alignment": align, "wrap": wrap,
              "raycastTarget": False}]
    if key:
        comps.append({"type": "TextLocalizer", "key": key})
    return comps


def label(name, t, size, pos, box, color="#FFFFFFFF", amin=(0.5, 0.5), amax=None, key=None, align=4):
    return node(name, [rect(box, pos, list(amin), list(amax or amin))] + text(t, size, color, align, key))


def binding(target, method, arg=None):
    b = {"target": target, "method": method}
    if arg:
        b["arg"] = arg
    return b


def round_button(name, icon, pos, on_click, size=132, color="#FFFFFFFF", icon_color="#2B4C6FFF", amin=(0.5, 0.5),
                 children=None):
    return node(name, [rect([size, size], pos, list(amin), list(amin)),
                       fix_image({"type": "Image", "sprite": "Pelmora/sprite/button_round", "color": color,
                                  "raycastTarget": True}),
                       {"type": "Button", "pressedScale": 0.92,
                        "pressedColor": "#D8E2ECFF", "onClick": on_click}],
                [node("icon", [rect([size * 0.52, size * 0.52]),
                               fix_image({"type": "Image", "sprite": "gravenix/ui/" + icon, "color": icon_color})])]
                + (children or []))


def pill_button(name, caption, pos, on_click, width=260, height=96, color="#3FB37FFF", key=None, amin=(0.5, 0.5),
                size=34):
    return node(name, [rect([width, height], pos, list(amin), list(amin)),
                       {"type": "Image", "sprite": "Pelmora/sprite/button", "color": color, "imageType": 1,
                        "raycastTarget": True},
                       {"type": "Button", "pressedScale": 0.94, "pressedColor": "#D0D0D0FF",
                        "onClick": on_click}],
                [node("label", [stretch()] + text(caption, size, "#FFFFFFFF", 4, key))])


def camera():
    return node("Main Camera", [{"type": "Camera", "orthographicSize": 6.4, "backgroundColor": "#16324AFF"}],
                tag="MainCamera", pos=[0, 0, -10])


def canvas(name, children, mode=1, order=0, extra=None):
    comps = [{"type": "Canvas", "renderMode": mode, "sortingOrder": order},
             {"type": "CanvasScaler", "referenceResolution": [720, 1280], "matchWidthOrHeight": 0.5}]
    return node(name, comps + (extra or []), children)


def board(size=672, pos=(0, 40)):
    return node("boardRoot", [rect([size, size], list(pos))], [
        node("boardArt", [stretch(), fix_image({"type": "Image", "sprite": "gravenix/sprite/board",
                                                "raycastTarget": False})]),
        node("chessboard", [rect([600, 600]), {"type": "Image", "color": "#FFFFFF00", "raycastTarget": False}]),
        node("gridContainerori", [rect([0, 0])]),
        node("gravenix", [rect([0, 0]), {"type": "gravenix"}]),
    ])


def services():
    return [node("music", template="gravenix/prefab/music"),
            node("MasterAudio", template="gravenix/prefab/MasterAudio"),
            node("EventManager", [{"type": "EventManager"}]),
            node("Localization", [{"type": "Localization", "languages": ["gravenix/localization/English",
                                                                         "gravenix/localization/French"]}]),
            node("UI", template="Pelmora/prefab/UI"),
            node("Pools", template="Pelmora/prefab/Pools"),
            node("GooglePlayGame", template="Pelmora/prefab/GooglePlayGame")]


def dim():
    return node("dim", [stretch(), {"type": "Image", "color": "#0A1A2AB0", "raycastTarget": True}])


def card(children, size=(600, 480), pos=(0, 40), name="card"):
    return node(name, [rect(list(size), list(pos)),
                       {"type": "Image", "sprite": "Pelmora/sprite/dialog_bg", "imageType": 1,
                        "raycastTarget": True}], children)


def game_scene():
    main = "Canvas/gamePanel"
    top = [
        round_button("btnMain", "icon_home", [84, -92], [binding(main, "buttonHandler", "btnMain")], 116,
                     amin=(0, 1)),
        round_button("btnMenu", "icon_menu", [-84, -92], [binding(main, "buttonHandler", "btnMenu")], 116,
                     amin=(1, 1)),
        label("levelTitle", "LEVEL", 30, [0, -62], [300, 40], "#FFFFFFB0", amin=(0.5, 1)),
        label("lb_level", "1", 72, [0, -118], [300, 84], amin=(0.5, 1)),
        label("lb_ins", "", 28, [0, -222], [640, 84], "#FFFFFFE0", amin=(0.5, 1)),
    ]
    bottom = [
        node("road", [rect([720, 60], [0, 136], [0.5, 0], [0.5, 0]),
                      fix_image({"type": "Image", "sprite": "gravenix/ui/road", "raycastTarget": False})]),
        round_button("btnRetry", "icon_retry", [-130, 290], [binding(main, "OnRetryClick")], 132, amin=(0.5, 0)),
        round_button("btnTip", "icon_hint", [130, 290], [binding("PopupCanvas/TipPanel", "showTipPanel")], 132,
                     amin=(0.5, 0), icon_color="#F2A93BFF",
                     children=[node("badge", [rect([58, 58], [48, 48]),
                                              fix_image({"type": "Image", "sprite": "Pelmora/sprite/button_round",
                                                         "color": "#E4574CFF"})],
                                    [node("tipCount", [stretch()] + text("3", 30) + [{"type": "TipCount"}])])]),
        label("retryCaption", "Retry", 24, [-130, 205], [200, 34], "#FFFFFFC0", amin=(0.5, 0)),
        label("tipCaption", "Hint", 24, [130, 205], [200, 34], "#FFFFFFC0", amin=(0.5, 0)),
    ]
    game_panel = node("gamePanel", [stretch(), {
        "type": "MainScript", "cars": ["gravenix/prefab/car_red", "gravenix/prefab/car_blue",
                                       "gravenix/prefab/car_yellow"],
        "road1": "Canvas/gamePanel/all_game/road", "panelWin": "PopupCanvas/panelWin",
        "panelBuyCoinC": "PopupCanvas/panelBuyCoinC", "StarDrop1": "StarDrop1",
        "StarDrop2": "StarDrop2", "effect": "effect"}],
        [node("all_game", [stretch()], top + [board()] + bottom)])
    tip_panel = node("TipPanel", [stretch(), {"type": "TipPanel"}], [
        card([
            label("header", "Hint", 32, [0, 232], [500, 50]),
            label("tipTitle", "", 34, [0, 96], [520, 150], "#2B4C6FFF"),
            label("lb_notip", "", 30, [0, -12], [520, 50], "#E4574CFF", key=None),
            pill_button("btnYes", "Yes", [130, -120], [binding("PopupCanvas/TipPanel", "yesHandler")], 220,
                        color="#3FB37FFF"),
            pill_button("btnNo", "No", [-130, -120], [binding("PopupCanvas/TipPanel", "noHandler")], 220,
                        color="#8A9BB0FF"),
            pill_button("btnBuy", "Get more hints", [0, -206], [binding("PopupCanvas/TipPanel", "buyNow")], 300, 64,
                        color="#F2A93BFF", size=26),
        ], size=(600, 520), pos=(720, 40), name="bg")])
    win = node("panelWin", [stretch()], [dim(), card([
        label("header", "Well done!", 32, [0, 252], [500, 50]),
        label("winTitle", "Level complete!", 44, [0, 150], [520, 70], "#2B4C6FFF"),
        node("stars", [rect([420, 130], [0, 40])], [
            node("s1", [rect([110, 110], [-130, -6]), fix_image({"type": "Image", "sprite": "gravenix/ui/icon_star_gold"})]),
            node("s2", [rect([140, 140], [0, 14]), fix_image({"type": "Image", "sprite": "gravenix/ui/icon_star_gold"})]),
            node("s3", [rect([110, 110], [130, -6]), fix_image({"type": "Image", "sprite": "gravenix/ui/icon_star_gold"})]),
        ]),
        pill_button("btnNext", "Next", [0, -100], [binding(main, "OnContinueEventHandler")], 300, 104,
                    color="#3FB37FFF", size=40),
        pill_button("btnHome", "Menu", [0, -200], [binding(main, "loadMainScene")], 220, 70, color="#8A9BB0FF",
                    size=28),
    ], size=(600, 560))], active=False)
    buy = node("panelBuyCoinC", [stretch(), {"type": "BuyHintPanel"}], [dim(), card([
        label("header", "Hints", 32, [0, 212], [500, 50]),
        label("buyTitle", "Need more hints?", 40, [0, 150], [520, 60], "#2B4C6FFF"),
        label("buyText", "Watch a short video and get 2 more hints.", 30, [0, 50], [500, 110], "#4A6380FF"),
        pill_button("btnWatch", "Watch video", [0, -70], [binding("PopupCanvas/panelBuyCoinC", "watch")], 320, 100,
                    color="#3FB37FFF", size=34),
        round_button("btnClose", "icon_close", [262, 212], [binding("PopupCanvas/panelBuyCoinC", "close")], 64,
                     color="#E4574CFF", icon_color="#FFFFFFFF"),
    ], size=(600, 480))], active=False)
    popups = canvas("PopupCanvas", [tip_panel, win, buy], order=10)
    # World objects, so the effects keep their size in world units.
    effects = [node("StarDrop1", template="gravenix/prefab/StarDrop1"),
               node("StarDrop2", template="gravenix/prefab/StarDrop2"),
               node("effect", template="gravenix/prefab/Confetti")]
    bg = node("bg", [stretch(), fix_image({"type": "Image", "sprite": "gravenix/ui/bg_game"})])
    # Services first: the bus, the text table and the audio are awake before the panels that use them.
    return {"objects": services() + [camera(), canvas("Canvas", [bg, game_panel]), popups] + effects}


def board_scene():
    bg = node("bg", [stretch(), fix_image({"type": "Image", "sprite": "gravenix/ui/bg_game"})])
    title = node("title", [rect([560, 158], [0, -150], [0.5, 1], [0.5, 1]),
                           fix_image({"type": "Image", "sprite": "gravenix/ui/logo", "preserveAspect": True})])
    hint = label("hint", "Tap the round button for a random level", 28, [0, 300], [640, 60], "#FFFFFFD0",
                 amin=(0.5, 0))
    cube = node("testCube", [{"type": "SpriteRenderer", "sprite": "Pelmora/sprite/button_round", "color": "#F2B134FF",
                              "sortingOrder": 6}, {"type": "TestGame"}],
                [node("icon", [{"type": "SpriteRenderer", "sprite": "gravenix/ui/icon_next", "sortingOrder": 7, "raycastTarget": False}],
                      scale=[0.6, 0.6, 1])], pos=[0, -4.3, 0], scale=[1.1, 1.1, 1])
    return {"objects": services() + [camera(), canvas("Canvas", [bg, title, board(672, (0, 60)), hint]), cube]}


def demo_scene():
    demo = "Canvas/demo"
    bg = node("bg", [stretch(), fix_image({"type": "Image", "sprite": "gravenix/ui/bg_game"})])
    title = node("title", [rect([520, 146], [0, -110], [0.5, 1], [0.5, 1]),
                           fix_image({"type": "Image", "sprite": "gravenix/ui/logo", "preserveAspect": True})])
    scripts = node("scripts", [rect([640, 270], [0, -345], [0.5, 1], [0.5, 1]),
                               {"type": "Image", "sprite": "Pelmora/sprite/panel", "imageType": 1,
                                "color": "#FFFFFFE8"}], [
        label("latin", "Slide the blocks, free the red one.", 30, [0, 90], [600, 50], "#2B4C6FFF"),
        label("cyrillic", "Сдвигайте блоки, освободите красный.", 30, [0, 32], [600, 50], "#2B4C6FFF"),
        label("vietnamese", "Trượt các khối để giải phóng khối đỏ.", 30, [0, -26], [600, 50], "#2B4C6FFF"),
        label("cjk", "滑动方块，放出红色方块。", 30, [0, -86], [600, 50], "#2B4C6FFF"),
    ])
    button = pill_button("button", "Press me", [-150, -560], [binding(demo, "press")], 260, 96, amin=(0.5, 1))
    counter = label("counter", "Not pressed yet", 26, [-150, -640], [300, 40], "#FFFFFFD0", amin=(0.5, 1))
    switch = node("switch", [rect([150, 76], [150, -560], [0.5, 1], [0.5, 1]),
                             {"type": "Image", "sprite": "Pelmora/sprite/button", "imageType": 1,
                              "color": "#8A9BB0FF", "raycastTarget": True},
                             {"type": "Toggle", "isOn": True, "graphic": "Canvas/demo/switch/on",
                              "onValueChanged": [binding(demo, "fade")]}], [
        node("on", [stretch(), {"type": "Image", "sprite": "Pelmora/sprite/button", "imageType": 1,
                                "color": "#3FB37FFF"}]),
        node("knob", [rect([60, 60], [36, 0]), fix_image({"type": "Image", "sprite": "Pelmora/sprite/button_round"})]),
    ])
    switch_caption = label("switchCaption", "Panel opacity", 26, [150, -640], [300, 40], "#FFFFFFD0", amin=(0.5, 1))
    glass = node("glassPanel", [rect([640, 250], [0, 250], [0.5, 0], [0.5, 0]),
                                {"type": "CanvasGroup", "alpha": 1},
                                {"type": "Image", "sprite": "Pelmora/sprite/dialog_bg", "imageType": 1}], [
        label("glassTitle", "Group opacity", 34, [0, 84], [560, 50], "#FFFFFFFF"),
        label("glassText", "Everything in this panel fades together.", 28, [0, -10], [560, 90], "#2B4C6FFF"),
    ])
    demo_root = node("demo", [stretch(), {"type": "EngineDemo"}], [
        bg, title, scripts, button, counter, switch, switch_caption, glass])
    blocks = node("blocks", [], [
        node("key", [{"type": "SpriteRenderer", "sprite": "gravenix/sprite/block_key", "sortingOrder": 5}],
             pos=[-2.6, -1.6, 0], scale=[0.8, 0.8, 1]),
        node("h3", [{"type": "SpriteRenderer", "sprite": "gravenix/sprite/block_h3_b", "sortingOrder": 5}],
             pos=[-0.8, -1.6, 0], scale=[0.8, 0.8, 1]),
        node("v2", [{"type": "SpriteRenderer", "sprite": "gravenix/sprite/block_v2", "sortingOrder": 5}],
             pos=[1.75, -2.4, 0], scale=[0.8, 0.8, 1]),
        node("v3", [{"type": "SpriteRenderer", "sprite": "gravenix/sprite/block_v3_c", "sortingOrder": 5}],
             pos=[2.7, -3.0, 0], scale=[0.8, 0.8, 1], rot=12),
    ])
    burst = node("burst", [{"type": "ParticleSystem", "sprite": "Pelmora/sprite/star", "duration": 2, "looping": True,
                            "playOnAwake": True, "startLifetime": [0.8, 1.4], "startSpeed": [2, 4.5],
                            "startSize": [0.15, 0.4], "startRotation": [0, 360], "angularVelocity": [-200, 200],
                            "startColor": "#FFE066FF", "endColor": "#FF9F1C00", "gravityModifier": 0.4,
                            "burstCount": 24, "emissionRate": 10, "shape": 2, "angle": 50, "maxParticles": 80,
                            "sortingOrder": 20}], pos=[-1.2, -3.0, 0])
    return {"objects": [camera(), canvas("Canvas", [demo_root]), blocks, burst]}


def write(name, scene):
    os.makedirs(ROOT, exist_ok=True)
    with open(os.path.join(ROOT, name + '.json'), 'w') as f:
        json.dump(scene, f, indent=1)
        f.write('\n')


if __name__ == '__main__':
    write('Game', game_scene())
    write('Board', board_scene())
    write('Demo', demo_scene())
