# The bare board scene "Board" with its random-level test cube.
from scene_kit import *  # noqa: F401,F403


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
