# The level menu scene "LevelMenu": a level panel on its own (the back key's stop between "Game" and "MainMenu").
from scene_kit import *  # noqa: F401,F403
from menu_kit import fade_canvas, level_panel, menu_services, street_canvas


def level_menu_scene():
    # Over the game scene's street sprites (orders 3 to 5), so no passer-by or balloon crosses a tile or a card.
    panels = canvas("Canvas", [level_panel("Canvas/all_level", binding("Canvas/all_level", "backMain"))], order=8)
    return {"objects": menu_services() + [camera(), street_canvas(), panels, fade_canvas()]}
