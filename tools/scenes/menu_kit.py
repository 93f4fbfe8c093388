# Pieces shared by the menu scenes: the street background, the level panel, the fade mask and the services.
from scene_kit import *  # noqa: F401,F403

CARS = ["gravenix/prefab/car_red", "gravenix/prefab/car_blue", "gravenix/prefab/car_yellow"]

# Difficulty buttons: name, colour, level count (the caption comes from the text table by the name).
DIFFICULTIES = [("btneasy", "#3FB37FFF", 250), ("btnmedium", "#3D8FD6FF", 50), ("btnadvanced", "#F2A93BFF", 50),
                ("btnhard", "#E4574CFF", 50), ("btnexpert", "#8E5CC7FF", 50)]


def menu_services():
    # The game scene added beside a menu brings the UI root, pools, bus and audio manager; a menu alone
    # needs only these before it arrives. No music object: the start-up scene's one is kept for the run,
    # and the game manager binds to the first it finds.
    return [node("EventManager", [{"type": "EventManager"}]),
            node("Localization", [{"type": "Localization", "languages": ["gravenix/localization/English",
                                                                         "gravenix/localization/French"]}]),
            node("SettingLoad", [{"type": "SettingLoad"}])]


def street_canvas():
    """The background with the road the cars drive on; the cars (world sprites) pass over it and under the
    panels."""
    bg = node("bg", [stretch(), fix_image({"type": "Image", "sprite": "gravenix/ui/bg_game"})])
    # The cars run 0.2 to 0.4 above road1 (leftward, the band the game panel's own cars use) and as far
    # below road2 (rightward): the markers sit either side of the centre line so each stream has a lane.
    road = node("road", [rect([720, 110], [0, 136], [0.5, 0], [0.5, 0]),
                         fix_image({"type": "Image", "sprite": "gravenix/ui/road_wide"})],
                [node("road1", [rect([0, 0], [0, -4])]), node("road2", [rect([0, 0], [0, 4])])])
    return canvas("StreetCanvas", [bg, road], order=0)


def fade_canvas():
    mask = node("mask", [stretch(), {"type": "Image", "color": "#000000FF", "raycastTarget": True}], active=False)
    return canvas("FadeCanvas", [mask], mode=0, order=30)


def level_button_template():
    return node("levelButton", [rect([112, 112]),
                                {"type": "Image", "sprite": "Pelmora/sprite/panel", "imageType": 1,
                                 "color": "#808080FF", "raycastTarget": True},
                                {"type": "Button", "pressedScale": 0.92, "pressedColor": "#D8D8D8FF"}],
                [node("Text", [rect([112, 100], [0, 4])] + text("0", 33)),
                 node("lock", [rect([58, 58], [0, 4]),
                               fix_image({"type": "Image", "sprite": "gravenix/ui/icon_lock", "color": "#FFFFFFE6"})]),
                 # The best result's stars, shown once the level has been solved.
                 node("stars", [rect([84, 26], [0, -38])],
                      [node("star%d" % i, [rect([26, 26], [(i - 1) * 28, 0]),
                                           fix_image({"type": "Image", "sprite": "gravenix/ui/icon_star_gold"})])
                       for i in range(3)], active=False),
                 # A level left with moves made: it comes back as it was left.
                 node("inProgress", [rect([34, 34], [38, 38]),
                                     fix_image({"type": "Image", "sprite": "Pelmora/sprite/button_round",
                                                "color": "#F2A93BFF"})],
                      [node("icon", [rect([20, 20]), fix_image({"type": "Image", "sprite": "gravenix/ui/icon_next",
                                                                "color": "#FFFFFFFF"})])], active=False)],
                active=False)


def difficulty_button(name, color, count, y, panel):
    # The chooser writes the progress: solved levels of all and, below, the stars they earned.
    return node(name, [rect([460, 104], [0, y]),
                       {"type": "Image", "sprite": "Pelmora/sprite/button", "color": color, "imageType": 1,
                        "raycastTarget": True},
                       {"type": "Button", "pressedScale": 0.95, "pressedColor": "#D0D0D0FF",
                        "onClick": [binding(panel, "selectDifficulty", name)]}],
                [node("label", [rect([260, 80], [-80, 2])] + text(name, 38, "#FFFFFFFF", 3, word=False)),
                 node("count", [rect([170, 40], [125, 18])] + text("0 / %d" % count, 26, "#FFFFFFFF", 5, word=False)),
                 node("starCount", [rect([170, 34], [125, -22])], [
                     node("icon", [rect([28, 28], [71, 0]),
                                   fix_image({"type": "Image", "sprite": "gravenix/ui/icon_star_gold"})]),
                     node("number", [rect([120, 34], [-7, 0])] +
                          text("0", 24, "#FFFFFFE0", 5, word=False))])])


def level_panel(path, back_binding):
    """The level chooser panel "all_level"; path is where the scene holds it, for the bindings."""
    header = [
        round_button("btnBack", "icon_back", [84, -92], [back_binding], 116, amin=(0, 1)),
        round_button("btnDifficulty", "icon_menu", [-84, -92], [binding(path, "chooseDiff")], 116, amin=(1, 1)),
        label("txttitle", "levelTitle", 44, [0, -92], [420, 70], amin=(0.5, 1), word=False),
    ]
    grid = node("grid", [rect([0, 0], [0, 0], [0, 1], [1, 1], [0.5, 1]),
                         {"type": "GridLayoutGroup", "cellSize": [112, 112], "spacing": [18, 18], "constraint": 1,
                          "constraintCount": 5, "childAlignment": 1, "paddingTop": 12, "paddingBottom": 12},
                         {"type": "ContentSizeFitter", "verticalFit": 2}],
                [level_button_template()])
    viewport = node("viewport", [stretch(), {"type": "RectMask2D"}], [grid])
    # Six whole rows and their padding: a viewport between two row pitches cuts its bottom row in half.
    scroll = node("levelScroll", [rect([-40, -494], [0, 60], [0, 0], [1, 1]),
                                  {"type": "ScrollRect", "content": path + "/mainContainer/levelScroll/viewport/grid",
                                   "viewport": path + "/mainContainer/levelScroll/viewport", "horizontal": False,
                                   "vertical": True, "movementType": 2}], [viewport])
    confirm = pill_button("confirm", "continue", [0, 236], [binding(path, "continueLevel")], 340, 96,
                          color="#3FB37FFF", amin=(0.5, 0), size=36, word=False)
    container = node("mainContainer", [stretch()], [scroll, confirm], active=False)
    # The card covers the level grid while a difficulty is being chosen.
    card_children = [label("header", "Difficulty", 32, [0, 442], [500, 50]),
                     label("subtitle", "How hard should the puzzles be?", 28, [0, 356], [600, 50], "#4A6380FF")]
    for i, (name, color, count) in enumerate(DIFFICULTIES):
        card_children.append(difficulty_button(name, color, count, 240 - i * 132, path))
    middle = node("middle", [rect([0, -180], [0, -90], [0, 0], [1, 1])], [
        card(card_children, size=(680, 940), pos=(0, 70), name="difficultyCard")])
    return node("all_level", [stretch(), {"type": "LevelMenu", "enableLock": True,
                                          "levelButton": path + "/mainContainer/levelScroll/viewport/grid/levelButton",
                                          "mask": "FadeCanvas/mask"}],
                header + [container, middle])
