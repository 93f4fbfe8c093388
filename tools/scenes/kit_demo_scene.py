# The kit demo scene "KitDemo": one button for each toast, dialog and effect of the app-shell kit.
from scene_kit import *  # noqa: F401,F403

DEMO = "Canvas/kitDemo"

BUTTONS = [
    ("btnApps", "More apps", "onShowDialogApps", "#4C8BD9FF"),
    ("btnToast", "Toast", "onShowToast", "#3FB37FFF"),
    ("btnToast2", "Coloured toast", "onShowToast2", "#3FB37FFF"),
    ("btnToastTwoRow", "Two-line toast", "onShowToastTwoRow", "#3FB37FFF"),
    ("btnAlert", "Alert", "onShowAleart", "#F2A93BFF"),
    ("btnConfirm", "Confirm", "onShowDialogConfirm", "#F2A93BFF"),
    ("btnConfirmIcon", "Confirm + icons", "onShowDialogConfirmIcon", "#F2A93BFF"),
    ("btnConfirmBig", "Big confirm", "onShowDialogConfirmBig", "#8A9BB0FF"),
    ("btnRate", "Rate", "onShowDialogRate", "#E4574CFF"),
    ("btnExit", "Exit", "onShowDialogExit", "#E4574CFF"),
    ("btnTextCrit", "Floating text", "onShowTextCrit", "#4C8BD9FF"),
]


def kit_demo_scene():
    buttons = []
    for i, (name, caption, method, color) in enumerate(BUTTONS):
        x = -160 if i % 2 == 0 else 160
        y = 250 - (i // 2) * 104
        # The floating text rises from the button that asked for it.
        arg = DEMO + "/panel/" + name if method == "onShowTextCrit" else None
        buttons.append(pill_button(name, caption, [x, y], [binding(DEMO, method, arg)], 300, 84, color, size=30))
    panel = node("panel", [rect([680, 700], [0, -60]),
                           {"type": "Image", "sprite": "Pelmora/sprite/panel", "imageType": 1,
                            "color": "#FFFFFFE0", "raycastTarget": False}],
                 [label("caption", "Tap a button to try the kit", 28, [0, 318], [600, 44], "#2B4C6FFF")] + buttons)
    bg = node("bg", [stretch(), fix_image({"type": "Image", "sprite": "gravenix/ui/bg_game"})])
    title = node("title", [rect([460, 130], [0, -100], [0.5, 1], [0.5, 1]),
                           fix_image({"type": "Image", "sprite": "gravenix/ui/logo", "preserveAspect": True})])
    heading = label("heading", "App-shell kit", 40, [0, -210], [600, 56], amin=(0.5, 1))
    dev = label("devName", "by Pelmora Games", 26, [0, 70], [600, 40], "#FFFFFFC0", amin=(0.5, 0))
    root = node("kitDemo", [stretch(), {"type": "TestLib_ToastandDialog"}, {"type": "CommonLib_DevName"}],
                [bg, title, heading, panel, dev])
    extras = [node("LoadListAds", [{"type": "LoadListAds"}]), node("ExitApp", [{"type": "ExitApp"}])]
    return {"objects": services() + extras + [camera(), canvas("Canvas", [root])]}
