# The main menu scene "MainMenu": the main menu panel beside the level panel, over the street; "Game" is added.
from scene_kit import *  # noqa: F401,F403
from menu_kit import CARS, fade_canvas, level_panel, menu_services, street_canvas


def sound_switch(name, icon, off_face, pos, panel):
    return node(name, [rect([124, 124], pos),
                       fix_image({"type": "Image", "sprite": "Pelmora/sprite/button_round", "raycastTarget": True}),
                       {"type": "Toggle", "graphic": "Canvas/all_mainMenu/switches/%s/off" % name,
                        "onValueChanged": [binding(panel, "OnToggle", name)]}],
                [node("icon", [rect([64, 64]), fix_image({"type": "Image", "sprite": "gravenix/ui/" + icon,
                                                          "color": "#2B4C6FFF"})]),
                 node("off", [rect([124, 124]), fix_image({"type": "Image", "sprite": "gravenix/ui/" + off_face})])])


def main_menu_panel():
    panel = "Canvas/all_mainMenu"
    click = lambda name: [binding(panel, "OnClick", name)]  # noqa: E731
    logo = node("logo", [rect([620, 174], [0, -250], [0.5, 1], [0.5, 1]),
                         fix_image({"type": "Image", "sprite": "gravenix/ui/logo", "preserveAspect": True}),
                         # The title breathes a little, so the menu never looks frozen.
                         {"type": "LinearAnimatior", "sizeX": True, "sizeXampl": 0.03, "sizeXfreq": 2.2,
                          "sizeY": True, "sizeYampl": 0.03, "sizeYfreq": 2.2, "sizeYphase": 0.6,
                          "rotZ": True, "rotZampl": 1.5, "rotZfreq": 1.1}])
    tagline = label("tagline", "Slide the blocks. Free the red one.", 28, [0, -360], [640, 44], "#FFFFFFB0",
                    amin=(0.5, 1))
    start = pill_button("btnStart", "Play", [0, 150], click("btnStart"), 400, 128, color="#3FB37FFF", size=52)
    levels = pill_button("btnLevels", "Levels", [0, 0], [binding("Canvas/all_level", "showLevels")], 400, 104,
                         color="#3D8FD6FF", size=40)
    row = node("buttons", [rect([520, 150], [0, -170])], [
        round_button("btnGC", "icon_trophy", [-170, 0], click("btnGC"), 124, icon_color="#F2A93BFF"),
        round_button("btnLanguage", "icon_globe", [0, 0], click("btnLanguage"), 124),
        round_button("btnMore", "icon_apps", [170, 0], click("btnMore"), 124),
    ])
    captions = node("captions", [rect([520, 40], [0, -262])], [
        label("rankCaption", "Rank", 24, [-170, 0], [160, 34], "#FFFFFFC0"),
        label("languageCaption", "Language", 24, [0, 0], [160, 34], "#FFFFFFC0"),
        label("moreCaption", "More games", 24, [170, 0], [160, 34], "#FFFFFFC0"),
    ])
    switches = node("switches", [rect([300, 130], [0, -380])], [
        sound_switch("ToggleMusic", "icon_music_on", "switch_music_off", [-80, 0], panel),
        sound_switch("ToggleSfx", "icon_sound_on", "switch_sound_off", [80, 0], panel),
    ])
    return node("all_mainMenu", [stretch(), {"type": "PanelMain", "cars": CARS, "mask": "FadeCanvas/mask",
                                             "road1": "StreetCanvas/road/road1", "road2": "StreetCanvas/road/road2"}],
                [logo, tagline, start, levels, row, captions, switches])


def main_menu_scene():
    panels = canvas("Canvas", [main_menu_panel(), level_panel("Canvas/all_level",
                                                              binding("Canvas/all_level", "backMain"))], order=5)
    # The promotion list is fetched once a run by its persistent holder; the back key asks before leaving.
    kit = [node("LoadListAds", [{"type": "LoadListAds"}]), node("ExitApp", [{"type": "ExitApp"}])]
    return {"objects": menu_services() + kit + [camera(), street_canvas(), panels, fade_canvas()]}
