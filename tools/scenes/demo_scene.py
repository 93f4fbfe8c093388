# The engine demo scene "Demo".
from scene_kit import *  # noqa: F401,F403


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
