# The main menu scene "MainMenu": the main menu panel beside the level panel, over the street; "Game" is added.
from scene_kit import *  # noqa: F401,F403
from menu_kit import CARS, fade_canvas, level_panel, menu_services, street_canvas
import dialog_templates


def sound_switch(name, icon, off_face, pos, panel):
    return node(name, [rect([110, 110], pos),
                       fix_image({"type": "Image", "sprite": "Pelmora/sprite/button_round", "raycastTarget": True}),
                       {"type": "Toggle", "graphic": "Canvas/all_mainMenu/buttons/%s/off" % name,
                        "onValueChanged": [binding(panel, "OnToggle", name)]}],
                [node("icon", [rect([58, 58]), fix_image({"type": "Image", "sprite": "gravenix/ui/" + icon,
                                                          "color": "#2B4C6FFF"})]),
                 node("off", [rect([110, 110]), fix_image({"type": "Image", "sprite": "gravenix/ui/" + off_face})])])


def promo_row(panel, n=4):
    # The maker's other apps, filled by MainMenuAds from the list fetched once a run.
    slots = []
    for i in range(n):
        s = dialog_templates.promo_slot()
        s["name"] = "slot%d" % i
        s["components"][0] = rect([140, 170], [(i - (n - 1) / 2) * 160, 0])
        slots.append(s)
    return node("promo", [rect([720, 190], [0, 292], [0.5, 0], [0.5, 0]),
                          {"type": "MainMenuAds", "listApp": ["%s/promo/slot%d" % (panel, i) for i in range(n)],
                           "listBous": [{"name": "Hints", "img": "gravenix/ui/icon_hint_gold", "MinBonus": 1,
                                         "MaxBonus": 4}],
                           "taked": "gravenix/ui/icon_check"}], slots)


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
    start = pill_button("btnStart", "Play", [0, 170], click("btnStart"), 400, 128, color="#3FB37FFF", size=52)
    # Levels between the day's puzzle and the statistics: three choices of one size under Play.
    levels = pill_button("btnLevels", "Levels", [0, 20], [binding("Canvas/all_level", "showLevels")], 210, 104,
                         color="#3D8FD6FF", size=36, fit=20)
    daily = pill_button("btnDaily", "Daily puzzle", [-230, 20], click("btnDaily"), 210, 104, color="#F2A93BFF",
                        size=32, fit=18)
    stats = pill_button("btnStats", "Statistics", [230, 20], click("btnStats"), 210, 104, color="#8C6BD6FF",
                        size=32, fit=18)
    # One row of round buttons, the sound switches at its ends, so the promotion row fits below.
    row = node("buttons", [rect([680, 130], [0, -150])], [
        sound_switch("ToggleMusic", "icon_music_on", "switch_music_off", [-268, 0], panel),
        round_button("btnGC", "icon_trophy", [-134, 0], click("btnGC"), 110, icon_color="#F2A93BFF"),
        round_button("btnLanguage", "icon_globe", [0, 0], click("btnLanguage"), 110),
        round_button("btnMore", "icon_apps", [134, 0], [binding(panel + "/promo", "onMoreAppsClick")], 110),
        sound_switch("ToggleSfx", "icon_sound_on", "switch_sound_off", [268, 0], panel),
    ])
    captions = node("captions", [rect([680, 40], [0, -232])], [
        label("musicCaption", "Music", 22, [-268, 0], [130, 32], "#FFFFFFC0", fit=14),
        label("rankCaption", "Ranking", 22, [-134, 0], [130, 32], "#FFFFFFC0", fit=14),
        label("languageCaption", "Language", 22, [0, 0], [130, 32], "#FFFFFFC0", fit=14),
        label("moreCaption", "More games", 22, [134, 0], [130, 32], "#FFFFFFC0", fit=14),
        label("soundCaption", "Sound", 22, [268, 0], [130, 32], "#FFFFFFC0", fit=14),
    ])
    return node("all_mainMenu", [stretch(), {"type": "PanelMain", "cars": CARS, "mask": "FadeCanvas/mask",
                                             "road1": "StreetCanvas/road/road1", "road2": "StreetCanvas/road/road2"}],
                [logo, tagline, start, daily, levels, stats, row, captions, promo_row(panel)])


def main_menu_scene():
    # Over the game scene's street sprites (orders 3 to 5), so no passer-by or balloon crosses a tile or a card.
    panels = canvas("Canvas", [main_menu_panel(), level_panel("Canvas/all_level",
                                                              binding("Canvas/all_level", "backMain"))], order=8)
    # The promotion list is fetched once a run by its persistent holder; the back key asks before leaving.
    kit = [node("LoadListAds", [{"type": "LoadListAds"}]), node("ExitApp", [{"type": "ExitApp"}])]
    return {"objects": menu_services() + kit + [camera(), street_canvas(), panels, fade_canvas()]}
