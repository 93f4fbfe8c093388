# The start-up scene "Start": the persistent music object and the step on to the main menu.
from scene_kit import *  # noqa: F401,F403


def start_scene():
    bg = node("bg", [stretch(), fix_image({"type": "Image", "sprite": "gravenix/ui/bg_game"})])
    logo = node("logo", [rect([620, 174], [0, 60]),
                         fix_image({"type": "Image", "sprite": "gravenix/ui/logo", "preserveAspect": True})])
    return {"objects": [node("music", template="gravenix/prefab/music"),
                        node("SettingLoad", [{"type": "SettingLoad"}]),
                        camera(), canvas("Canvas", [bg, logo]),
                        node("StartSplash", [{"type": "StartSplash"}])]}
